/*
 * Saves a class from the set-up window. ReadEnteredClass checks the three boxes and reports the
 * first problem it finds. The roster and class-file texts are then composed into the globals
 * RosterText and ClassFileText, and SaveClass stores them; a failure names the file that could not
 * be written, while success leads to the restart question. Every error box goes through ShowError,
 * which takes its text already in GBK and converts only the UTF-8 title.
 */
#include "windows/setup_window_handlers.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "restart/restart_program.h"
#include "roster/class_name.h"
#include "roster/roster_file.h"
#include "runtime/message_box.h"
#include "runtime/properties.h"
#include "runtime/window_loading.h"
#include "text/encoding.h"
#include "windows/class_save.h"
#include "windows/globals.h"
#include "windows/setup_window_layout.h"
#include "windows/window_names.h"

namespace qv::windows {
namespace {

using text::Gbk;

constexpr unsigned kErrorBox = runtime::kMbOk | runtime::kMbIconError;
constexpr unsigned kNoteBox = runtime::kMbOk | runtime::kMbIconInformation;
constexpr unsigned kQuestionBox = runtime::kMbYesNo | runtime::kMbIconInformation;

// A box of the form, and how a message names it.
struct EntryBox {
  std::string_view control;
  std::string_view caption;  // UTF-8
};

// In the order in which they are checked.
constexpr EntryBox kBoxes[] = {
    {kClassNameBox, "班级名"},
    {kClassSizeBox, "班级人数"},
    {kRosterBox, "学号信息"},
};

struct EnteredClass {
  std::string name;
  std::string size;
  std::string rows;
};

void ShowError(const std::string& gbkText, std::string_view utf8Title) {
  runtime::MessageBox(gbkText, kErrorBox, Gbk(utf8Title));
}

// The three texts once they pass the checks; a refused text has been told.
std::optional<EnteredClass> ReadEnteredClass() {
  // Sized from kBoxes, so texts[i] always belongs to kBoxes[i].
  std::array<std::optional<std::string>, std::size(kBoxes)> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = runtime::GetText(kClassSetupWindow, kBoxes[i].control);
  }

  // Blanks and line breaks are content: only a box without any character is
  // missing.
  for (const std::optional<std::string>& text : texts) {
    // Every box is checked for emptiness before any is checked for a missing text, so a class name
    // that comes back as nullopt together with an empty size box gives the missing-items message.
    if (text && text->empty()) {
      ShowError(Gbk("请确保班级名、班级人数和学号信息已填写！"), "有未填写项目");
      return std::nullopt;
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i]) {
      ShowError(Gbk("“") + Gbk(kBoxes[i].caption) +
                    Gbk("”中有无法保存的字符，请删除这些字符后再试！"),
                "有无法保存的字符");
      return std::nullopt;
    }
  }
  // Relies on kBoxes listing the name, size and roster boxes in that order.
  EnteredClass entered{std::move(*texts[0]), std::move(*texts[1]), std::move(*texts[2])};
  // The draw applies the same test to the chosen name, so a name that the draw would refuse is
  // refused here before anything is written.
  if (!roster::IsPlainFileName(entered.name)) {
    ShowError(Gbk("班级名不能用作文件名，请修改后再试！\n"
                  "班级名中不能有 \\ / : * ? \" < > | 和控制字符，"
                  "也不能是“.”“..”或设备名 CON、PRN、AUX、NUL、COM1～COM9、LPT1～LPT9"
                  "（不分大小写）。"),
              "班级名无效");
    return std::nullopt;
  }
  return entered;
}

void Restart() {
  // The three failure outcomes share one message saying the class was saved, because the save has
  // already succeeded when this runs.
  switch (restart::RestartProgram()) {
    case restart::RestartOutcome::PathNotQuotable:
    case restart::RestartOutcome::ScriptNotWritten:
    case restart::RestartOutcome::ScriptNotStarted:
      ShowError(Gbk("班级已保存，但程序无法自动重启，请手动重新启动程序！"), "无法重启");
      break;
    // Nothing to tell: the window stays open with its contents.
    case restart::RestartOutcome::ExecutableNotFound:
    case restart::RestartOutcome::ScriptStarted:
      break;
  }
}

void OfferRestart() {
  const int answer = runtime::MessageBox(Gbk("设置成功，需要重启程序才能看到效果，是否重启？"),
                                         kQuestionBox, Gbk("设置成功"));
  // On Yes the window is left open; only the No branch closes it.
  if (answer == runtime::kIdYes) {
    Restart();
  } else if (answer == runtime::kIdNo) {
    runtime::MessageBox(Gbk("您取消了重启操作，如需要看到效果，请手动重启！"), kNoteBox,
                        Gbk("取消重启"));
    runtime::CloseWindow(kClassSetupWindow);
  }
  // Unanswered (the program is ending): nothing more to do.
}

}  // namespace

void OnSetupWindowCreated() { runtime::SetFocus(kClassSetupWindow, kClassNameBox); }

void OnSaveClassClicked() {
  const std::optional<EnteredClass> entered = ReadEnteredClass();
  if (!entered) return;

  // Both globals are set before SaveClass, so after a failed save they still hold that attempt's
  // texts.
  RosterText = roster::RosterTextFromPasted(entered->rows);
  ClassFileText = roster::ComposeClassFileText(entered->size, RosterText);
  if (const std::optional<std::string> unwritten = SaveClass(entered->name, ClassFileText)) {
    // The path from SaveClass is already GBK and is joined in without conversion.
    ShowError(Gbk("班级没有保存：无法写入文件“") + *unwritten +
                  Gbk("”。\n请检查数据文件夹和这个文件后再试。"),
              "保存失败");
    return;
  }
  OfferRestart();
}

}  // namespace qv::windows
