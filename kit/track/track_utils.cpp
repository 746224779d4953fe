#include "kit/track/track_utils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "core/result/preconditions.h"
#include "core/text/number_format.h"
#include "core/text/utf16.h"
#include "core/util/time_util.h"
#include "kit/track/track_service_constants.h"
#include "kit/track/track_utils_support.h"

namespace kavrik::kit::track {

using core::JsonFragment;
using core::Preconditions;
using K = TrackServiceConstants;
using namespace track_utils_support;

namespace {

constexpr std::size_t kMaxDetailValues = 8;
constexpr std::size_t kMaxEducationLength = 45;

template <typename Id>
void PutIds(JsonFragment& request, std::string_view key, const std::optional<std::vector<Id>>& ids) {
  if (!ids) return;
  request.ObjectKey(key);
  request.ArrayBegin(static_cast<int>(ids->size()));
  for (const Id& id : *ids) request.Write(std::string_view(id.ToString()));
  request.ArrayEnd();
}

void WriteTaxonomyLevels(JsonFragment& request, const TaxonomyPtr& taxonomy,
                         const std::string_view (&keys)[5]) {
  if (taxonomy == nullptr) return;
  TrackUtils::PutIfSet(request, keys[0], taxonomy->Kingdom());
  TrackUtils::PutIfSet(request, keys[1], taxonomy->Phylum());
  TrackUtils::PutIfSet(request, keys[2], taxonomy->Class());
  TrackUtils::PutIfSet(request, keys[3], taxonomy->Family());
  TrackUtils::PutIfSet(request, keys[4], taxonomy->Genus());
}

}  // namespace

// --- the PutIfSet family ---

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const OptString& value) {
  if (!IsNullOrEmpty(value)) request.Put(key, std::string_view(*value));
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptLong value, bool asString) {
  if (!value) return;
  if (asString) {
    request.Put(key, std::string_view(std::to_string(*value)));
  } else {
    request.Put(key, *value);
  }
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptInt value, bool asString) {
  PutIfSet(request, key, value ? OptLong(*value) : OptLong(), asString);
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptSnid value, bool asString) {
  PutIfSet(request, key, value ? OptLong(static_cast<std::int32_t>(*value)) : OptLong(), asString);
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptClientId value, bool asString) {
  PutIfSet(request, key, value ? OptLong(static_cast<std::int32_t>(*value)) : OptLong(), asString);
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptDouble value, bool asString) {
  if (!value) return;
  if (asString) {
    std::string text;
    core::AppendDouble(text, *value);
    request.Put(key, std::string_view(text));
  } else {
    request.Put(key, *value);
  }
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptBool value, bool asString) {
  if (!value) return;
  if (asString) {
    request.Put(key, std::string_view(*value ? "true" : "false"));
  } else {
    request.Put(key, *value);
  }
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const OptTime& value) {
  if (value) request.Put(key, core::TimeUtil::DateTimeToTimestamp(*value));
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const OptSnuid& value) {
  if (value && value->HasValue()) request.Put(key, std::string_view(*value->Value()));
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const OptVid& value, bool asString) {
  PutIfSet(request, key, value ? OptLong(value->Value()) : OptLong(), asString);
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const OptPid& value) {
  PutIfSet(request, key, value ? OptLong(value->Value()) : OptLong(), true);
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const VidList& value) {
  PutIds(request, key, value);
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const PidList& value) {
  PutIds(request, key, value);
}

void TrackUtils::Put(JsonFragment& request, Key key, const std::vector<OptString>& values) {
  request.ObjectKey(key);
  request.ArrayBegin(static_cast<int>(values.size()));
  for (const auto& value : values) value ? request.Write(std::string_view(*value)) : request.WriteNull();
  request.ArrayEnd();
}

void TrackUtils::WriteTaxonomy(JsonFragment& request, const TaxonomyPtr& taxonomy) {
  static constexpr std::string_view keys[5] = {K::Kingdom, K::Phylum, K::Class, K::Family, K::Genus};
  WriteTaxonomyLevels(request, taxonomy, keys);
}

void TrackUtils::WriteOverrideTaxonomy(JsonFragment& request, const TaxonomyPtr& taxonomy) {
  static constexpr std::string_view keys[5] = {K::OverrideKingdom, K::OverridePhylum, K::OverrideClass,
                                               K::OverrideFamily, K::OverrideGenus};
  WriteTaxonomyLevels(request, taxonomy, keys);
}

void TrackUtils::WriteClientDeviceTs(JsonFragment& request, const OptTime& clientDeviceTs) {
  request.Put(K::ClientDeviceTs, clientDeviceTs ? core::TimeUtil::DateTimeToTimestamp(*clientDeviceTs)
                                                : core::TimeUtil::CurrentTimestamp());
}

// --- the writers, members in wire order; their parameters are the fields of their operation's row ---

bool TrackUtils::WriteCount(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogCount)) {
  if (!NotEmpty(counter, "!string.IsNullOrEmpty(counter)")) return false;
  PutText(request, K::Counter, counter);
  WriteClientDeviceTs(request, overrideFromTime);
  value ? request.Put(K::Value, *value) : request.PutNull(K::Value);
  PutIfSet(request, K::Attribute, attribute);
  PutIfSet(request, K::SampleByUser, sampleByUser);
  PutIfSet(request, K::SampleRate, sampleRate);
  PutIfSet(request, K::OverrideAppId, overrideAppId);
  WriteTaxonomy(request, taxonomy);
  return true;
}

bool TrackUtils::WriteCountDetail(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogCountDetail)) {
  if (!Preconditions::True(!stringValues || stringValues->size() <= kMaxDetailValues,
                           "stringValues length should not exceed {0} if set", kMaxDetailValues) ||
      !Preconditions::True(!numberValues || numberValues->size() <= kMaxDetailValues,
                           "numberValues length should not exceed {0} if set", kMaxDetailValues)) {
    return false;
  }
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::SampleByUser, sampleByUser);
  PutIfSet(request, K::SampleRate, sampleRate);
  for (std::size_t i = 0; stringValues && i < stringValues->size(); ++i) {
    PutText(request, K::StringNames()[i], (*stringValues)[i]);
  }
  for (std::size_t i = 0; numberValues && i < numberValues->size(); ++i) {
    request.Put(K::NumberNames()[i], (*numberValues)[i]);
  }
  return true;
}

bool TrackUtils::WritePerf(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogPerf)) {
  WriteClientDeviceTs(request, clientDeviceTs);
  request.Put(K::Metric, std::string_view(TrackEnums::StringValue(metric)));
  PutIfSet(request, K::Value, value);
  PutIfSet(request, K::SampleByUser, sampleByUser);
  PutIfSet(request, K::SampleRate, sampleRate);
  WriteTaxonomy(request, taxonomy);
  return true;
}

bool TrackUtils::WriteLanguage(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogLanguage)) {
  if (!NotEmpty(language, "!string.IsNullOrEmpty(language)")) return false;
  PutText(request, K::Language, language);
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::Value1, value1);
  PutIfSet(request, K::Value2, value2);
  PutIfSet(request, K::IsChanged, isChanged);
  WriteTaxonomy(request, taxonomy);
  return true;
}

bool TrackUtils::WriteNumFriends(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogNumFriends)) {
  request.Put(K::Metric, std::string_view(TrackEnums::StringValue(metric)));
  request.Put(K::NumFriends, numFriends);
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::ExperimentName, experimentName);
  return true;
}

bool TrackUtils::WriteAppFriend(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogAppFriend)) {
  if (!CheckPairedLists(friendVidList, friendPlayerIds,
                        "friendVidList and friendPlayerIds cannot both be null",
                        "Length of friendVidList and friendPlayerIds arrays should be the same")) {
    return false;
  }
  request.Put(K::Action, std::string_view(TrackEnums::StringValue(action)));
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::FriendGameId, friendGameId);
  PutIfSet(request, K::FriendPlayerIds, friendPlayerIds);
  PutIfSet(request, K::FriendVidList, friendVidList);
  WriteTaxonomy(request, taxonomy);
  return true;
}

bool TrackUtils::WriteDemographic(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogDemographic)) {
  if (!Preconditions::True(!education || core::Utf16Length(*education) <= kMaxEducationLength,
                           "education == null || education.Length <= 45")) {
    return false;
  }
  request.Put(K::Age, age);
  PutText(request, K::FirstName, firstName);
  PutText(request, K::LastName, lastName);
  PutText(request, K::UserName, userName);
  request.Put(K::Gender, std::string_view(TrackEnums::StringValue(gender)));
  PutText(request, K::Email, email);
  PutText(request, K::Locale, locale);
  PutText(request, K::Timezone, timezone);
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::AgeMax, ageMax, true);
  PutIfSet(request, K::AgeMin, ageMin, true);
  const std::pair<std::string_view, const OptString*> places[] = {
      {K::City, &city}, {K::State, &state},         {K::Country, &country}, {K::Zip, &zip},
      {K::Ip, &ip},     {K::IpCountry, &ipCountry}, {K::Phone, &phone},     {K::PictureUrl, &pictureUrl}};
  for (const auto& [key, value] : places) PutIfSet(request, key, *value);
  PutIfSet(request, K::EmailStatus, emailStatus);
  PutIfSet(request, K::Education, education);
  if (birthdate) {
    const auto text = core::FormatDateTime(*birthdate, "yyyy-MM-dd");
    if (text) request.Put(K::Birthdate, std::string_view(*text));
  }
  return true;
}

bool TrackUtils::WriteAuth(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogAuth)) {
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::AuthFlow, authFlow);
  PutIfSet(request, K::AuthTime, authTime);
  PutIfSet(request, K::SsoStatus, ssoStatus, true);
  PutIfSet(request, K::Ip, ip);
  PutIfSet(request, K::ConnectedSnUid, connectedSnUid);
  PutIfSet(request, K::ConnectedSnid, connectedSnid);
  PutIfSet(request, K::ConnectedVid, connectedVid, true);
  PutIfSet(request, K::SessionId, sessionId);
  return true;
}

bool TrackUtils::WriteAssociate(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogAssociate)) {
  if (!NotEmpty(attribute, "!string.IsNullOrEmpty(attribute)")) return false;
  PutText(request, K::Attribute, attribute);
  PutText(request, K::Value1, value1);
  WriteClientDeviceTs(request, clientDeviceTs);
  WriteTaxonomy(request, taxonomy);
  PutIfSet(request, K::Value2, value2);
  PutIfSet(request, K::Value3, value3);
  PutIfSet(request, K::Value4, value4);
  PutIfSet(request, K::OverrideSnid, overrideSnid, true);
  PutIfSet(request, K::Vid, vid);
  return true;
}

bool TrackUtils::WriteEncryptAssociate(JsonFragment& request,
                                       TRACK_PARAMS(TRACK_FIELDS_LogEncryptAssociate)) {
  if (!Preconditions::True(VerifyEncryptAssociateFields(encryptFields), "invalid encryptFields array") ||
      !NotEmpty(key, "!string.IsNullOrEmpty(key)") || !NotEmpty(value, "!string.IsNullOrEmpty(value)")) {
    return false;
  }
  Put(request, K::EncryptFields, *encryptFields);
  PutText(request, K::Key, key);
  PutText(request, K::Value, value);
  WriteClientDeviceTs(request, clientDeviceTs);
  WriteTaxonomy(request, taxonomy);
  PutIfSet(request, K::Value3, value3);
  PutIfSet(request, K::Value4, value4);
  PutIfSet(request, K::OverrideSnid, overrideSnid, true);
  PutIfSet(request, K::Vid, vid);
  return true;
}

bool TrackUtils::WriteVisit(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogVisit)) {
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::Channel, channel);
  PutIfSet(request, K::IsActive, isActive);
  PutIfSet(request, K::FromVid, fromVid, true);
  PutIfSet(request, K::FromSnid, fromSnid);
  PutIfSet(request, K::FromTs, fromTs);
  PutIfSet(request, K::ExternalSendId, externalSendId);
  PutIfSet(request, K::FromPlayerId, fromPlayerId);
  WriteTaxonomy(request, taxonomy);
  return true;
}

bool TrackUtils::WriteVisitSendKey(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogVisitSendKey)) {
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::SendKey, sendKey);
  PutIfSet(request, K::IsActive, isActive);
  PutIfSet(request, K::OverrideAppId, overrideAppId);
  return true;
}

bool TrackUtils::WriteSession(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogSession)) {
  request.Put(K::StartTs, core::TimeUtil::DateTimeToTimestamp(startTs));
  request.Put(K::EndTs, core::TimeUtil::DateTimeToTimestamp(endTs));
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::Attribute1, attribute1);
  PutIfSet(request, K::ActiveTime, activeTime);
  WriteTaxonomy(request, taxonomy);
  return true;
}

bool TrackUtils::WriteInstall(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogInstall)) {
  PutText(request, K::Channel, channel);
  WriteClientDeviceTs(request, overrideFromTime);
  WriteTaxonomy(request, taxonomy);
  PutIfSet(request, K::ExternalSendId, externalSendId);
  PutIfSet(request, K::SendKey, sendKey);
  PutIfSet(request, K::FromPlayerId, fromPlayerId);
  return true;
}

bool TrackUtils::WriteInstallSendKey(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogInstallSendKey)) {
  if (!NotEmpty(sendKey, "!string.IsNullOrEmpty(sendKey)")) return false;
  PutText(request, K::SendKey, sendKey);
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::ExternalSendId, externalSendId);
  return true;
}

bool TrackUtils::WritePreinstall(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogPreInstall)) {
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::FromPlayerId, fromPlayerId);
  WriteTaxonomy(request, taxonomy);
  return true;
}

bool TrackUtils::WritePreinstallSendKey(JsonFragment& request,
                                        TRACK_PARAMS(TRACK_FIELDS_LogPreinstallSendkey)) {
  return WriteInstallSendKey(request, sendKey, externalSendId, clientDeviceTs);
}

bool TrackUtils::WriteUninstall(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogUninstall)) {
  WriteClientDeviceTs(request, clientDeviceTs);
  return true;
}

bool TrackUtils::WriteSocial(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogSocial)) {
  if (!NotEmpty(action, "NotNullOrEmpty(action)") ||
      !CheckPairedLists(targetVidList, targetPlayerIds,
                        "targetVidList and targetPlayerIds cannot both be null",
                        "Length of targetVidList and targetPlayerIds arrays should be the same")) {
    return false;
  }
  PutText(request, K::Action, action);
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::Amount, amount);
  PutIfSet(request, K::ActionObject, actionObject);
  PutIfSet(request, K::Attribute1, attribute1);
  PutIfSet(request, K::SampleByUser, sampleByUser);
  PutIfSet(request, K::SampleRate, sampleRate);
  PutIfSet(request, K::TargetClientId, targetClientId);
  PutIfSet(request, K::TargetGameId, targetGameId);
  PutIfSet(request, K::TargetSnid, targetSnid);
  PutIfSet(request, K::TargetPlayerIds, targetPlayerIds);
  PutIfSet(request, K::TargetVidList, targetVidList);
  WriteTaxonomy(request, taxonomy);
  return true;
}

bool TrackUtils::WriteSocialNetworkTransition(JsonFragment& request,
                                              TRACK_PARAMS(TRACK_FIELDS_LogSocialNetworkTransition)) {
  WriteClientDeviceTs(request, clientDeviceTs);
  request.Put(K::Value2, static_cast<std::int32_t>(priorSnid));
  request.Put(K::Value3, std::string_view(priorVid.ToString()));
  return true;
}

bool TrackUtils::WriteMilestone(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogMilestone)) {
  if (!NotEmpty(milestone, "!string.IsNullOrEmpty(milestone)")) return false;
  PutText(request, K::Milestone, milestone);
  PutText(request, K::Value, value);
  WriteClientDeviceTs(request, clientDeviceTs);
  return true;
}

bool TrackUtils::WriteLevel(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogLevel)) {
  request.Put(K::Level, level);
  WriteClientDeviceTs(request, clientDeviceTs);
  return true;
}

void TrackUtils::WriteGoods(JsonFragment& request, const OptString& goodsName, GoodsType goodsType,
                            GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy, OptDouble amount1,
                            OptDouble totalAmount, const OptString& currency1, const OptString& currency2,
                            const OptString& currency3, const OptString& currency4,
                            const OptString& currencyFlow, OptDouble value1, OptDouble value2,
                            OptDouble value3, OptDouble value4, OptDouble paidAmount, OptDouble paidBalance,
                            OptDouble freeAmount, OptDouble freeBalance, OptDouble sampleRate,
                            const OptTime& clientDeviceTs) {
  PutText(request, K::GoodsName, goodsName);
  request.Put(K::GoodsType, std::string_view(TrackEnums::StringValue(goodsType)));
  request.Put(K::GoodsSubtype, std::string_view(TrackEnums::StringValue(goodsSubtype)));
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::Amount1, amount1);
  PutIfSet(request, K::TotalAmount, totalAmount);
  PutIfSet(request, K::Currency1, currency1);
  PutIfSet(request, K::Currency2, currency2);
  PutIfSet(request, K::Currency3, currency3);
  PutIfSet(request, K::Currency4, currency4);
  PutIfSet(request, K::CurrencyFlow, currencyFlow);
  PutIfSet(request, K::SampleRate, sampleRate);
  const std::pair<std::string_view, OptDouble> numbers[] = {
      {K::Value1, value1},         {K::Value2, value2},          {K::Value3, value3},
      {K::Value4, value4},         {K::PaidAmount, paidAmount},  {K::PaidBalance, paidBalance},
      {K::FreeAmount, freeAmount}, {K::FreeBalance, freeBalance}};
  for (const auto& [key, number] : numbers) PutIfSet(request, key, number);
  WriteTaxonomy(request, taxonomy);
}

bool TrackUtils::WriteGoodsPurchase(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogGoodsPurchase)) {
  if (!NotEmpty(goodsName, "!string.IsNullOrEmpty(goodsName)")) return false;
  WriteGoods(request, goodsName, goodsType, goodsSubtype, taxonomy, amount1, totalAmount, currency1,
             currency2, currency3, currency4, currencyFlow, value1, value2, value3, value4, paidAmount,
             paidBalance, freeAmount, freeBalance, sampleRate, clientDeviceTs);
  PutIfSet(request, K::ItemCode, itemCode);
  PutIfSet(request, K::ImageUrl, imageUrl);
  return true;
}

bool TrackUtils::WriteGoodsUse(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogGoodsUse)) {
  if (!NotEmpty(goodsName, "!string.IsNullOrEmpty(goodsName)")) return false;
  WriteGoods(request, goodsName, goodsType, goodsSubtype, taxonomy, amount1, totalAmount, currency1,
             currency2, currency3, currency4, currencyFlow, value1, value2, value3, value4, paidAmount,
             paidBalance, freeAmount, freeBalance, sampleRate, clientDeviceTs);
  PutIfSet(request, K::UseType, useType);
  return true;
}

bool TrackUtils::WriteEconomy(JsonFragment& request, TRACK_WIDENED_PARAMS(TRACK_FIELDS_LogEconomy)) {
  if (!NotEmpty(currency1, "!string.IsNullOrEmpty(currency1)")) return false;
  request.Put(K::Amount1, amount1);
  PutText(request, K::Currency1, currency1);
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::TotalAmount, totalAmount);
  PutIfSet(request, K::Currency2, currency2);
  PutIfSet(request, K::Currency3, currency3);
  PutIfSet(request, K::Currency4, currency4);
  PutIfSet(request, K::CurrencyFlow, currencyFlow);
  PutIfSet(request, K::Amount2, amount2);
  PutIfSet(request, K::Amount3, amount3);
  PutIfSet(request, K::Amount4, amount4);
  WriteTaxonomy(request, taxonomy);
  return true;
}

bool TrackUtils::WritePayment(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogPayment)) {
  if (!NotEmpty(currency1, "!string.IsNullOrEmpty(currency1)")) return false;
  request.Put(K::Amount1, amount1);
  PutText(request, K::Currency1, currency1);
  request.Put(K::Provider, std::string_view(TrackEnums::StringValue(provider)));
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::TransId, transId);
  PutIfSet(request, K::Status, status);
  PutIfSet(request, K::Kingdom, kingdom);
  PutIfSet(request, K::Phylum, phylum);
  PutIfSet(request, K::Amount2, amount2);
  return true;
}

bool TrackUtils::WriteUserAgent(JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_LogUserAgent)) {
  if (!NotEmpty(userAgent, "!string.IsNullOrEmpty(userAgent)")) return false;
  PutText(request, K::UserAgent, userAgent);
  WriteClientDeviceTs(request, clientDeviceTs);
  PutIfSet(request, K::Browser, browser);
  PutIfSet(request, K::Version, version);
  PutIfSet(request, K::Os, os);
  PutIfSet(request, K::Locale, locale);
  return true;
}

// --- checks and numbers ---

bool TrackUtils::VerifyEncryptAssociateFields(const StringList& encryptFields) {
  if (!encryptFields || encryptFields->empty()) return false;
  const auto& allowed = K::EncryptAssociateAllowedEncryptFields();
  return std::all_of(encryptFields->begin(), encryptFields->end(), [&](const OptString& name) {
    return name && std::find(allowed.begin(), allowed.end(), *name) != allowed.end();
  });
}

std::int64_t TrackUtils::GenerateAppLoadId(bool generateForServer) {
  // Any 64 uniformly random bits serve; the parity marks who made the id.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uint64_t bits = engine();
  bits = generateForServer ? (bits & ~std::uint64_t{1}) : (bits | std::uint64_t{1});
  std::int64_t id = 0;
  std::memcpy(&id, &bits, sizeof(id));
  return id == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::min() + 2 : id;
}

std::int32_t TrackUtils::ToInt32Truncated(double value) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value) || value == std::numeric_limits<double>::infinity()) return kMin;
  const double truncated = std::trunc(value);
  if (truncated <= static_cast<double>(kMin)) return kMin;
  if (truncated >= static_cast<double>(kMax)) return kMax;
  return static_cast<std::int32_t>(truncated);
}

OptInt TrackUtils::ToInt32Truncated(OptDouble value) {
  return value ? OptInt(ToInt32Truncated(*value)) : OptInt();
}

std::int32_t Narrowed(double value) { return TrackUtils::ToInt32Truncated(value); }

OptInt Narrowed(OptDouble value) { return TrackUtils::ToInt32Truncated(value); }

}  // namespace kavrik::kit::track
