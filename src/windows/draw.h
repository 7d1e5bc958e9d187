#pragma once
// The timed draw: each tick of the main window's timer shows a random student
// number of the chosen class and the name stored under it.

namespace qv::windows {

// One draw. Reads the chosen class's roster file twice (its size, then the
// name under the number drawn) and caches nothing between ticks, so a class
// chosen or saved anew counts from the next tick. The number drawn is kept as
// the global CurrentNumberText. A listed name that is no plain file name
// draws as a class without a roster file.
void OnDrawTimerTick();

}  // namespace qv::windows
