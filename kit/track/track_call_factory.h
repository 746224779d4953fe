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
  virtual TrackCallPtr CreateCountTrack(const OptString& counter, OptLong value, const TaxonomyPtr& taxonomy,
                                        const OptString& attribute, OptBool sampleByUser,
                                        OptDouble sampleRate, OptTime overrideFromTime,
                                        const OptString& overrideAppId) = 0;
  virtual TrackCallPtr CreateCountDetailTrack(const StringList& stringValues, const IntList& numberValues,
                                              OptBool sampleByUser, OptDouble sampleRate,
                                              OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreatePerfTrack(PerfMetric metric, OptInt value, const TaxonomyPtr& taxonomy,
                                       OptBool sampleByUser, OptDouble sampleRate,
                                       OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateLanguageTrack(const OptString& language, OptInt value1, OptInt value2,
                                           const TaxonomyPtr& taxonomy, OptBool isChanged,
                                           OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateNumFriendsTrack(NumFriendsMetric metric, std::int32_t numFriends,
                                             const OptString& experimentName, OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateAppFriendTrack(AppFriendAction action, const TaxonomyPtr& taxonomy,
                                            const VidList& friendVidList, OptInt friendGameId,
                                            OptTime clientDeviceTs, const PidList& friendPlayerIds) = 0;
  virtual TrackCallPtr CreateDemographicTrack(
      std::int32_t age, const OptString& firstName, const OptString& lastName, const OptString& userName,
      Gender gender, const OptString& email, const OptString& locale, const OptString& timezone,
      OptInt ageMax, OptInt ageMin, OptTime birthdate, const OptString& city, const OptString& state,
      const OptString& country, const OptString& zip, const OptString& ip, const OptString& ipCountry,
      const OptString& phone, const OptString& pictureUrl, OptBool emailStatus, const OptString& education,
      OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateAuthTrack(const OptString& authFlow, OptTime authTime, const OptString& ip,
                                       OptBool ssoStatus, const OptSnuid& connectedSnUid,
                                       OptSnid connectedSnid, const OptVid& connectedVid,
                                       const OptString& sessionId, OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateAssociateTrack(const OptString& attribute, const OptString& value1,
                                            const TaxonomyPtr& taxonomy, OptLong value2, OptLong value3,
                                            const OptString& value4, OptTime clientDeviceTs,
                                            OptSnid overrideSnid, const OptVid& vid) = 0;
  virtual TrackCallPtr CreateEncryptAssociateTrack(const StringList& encryptFields, const OptString& key,
                                                   const OptString& value, const TaxonomyPtr& taxonomy,
                                                   OptLong value3, const OptString& value4,
                                                   OptTime clientDeviceTs, OptSnid overrideSnid,
                                                   const OptVid& vid) = 0;
  virtual TrackCallPtr CreateVisitTrack(OptBool isActive, const TaxonomyPtr& taxonomy,
                                        const OptString& channel, const OptVid& fromVid, OptSnid fromSnid,
                                        OptTime fromTs, OptInt externalSendId, OptTime clientDeviceTs) = 0;
  // Drops fromPlayerId.
  virtual TrackCallPtr CreateVisitTrack(OptBool isActive, const TaxonomyPtr& taxonomy,
                                        const OptString& channel, const OptVid& fromVid, OptSnid fromSnid,
                                        OptTime fromTs, OptInt externalSendId, OptTime clientDeviceTs,
                                        const OptPid& fromPlayerId);
  virtual TrackCallPtr CreateVisitSendKeyTrack(const OptString& sendKey, OptBool isActive,
                                               const OptString& overrideAppId, OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateSessionTrack(core::DateTime startTs, core::DateTime endTs, OptTime activeTime,
                                          const TaxonomyPtr& taxonomy, const OptString& attribute1,
                                          OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateInstallTrack(const OptString& channel, const OptString& sendKey,
                                          const TaxonomyPtr& taxonomy, OptInt externalSendId) = 0;
  // Drops overrideFromTime, fromPlayerId.
  virtual TrackCallPtr CreateInstallTrack(const OptString& channel, const OptString& sendKey,
                                          const TaxonomyPtr& taxonomy, OptInt externalSendId,
                                          OptTime overrideFromTime, const OptPid& fromPlayerId);
  virtual TrackCallPtr CreateInstallSendKeyTrack(const OptString& sendKey, OptInt externalSendId,
                                                 OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreatePreInstallTrack(const TaxonomyPtr& taxonomy, OptTime clientDeviceTs) = 0;
  // Drops fromPlayerId.
  virtual TrackCallPtr CreatePreInstallTrack(const TaxonomyPtr& taxonomy, OptTime clientDeviceTs,
                                             const OptPid& fromPlayerId);
  virtual TrackCallPtr CreatePreinstallSendkeyTrack(const OptString& sendKey, OptInt externalSendId,
                                                    OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateUninstallTrack(OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateSocialTrack(const OptString& action, const VidList& targetVidList,
                                         const TaxonomyPtr& taxonomy, const OptString& actionObject,
                                         OptInt amount, const OptString& attribute1, OptBool sampleByUser,
                                         OptDouble sampleRate, OptClientId targetClientId,
                                         OptInt targetGameId, OptSnid targetSnid, OptTime clientDeviceTs) = 0;
  // Drops targetPlayerIds.
  virtual TrackCallPtr CreateSocialTrack(const OptString& action, const VidList& targetVidList,
                                         const TaxonomyPtr& taxonomy, const OptString& actionObject,
                                         OptInt amount, const OptString& attribute1, OptBool sampleByUser,
                                         OptDouble sampleRate, OptClientId targetClientId,
                                         OptInt targetGameId, OptSnid targetSnid, OptTime clientDeviceTs,
                                         const PidList& targetPlayerIds);
  virtual TrackCallPtr CreateSocialNetworkTransitionTrack(Snid priorSnid, const Vid& priorVid,
                                                          OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateMilestoneTrack(const OptString& milestone, const OptString& value,
                                            OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateLevelTrack(std::int32_t level, OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateGoodsPurchaseTrack(
      const OptString& goodsName, GoodsType goodsType, GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy,
      OptDouble amount1, OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
      const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptDouble value1,
      OptDouble value2, OptDouble value3, OptDouble value4, OptDouble paidAmount, OptDouble paidBalance,
      OptDouble freeAmount, OptDouble freeBalance, OptDouble sampleRate, const OptString& itemCode,
      const OptString& imageUrl, OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateGoodsUseTrack(
      const OptString& goodsName, GoodsType goodsType, GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy,
      OptDouble amount1, OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
      const OptString& currency3, const OptString& currency4, const OptString& currencyFlow, OptDouble value1,
      OptDouble value2, OptDouble value3, OptDouble value4, OptDouble paidAmount, OptDouble paidBalance,
      OptDouble freeAmount, OptDouble freeBalance, OptDouble sampleRate, const OptString& useType,
      OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateEconomyTrack(std::int32_t amount1, const OptString& currency1,
                                          const TaxonomyPtr& taxonomy, const OptString& currency2,
                                          const OptString& currency3, const OptString& currency4,
                                          const OptString& currencyFlow, OptInt amount2, OptInt amount3,
                                          OptInt amount4, OptInt totalAmount, OptTime clientDeviceTs) = 0;
  // Converts every amount to a 32-bit integer (toward zero) and calls the integer form.
  virtual TrackCallPtr CreateEconomyTrack(double amount1, const OptString& currency1,
                                          const TaxonomyPtr& taxonomy, const OptString& currency2,
                                          const OptString& currency3, const OptString& currency4,
                                          const OptString& currencyFlow, OptDouble amount2, OptDouble amount3,
                                          OptDouble amount4, OptDouble totalAmount, OptTime clientDeviceTs);
  virtual TrackCallPtr CreatePaymentTrack(std::int32_t amount1, const OptString& currency1, Provider provider,
                                          const OptString& transId, const OptString& status,
                                          const OptString& kingdom, const OptString& phylum, OptInt amount2,
                                          OptTime clientDeviceTs) = 0;
  virtual TrackCallPtr CreateUserAgentTrack(const OptString& userAgent, const OptString& browser,
                                            const OptString& version, const OptString& os,
                                            const OptString& locale, OptTime clientDeviceTs) = 0;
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
  virtual TrackCallPtr CreateMessageClickSendKeyTrack(const OptString& sendKey, const OptString& clickType1,
                                                      const OptString& clickType2,
                                                      const OptString& clickType3, OptSnid sendPrimarySnid,
                                                      const OptVid& sendPrimaryVid,
                                                      OptTime clientDeviceTs) = 0;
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
  // Drops toPidList.
  virtual TrackCallPtr CreateMessageSendKeyTrack(const OptString& sendKey, const OptString& status,
                                                 const VidList& toVidList, OptTime clientDeviceTs,
                                                 const PidList& toPidList);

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
#define TRACK_OPERATION(Name, Factory, Writer, Trace, Json, Path, JsonTrace, Made, Fields) \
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
