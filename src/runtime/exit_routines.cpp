/*
 * Keeps one process-wide list of function pointers, free of duplicates, that RunExitRoutines runs
 * in order.
 */
#include "runtime/exit_routines.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qv::runtime {
namespace {

std::vector<ExitRoutine>& Routines() {
  static std::vector<ExitRoutine> routines;
  return routines;
}

}  // namespace

void RegisterExitRoutine(ExitRoutine routine) {
  if (std::find(Routines().begin(), Routines().end(), routine) == Routines().end()) {
    Routines().push_back(routine);
  }
}

void RunExitRoutines() {
  // std::exchange empties the list before any routine runs, so a routine registered meanwhile
  // waits for a later call.
  for (ExitRoutine routine : std::exchange(Routines(), {})) routine();
}

}  // namespace qv::runtime
