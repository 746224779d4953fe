// TrackUtils: the member writers shared by the call factory and the JSON track service, and the
// PutIfSet family they write optional values with. Each writer takes the request fragment first,
// checks its arguments (each failed check is logged through the preconditions with its own text)
// and returns false, having written nothing, when it rejects them. Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_fragment.h"
#include "kit/track/track_types.h"

namespace kavrik::kit::track {

class TrackUtils {
 public:
  using Key = std::string_view;

  static bool WriteCount(core::JsonFragment& request, const OptString& counter, OptLong value,
                         const TaxonomyPtr& taxonomy, const OptString& attribute, OptBool sampleByUser,
                         OptDouble sampleRate, OptTime overrideFromTime, const OptString& overrideAppId);
  static bool WriteCountDetail(core::JsonFragment& request, const StringList& stringValues,
                               const IntList& numberValues, OptBool sampleByUser, OptDouble sampleRate,
                               OptTime clientDeviceTs);
  static bool WritePerf(core::JsonFragment& request, PerfMetric metric, OptInt value,
                        const TaxonomyPtr& taxonomy, OptBool sampleByUser, OptDouble sampleRate,
                        OptTime clientDeviceTs);
  static bool WriteLanguage(core::JsonFragment& request, const OptString& language, OptInt value1,
                            OptInt value2, const TaxonomyPtr& taxonomy, OptBool isChanged,
                            OptTime clientDeviceTs);
  static bool WriteNumFriends(core::JsonFragment& request, NumFriendsMetric metric, std::int32_t numFriends,
                              const OptString& experimentName, OptTime clientDeviceTs);
  static bool WriteAppFriend(core::JsonFragment& request, AppFriendAction action, const TaxonomyPtr& taxonomy,
                             const VidList& friendVidList, OptInt friendGameId, OptTime clientDeviceTs,
                             const PidList& friendPlayerIds);
  static bool WriteDemographic(core::JsonFragment& request, std::int32_t age, const OptString& firstName,
                               const OptString& lastName, const OptString& userName, Gender gender,
                               const OptString& email, const OptString& locale, const OptString& timezone,
                               OptInt ageMax, OptInt ageMin, OptTime birthdate, const OptString& city,
                               const OptString& state, const OptString& country, const OptString& zip,
                               const OptString& ip, const OptString& ipCountry, const OptString& phone,
                               const OptString& pictureUrl, OptBool emailStatus, const OptString& education,
                               OptTime clientDeviceTs);
  static bool WriteAuth(core::JsonFragment& request, const OptString& authFlow, OptTime authTime,
                        const OptString& ip, OptBool ssoStatus, const OptSnuid& connectedSnUid,
                        OptSnid connectedSnid, const OptVid& connectedVid, const OptString& sessionId,
                        OptTime clientDeviceTs);
  static bool WriteAssociate(core::JsonFragment& request, const OptString& attribute, const OptString& value1,
                             const TaxonomyPtr& taxonomy, OptLong value2, OptLong value3,
                             const OptString& value4, OptTime clientDeviceTs, OptSnid overrideSnid,
                             const OptVid& vid);
  static bool WriteEncryptAssociate(core::JsonFragment& request, const StringList& encryptFields,
                                    const OptString& key, const OptString& value, const TaxonomyPtr& taxonomy,
                                    OptLong value3, const OptString& value4, OptTime clientDeviceTs,
                                    OptSnid overrideSnid, const OptVid& vid);
  static bool WriteVisit(core::JsonFragment& request, OptBool isActive, const TaxonomyPtr& taxonomy,
                         const OptString& channel, const OptVid& fromVid, OptSnid fromSnid, OptTime fromTs,
                         OptInt externalSendId, OptTime clientDeviceTs, const OptPid& fromPlayerId);
  static bool WriteVisitSendKey(core::JsonFragment& request, const OptString& sendKey, OptBool isActive,
                                const OptString& overrideAppId, OptTime clientDeviceTs);
  static bool WriteSession(core::JsonFragment& request, core::DateTime startTs, core::DateTime endTs,
                           OptTime activeTime, const TaxonomyPtr& taxonomy, const OptString& attribute1,
                           OptTime clientDeviceTs);
  static bool WriteInstall(core::JsonFragment& request, const OptString& channel, const OptString& sendKey,
                           const TaxonomyPtr& taxonomy, OptInt externalSendId, OptTime overrideFromTime,
                           const OptPid& fromPlayerId);
  static bool WriteInstallSendKey(core::JsonFragment& request, const OptString& sendKey,
                                  OptInt externalSendId, OptTime clientDeviceTs);
  static bool WritePreinstall(core::JsonFragment& request, const TaxonomyPtr& taxonomy,
                              OptTime clientDeviceTs, const OptPid& fromPlayerId);
  static bool WritePreinstallSendKey(core::JsonFragment& request, const OptString& sendKey,
                                     OptInt externalSendId, OptTime clientDeviceTs);
  static bool WriteUninstall(core::JsonFragment& request, OptTime clientDeviceTs);
  static bool WriteSocial(core::JsonFragment& request, const OptString& action, const VidList& targetVidList,
                          const TaxonomyPtr& taxonomy, const OptString& actionObject, OptInt amount,
                          const OptString& attribute1, OptBool sampleByUser, OptDouble sampleRate,
                          OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
                          OptTime clientDeviceTs, const PidList& targetPlayerIds);
  static bool WriteSocialNetworkTransition(core::JsonFragment& request, Snid priorSnid, const Vid& priorVid,
                                           OptTime clientDeviceTs);
  static bool WriteMilestone(core::JsonFragment& request, const OptString& milestone, const OptString& value,
                             OptTime clientDeviceTs);
  static bool WriteLevel(core::JsonFragment& request, std::int32_t level, OptTime clientDeviceTs);
  static bool WriteGoodsPurchase(core::JsonFragment& request, const OptString& goodsName, GoodsType goodsType,
                                 GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy, OptDouble amount1,
                                 OptDouble totalAmount, const OptString& currency1,
                                 const OptString& currency2, const OptString& currency3,
                                 const OptString& currency4, const OptString& currencyFlow, OptDouble value1,
                                 OptDouble value2, OptDouble value3, OptDouble value4, OptDouble paidAmount,
                                 OptDouble paidBalance, OptDouble freeAmount, OptDouble freeBalance,
                                 OptDouble sampleRate, const OptString& itemCode, const OptString& imageUrl,
                                 OptTime clientDeviceTs);
  static bool WriteGoodsUse(core::JsonFragment& request, const OptString& goodsName, GoodsType goodsType,
                            GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy, OptDouble amount1,
                            OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
                            const OptString& currency3, const OptString& currency4,
                            const OptString& currencyFlow, OptDouble value1, OptDouble value2,
                            OptDouble value3, OptDouble value4, OptDouble paidAmount, OptDouble paidBalance,
                            OptDouble freeAmount, OptDouble freeBalance, OptDouble sampleRate,
                            const OptString& useType, OptTime clientDeviceTs);
  static bool WriteEconomy(core::JsonFragment& request, double amount1, const OptString& currency1,
                           const TaxonomyPtr& taxonomy, const OptString& currency2,
                           const OptString& currency3, const OptString& currency4,
                           const OptString& currencyFlow, OptDouble amount2, OptDouble amount3,
                           OptDouble amount4, OptDouble totalAmount, OptTime clientDeviceTs);
  static bool WritePayment(core::JsonFragment& request, std::int32_t amount1, const OptString& currency1,
                           Provider provider, const OptString& transId, const OptString& status,
                           const OptString& kingdom, const OptString& phylum, OptInt amount2,
                           OptTime clientDeviceTs);
  static bool WriteUserAgent(core::JsonFragment& request, const OptString& userAgent,
                             const OptString& browser, const OptString& version, const OptString& os,
                             const OptString& locale, OptTime clientDeviceTs);
  static bool WriteMessage(core::JsonFragment& request, const VidList& toVidList, const OptString& channel,
                           const OptString& sendKey, const OptString& overrideKey1,
                           const OptString& overrideKey2, const OptString& overrideKey3,
                           const OptString& overrideKey4, const OptString& overrideKey5,
                           OptTime overrideFromTime, OptInt overrideExternalSendId,
                           const TaxonomyPtr& overrideTaxonomy, OptClientId overrideToClientId,
                           OptInt overrideToGameId, OptSnid overrideToSnid, const OptString& status,
                           const OptPid& fromPlayerId, const PidList& targetPlayerIds);
  static bool WriteMessageClickSendKey(core::JsonFragment& request, const OptString& sendKey,
                                       const OptString& clickType1, const OptString& clickType2,
                                       const OptString& clickType3, OptSnid sendPrimarySnid,
                                       const OptVid& sendPrimaryVid, OptTime clientDeviceTs);
  static bool WriteMessageClick(core::JsonFragment& request, const OptString& sendKey,
                                const OptString& overrideChannel, const OptString& overrideKey1,
                                const OptString& overrideKey2, const OptString& overrideKey3,
                                const OptString& overrideKey4, const OptString& overrideKey5,
                                const OptString& clickType1, const OptString& clickType2,
                                const OptString& clickType3, const TaxonomyPtr& overrideTaxonomy,
                                OptInt overrideExternalSendId, OptSnid overrideFromSnid,
                                const OptVid& overrideFromVid, OptSnid sendPrimarySnid,
                                const OptVid& sendPrimaryVid, OptTime clientDeviceTs,
                                const OptPid& targetPlayerId, const OptPid& sendPlayerId);
  static bool WriteMessageSendKey(core::JsonFragment& request, const OptString& sendKey,
                                  const OptString& status, const VidList& toVidList, OptTime clientDeviceTs,
                                  const PidList& toPidList);
  static bool WriteBuildSendKey(core::JsonFragment& request, const OptString& channel,
                                const TaxonomyPtr& taxonomy, OptInt externalSendId, OptClientId fromClientId,
                                OptClientId toClientId, OptInt toGameId, OptSnid toSnid, const OptVid& toVid,
                                const OptPid& fromPlayerId, const OptPid& targetPlayerId,
                                const OptPid& sendPlayerId);
  static bool WriteRebuildSendKey(core::JsonFragment& request, const OptString& sendKeyOld,
                                  const OptString& overrideChannel, const TaxonomyPtr& overrideTaxonomy,
                                  OptInt overrideExternalSendId, const OptString& overrideKey1,
                                  const OptString& overrideKey2, const OptString& overrideKey3,
                                  const OptString& overrideKey4, const OptString& overrideKey5,
                                  OptBool setNewSendTime, OptClientId overrideFromClientId,
                                  OptClientId overrideToClientId, OptInt overrideToGameId,
                                  OptSnid overrideToSnid, const OptVid& overrideToVid,
                                  const OptPid& overrideFromPlayerId, const OptPid& overrideTargetPlayerId,
                                  const OptPid& overrideSendPlayerId);

  // The goods members shared by the two goods writers.
  static void WriteGoods(core::JsonFragment& request, const OptString& goodsName, GoodsType goodsType,
                         GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy, OptDouble amount1,
                         OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
                         const OptString& currency3, const OptString& currency4,
                         const OptString& currencyFlow, OptDouble value1, OptDouble value2, OptDouble value3,
                         OptDouble value4, OptDouble paidAmount, OptDouble paidBalance, OptDouble freeAmount,
                         OptDouble freeBalance, OptDouble sampleRate, const OptTime& clientDeviceTs);
  static void WriteTaxonomy(core::JsonFragment& request, const TaxonomyPtr& taxonomy);
  static void WriteOverrideTaxonomy(core::JsonFragment& request, const TaxonomyPtr& taxonomy);
  // "clientDeviceTs": Unix seconds of the given time, or of the core clock's now.
  static void WriteClientDeviceTs(core::JsonFragment& request, const OptTime& clientDeviceTs);

  static void PutIfSet(core::JsonFragment& request, Key key, const OptString& value);
  static void PutIfSet(core::JsonFragment& request, Key key, OptLong value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, OptInt value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, OptSnid value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, OptClientId value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, OptDouble value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, OptBool value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, const OptTime& value);
  static void PutIfSet(core::JsonFragment& request, Key key, const OptSnuid& value);
  static void PutIfSet(core::JsonFragment& request, Key key, const OptVid& value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, const OptPid& value);
  static void PutIfSet(core::JsonFragment& request, Key key, const VidList& value);
  static void PutIfSet(core::JsonFragment& request, Key key, const PidList& value);
  static void Put(core::JsonFragment& request, Key key, const std::vector<OptString>& values);

  // Non-null, non-empty, and every name one of the allowed encrypt fields (exact comparison).
  static bool VerifyEncryptAssociateFields(const StringList& encryptFields);
  // A new random app load id: odd for a client, even for a server, never the smallest 64-bit value.
  static std::int64_t GenerateAppLoadId(bool generateForServer);
  // Truncation toward zero, clamped to the 32-bit range; positive infinity (and NaN) give the
  // smallest value, as the platform's conversion did.
  static std::int32_t ToInt32Truncated(double value);
  static OptInt ToInt32Truncated(OptDouble value);
};

}  // namespace kavrik::kit::track
