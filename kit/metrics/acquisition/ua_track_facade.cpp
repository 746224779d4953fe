/*
 * Forwards the user-acquisition package's calls to one kit track service, turning loose taxonomy
 * texts and legacy counts into the kit's own objects on the way. A null service is allowed: the
 * logging calls then do nothing and the getters answer with their unset values. The base class
 * carries two LogAssociate defaults, one calling the other, so an implementation has to override
 * at least one of the two forms.
 */
#include "kit/metrics/acquisition/ua_track_facade.h"

#include <limits>
#include <stdexcept>

#include "core/logging/log.h"
#include "kit/track/taxonomy.h"
#include "kit/track/track_event_builder.h"

namespace kavrik::kit::acquisition::external_facades {

using core::logging::Log;

// value4 is lost on this path, because the seven-text form has no place for it. The call is
// virtual, so an implementation that overrides just the seven-text form still receives the rest;
// with neither form overridden it ends in the throw below.
void TrackServiceBase::LogAssociate(const OptString& key, const OptString& value1, const OptString& kingdom,
                                    const OptString& phylum, const OptString& clazz, const OptString& family,
                                    const OptString& genus, const OptString& /*value4*/) {
  Log<TrackServiceBase>::Warn(
      "[Deprecation Notice] Please implement LogAssociate(string key, string value1, string kingdom, string "
      "phylum, string clazz, string family, string genus, string value4)");
  LogAssociate(key, value1, kingdom, phylum, clazz, family, genus);
}

void TrackServiceBase::LogAssociate(const OptString&, const OptString&, const OptString&, const OptString&,
                                    const OptString&, const OptString&, const OptString&) {
  Log<TrackServiceBase>::Error(
      "Please implement LogAssociate(string key, string value1, string kingdom, string phylum, string clazz, "
      "string family, string genus, string value4)");
  throw std::logic_error(
      "LogAssociate not implemented, no data sent to vTrack for the install/dau (adjust_device_tracking) "
      "stat");
}

namespace implementations {

TrackService::TrackService(std::shared_ptr<track::TrackServiceBase> trackService)
    : trackService_(std::move(trackService)) {}

void TrackService::LogAssociate(const OptString& key, const OptString& value1, const OptString& kingdom,
                                const OptString& phylum, const OptString& clazz, const OptString& family,
                                const OptString& genus, const OptString& value4) {
  if (!trackService_) return;
  // Only the five ranks go into the Taxonomy; value4 travels as its own argument, and the
  // arguments this interface has no source for are passed unset.
  auto taxonomy = std::make_shared<const track::Taxonomy>(kingdom, phylum, clazz, family, genus);
  (void)trackService_->LogAssociate(key, value1, taxonomy, std::nullopt, std::nullopt, value4, std::nullopt,
                                    std::nullopt, std::nullopt);
}

void TrackService::LogConversionValue(std::int32_t value) {
  if (trackService_) (void)trackService_->LogConversionValue(value);
}

void TrackService::LogIosAdNetworkAttributionRegistration() {
  if (trackService_) (void)trackService_->LogIosAdNetworkAttributionRegistration();
}

void TrackService::LogIosAppTrackingTransparencyConsent(const OptString& attAuthStatus,
                                                        const OptString& attSurface) {
  if (trackService_) (void)trackService_->LogIosAppTrackingTransparencyConsent(attAuthStatus, attSurface);
}

void TrackService::LogIosAppTrackingTransparencyConsent(const OptString& attSurface) {
  if (trackService_) (void)trackService_->LogIosAppTrackingTransparencyConsent(attSurface);
}

std::int64_t TrackService::CurrentAppLoadId() {
  // A null service and a service without an id give the same answer, -9223372036854775808, so
  // callers must compare with that value and not with 0.
  const auto id = trackService_ ? trackService_->CurrentAppLoadId() : std::nullopt;
  return id.value_or(std::numeric_limits<std::int64_t>::min());
}

OptString TrackService::CurrentVid() { return trackService_ ? trackService_->CurrentVid() : std::nullopt; }

OptString TrackService::CurrentPlayerId() {
  return trackService_ ? trackService_->CurrentPlayerId() : std::nullopt;
}

void TrackService::LogEvent(const VTrackTaxonomy& taxonomy) {
  if (!trackService_) return;
  const VTrackCountTaxonomy count = taxonomy.ToVTrackCountTaxonomy();
  // An unset name or version becomes an empty text here. Build's result is tested before sending,
  // so a count for which it yields no event is dropped silently.
  track::TrackEventBuilder builder(count.EventName.value_or(""), count.EventVersion.value_or(""));
  builder.DatumIfSet("counter", count.Counter)
      .DatumIfSet("kingdom", count.Kingdom)
      .DatumIfSet("phylum", count.Phylum)
      .DatumIfSet("family", count.Family)
      .DatumIfSet("class", count.Class)
      .DatumIfSet("value", count.Value)
      .DatumIfSet("genus", count.Genus);
  if (const auto event = builder.Build()) (void)trackService_->LogEvent(event);
}

void TrackService::LogTrackEvent(const track::TrackEventPtr& trackEvent) {
  if (trackService_ && trackEvent) (void)trackService_->LogEvent(trackEvent);
}

}  // namespace implementations
}  // namespace kavrik::kit::acquisition::external_facades
