/*
 * Routes log calls to appenders through per-level bit masks cached from the configuration. Log
 * checks the mask first, then turns the arguments into text, masks secrets, captures a stack if
 * the level needs one, and passes the result to the appenders. The masks are refreshed through a
 * configuration subscription that must end before the logger does, since its callback holds a raw
 * pointer to the logger. A per-thread flag shared by all loggers stops an appender's own logging
 * from re-entering.
 */
#include "core/logging/logger.h"

#include <array>
#include <span>
#include <vector>

#include "core/logging/config.h"
#include "core/logging/secret_masker.h"
#include "core/text/format.h"
#include "core/util/call_stack.h"
#include "core/util/time_util.h"

namespace kavrik::core::logging {

namespace {

// One flag per thread rather than per logger, so an appender that logs through a different logger
// is stopped too.
thread_local bool reentrancyGuard = false;

// Clears the flag on every exit from Log, including an exception. It does not restore an earlier
// value, so it must be created only after the flag was seen to be false.
class GuardScope {
 public:
  GuardScope() { reentrancyGuard = true; }
  ~GuardScope() { reentrancyGuard = false; }
  GuardScope(const GuardScope&) = delete;
  GuardScope& operator=(const GuardScope&) = delete;
};

// Drops both characters of each doubled brace, scanning left to right, so that only real
// placeholders remain: "{{0}}" becomes "0", while "{{{0}}}" becomes "{0}". The result serves only
// the placeholder search, not the output.
std::string RemoveDoubledBraces(std::string_view message) {
  std::string result;
  result.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    const bool doubled =
        i + 1 < message.size() && (message[i] == '{' || message[i] == '}') && message[i + 1] == message[i];
    if (doubled) {
      ++i;
      continue;
    }
    result += message[i];
  }
  return result;
}

std::size_t LevelIndex(LogLevel level) { return static_cast<std::size_t>(level); }

}  // namespace

Logger::Logger(std::string name) : name_(std::move(name)) {
  for (auto& mask : appenders_) mask.store(UndefinedAppenders, std::memory_order_relaxed);
  for (auto& flag : appendersUseStackTrace_) flag.store(false, std::memory_order_relaxed);
  ConfigureAppenders();
  subscription_ = Config::OnConfigChanged().Subscribe([this] { ConfigureAppenders(); });
}

Logger::~Logger() { Dispose(true); }

void Logger::Dispose(bool /*disposing*/) {
  // Token 0 means not subscribed, which makes a second Dispose, such as the destructor's after an
  // explicit one, do nothing.
  if (subscription_ == 0) return;
  Config::OnConfigChanged().Unsubscribe(subscription_);
  subscription_ = 0;
}

void Logger::ConfigureAppenders() {
  const auto config = Config::Current();
  std::array<std::uint32_t, kLogLevelCount> masks{};
  std::uint32_t all = 0;
  for (int level = 0; level < kLogLevelCount; ++level) {
    masks[static_cast<std::size_t>(level)] =
        config ? config->GetAppenders(name_, static_cast<LogLevel>(level)) : 0;
    all |= masks[static_cast<std::size_t>(level)];
  }
  std::array<bool, kLogLevelCount> stacks{};
  // Visits each appender slot used by at least one level. With masks 001 for Info and 101 for
  // Error, all is 101: bits 0 and 2 are looked up and bit 1 is skipped. A level's flag stays true
  // once one of its appenders has asked for the stack.
  for (int bit = 0; all != 0; ++bit, all >>= 1) {
    if ((all & 1u) == 0) continue;
    const auto appender = std::dynamic_pointer_cast<AppenderBase>(Config::GetAppender(bit));
    if (!appender || !appender->UsesStackTrace()) continue;
    for (int level = 0; level < kLogLevelCount; ++level) {
      const auto i = static_cast<std::size_t>(level);
      if (!stacks[i] && (masks[i] & (1u << bit)) != 0) {
        stacks[i] = appender->UsesStackTraceForLevel(static_cast<LogLevel>(level));
      }
    }
  }
  for (std::size_t i = 0; i < masks.size(); ++i) {
    appendersUseStackTrace_[i].store(stacks[i], std::memory_order_relaxed);
    appenders_[i].store(masks[i], std::memory_order_relaxed);
  }
}

bool Logger::IsEnabled(LogLevel level) const {
  if (!IsDefinedLevel(level)) return false;
  return appenders_[LevelIndex(level)].load(std::memory_order_relaxed) != 0;
}

// Level 0 stands for the whole table when testing whether it was computed. Another thread may
// still be storing the masks one by one, so a level that reads as undefined sends the loop round
// again.
std::uint32_t Logger::GetAppenders(LogLevel level) {
  for (;;) {
    if (appenders_[0].load(std::memory_order_relaxed) == UndefinedAppenders) ConfigureAppenders();
    const std::uint32_t mask =
        IsDefinedLevel(level) ? appenders_[LevelIndex(level)].load(std::memory_order_relaxed) : 0;
    if (mask != UndefinedAppenders) return mask;
  }
}

void Logger::Log(LogLevel level, const std::exception_ptr& e, std::string_view message,
                 std::span<LogArg> substitutions) {
  // The guard is tested first, so a nested call touches nothing else. An undefined level has mask
  // 0 and returns here, which keeps the LevelIndex array accesses below in range.
  if (reentrancyGuard || GetAppenders(level) == 0 || message.empty()) return;
  GuardScope guard;
  std::exception_ptr error = e;
  std::string text =
      substitutions.empty() ? std::string(message) : FormatMessage(message, error, substitutions);
  // Every appender, local or remote, receives the entry with its secrets masked.
  SecretMasker::MaskInPlace(text);
  std::string stackTrace;
  if (appendersUseStackTrace_[LevelIndex(level)].load(std::memory_order_relaxed)) {
    stackTrace = CallStack::Capture(1).ToString();
  }
  WriteMessageToAppenders(level, text, error, stackTrace, TimeUtil::CurrentDateTime());
}

// Updates e as well as returning the text. With no exception in the call, the message "failed" and
// two exception arguments, the first becomes e and the second goes into the notes. If a provider
// or the formatting throws, the raw message is used, but e and the notes gathered so far are kept.
std::string Logger::FormatMessage(std::string_view message, std::exception_ptr& e,
                                  std::span<LogArg> substitutions) const {
  std::string notes;
  std::string formatted;
  try {
    std::optional<std::string> unbraced;
    for (std::size_t i = 0; i < substitutions.size(); ++i) {
      LogArg& arg = substitutions[i];
      if (!arg.IsTextProvider() && arg.IsException()) {
        if (!unbraced) unbraced = RemoveDoubledBraces(message);
        if (unbraced->find("{" + std::to_string(i) + "}") == std::string::npos) {
          if (e) {
            if (!notes.empty()) notes += '\n';
            notes +=
                "Detected exception in incorrectly formatted log:\n" + ExceptionToString(arg.Exception());
          } else {
            e = arg.Exception();
          }
        }
      }
      arg.Convert();
    }
    // The texts' references, on the stack for the usual handful of arguments.
    constexpr std::size_t kInline = 4;
    // The views point into the strings owned by the arguments, so they are taken only after every
    // Convert() is done. The span covers just the real arguments, not the empty filler slots.
    const std::string_view none;
    std::array<FormatArg, kInline> inlineTexts{none, none, none, none};
    std::vector<FormatArg> moreTexts;
    std::span<const FormatArg> texts;
    if (substitutions.size() <= kInline) {
      for (std::size_t i = 0; i < substitutions.size(); ++i)
        inlineTexts[i] = FormatArg(substitutions[i].Text());
      texts = std::span<const FormatArg>(inlineTexts.data(), substitutions.size());
    } else {
      moreTexts.reserve(substitutions.size());
      for (const LogArg& arg : substitutions) moreTexts.emplace_back(arg.Text());
      texts = moreTexts;
    }
    formatted = FormatArgs(message, texts);
  } catch (...) {
    formatted = std::string(message);
  }
  if (!notes.empty()) formatted += "\n" + notes;
  return formatted;
}

void Logger::WriteMessageToAppenders(LogLevel level, std::string_view message, const std::exception_ptr& e,
                                     std::string_view stackTrace, DateTime timeOccurred) const {
  // Read again because the configuration may have changed since Log checked it. The undefined
  // marker has all 32 bits set and must not be taken for a real set of slots.
  std::uint32_t mask = appenders_[LevelIndex(level)].load(std::memory_order_relaxed);
  if (mask == 0 || mask == UndefinedAppenders) return;
  for (int bit = 0; mask != 0; ++bit, mask >>= 1) {
    if ((mask & 1u) == 0) continue;
    try {
      const auto appender = Config::GetAppender(bit);
      if (!appender) continue;
      // Only an AppenderBase can take the stack text and the time; other appenders get the shorter
      // call.
      if (auto* base = dynamic_cast<AppenderBase*>(appender.get())) {
        base->WriteMessage(level, name_, message, e, stackTrace, timeOccurred);
      } else {
        appender->WriteMessage(level, name_, message, e);
      }
    } catch (...) {
      // One failing appender never keeps the entry from the others.
    }
  }
}

void Logger::ProcessLoggedMessages() {
  std::vector<std::shared_ptr<IAppender>> appenders;
  Config::CompileAppenders(appenders);
  for (const auto& appender : appenders) {
    if (auto* base = dynamic_cast<AppenderBase*>(appender.get())) base->ProcessLoggedMessages();
  }
}

}  // namespace kavrik::core::logging
