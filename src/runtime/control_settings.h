#pragma once
// The settings that every control widget takes from its row the same way
// (internal to the runtime).

#include <QColor>
#include <QWidget>

#include <optional>

#include "runtime/layout.h"

namespace qv::runtime {

std::optional<QColor> ColourOf(const std::optional<Rgb>& rgb);

Qt::Alignment AlignmentOf(const ControlRow& row);

// Name, place and size, font, text and background colours, focus by Tab or
// click, cursor and visibility. A widget that takes no focus keeps none; one
// that does takes it by Tab only when the row is a tab stop. `fillBackground`:
// the widget paints the row's background colour behind itself (labels).
void ApplyCommonSettings(QWidget& widget, const ControlRow& row, bool fillBackground);

}  // namespace qv::runtime
