// Test support: an appender that keeps every entry, and a fixture that routes all loggers to it.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/logging/config.h"

namespace kavrik::core::testing {

// Owns its strings, because the views handed to an appender need not outlive the call.
struct CapturedEntry {
  logging::LogLevel level;
  std::string name;
  std::string message;
  std::exception_ptr exception;
  std::string stackTrace;
};

class CaptureAppender : public logging::AppenderBase {
 public:
  using AppenderBase::WriteMessage;
  void WriteMessage(logging::LogLevel level, std::string_view name, std::string_view message,
                    const std::exception_ptr& exception, std::string_view stackTrace, DateTime) override {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(name), std::string(message), exception, std::string(stackTrace)});
  }
  bool UsesStackTrace() const override { return stackLevel_.has_value(); }
  bool UsesStackTraceForLevel(logging::LogLevel level) const override {
    // With the threshold at Error, Error and higher levels ask for a stack and Warn does not. With
    // no threshold set, no level does.
    return stackLevel_ && level >= *stackLevel_;
  }
  void SetStackFrom(std::optional<logging::LogLevel> level) { stackLevel_ = level; }

  // Returns a copy made under the lock, so callers can walk it while logging goes on.
  std::vector<CapturedEntry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    // Takes no lock itself: Entries locks the same mutex, which is not recursive.
    for (const auto& entry : Entries()) messages.push_back(entry.message);
    return messages;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<CapturedEntry> entries_;
  std::optional<logging::LogLevel> stackLevel_;
};

// Every logger sends every level to one CaptureAppender registered as "capture".
class LogCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logging::Config::ClearAppenders();
    logging::Config::SetPlayerId(std::nullopt);
    capture_ = std::make_shared<CaptureAppender>();
    logging::Config::RegisterAppender("capture", capture_);
    // Set last, when the appender that the config refers to by name is already registered.
    logging::Config::SetCurrent(
        std::make_shared<logging::Config>(std::vector<std::shared_ptr<logging::LogConfig>>{
            logging::LogConfig::Create(true, logging::LogLevel::Trace, ".*", {"capture"})}));
  }
  void TearDown() override {
    logging::Config::ClearAppenders();
    // The config is shared by the whole process, so an empty one is left behind to keep later
    // tests from logging through this fixture's setup.
    logging::Config::SetCurrent(
        std::make_shared<logging::Config>(std::vector<std::shared_ptr<logging::LogConfig>>{}));
  }

  // Made anew for each test and shared with Config, which lets a test read what the loggers
  // delivered.
  std::shared_ptr<CaptureAppender> capture_;
};

}  // namespace kavrik::core::testing
