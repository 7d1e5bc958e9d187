#pragma once
// The handler of the about window.

namespace qv::windows {

// Click of 按钮1: opens the configured contact link as a web address. The
// window stays open and nothing in it changes.
void OnContactButtonClicked();

}  // namespace qv::windows
