/*
 * Applies the settings that every control widget takes from its row in the same way. It first
 * converts the row's optional colours and alignment into Qt values. ApplyCommonSettings then sets
 * the name, geometry and font, edits a copy of the widget's palette and writes it back once, and
 * finally adjusts focus, cursor and visibility.
 */
#include "runtime/control_settings.h"

#include "runtime/fonts.h"
#include "runtime/gbk_qstring.h"

namespace qv::runtime {

std::optional<QColor> ColourOf(const std::optional<Rgb>& rgb) {
  if (!rgb) return std::nullopt;
  return QColor(rgb->red, rgb->green, rgb->blue);
}

// The horizontal flag is set first and the vertical one is ORed in, so Right with Center gives
// AlignRight | AlignVCenter.
Qt::Alignment AlignmentOf(const ControlRow& row) {
  Qt::Alignment alignment;
  switch (row.horizontal) {
    case HAlign::Left: alignment = Qt::AlignLeft; break;
    case HAlign::Center: alignment = Qt::AlignHCenter; break;
    case HAlign::Right: alignment = Qt::AlignRight; break;
  }
  switch (row.vertical) {
    case VAlign::Top: alignment |= Qt::AlignTop; break;
    case VAlign::Center: alignment |= Qt::AlignVCenter; break;
    case VAlign::Bottom: alignment |= Qt::AlignBottom; break;
  }
  return alignment;
}

void ApplyCommonSettings(QWidget& widget, const ControlRow& row, bool fillBackground) {
  widget.setObjectName(Utf8ToQString(row.name));
  widget.setGeometry(row.x, row.y, row.width, row.height);
  if (row.font) widget.setFont(MakeFont(*row.font));

  // The palette is copied and set back only when a colour is given, so a row without colours keeps
  // the palette the widget inherits.
  if (row.textColour || row.backgroundColour) {
    QPalette palette = widget.palette();
    if (const std::optional<QColor> text = ColourOf(row.textColour)) {
      palette.setColor(QPalette::WindowText, *text);
      palette.setColor(QPalette::Text, *text);
      palette.setColor(QPalette::ButtonText, *text);
    }
    if (const std::optional<QColor> background = ColourOf(row.backgroundColour)) {
      palette.setColor(QPalette::Window, *background);
      palette.setColor(QPalette::Base, *background);
      if (fillBackground) widget.setAutoFillBackground(true);
    }
    widget.setPalette(palette);
  }

  // Goes by the policy the widget already has, so a widget that takes no focus stays without it.
  if (widget.focusPolicy() != Qt::NoFocus) {
    widget.setFocusPolicy(row.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
  if (row.cursor == Cursor::Hand) widget.setCursor(Qt::PointingHandCursor);
  if (!row.visible) widget.hide();
}

}  // namespace qv::runtime
