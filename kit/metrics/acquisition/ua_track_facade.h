// The user-acquisition package's narrow view of the kit's track service: the player's ids, the
// current app load id, and the associate, conversion-value, consent and event calls its partners
// file. external_facades::TrackService implements it over one kit track service; results of the
// kit's calls are the kit's to report and are not awaited here.
//
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/metrics/acquisition/ua_types.h"
#include "kit/track/track_event.h"
#include "kit/track/track_service_base.h"

namespace kavrik::kit::acquisition {

// A legacy count as a named event: name and version, the taxonomy texts and a value.
struct VTrackCountTaxonomy {
  OptString EventName;
  OptString EventVersion;
  OptString Counter;
  OptString Kingdom;
  OptString Phylum;
  OptString Class;
  OptString Family;
  OptString Genus;
  std::optional<std::int64_t> Value;
  std::optional<std::int64_t> ClientDeviceTs;
};

class VTrackTaxonomy {
 public:
  virtual ~VTrackTaxonomy() = default;
  virtual VTrackCountTaxonomy ToVTrackCountTaxonomy() const = 0;
};

namespace external_facades {

class TrackServiceBase {
 public:
  virtual ~TrackServiceBase() = default;
  // Default: warns that the eight-text form is to be implemented and calls the seven-text form.
  virtual void LogAssociate(const OptString& key, const OptString& value1, const OptString& kingdom,
                            const OptString& phylum, const OptString& clazz, const OptString& family,
                            const OptString& genus, const OptString& value4);
  virtual void LogConversionValue(std::int32_t value) = 0;
  virtual void LogIosAdNetworkAttributionRegistration() = 0;
  virtual void LogIosAppTrackingTransparencyConsent(const OptString& attAuthStatus,
                                                    const OptString& attSurface) = 0;
  virtual void LogIosAppTrackingTransparencyConsent(const OptString& attSurface) = 0;
  // Default: logs the error and throws; implementations override the eight-text form instead.
  virtual void LogAssociate(const OptString& key, const OptString& value1, const OptString& kingdom,
                            const OptString& phylum, const OptString& clazz, const OptString& family,
                            const OptString& genus);
  virtual std::int64_t CurrentAppLoadId() = 0;
  virtual OptString CurrentVid() = 0;
  virtual OptString CurrentPlayerId() = 0;
  virtual void LogEvent(const VTrackTaxonomy& taxonomy) = 0;
  virtual void LogTrackEvent(const track::TrackEventPtr& trackEvent) = 0;
};

namespace implementations {

class TrackService final : public external_facades::TrackServiceBase {
 public:
  explicit TrackService(std::shared_ptr<track::TrackServiceBase> trackService);

  void LogAssociate(const OptString& key, const OptString& value1, const OptString& kingdom,
                    const OptString& phylum, const OptString& clazz, const OptString& family,
                    const OptString& genus, const OptString& value4) override;
  using external_facades::TrackServiceBase::LogAssociate;
  void LogConversionValue(std::int32_t value) override;
  void LogIosAdNetworkAttributionRegistration() override;
  void LogIosAppTrackingTransparencyConsent(const OptString& attAuthStatus,
                                            const OptString& attSurface) override;
  void LogIosAppTrackingTransparencyConsent(const OptString& attSurface) override;
  // The smallest 64-bit value while the kit has none.
  std::int64_t CurrentAppLoadId() override;
  OptString CurrentVid() override;
  OptString CurrentPlayerId() override;
  // Sends "counter", "kingdom", "phylum", "family", "class", "value", "genus", each only when set;
  // never a client time stamp.
  void LogEvent(const VTrackTaxonomy& taxonomy) override;
  void LogTrackEvent(const track::TrackEventPtr& trackEvent) override;

  const std::shared_ptr<track::TrackServiceBase>& trackService() const { return trackService_; }

 private:
  std::shared_ptr<track::TrackServiceBase> trackService_;
};

}  // namespace implementations
}  // namespace external_facades
}  // namespace kavrik::kit::acquisition
