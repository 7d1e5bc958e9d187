#pragma once
// The event handlers of ClassSetupWindow.

namespace qv::windows {

// The window has been built: the focus goes into the class-name box.
void OnSetupWindowCreated();

// "确认": checks the three boxes, saves the class (its roster file and its
// entry in the class list) and offers to restart the program, which lists
// classes only at start. Nothing is written when a check fails.
void OnSaveClassClicked();

}  // namespace qv::windows
