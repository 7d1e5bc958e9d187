/*
 * RuntimeFailure hands the message to the reporter installed by SetRuntimeFailureReporter, or else
 * writes it to standard error. It then flushes every output stream and ends the process with
 * _exit.
 */
#include "platform/runtime_failure.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace qv::platform {
namespace {

std::function<void(std::string_view)>& Reporter() {
  static std::function<void(std::string_view)> reporter;
  return reporter;
}

}  // namespace

void SetRuntimeFailureReporter(std::function<void(std::string_view)> reporter) {
  Reporter() = std::move(reporter);
}

void RuntimeFailure(std::string_view gbkMessage) {
  if (Reporter()) {
    Reporter()(gbkMessage);
  } else {
    std::fprintf(stderr, "qorvalin: %.*s\n", static_cast<int>(gbkMessage.size()),
                 gbkMessage.data());
  }
  // The runtime's own end: no exit routine, no static destructors.
  std::fflush(nullptr);
  // The parent sees exit status 255, the low eight bits of -1.
  _exit(-1);
}

}  // namespace qv::platform
