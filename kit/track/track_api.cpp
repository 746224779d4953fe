/*
 * Defines the legacy API entries, lists them in id order and finds one by its track type.
 * TrackApiByType builds its map from TrackApis() on first use, so an entry has to be in that list
 * to be found. Both hand out the static objects themselves, which callers must not delete and may
 * compare by address. A lookup that finds nothing ends in Unknown rather than in a null or an
 * exception.
 */
#include "kit/track/track_api.h"

#include <unordered_map>

namespace kavrik::kit::track {

// Ids run from 0 to 32 without a gap, in the order of the list below. The lookup map reads these
// objects' texts, so TrackApiByType must not be called from a static initialiser that may run
// before they are constructed.
const TrackApi TrackApi::Unknown("unknown", 0);
const TrackApi TrackApi::LogAppFriend("appFriend", 1);
const TrackApi TrackApi::LogAssociate("associate", 2);
const TrackApi TrackApi::LogAuth("auth", 3);
const TrackApi TrackApi::LogCount("count", 4);
const TrackApi TrackApi::LogCountDetail("countDetail", 5);
const TrackApi TrackApi::LogDemographic("demographic", 6);
const TrackApi TrackApi::LogEconomy("economy", 7);
const TrackApi TrackApi::LogEncryptAssociate("encryptAssociate", 8);
const TrackApi TrackApi::LogGoodsPurchase("goodsPurchase", 9);
const TrackApi TrackApi::LogGoodsUse("goodsUse", 10);
const TrackApi TrackApi::LogInstall("install", 11);
const TrackApi TrackApi::LogInstallSendKey("installSendKey", 12);
const TrackApi TrackApi::LogLanguage("language", 13);
const TrackApi TrackApi::LogLevel("level", 14);
const TrackApi TrackApi::LogMessage("message", 15);
const TrackApi TrackApi::LogMessageClick("messageClick", 16);
const TrackApi TrackApi::LogMessageClickSendKey("messageClickSendKey", 17);
const TrackApi TrackApi::LogMessageSendKey("messageSendKey", 18);
const TrackApi TrackApi::LogMilestone("milestone", 19);
const TrackApi TrackApi::LogNumFriends("numFriends", 20);
const TrackApi TrackApi::LogPayment("payment", 21);
const TrackApi TrackApi::LogPerf("perf", 22);
const TrackApi TrackApi::LogPreInstall("preInstall", 23);
// This text has a small "i" and a small "k", unlike "preInstall" and "messageSendKey"; the lookup
// is exact, so changing either letter would make the present spelling resolve to Unknown.
const TrackApi TrackApi::LogPreinstallSendkey("preinstallSendkey", 24);
const TrackApi TrackApi::LogSession("session", 25);
const TrackApi TrackApi::LogSocial("social", 26);
const TrackApi TrackApi::LogSocialNetworkTransition("socialNetworkTransition", 27);
const TrackApi TrackApi::LogUninstall("uninstall", 28);
const TrackApi TrackApi::LogUserAgent("userAgent", 29);
const TrackApi TrackApi::LogVersionTracker("versionTracker", 30);
const TrackApi TrackApi::LogVisit("visit", 31);
const TrackApi TrackApi::LogVisitSendKey("visitSendKey", 32);

const std::vector<const TrackApi*>& TrackApi::TrackApis() {
  // Each entry sits at the index equal to its id: TrackApis()[7] is LogEconomy, id 7. A new entry
  // needs a line here as well as its definition, or its type resolves to Unknown.
  static const std::vector<const TrackApi*> apis = {&Unknown,
                                                    &LogAppFriend,
                                                    &LogAssociate,
                                                    &LogAuth,
                                                    &LogCount,
                                                    &LogCountDetail,
                                                    &LogDemographic,
                                                    &LogEconomy,
                                                    &LogEncryptAssociate,
                                                    &LogGoodsPurchase,
                                                    &LogGoodsUse,
                                                    &LogInstall,
                                                    &LogInstallSendKey,
                                                    &LogLanguage,
                                                    &LogLevel,
                                                    &LogMessage,
                                                    &LogMessageClick,
                                                    &LogMessageClickSendKey,
                                                    &LogMessageSendKey,
                                                    &LogMilestone,
                                                    &LogNumFriends,
                                                    &LogPayment,
                                                    &LogPerf,
                                                    &LogPreInstall,
                                                    &LogPreinstallSendkey,
                                                    &LogSession,
                                                    &LogSocial,
                                                    &LogSocialNetworkTransition,
                                                    &LogUninstall,
                                                    &LogUserAgent,
                                                    &LogVersionTracker,
                                                    &LogVisit,
                                                    &LogVisitSendKey};
  return apis;
}

const TrackApi& TrackApi::TrackApiByType(const std::optional<std::string>& trackType) {
  // Built once from the list in order, so a later entry of one type would win.
  static const std::unordered_map<std::string, const TrackApi*> byType = [] {
    std::unordered_map<std::string, const TrackApi*> map;
    // The keys are copies of the types and the values point to the static entries, so nothing here
    // needs freeing.
    for (const TrackApi* api : TrackApis()) map[api->TrackType()] = api;
    return map;
  }();
  if (!trackType) return Unknown;
  const auto it = byType.find(*trackType);
  // "unknown" is itself a key, so Unknown as the answer does not tell that text from an absent or
  // unmatched one; "Economy" also ends here, since only "economy" is in the map.
  return it == byType.end() ? Unknown : *it->second;
}

}  // namespace kavrik::kit::track
