/*
 * Handles the main window's events. Creation fills the class drop-down and makes sure the data
 * folder exists, the start button runs or stops the draw timer whose ticks do the drawing, and the
 * other two handlers open modal windows.
 */
#include "windows/main_window_handlers.h"

#include <string>

#include "platform/files.h"
#include "roster/class_list.h"
#include "roster/data_paths.h"
#include "runtime/message_box.h"
#include "runtime/properties.h"
#include "runtime/window_loading.h"
#include "text/encoding.h"
#include "windows/globals.h"
#include "windows/main_window_layout.h"
#include "windows/window_names.h"

namespace qv::windows {

void OnMainWindowCreated() {
  // The list is loaded before the folder check, so the drop-down is filled whether or not the
  // folder exists.
  LoadClassList();
  if (platform::FileExists(roster::DataFolderPath())) return;
  // A folder that cannot be made is not reported here: a later save says
  // which file it could not write.
  platform::CreateFolder(roster::DataFolderPath());
}

void OnStartButtonClicked() {
  if (runtime::GetText(kMainWindow, kClassBox).value_or(std::string()).empty()) {
    runtime::MessageBox(text::Gbk("请选择一个班再开始抽取！"),
                        runtime::kMbOk | runtime::kMbIconWarning, text::Gbk("未选择班级"));
    return;
  }
  // The timer's period is the only record of whether the draw is running.
  if (runtime::GetTimerPeriod(kMainWindow, kDrawTimer) == 0) {
    runtime::SetTimerPeriod(kMainWindow, kDrawTimer, kDrawPeriod);
    runtime::SetText(kMainWindow, kStartButton, text::Gbk("停止"));
  } else {
    runtime::SetTimerPeriod(kMainWindow, kDrawTimer, 0);
    runtime::SetText(kMainWindow, kStartButton, text::Gbk("开始"));
  }
}

void OnSettingsButtonClicked() { runtime::LoadWindowModally(kClassSetupWindow); }

void OnAuthorLinkPressed(int /*x*/, int /*y*/, int /*keyState*/) {
  runtime::LoadWindowModally(kAboutWindow);
}

void LoadClassList() {
  ClassNames = roster::ReadClassList();
  // Nothing clears the drop-down first, so each call adds its names after the items already there.
  for (const std::string& name : ClassNames) {
    runtime::AddItem(kMainWindow, kClassBox, name);
  }
}

}  // namespace qv::windows
