#pragma once
// Fonts of the layouts. The faces that the layouts name are Windows faces;
// this is the one place that says which installed face stands in for each.

#include <QFont>

#include "runtime/layout.h"

namespace qv::runtime {

// 微软雅黑 -> "WenQuanYi Micro Hei", 宋体 -> "AR PL UMing CN". Done once at start.
void InstallFontSubstitutions();

// The font of a font record: its face (substituted when Qt matches it), its
// character height as the pixel size, weight, italic, underline, strike-out.
QFont MakeFont(const Font& font);

}  // namespace qv::runtime
