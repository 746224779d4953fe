/*
 * Compares a pseudo-random draw with the sample rate, under one lock that guards the generator and
 * the remembered user decision.
 */
#include "core/logging/log_sampler.h"

#include <chrono>
#include <functional>

namespace kavrik::core::logging {

LogSampler::LogSampler(double sampleRate, bool sampleByUser)
    : sampleRate_(sampleRate), sampleByUser_(sampleByUser) {}

double LogSampler::Draw(std::mt19937_64& generator) const {
  // 53 random bits make every double in [0, 1) reachable the same way on every standard library.
  return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

bool LogSampler::IsSampled(std::optional<std::string_view> userId) {
  std::lock_guard lock(lock_);
  if (sampleByUser_) {
    // Before the first id arrives, an absent id gets the initial false.
    if (!userId || (userId_ && *userId_ == *userId)) return isUserSampled_;
    userId_ = std::string(*userId);
    // Only the latest id is remembered; seeding from the hash lets an earlier id that returns get
    // its old answer again.
    std::mt19937_64 generator(std::hash<std::string_view>{}(*userId));
    isUserSampled_ = Draw(generator) <= sampleRate_;
    return isUserSampled_;
  }
  if (!rand_) {
    rand_ = std::make_unique<std::mt19937_64>(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  return Draw(*rand_) <= sampleRate_;
}

}  // namespace kavrik::core::logging
