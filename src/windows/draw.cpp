#include "windows/draw.h"

#include <cstdint>
#include <optional>
#include <string>

#include "roster/class_name.h"
#include "roster/data_paths.h"
#include "roster/roster_file.h"
#include "runtime/properties.h"
#include "text/number.h"
#include "text/random.h"
#include "text/text_ops.h"
#include "windows/globals.h"
#include "windows/main_window_layout.h"
#include "windows/window_names.h"

namespace qv::windows {
namespace {

// The roster file of the class chosen at this moment; "\数据\.ini" when none is.
// The class list is edited by hand and copied between machines, so a listed
// name that is no plain file name (one that climbs out of 数据, say) has no
// roster file: nothing is opened for it.
std::optional<std::string> ChosenRosterFilePath() {
  const std::string className =
      runtime::GetText(kMainWindow, kClassBox).value_or(std::string());
  if (!roster::IsPlainFileName(className)) return std::nullopt;
  return roster::ClassRosterFilePath(className);
}

}  // namespace

void OnDrawTimerTick() {
  const std::optional<std::string> sizePath = ChosenRosterFilePath();
  const std::int32_t classSize =
      text::TextToInteger(sizePath ? roster::ReadClassSizeText(*sizePath) : std::string());
  CurrentNumberText = text::NumberToText(text::RandomInRange(1, classSize));
  runtime::SetText(kMainWindow, kNumberLabel, CurrentNumberText);
  const std::optional<std::string> namePath = ChosenRosterFilePath();
  runtime::SetText(kMainWindow, kNameLabel,
                   namePath ? roster::ReadStudentName(*namePath, CurrentNumberText)
                            : std::string());
}

}  // namespace qv::windows
