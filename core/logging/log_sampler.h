// LogSampler: decides whether a remote-log entry is sent, for a sample of users or of calls.
//
// By user: the decision is drawn once per user id, from a generator seeded with the id's hash,
// so it stays the same for that id within a run; an absent id (or the same id again) returns the
// last decision. Otherwise every call draws anew from one time-seeded generator. A draw in [0, 1)
// is sampled when it is at most the sample rate.
//
// Thread-safe (one lock per sampler).
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace kavrik::core::logging {

class LogSampler {
 public:
  LogSampler(double sampleRate, bool sampleByUser);

  bool IsSampled(std::optional<std::string_view> userId);

 private:
  double Draw(std::mt19937_64& generator) const;

  double sampleRate_;
  bool sampleByUser_;
  std::mutex lock_;
  std::unique_ptr<std::mt19937_64> rand_;
  bool isUserSampled_ = false;
  std::optional<std::string> userId_;
};

}  // namespace kavrik::core::logging
