#include "windows/draw.h"

#include <cstdint>
#include <string>

#include "windows/globals.h"
#include "roster/data_paths.h"
#include "roster/roster_file.h"
#include "runtime/properties.h"
#include "text/number.h"
#include "text/random.h"
#include "text/text_ops.h"
#include "windows/main_window_layout.h"
#include "windows/window_names.h"

namespace qv::windows {
namespace {

// The roster file of the class chosen at this moment; "\数据\.ini" when none is.
std::string ChosenRosterFilePath() {
  return roster::ClassRosterFilePath(
      runtime::GetText(kMainWindow, kClassBox).value_or(std::string()));
}

}  // namespace

void OnDrawTimerTick() {
  const std::int32_t classSize =
      text::TextToInteger(roster::ReadClassSizeText(ChosenRosterFilePath()));
  CurrentNumberText = text::NumberToText(text::RandomInRange(1, classSize));
  runtime::SetText(kMainWindow, kNumberLabel, CurrentNumberText);
  runtime::SetText(kMainWindow, kNameLabel,
                   roster::ReadStudentName(ChosenRosterFilePath(), CurrentNumberText));
}

}  // namespace qv::windows
