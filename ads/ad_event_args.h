// The argument records of ad events. Each record extends the previous one; every field is a
// plain read-write property. A surface name given to a constructor is stored as none when empty,
// so listeners only ever see a real surface or none.
#pragma once

#include <optional>
#include <string>

namespace kavrik::ads {

// The plain, empty event-argument base: what events without data pass.
class EventArgs {
 public:
  virtual ~EventArgs() = default;
};

class AdEventArgs : public EventArgs {
 public:
  AdEventArgs() = default;
  explicit AdEventArgs(std::optional<std::string> stage) : stage_(std::move(stage)) {}

  // The SDK's stage at which free memory stopped the ad; only set for memory-threshold events.
  const std::optional<std::string>& Stage() const { return stage_; }
  void SetStage(std::optional<std::string> stage) { stage_ = std::move(stage); }

 private:
  std::optional<std::string> stage_;
};

class InterstitialAdEventArgs : public AdEventArgs {
 public:
  explicit InterstitialAdEventArgs(const std::optional<std::string>& surfaceName);
  InterstitialAdEventArgs(const std::optional<std::string>& surfaceName, std::optional<std::string> stage);

  const std::optional<std::string>& SurfaceName() const { return surfaceName_; }
  void SetSurfaceName(std::optional<std::string> surfaceName) { surfaceName_ = std::move(surfaceName); }

 private:
  std::optional<std::string> surfaceName_;
};

class RewardedAdEventArgs : public InterstitialAdEventArgs {
 public:
  explicit RewardedAdEventArgs(const std::optional<std::string>& surfaceName)
      : InterstitialAdEventArgs(surfaceName) {}
  RewardedAdEventArgs(const std::optional<std::string>& surfaceName, std::optional<std::string> stage)
      : InterstitialAdEventArgs(surfaceName, std::move(stage)) {}
  RewardedAdEventArgs(const std::optional<std::string>& surfaceName, bool didReceiveCredit,
                      std::optional<std::string> impressionId)
      : InterstitialAdEventArgs(surfaceName),
        didReceiveCredit_(didReceiveCredit),
        impressionId_(std::move(impressionId)) {}

  bool DidReceiveCredit() const { return didReceiveCredit_; }
  void SetDidReceiveCredit(bool value) { didReceiveCredit_ = value; }
  const std::optional<std::string>& ImpressionId() const { return impressionId_; }
  void SetImpressionId(std::optional<std::string> impressionId) { impressionId_ = std::move(impressionId); }

 private:
  bool didReceiveCredit_ = false;
  std::optional<std::string> impressionId_;
};

}  // namespace kavrik::ads
