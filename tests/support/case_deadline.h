#pragma once
// A deadline for a test case that waits for locks or other processes: a case
// still running when it passes ends the test program at once, saying which
// case it was, instead of hanging until ctest's timeout. An alarm, so that
// forked children carry no watcher with them.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace qv::test {

class CaseDeadline {
 public:
  explicit CaseDeadline(std::chrono::seconds limit = std::chrono::seconds(60)) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const int length = std::snprintf(
        message_, sizeof message_, "%s.%s: still running after %lld s, ended here\n",
        info != nullptr ? info->test_suite_name() : "?", info != nullptr ? info->name() : "?",
        static_cast<long long>(limit.count()));
    messageLength_ = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), sizeof message_ - 1);
    struct sigaction action {};
    action.sa_handler = &Expire;
    sigaction(SIGALRM, &action, &previous_);
    alarm(static_cast<unsigned>(limit.count()));
  }
  ~CaseDeadline() {
    alarm(0);
    sigaction(SIGALRM, &previous_, nullptr);
  }
  CaseDeadline(const CaseDeadline&) = delete;
  CaseDeadline& operator=(const CaseDeadline&) = delete;

 private:
  static void Expire(int) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message_, messageLength_);
    _exit(1);
  }

  inline static char message_[512];
  inline static std::size_t messageLength_ = 0;
  struct sigaction previous_ {};
};

}  // namespace qv::test
