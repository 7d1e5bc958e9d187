#pragma once
// The main window's event handlers, and the loading of the class list into its
// drop-down. The draw timer's tick is in draw.h.

namespace qv::windows {

// Created: fills the class drop-down, then makes the data folder when nothing
// of that name stands beside the executable.
void OnMainWindowCreated();

// Start/stop: with a class chosen, toggles the draw timer between running and
// stopped and the button's caption between "停止" and "开始"; without one,
// warns and changes nothing.
void OnStartButtonClicked();

// Opens the class set-up window modally.
void OnSettingsButtonClicked();

// Left button pressed on the author link: opens the about window modally. The
// pointer's place and the keys held are not used.
void OnAuthorLinkPressed(int x, int y, int keyState);

// Replaces the global ClassNames with the stored class list and appends each
// name, empty ones too, to the class drop-down in order.
void LoadClassList();

}  // namespace qv::windows
