/*
 * Factories for the two skinned custom controls, each created as a child of the window it is
 * given. The window skin takes the row's content, converted from UTF-8, as its title. The button
 * factory does not use the row.
 */
#include "windows/skin/skin_controls.h"

#include <QString>

#include "runtime/layout.h"
#include "windows/skin/skin_button.h"
#include "windows/skin/window_skin.h"

namespace qv::windows::skin {

QWidget* MakeWindowSkin(QWidget& window, const runtime::ControlRow& row) {
  return new WindowSkin(window, QString::fromUtf8(row.content.data(),
                                                  static_cast<qsizetype>(row.content.size())));
}

QWidget* MakeSkinButton(QWidget& window, const runtime::ControlRow& /*row*/) {
  return new SkinButton(&window);
}

}  // namespace qv::windows::skin
