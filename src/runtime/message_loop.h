#pragma once
// The program's message loop and its end.

namespace qv::runtime {

// Records that the loop has been entered and dispatches window events, timer
// ticks and keys until the last window built from a layout has been destroyed;
// returns at once when no such window is open. Gives the quit code, 0.
// Message boxes do not count as windows: one left open does not keep the loop
// running, and closing one does not end it.
int RunMessageLoop();

// Called by the runtime when the last open window has been destroyed: ends the
// loop (and every loop nested in it) with code 0 once it has been entered.
void LastWindowDestroyed();

}  // namespace qv::runtime
