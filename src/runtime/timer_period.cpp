/*
 * Maps the runtime's timer period onto QTimer's interval, stopping and restarting the timer so
 * that a new period counts from the write.
 */
#include "runtime/timer_period.h"

namespace qv::runtime {

void WriteTimerPeriod(QTimer& timer, std::int32_t milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  if (milliseconds == timer.interval()) return;
  timer.stop();
  timer.setInterval(milliseconds);
  if (milliseconds > 0) timer.start();
}

std::int32_t ReadTimerPeriod(const QTimer& timer) { return timer.interval(); }

}  // namespace qv::runtime
