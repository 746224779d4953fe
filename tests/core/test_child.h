// Test support for kill tests: starts this test binary again as a child process that runs one
// test only, with its own threads (exec, not a bare fork), and a pipe on which it reports.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace kavrik::core::testing {

struct TestChild {
  pid_t pid = -1;
  int reports = -1;  // the read end of the child's report pipe
};

// The child runs the tests matching `filter` with `environment` set and the pipe's write end's
// number in the variable `fdVariable`.
inline TestChild StartTestChild(const std::string& filter,
                                const std::vector<std::pair<std::string, std::string>>& environment,
                                const char* fdVariable) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::setenv(fdVariable, std::to_string(fds[1]).c_str(), 1);
    const std::string filterArgument = "--gtest_filter=" + filter;
    ::execl("/proc/self/exe", "kavrik_core_tests", filterArgument.c_str(), static_cast<char*>(nullptr));
    std::_Exit(4);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

}  // namespace kavrik::core::testing
