#pragma once
// The combo box as a drop-down list: its list opens below the box and, with
// the box, is at most `openHeight` pixels high; a scroll bar shows when the
// items do not fit. Each item is one pixel taller than its font needs.

#include <QComboBox>

namespace qv::runtime {

// Call once the box has its font and size. An open height no greater than the
// box's height keeps Qt's own list height.
void MakeDropDownList(QComboBox& combo, int openHeight);

}  // namespace qv::runtime
