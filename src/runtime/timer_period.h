#pragma once
// The period of a timer control, in milliseconds; 0 means stopped.

#include <QTimer>

#include <cstdint>

namespace qv::runtime {

// A negative value writes 0; the value the timer has already changes nothing;
// any other value stops the timer and, when above 0, starts it anew with that
// period. Ticks come as events of the GUI thread, never inside a handler.
void WriteTimerPeriod(QTimer& timer, std::int32_t milliseconds);

// The period last written; 0 for a timer just created.
std::int32_t ReadTimerPeriod(const QTimer& timer);

}  // namespace qv::runtime
