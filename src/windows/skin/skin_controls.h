#pragma once
// The skinned controls that stand on the program's windows, as custom controls
// of the layout tables: the window skin 窗口EX, which draws the whole window
// (its title band with icon, title and caption buttons, its frame and white
// body), and the skinned push button 按钮EX.

class QWidget;

namespace qv::runtime {
struct ControlRow;
}

namespace qv::windows::skin {

// 窗口EX: the row's content is the title drawn in the band.
QWidget* MakeWindowSkin(QWidget& window, const runtime::ControlRow& row);

// 按钮EX: a push button whose caption is the row's content.
QWidget* MakeSkinButton(QWidget& window, const runtime::ControlRow& row);

}  // namespace qv::windows::skin
