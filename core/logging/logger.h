// Logger: the logger of one source name; decides which appenders receive an entry.
//
// Per level it keeps a bit mask of appender slots (from Config::GetAppenders) and whether that
// level's entries carry the call stack (asked for by one of its appenders). The masks are
// computed at construction and again on every configuration change.
//
// Log(level, e, message, arguments):
// - nothing happens for an empty message, a level no appender receives, or a call made while
//   this thread is already inside a logger (an appender that logs does not recurse);
// - each argument becomes text: a text provider is called; an exception that the message does
//   not use as "{i}" (doubled braces removed first) becomes the entry's exception, or, when the
//   call already has one, is written after the text as "Detected exception in incorrectly
//   formatted log:" and its full text; everything else prints as PrintUtil says. The caller's
//   array is overwritten with the texts;
// - the message is formatted with the texts; a template that fails to format is kept as it is;
// - the entry goes to every appender of the level mask, lowest bit first; an appender that
//   throws is skipped.
//
// Thread-safe: any thread may log; masks are atomics, so a reader may see old or new masks while
// a change is applied. Destroy a Logger only when no configuration change can run concurrently.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/logging/logger_base.h"
#include "platform/common/event.h"

namespace kavrik::core::logging {

class Logger : public LoggerBase {
 public:
  static constexpr std::uint32_t UndefinedAppenders = 0xFFFFFFFFu;

  explicit Logger(std::string name);
  ~Logger() override;

  using LoggerBase::Log;
  bool IsEnabled(LogLevel level) const override;
  void Log(LogLevel level, const std::exception_ptr& e, std::string_view message,
           std::span<LogArg> substitutions) override;

  const std::string& Name() const { return name_; }

  // Recomputes the masks and stack flags from the current configuration.
  void ConfigureAppenders();
  // The level's mask (0 for an undefined level), recomputing first when never computed.
  std::uint32_t GetAppenders(LogLevel level);

  // Lets every deferring appender flush now.
  static void ProcessLoggedMessages();

 protected:
  void Dispose(bool disposing) override;

 private:
  std::string FormatMessage(std::string_view message, std::exception_ptr& e,
                            std::span<LogArg> substitutions) const;
  void WriteMessageToAppenders(LogLevel level, std::string_view message, const std::exception_ptr& e,
                               std::string_view stackTrace, DateTime timeOccurred) const;

  std::string name_;
  std::array<std::atomic<std::uint32_t>, kLogLevelCount> appenders_;
  std::array<std::atomic<bool>, kLogLevelCount> appendersUseStackTrace_;
  platform::SubscriptionToken subscription_ = 0;
};

}  // namespace kavrik::core::logging
