// TrackCallFactoryBase and JsonTrackCallFactory: build track calls without sending them. Each
// create operation gives the call, or null when its writer rejected the arguments (the failed
// check is logged). JsonTrackCallFactory is the only factory; it holds no state, runs on any
// thread, and its shorter overloads pass every missing argument on as absent so nothing is lost.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/json/json_fragment.h"
#include "kit/track/track_api.h"
#include "kit/track/track_call.h"
#include "kit/track/track_types.h"

namespace kavrik::kit::track {

class TrackCallFactoryBase {
 public:
  virtual ~TrackCallFactoryBase() = default;

  // Restores a stored call; the call is returned even when its checks failed, so test IsValid.
  virtual TrackCallPtr FromString(const std::string& source, const std::string& type, TrackCallTag tag) = 0;
  virtual TrackCallPtr FromString(const std::string& source, const std::string& type,
                                  const std::optional<std::string>& batchUuid, std::int32_t batchIndex,
                                  TrackCallTag tag) = 0;
  // The entries of the table (track_operations.inc); the wider forms have a body here that drops
  // the arguments their narrower forms below lack.
#define TRACK_OPERATION(Name, Factory, Writer, Trace, Json, Path, JsonTrace, Made, Base, Fields) \
  TRACK_BASE_DECLARE_##Base(TrackCallPtr, Factory, Fields)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION
  virtual TrackCallPtr CreateVisitTrack(OptBool isActive, const TaxonomyPtr& taxonomy,
                                        const OptString& channel, const OptVid& fromVid, OptSnid fromSnid,
                                        OptTime fromTs, OptInt externalSendId, OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateInstallTrack(const OptString& channel, const OptString& sendKey,
                                          const TaxonomyPtr& taxonomy, OptInt externalSendId) = 0;
  virtual TrackCallPtr CreatePreInstallTrack(const TaxonomyPtr& taxonomy, OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateSocialTrack(const OptString& action, const VidList& targetVidList,
                                         const TaxonomyPtr& taxonomy, const OptString& actionObject,
                                         OptInt amount, const OptString& attribute1, OptBool sampleByUser,
                                         OptDouble sampleRate, OptClientId targetClientId,
                                         OptInt targetGameId, OptSnid targetSnid, OptTime clientDeviceTs) = 0;
  // Converts every amount to a 32-bit integer (toward zero) and calls the integer form.
  virtual TrackCallPtr CreateEconomyTrack(double amount1, const OptString& currency1,
                                          const TaxonomyPtr& taxonomy, const OptString& currency2,
                                          const OptString& currency3, const OptString& currency4,
                                          const OptString& currencyFlow, OptDouble amount2, OptDouble amount3,
                                          OptDouble amount4, OptDouble totalAmount, OptTime clientDeviceTs);
  virtual TrackCallPtr CreateMessageTrack(const VidList& toVidList, const OptString& channel,
                                          const OptString& sendKey, const OptString& overrideKey1,
                                          const OptString& overrideKey2, const OptString& overrideKey3,
                                          const OptString& overrideKey4, const OptString& overrideKey5,
                                          OptTime overrideFromTime, OptInt overrideExternalSendId,
                                          const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
                                          OptInt overrideToGameId, OptSnid overrideToSnid,
                                          const OptString& status) = 0;
  // Drops fromPlayerId, targetPlayerIds.
  virtual TrackCallPtr CreateMessageTrack(const VidList& toVidList, const OptString& channel,
                                          const OptString& sendKey, const OptString& overrideKey1,
                                          const OptString& overrideKey2, const OptString& overrideKey3,
                                          const OptString& overrideKey4, const OptString& overrideKey5,
                                          OptTime overrideFromTime, OptInt overrideExternalSendId,
                                          const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
                                          OptInt overrideToGameId, OptSnid overrideToSnid,
                                          const OptString& status, const OptPid& fromPlayerId,
                                          const PidList& targetPlayerIds);
  virtual TrackCallPtr CreateMessageClickTrack(const OptString& sendKey, const OptString& overrideChannel,
                                               const OptString& overrideKey1, const OptString& overrideKey2,
                                               const OptString& overrideKey3, const OptString& overrideKey4,
                                               const OptString& overrideKey5, const OptString& clickType1,
                                               const OptString& clickType2, const OptString& clickType3,
                                               const TaxonomyPtr& overrideTaxonomy,
                                               OptInt overrideExternalSendId, OptSnid overrideFromSnid,
                                               const OptVid& overrideFromVid, OptSnid sendPrimarySnid,
                                               const OptVid& sendPrimaryVid, OptTime clientDeviceTs) = 0;
  // Drops targetPlayerId, sendPlayerId.
  virtual TrackCallPtr CreateMessageClickTrack(const OptString& sendKey, const OptString& overrideChannel,
                                               const OptString& overrideKey1, const OptString& overrideKey2,
                                               const OptString& overrideKey3, const OptString& overrideKey4,
                                               const OptString& overrideKey5, const OptString& clickType1,
                                               const OptString& clickType2, const OptString& clickType3,
                                               const TaxonomyPtr& overrideTaxonomy,
                                               OptInt overrideExternalSendId, OptSnid overrideFromSnid,
                                               const OptVid& overrideFromVid, OptSnid sendPrimarySnid,
                                               const OptVid& sendPrimaryVid, OptTime clientDeviceTs,
                                               const OptPid& targetPlayerId, const OptPid& sendPlayerId);
  virtual TrackCallPtr CreateMessageSendKeyTrack(const OptString& sendKey, const OptString& status,
                                                 const VidList& toVidList, OptTime clientDeviceTs) = 0;

 protected:
  static std::int32_t ToInt32Truncated(double value);
  static OptInt ToInt32Truncated(OptDouble value);
};

class JsonTrackCallFactory : public TrackCallFactoryBase {
 public:
  TrackCallPtr FromString(const std::string& source, const std::string& type, TrackCallTag tag) override;
  TrackCallPtr FromString(const std::string& source, const std::string& type,
                          const std::optional<std::string>& batchUuid, std::int32_t batchIndex,
                          TrackCallTag tag) override;
  // The entries the table builds with their writer alone (track_operations.inc).
#define TRACK_OPERATION(Name, Factory, Writer, Trace, Json, Path, JsonTrace, Made, Base, Fields) \
  TRACK_FACTORY_DECLARE_##Made(Factory, Fields)
#define TRACK_FACTORY_DECLARE_Written(Factory, Fields) TrackCallPtr Factory(TRACK_PARAMS(Fields)) override;
#define TRACK_FACTORY_DECLARE_Own(Factory, Fields)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION
  // The entries written by hand.
  TrackCallPtr CreateVisitTrack(OptBool isActive, const TaxonomyPtr& taxonomy, const OptString& channel,
                                const OptVid& fromVid, OptSnid fromSnid, OptTime fromTs,
                                OptInt externalSendId, OptTime clientDeviceTs) override;
  TrackCallPtr CreateInstallTrack(const OptString& channel, const OptString& sendKey,
                                  const TaxonomyPtr& taxonomy, OptInt externalSendId) override;
  TrackCallPtr CreatePreInstallTrack(const TaxonomyPtr& taxonomy, OptTime clientDeviceTs) override;
  TrackCallPtr CreateSocialTrack(const OptString& action, const VidList& targetVidList,
                                 const TaxonomyPtr& taxonomy, const OptString& actionObject, OptInt amount,
                                 const OptString& attribute1, OptBool sampleByUser, OptDouble sampleRate,
                                 OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
                                 OptTime clientDeviceTs) override;
  TrackCallPtr CreateEconomyTrack(std::int32_t amount1, const OptString& currency1,
                                  const TaxonomyPtr& taxonomy, const OptString& currency2,
                                  const OptString& currency3, const OptString& currency4,
                                  const OptString& currencyFlow, OptInt amount2, OptInt amount3,
                                  OptInt amount4, OptInt totalAmount, OptTime clientDeviceTs) override;
  TrackCallPtr CreateEconomyTrack(double amount1, const OptString& currency1, const TaxonomyPtr& taxonomy,
                                  const OptString& currency2, const OptString& currency3,
                                  const OptString& currency4, const OptString& currencyFlow,
                                  OptDouble amount2, OptDouble amount3, OptDouble amount4,
                                  OptDouble totalAmount, OptTime clientDeviceTs) override;
  TrackCallPtr CreateMessageTrack(const VidList& toVidList, const OptString& channel,
                                  const OptString& sendKey, const OptString& overrideKey1,
                                  const OptString& overrideKey2, const OptString& overrideKey3,
                                  const OptString& overrideKey4, const OptString& overrideKey5,
                                  OptTime overrideFromTime, OptInt overrideExternalSendId,
                                  const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
                                  OptInt overrideToGameId, OptSnid overrideToSnid,
                                  const OptString& status) override;
  TrackCallPtr CreateMessageTrack(const VidList& toVidList, const OptString& channel,
                                  const OptString& sendKey, const OptString& overrideKey1,
                                  const OptString& overrideKey2, const OptString& overrideKey3,
                                  const OptString& overrideKey4, const OptString& overrideKey5,
                                  OptTime overrideFromTime, OptInt overrideExternalSendId,
                                  const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
                                  OptInt overrideToGameId, OptSnid overrideToSnid, const OptString& status,
                                  const OptPid& fromPlayerId, const PidList& targetPlayerIds) override;
  TrackCallPtr CreateMessageClickTrack(const OptString& sendKey, const OptString& overrideChannel,
                                       const OptString& overrideKey1, const OptString& overrideKey2,
                                       const OptString& overrideKey3, const OptString& overrideKey4,
                                       const OptString& overrideKey5, const OptString& clickType1,
                                       const OptString& clickType2, const OptString& clickType3,
                                       const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
                                       OptSnid overrideFromSnid, const OptVid& overrideFromVid,
                                       OptSnid sendPrimarySnid, const OptVid& sendPrimaryVid,
                                       OptTime clientDeviceTs) override;
  TrackCallPtr CreateMessageClickTrack(const OptString& sendKey, const OptString& overrideChannel,
                                       const OptString& overrideKey1, const OptString& overrideKey2,
                                       const OptString& overrideKey3, const OptString& overrideKey4,
                                       const OptString& overrideKey5, const OptString& clickType1,
                                       const OptString& clickType2, const OptString& clickType3,
                                       const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
                                       OptSnid overrideFromSnid, const OptVid& overrideFromVid,
                                       OptSnid sendPrimarySnid, const OptVid& sendPrimaryVid,
                                       OptTime clientDeviceTs, const OptPid& targetPlayerId,
                                       const OptPid& sendPlayerId) override;
  TrackCallPtr CreateMessageSendKeyTrack(const OptString& sendKey, const OptString& status,
                                         const VidList& toVidList, OptTime clientDeviceTs) override;

 private:
  // A compact fragment filled by `write`; null when the writer rejects its arguments. A template
  // rather than a std::function: the writer's captures would cost an allocation per call.
  template <typename Write>
  static TrackCallPtr Make(const TrackApi& api, const Write& write);
  static double Widen(std::int32_t value) { return value; }
  static OptDouble Widen(OptInt value) { return value ? OptDouble(*value) : OptDouble(); }
};

}  // namespace kavrik::kit::track
