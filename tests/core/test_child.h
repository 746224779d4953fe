// Test support for kill tests: starts this test binary again as a child process that runs one
// test only, with its own threads (exec, not a bare fork), and a pipe on which it reports.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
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
  // Everything the child needs is built before the fork: between fork and exec only
  // async-signal-safe calls are allowed, and a malloc there (setenv, string building) can block
  // for ever on a lock that another thread of the parent held at the moment of the fork.
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const auto name = text.substr(0, text.find('='));
    bool replaced = name == fdVariable;
    for (const auto& [setName, value] : environment) replaced = replaced || name == setName;
    if (!replaced) variables.emplace_back(text);
  }
  for (const auto& [name, value] : environment) variables.emplace_back(name).append("=").append(value);
  variables.push_back(std::string(fdVariable) + "=" + std::to_string(fds[1]));
  std::vector<char*> envp;
  envp.reserve(variables.size());

  for (auto& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string program = "kavrik_test_child";
  std::string filterArgument = "--gtest_filter=" + filter;
  char* argv[] = {program.data(), filterArgument.data(), nullptr};

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::execve("/proc/self/exe", argv, envp.data());
    ::_exit(4);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

}  // namespace kavrik::core::testing
