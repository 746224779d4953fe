// The eight base schemas, one per event kind of the tracking backend (associate, count,
// countdetail, demographic, economy, install, message, social), and the machinery they share.
//
// A base schema holds one field per key of its kind; each key has a writing rule:
//   W  text, written unless null (an empty text is written as "");
//   T  text, left out when null or empty;
//   N  64-bit number, left out when it has no value;
//   L  list of 64-bit numbers, written unless null (an empty list is written as []).
// The key tables below are the only place that names a kind's keys; they are listed in wire
// order, which is also the order the event builder sorts them into. Every kind but social stamps
// "clientDeviceTs" with the current Unix time at construction.
//
// Each key has a write-only property, Set + the key's name with its first letter in upper case
// (IP, MaxAge and MinAge for "ip", "max_age" and "min_age"). ToTrackEvent hands the fields to a
// TrackEventBuilder by their rules and returns its event (null when no key is set).
//
// Plain values: copyable, not synchronised.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "kit/track/schemas/v_track_event.h"

namespace kavrik::kit::track {

enum class SchemaKeyRule : std::uint8_t { W, T, N, L };

struct SchemaKey {
  std::string_view key;
  SchemaKeyRule rule;
};

using SchemaLongList = std::vector<std::int64_t>;
// One key's value: nothing, a text (W, T), a number (N) or a list (L).
using SchemaField = std::variant<std::monostate, std::string, std::int64_t, SchemaLongList>;

// The field a value becomes; an absent value clears the key.
inline SchemaField ToSchemaField(std::optional<std::string> value) {
  return value ? SchemaField(std::move(*value)) : SchemaField();
}
inline SchemaField ToSchemaField(std::string value) { return SchemaField(std::move(value)); }
inline SchemaField ToSchemaField(std::optional<std::int64_t> value) {
  return value ? SchemaField(*value) : SchemaField();
}
inline SchemaField ToSchemaField(std::optional<SchemaLongList> value) {
  return value ? SchemaField(std::move(*value)) : SchemaField();
}

// The rule a value of type V may be written under, checked when a schema is compiled.
template <typename V>
constexpr bool FitsRule(SchemaKeyRule rule) {
  if constexpr (std::is_same_v<V, std::optional<std::string>> || std::is_same_v<V, std::string>) {
    return rule == SchemaKeyRule::W || rule == SchemaKeyRule::T;
  } else if constexpr (std::is_same_v<V, std::optional<std::int64_t>>) {
    return rule == SchemaKeyRule::N;
  } else {
    return std::is_same_v<V, std::optional<SchemaLongList>> && rule == SchemaKeyRule::L;
  }
}

// The property argument of a key of the given rule.
template <SchemaKeyRule Rule>
using SchemaArg = std::conditional_t<
    Rule == SchemaKeyRule::N, std::optional<std::int64_t>,
    std::conditional_t<Rule == SchemaKeyRule::L, std::optional<SchemaLongList>, std::optional<std::string>>>;

// The event of name and version with the fields handed over by their keys' rules.
TrackEventPtr BuildSchemaEvent(const std::string& eventName, const std::string& eventVersion,
                               std::span<const SchemaKey> keys, std::span<const SchemaField> fields);
std::int64_t SchemaConstructionTimestamp();

template <typename Base>
class NamedSchema;

template <const auto& Keys>
class BaseSchema : public VTrackEvent {
 public:
  static constexpr std::size_t kKeyCount = Keys.size();

  // The place of `key` in the table. Callers use it only where a constant is required, so that
  // naming a key the kind does not have fails to compile.
  static constexpr std::size_t IndexOf(std::string_view key) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
      if (Keys[i].key == key) return i;
    }
    throw "the base schema has no such key";
  }
  static constexpr bool HasKey(std::string_view key) {
    for (const SchemaKey& entry : Keys) {
      if (entry.key == key) return true;
    }
    return false;
  }
  static constexpr SchemaKeyRule RuleOf(std::size_t index) { return Keys[index].rule; }

  TrackEventPtr ToTrackEvent() const override {
    return BuildSchemaEvent(eventName_, eventVersion_, Keys, fields_);
  }

 protected:
  BaseSchema(std::string eventName, std::string eventVersion)
      : eventName_(std::move(eventName)), eventVersion_(std::move(eventVersion)) {
    if constexpr (HasKey("clientDeviceTs")) {
      constexpr std::size_t index = IndexOf("clientDeviceTs");
      fields_[index] = SchemaConstructionTimestamp();
    }
  }

  void Store(std::size_t index, const SchemaField& value) { fields_[index] = value; }

 private:
  template <typename Base>
  friend class NamedSchema;

  std::string eventName_;
  std::string eventVersion_;
  std::array<SchemaField, kKeyCount> fields_{};
};

#define KAVRIK_VTRACK_KEY_ENTRY(Name, key, rule) ::kavrik::kit::track::SchemaKey{key, SchemaKeyRule::rule},
#define KAVRIK_VTRACK_KEY_SETTER(Name, key, rule)        \
  void Set##Name(SchemaArg<SchemaKeyRule::rule> value) { \
    constexpr std::size_t index = IndexOf(key);          \
    this->Store(index, ToSchemaField(std::move(value))); \
  }
#define KAVRIK_VTRACK_BASE_SCHEMA(Class, KEYS)                               \
  inline constexpr std::array k##Class##Keys{KEYS(KAVRIK_VTRACK_KEY_ENTRY)}; \
  class Class final : public BaseSchema<k##Class##Keys> {                    \
   public:                                                                   \
    Class(std::string eventName, std::string eventVersion)                   \
        : BaseSchema(std::move(eventName), std::move(eventVersion)) {}       \
    KEYS(KAVRIK_VTRACK_KEY_SETTER)                                           \
  };

// clang-format off
#define KAVRIK_VTRACK_ASSOCIATE_KEYS(X)                                                            \
  X(AppLoadId, "appLoadId", N) X(Attribute, "attribute", T) X(Class, "class", W)                   \
  X(ClientDeviceTs, "clientDeviceTs", N) X(ClientId, "clientId", N) X(Family, "family", T)        \
  X(Genus, "genus", W) X(Kingdom, "kingdom", W) X(OverrideAppId, "overrideAppId", T)              \
  X(OverrideSnid, "overrideSnid", T) X(Phylum, "phylum", W) X(PlayerId, "playerId", N)            \
  X(Value1, "value1", W) X(Value2, "value2", N) X(Value3, "value3", N) X(Value4, "value4", T)

#define KAVRIK_VTRACK_COUNT_KEYS(X)                                                                \
  X(AppLoadId, "appLoadId", N) X(Attribute, "attribute", W) X(Class, "class", W)                   \
  X(ClientDeviceTs, "clientDeviceTs", N) X(ClientId, "clientId", N) X(Counter, "counter", T)      \
  X(Family, "family", W) X(Genus, "genus", W) X(Kingdom, "kingdom", W)                            \
  X(OverrideAppId, "overrideAppId", T) X(OverrideSnid, "overrideSnid", T) X(Phylum, "phylum", W)  \
  X(PlayerId, "playerId", N) X(Value, "value", N)

#define KAVRIK_VTRACK_COUNTDETAIL_KEYS(X)                                                          \
  X(AppLoadId, "appLoadId", N) X(ClientDeviceTs, "clientDeviceTs", N) X(ClientId, "clientId", N)  \
  X(Number1, "number1", N) X(Number2, "number2", N) X(Number3, "number3", N)                      \
  X(Number4, "number4", N) X(Number5, "number5", N) X(Number6, "number6", N)                      \
  X(Number7, "number7", N) X(Number8, "number8", N) X(OverrideAppId, "overrideAppId", T)          \
  X(OverrideSnid, "overrideSnid", T) X(PlayerId, "playerId", N) X(String1, "string1", T)          \
  X(String2, "string2", T) X(String3, "string3", T) X(String4, "string4", T)                      \
  X(String5, "string5", T) X(String6, "string6", T) X(String7, "string7", T)                      \
  X(String8, "string8", T)

#define KAVRIK_VTRACK_DEMOGRAPHIC_KEYS(X)                                                          \
  X(Age, "age", N) X(AgeMax, "ageMax", N) X(AgeMin, "ageMin", N) X(AppLoadId, "appLoadId", N)     \
  X(BirthDate, "birthDate", T) X(Channel, "channel", T) X(City, "city", W)                        \
  X(ClientDeviceTs, "clientDeviceTs", N) X(ClientId, "clientId", N) X(Country, "country", T)      \
  X(Education, "education", T) X(Email, "email", T) X(EmailStatus, "emailStatus", T)             \
  X(FirstName, "firstName", W) X(Gender, "gender", T) X(IP, "ip", T) X(IpCountry, "ipCountry", T) \
  X(LastName, "lastName", W) X(Locale, "locale", T) X(MaxAge, "max_age", N)                       \
  X(MinAge, "min_age", N) X(OverrideAppId, "overrideAppId", T) X(OverrideSnid, "overrideSnid", T) \
  X(Phone, "phone", T) X(PictureUrl, "pictureUrl", T) X(PlayerId, "playerId", N)                  \
  X(State, "state", T) X(Timezone, "timezone", T) X(UserName, "userName", T) X(Zip, "zip", T)

#define KAVRIK_VTRACK_ECONOMY_KEYS(X)                                                              \
  X(Amount1, "amount1", N) X(Amount2, "amount2", N) X(Amount3, "amount3", N)                      \
  X(Amount4, "amount4", N) X(AppLoadId, "appLoadId", N) X(Class, "class", W)                      \
  X(ClientDeviceTs, "clientDeviceTs", N) X(ClientId, "clientId", N) X(Currency1, "currency1", W)  \
  X(Currency2, "currency2", W) X(Currency3, "currency3", W) X(Currency4, "currency4", W)          \
  X(CurrencyFlow, "currencyFlow", T) X(Family, "family", T) X(Genus, "genus", T)                  \
  X(Kingdom, "kingdom", W) X(OverrideAppId, "overrideAppId", T) X(OverrideSnid, "overrideSnid", T) \
  X(Phylum, "phylum", W) X(PlayerId, "playerId", N) X(Subdivision, "subdivision", T)              \
  X(TotalAmount, "totalAmount", N)

#define KAVRIK_VTRACK_INSTALL_KEYS(X)                                                              \
  X(AppLoadId, "appLoadId", N) X(Channel, "channel", W) X(Class, "class", T)                      \
  X(ClientDeviceTs, "clientDeviceTs", N) X(ClientId, "clientId", N)                               \
  X(ExternalSendId, "externalSendId", N) X(Family, "family", T) X(FromPlayerId, "fromPlayerId", N) \
  X(FromUid, "fromUid", N) X(Genus, "genus", T) X(Kingdom, "kingdom", T)                          \
  X(OverrideAppId, "overrideAppId", T) X(OverrideSnid, "overrideSnid", T) X(Phylum, "phylum", T)  \
  X(PlayerId, "playerId", N) X(SendKey, "sendKey", T) X(SendSnid, "sendSnid", N)

#define KAVRIK_VTRACK_MESSAGE_KEYS(X)                                                              \
  X(AppLoadId, "appLoadId", N) X(Channel, "channel", T) X(ClientDeviceTs, "clientDeviceTs", N)    \
  X(ClientId, "clientId", N) X(FromPlayerId, "fromPlayerId", N)                                   \
  X(OverrideAppId, "overrideAppId", T) X(OverrideClass, "overrideClass", T)                       \
  X(OverrideExternalSendId, "overrideExternalSendId", N) X(OverrideFamily, "overrideFamily", T)   \
  X(OverrideFromTime, "overrideFromTime", N) X(OverrideGenus, "overrideGenus", W)                 \
  X(OverrideKey1, "overrideKey1", T) X(OverrideKey2, "overrideKey2", T)                           \
  X(OverrideKey3, "overrideKey3", T) X(OverrideKey4, "overrideKey4", T)                           \
  X(OverrideKey5, "overrideKey5", T) X(OverrideKingdom, "overrideKingdom", T)                     \
  X(OverridePhylum, "overridePhylum", T) X(OverrideSnid, "overrideSnid", T)                       \
  X(OverrideToClientId, "overrideToClientId", N) X(OverrideToGameId, "overrideToGameId", N)       \
  X(OverrideToSnid, "overrideToSnid", N) X(SendKey, "sendKey", T) X(Status, "status", T)          \
  X(TargetPlayerIds, "targetPlayerIds", L)

#define KAVRIK_VTRACK_SOCIAL_KEYS(X)                                                               \
  X(Action, "action", T) X(ActionObject, "actionObject", T) X(Amount, "amount", T)                \
  X(AppLoadId, "appLoadId", N) X(Attribute1, "attribute1", T) X(Class, "class", T)                \
  X(ClientId, "clientId", N) X(Family, "family", T) X(Genus, "genus", T) X(Kingdom, "kingdom", T) \
  X(OverrideAppId, "overrideAppId", T) X(OverrideSnid, "overrideSnid", T) X(Phylum, "phylum", T)  \
  X(PlayerId, "playerId", N) X(TargetClientId, "targetClientId", N)                               \
  X(TargetGameId, "targetGameId", N) X(TargetPlayerIds, "targetPlayerIds", L)                     \
  X(TargetSnid, "targetSnid", N)
// clang-format on

KAVRIK_VTRACK_BASE_SCHEMA(VTrackAssociate, KAVRIK_VTRACK_ASSOCIATE_KEYS)
KAVRIK_VTRACK_BASE_SCHEMA(VTrackCount, KAVRIK_VTRACK_COUNT_KEYS)
KAVRIK_VTRACK_BASE_SCHEMA(VTrackCountdetail, KAVRIK_VTRACK_COUNTDETAIL_KEYS)
KAVRIK_VTRACK_BASE_SCHEMA(VTrackDemographic, KAVRIK_VTRACK_DEMOGRAPHIC_KEYS)
KAVRIK_VTRACK_BASE_SCHEMA(VTrackEconomy, KAVRIK_VTRACK_ECONOMY_KEYS)
KAVRIK_VTRACK_BASE_SCHEMA(VTrackInstall, KAVRIK_VTRACK_INSTALL_KEYS)
KAVRIK_VTRACK_BASE_SCHEMA(VTrackMessage, KAVRIK_VTRACK_MESSAGE_KEYS)
KAVRIK_VTRACK_BASE_SCHEMA(VTrackSocial, KAVRIK_VTRACK_SOCIAL_KEYS)

// A named schema: one event name and version of the catalogue over the base schema it owns. Its
// properties write into the base's fields; Write checks at compile time that the key exists and
// that the value's kind fits the key's rule.
template <typename Base>
class NamedSchema : public VTrackEvent {
 public:
  using BaseSchemaType = Base;

  TrackEventPtr ToTrackEvent() const override { return baseEvent_.ToTrackEvent(); }

 protected:
  NamedSchema(std::string_view eventName, std::string_view eventVersion)
      : baseEvent_(std::string(eventName), std::string(eventVersion)) {}

  template <std::size_t Index, typename V>
  void Write(V value) {
    static_assert(FitsRule<V>(Base::RuleOf(Index)), "the value does not fit the key's writing rule");
    baseEvent_.Store(Index, ToSchemaField(std::move(value)));
  }

 private:
  Base baseEvent_;
};

}  // namespace kavrik::kit::track
