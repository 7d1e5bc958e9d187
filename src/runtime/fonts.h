#pragma once
// Fonts of the layouts. The faces that the layouts name are Windows faces;
// this is the one place that says which installed face stands in for each.

#include <QFont>

#include "runtime/layout.h"

namespace qv::runtime {

// 微软雅黑 -> "WenQuanYi Micro Hei", 宋体 -> "AR PL UMing CN"; and the
// application font becomes what a Chinese Windows gives a control that stores
// no font: 宋体 at a character height of 12 pixels. The stand-in's cell is 12
// pixels high as well, so wrapped lines follow each other every 12 pixels.
// Done once at start, before any window is built.
void InstallFonts();

// The font of a font record: its face (substituted when Qt matches it), its
// character height as the pixel size, weight, italic, underline, strike-out.
QFont MakeFont(const Font& font);

}  // namespace qv::runtime
