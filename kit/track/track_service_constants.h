// TrackServiceConstants: the names of every member the tracking wire carries, and the fixed lists
// and values the track calls and storages share. Constants only; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kavrik::kit::track {

struct TrackServiceConstants {
  static constexpr std::string_view Action = "action";
  static constexpr std::string_view ActionObject = "actionObject";
  static constexpr std::string_view ActiveTime = "activeTime";
  static constexpr std::string_view Age = "age";
  static constexpr std::string_view AgeMax = "ageMax";
  static constexpr std::string_view AgeMin = "ageMin";
  static constexpr std::string_view Amount = "amount";
  static constexpr std::string_view Amount1 = "amount1";
  static constexpr std::string_view Amount2 = "amount2";
  static constexpr std::string_view Amount3 = "amount3";
  static constexpr std::string_view Amount4 = "amount4";
  static constexpr std::string_view Attribute = "attribute";
  static constexpr std::string_view Attribute1 = "attribute1";
  static constexpr std::string_view AuthFlow = "authFlow";
  static constexpr std::string_view AuthTime = "authTime";
  static constexpr std::string_view Birthdate = "birthdate";
  static constexpr std::string_view Browser = "browser";
  static constexpr std::string_view Channel = "channel";
  static constexpr std::string_view City = "city";
  static constexpr std::string_view Class = "class";
  static constexpr std::string_view ClickType1 = "clickType1";
  static constexpr std::string_view ClickType2 = "clickType2";
  static constexpr std::string_view ClickType3 = "clickType3";
  static constexpr std::string_view ClientDeviceTs = "clientDeviceTs";
  static constexpr std::string_view ConnectedSnUid = "connectedSnUid";
  static constexpr std::string_view ConnectedSnid = "connectedSnid";
  static constexpr std::string_view ConnectedVid = "connectedVid";
  static constexpr std::string_view Counter = "counter";
  static constexpr std::string_view Country = "country";
  static constexpr std::string_view Currency1 = "currency1";
  static constexpr std::string_view Currency2 = "currency2";
  static constexpr std::string_view Currency3 = "currency3";
  static constexpr std::string_view Currency4 = "currency4";
  static constexpr std::string_view CurrencyFlow = "currencyFlow";
  static constexpr std::string_view Education = "education";
  static constexpr std::string_view Email = "email";
  static constexpr std::string_view EmailStatus = "emailStatus";
  static constexpr std::string_view EncryptFields = "encryptFields";
  static constexpr std::string_view EndTs = "endTs";
  static constexpr std::string_view ExperimentName = "experimentName";
  static constexpr std::string_view ExternalSendId = "externalSendId";
  static constexpr std::string_view Family = "family";
  static constexpr std::string_view FirstName = "firstName";
  static constexpr std::string_view FreeAmount = "freeAmount";
  static constexpr std::string_view FreeBalance = "freeBalance";
  static constexpr std::string_view FriendGameId = "friendGameId";
  static constexpr std::string_view FriendPlayerIds = "friendPlayerIds";
  static constexpr std::string_view FriendVidList = "friendVidList";
  static constexpr std::string_view FromClientId = "fromClientId";
  static constexpr std::string_view FromPlayerId = "fromPlayerId";
  static constexpr std::string_view FromSnid = "fromSnid";
  static constexpr std::string_view FromTs = "fromTs";
  static constexpr std::string_view FromVid = "fromVid";
  static constexpr std::string_view Gender = "gender";
  static constexpr std::string_view Genus = "genus";
  static constexpr std::string_view GoodsName = "goodsName";
  static constexpr std::string_view GoodsSubtype = "goodsSubType";
  static constexpr std::string_view GoodsType = "goodsType";
  static constexpr std::string_view ImageUrl = "image_url";
  static constexpr std::string_view Ip = "ip";
  static constexpr std::string_view IpCountry = "ipCountry";
  static constexpr std::string_view IsActive = "isActive";
  static constexpr std::string_view IsChanged = "isChanged";
  static constexpr std::string_view ItemCode = "itemCode";
  static constexpr std::string_view Key = "key";
  static constexpr std::string_view Kingdom = "kingdom";
  static constexpr std::string_view Language = "language";
  static constexpr std::string_view LastName = "lastName";
  static constexpr std::string_view Level = "level";
  static constexpr std::string_view Locale = "locale";
  static constexpr std::string_view Metric = "metric";
  static constexpr std::string_view Milestone = "milestone";
  static constexpr std::string_view NumFriends = "numFriends";
  static constexpr std::string_view Os = "os";
  static constexpr std::string_view OverrideAppId = "overrideAppId";
  static constexpr std::string_view OverrideChannel = "overrideChannel";
  static constexpr std::string_view OverrideClass = "overrideClass";
  static constexpr std::string_view OverrideExternalSendId = "overrideExternalSendId";
  static constexpr std::string_view OverrideFamily = "overrideFamily";
  static constexpr std::string_view OverrideFromClientId = "overrideFromClientId";
  static constexpr std::string_view OverrideFromPlayerId = "overrideFromPlayerId";
  static constexpr std::string_view OverrideFromSnid = "overrideFromSnid";
  static constexpr std::string_view OverrideFromVid = "overrideFromVid";
  static constexpr std::string_view OverrideGenus = "overrideGenus";
  static constexpr std::string_view OverrideKingdom = "overrideKingdom";
  static constexpr std::string_view OverridePhylum = "overridePhylum";
  static constexpr std::string_view OverrideSendKey = "sendKeyOld";
  static constexpr std::string_view OverrideSendPlayerId = "overrideSendPlayerId";
  static constexpr std::string_view OverrideSnid = "overrideSnid";
  static constexpr std::string_view OverrideTargetPlayerId = "overrideTargetPlayerId";
  static constexpr std::string_view OverrideToClientId = "overrideToClientId";
  static constexpr std::string_view OverrideToGameId = "overrideToGameId";
  static constexpr std::string_view OverrideToSnid = "overrideToSnid";
  static constexpr std::string_view OverrideToVid = "overrideToVid";
  static constexpr std::string_view PaidAmount = "paidAmount";
  static constexpr std::string_view PaidBalance = "paidBalance";
  static constexpr std::string_view Phone = "phone";
  static constexpr std::string_view Phylum = "phylum";
  static constexpr std::string_view PictureUrl = "pictureUrl";
  static constexpr std::string_view Provider = "provider";
  static constexpr std::string_view SampleByUser = "sampleByUser";
  static constexpr std::string_view SampleRate = "sampleRate";
  static constexpr std::string_view SendKey = "sendKey";
  static constexpr std::string_view SendPlayerId = "sendPlayerId";
  static constexpr std::string_view SendPrimarySn = "sendPrimarySn";
  static constexpr std::string_view SendPrimaryVid = "sendPrimaryVid";
  static constexpr std::string_view SessionId = "sessionId";
  static constexpr std::string_view SetNewSendTime = "setNewSendTime";
  static constexpr std::string_view SsoStatus = "ssoStatus";
  static constexpr std::string_view StartTs = "startTs";
  static constexpr std::string_view State = "state";
  static constexpr std::string_view Status = "status";
  static constexpr std::string_view TargetClientId = "targetClientId";
  static constexpr std::string_view TargetGameId = "targetGameId";
  static constexpr std::string_view TargetPlayerId = "targetPlayerId";
  static constexpr std::string_view TargetPlayerIds = "targetPlayerIds";
  static constexpr std::string_view TargetSnid = "targetSnid";
  static constexpr std::string_view TargetVidList = "targetVidList";
  static constexpr std::string_view Timezone = "timezone";
  static constexpr std::string_view ToClientId = "toClientId";
  static constexpr std::string_view ToGameId = "toGameId";
  static constexpr std::string_view ToSnid = "toSnid";
  static constexpr std::string_view ToVIDList = "toVidList";
  static constexpr std::string_view ToVid = "toVid";
  static constexpr std::string_view TotalAmount = "totalAmount";
  static constexpr std::string_view TransId = "transId";
  static constexpr std::string_view UseType = "useType";
  static constexpr std::string_view UserAgent = "userAgent";
  static constexpr std::string_view UserName = "userName";
  static constexpr std::string_view Value = "value";
  static constexpr std::string_view Value1 = "value1";
  static constexpr std::string_view Value2 = "value2";
  static constexpr std::string_view Value3 = "value3";
  static constexpr std::string_view Value4 = "value4";
  static constexpr std::string_view Version = "version";
  static constexpr std::string_view Vid = "vid";
  static constexpr std::string_view Zip = "zip";
  static constexpr std::string_view OverrideKey1 = "overrideKey1";
  static constexpr std::string_view OverrideKey2 = "overrideKey2";
  static constexpr std::string_view OverrideKey3 = "overrideKey3";
  static constexpr std::string_view OverrideKey4 = "overrideKey4";
  static constexpr std::string_view OverrideKey5 = "overrideKey5";
  static constexpr std::string_view VtrackEvent = "vtrackEvent";
  static constexpr std::string_view Batches = "batches";
  static constexpr std::string_view BatchUuid = "batchUuid";
  static constexpr std::string_view Records = "records";
  static constexpr std::string_view Index = "index";
  static constexpr std::string_view BatchResults = "batchResults";
  static constexpr std::string_view HttpCode = "httpCode";
  static constexpr std::string_view ErrorCode = "errorCode";
  static constexpr std::string_view ErrorMsg = "errorMsg";
  static constexpr std::string_view Data = "data";
  static constexpr std::string_view Logs = "logs";
  static constexpr std::string_view PlayerId = "playerId";
  static constexpr std::string_view ClientId = "clientId";
  static constexpr std::string_view AppLoadId = "appLoadId";
  static constexpr std::string_view AppId = "appId";
  static constexpr std::string_view FromPrimarySn = "fromPrimarySn";
  static constexpr std::string_view FromPrimaryVid = "fromPrimaryVid";
  static constexpr std::string_view TargetPrimarySn = "targetPrimarySn";
  static constexpr std::string_view TargetPrimaryVid = "targetPrimaryVid";
  static constexpr std::string_view FromUid = "fromUid";
  static constexpr std::string_view FriendUids = "friendUids";
  static constexpr std::string_view TargetUid = "targetUid";
  static constexpr std::string_view ToPlayerId = "toPlayerId";
  static constexpr std::string_view Uid = "uid";
  static constexpr std::string_view PrimarySn = "primarySn";
  static constexpr std::string_view PrimaryVid = "primaryVid";
  static constexpr std::string_view OverrideFromTime = "overrideFromTime";

  static constexpr std::string_view FriendActionAdd = "add";
  static constexpr std::string_view FriendActionRemove = "remove";
  static constexpr std::string_view PermissionActionGrant = "grant";
  static constexpr std::string_view PermissionActionDeny = "deny";
  static constexpr std::string_view CallLogSocialNetworkTransition = "track.logSocialNetworkTransition";
  static constexpr std::string_view AnalyticsFlow = "analyticsFlow";
  static constexpr std::string_view IsSandbox = "isSandbox";
  static constexpr std::string_view VTRACK_SAVE_CATEGORY = "vtrackCallsToBeSavedOffline";
  static constexpr std::string_view VTRACK_TEMP_SAVE_CATEGORY = "vtrackCallsToBeTempSavedOffline";
  static constexpr std::int32_t TrackHeartbeatDefaultIntervalSecs = 60;

  static constexpr const std::array<std::string_view, 8>& StringNames() { return kStringNames; }
  static constexpr const std::array<std::string_view, 8>& NumberNames() { return kNumberNames; }
  static constexpr const std::array<std::string_view, 5>& OverrideKeyNames() { return kOverrideKeyNames; }
  // A taxonomy's five levels, kingdom first, as plain and as override members.
  static constexpr const std::array<std::string_view, 5>& TaxonomyNames() { return kTaxonomyNames; }
  static constexpr const std::array<std::string_view, 5>& OverrideTaxonomyNames() {
    return kOverrideTaxonomyNames;
  }
  static constexpr const std::array<std::string_view, 6>& EncryptAssociateAllowedEncryptFields() {
    return kEncryptAssociateAllowedEncryptFields;
  }

 private:
  static constexpr std::array<std::string_view, 8> kStringNames = {
      "string1", "string2", "string3", "string4", "string5", "string6", "string7", "string8"};
  static constexpr std::array<std::string_view, 8> kNumberNames = {
      "number1", "number2", "number3", "number4", "number5", "number6", "number7", "number8"};
  static constexpr std::array<std::string_view, 5> kOverrideKeyNames = {
      OverrideKey1, OverrideKey2, OverrideKey3, OverrideKey4, OverrideKey5};
  static constexpr std::array<std::string_view, 5> kTaxonomyNames = {Kingdom, Phylum, Class, Family, Genus};
  static constexpr std::array<std::string_view, 5> kOverrideTaxonomyNames = {
      OverrideKingdom, OverridePhylum, OverrideClass, OverrideFamily, OverrideGenus};
  static constexpr std::array<std::string_view, 6> kEncryptAssociateAllowedEncryptFields = {
      "value", "kingdom", "class", "family", "genus", "value4"};
};

}  // namespace kavrik::kit::track
