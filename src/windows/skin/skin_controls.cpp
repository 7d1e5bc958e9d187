#include "windows/skin/skin_controls.h"

#include <QPushButton>

#include "runtime/layout.h"

// Plain stand-ins until the painted skin lands: a button that behaves like the
// skinned one, and a window skin that draws nothing.
namespace qv::windows::skin {

QWidget* MakeWindowSkin(QWidget& window, const runtime::ControlRow& /*row*/) {
  auto* skin = new QWidget(&window);
  skin->hide();
  return skin;
}

QWidget* MakeSkinButton(QWidget& window, const runtime::ControlRow& /*row*/) {
  return new QPushButton(&window);
}

}  // namespace qv::windows::skin
