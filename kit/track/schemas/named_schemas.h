// The 95 named event schemas of the tracking backend's catalogue, generated from the table in
// named_schemas.inc.
//
// Each class is bound to one event name and version (public EventName and EventVersion), owns
// one base schema (base_schemas.h) whose fixed values its constructor stores, and has write-only
// properties SetName(value) that write one key of the base: a text, an int64? (setting no value
// removes the key), an int64 list, an int64? written as decimal text, a date written "yyyy-MM-dd"
// (InvalidDate writes nothing), a guild source or environment text, or one of its nested
// enumerations written as that enumeration's wire value. For each enumeration E the class has
// E##Map (member to wire value, read-only, built once), E##DefaultValue (written for a value
// outside the map; always the value of member 0) and ConvertE.
//
// Two classes add to the pattern: the cold and warm app-load id events take analyticsTriggered,
// which decides whether Action goes to "kingdom" or (with "kingdom" cleared) to "phylum"; and
// VTrackPlayerDemographics writes "channel" as SourceAppId_SurfaceLocation_SourceLocation, or
// nothing while either text is null or empty.
//
// Schemas validate nothing and send nothing. Not synchronised: one producer per instance.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/text/date_time.h"
#include "core/util/preprocessor.h"
#include "kit/track/schemas/base_schemas.h"
#include "kit/track/schemas/guild_enums.h"
#include "kit/track/schemas/schema_enums.h"

namespace kavrik::kit::track {

// The value kinds of named-schema properties: the argument a setter takes and what it writes.
namespace schema_kind {

struct Text {
  using Arg = std::optional<std::string>;
  static Arg Wire(Arg value) { return value; }
};
struct Long {
  using Arg = std::optional<std::int64_t>;
  static Arg Wire(Arg value) { return value; }
};
struct LongList {
  using Arg = std::optional<SchemaLongList>;
  static Arg Wire(Arg value) { return value; }
};
struct DecimalText {
  using Arg = std::optional<std::int64_t>;
  static std::optional<std::string> Wire(Arg value) {
    return value ? std::optional<std::string>(std::to_string(*value)) : std::nullopt;
  }
};
struct Date {
  using Arg = core::DateTime;
  static std::optional<std::string> Wire(Arg value);
};
struct GuildEnvironment {
  using Arg = VTrackGuildEnvironment;
  static std::string Wire(Arg value) { return VTrackGuildEnumsHelper::ConvertGuildEnvironment(value); }
};
struct GuildSource {
  using Arg = VTrackGuildSource;
  static std::string Wire(Arg value) { return VTrackGuildEnumsHelper::ConvertGuildSource(value); }
};

}  // namespace schema_kind

#define KAVRIK_VTRACK_ENUM_MEMBER(E, entry) KAVRIK_VTRACK_ENUM_MEMBER_I(KAVRIK_PP_UNPAREN entry)
#define KAVRIK_VTRACK_ENUM_MEMBER_I(...) KAVRIK_VTRACK_ENUM_MEMBER_II(__VA_ARGS__)
#define KAVRIK_VTRACK_ENUM_MEMBER_II(member, value, wire) member = (value),
#define KAVRIK_VTRACK_ENUM_ENTRY(E, entry) KAVRIK_VTRACK_ENUM_ENTRY_I(E, KAVRIK_PP_UNPAREN entry)
#define KAVRIK_VTRACK_ENUM_ENTRY_I(...) KAVRIK_VTRACK_ENUM_ENTRY_II(__VA_ARGS__)
#define KAVRIK_VTRACK_ENUM_ENTRY_II(E, member, value, wire) {E::member, wire},

#define VT_SCHEMA(Class, Base, name, version)                 \
  class Class final : public NamedSchema<Base> {              \
   public:                                                    \
    static constexpr std::string_view EventName = name;       \
    static constexpr std::string_view EventVersion = version; \
    Class();
#define VT_FIXED(Class, key, value)
#define VT_PROP(Class, Kind, Name, key)                                             \
  void Set##Name(schema_kind::Kind::Arg value) {                                    \
    Write<BaseSchemaType::IndexOf(key)>(schema_kind::Kind::Wire(std::move(value))); \
  }
#define VT_ENUM(Class, E, WireKind, defaultValue, ...)                                           \
  enum class E : std::int32_t { KAVRIK_PP_FOR_EACH(KAVRIK_VTRACK_ENUM_MEMBER, E, __VA_ARGS__) }; \
  static constexpr SchemaEnum##WireKind::Wire E##DefaultValue = defaultValue;                    \
  static const std::map<E, SchemaEnum##WireKind::Wire>& E##Map() {                               \
    static const std::map<E, SchemaEnum##WireKind::Wire> map{                                    \
        KAVRIK_PP_FOR_EACH(KAVRIK_VTRACK_ENUM_ENTRY, E, __VA_ARGS__)};                           \
    return map;                                                                                  \
  }                                                                                              \
  static SchemaEnum##WireKind::Converted Convert##E(E value) {                                   \
    return ConvertSchemaEnum(E##Map(), value, E##DefaultValue);                                  \
  }
#define VT_EPROP(Class, E, Name, key) \
  void Set##Name(E value) { Write<BaseSchemaType::IndexOf(key)>(Convert##E(value)); }
#define VT_ANALYTICS_ACTION(Class)                                                                \
  explicit Class(bool analyticsTriggered) : Class() { analyticsTriggered_ = analyticsTriggered; } \
  void SetAction(std::optional<std::string> value) {                                              \
    if (analyticsTriggered_) {                                                                    \
      Write<BaseSchemaType::IndexOf("kingdom")>(std::move(value));                                \
      return;                                                                                     \
    }                                                                                             \
    Write<BaseSchemaType::IndexOf("kingdom")>(std::optional<std::string>());                      \
    Write<BaseSchemaType::IndexOf("phylum")>(std::move(value));                                   \
  }                                                                                               \
                                                                                                  \
 private:                                                                                         \
  bool analyticsTriggered_ = false;                                                               \
                                                                                                  \
 public:
#define VT_DEMOGRAPHIC_CHANNEL(Class)                                                               \
  static constexpr core::DateTime InvalidDate = core::kMinDateTime;                                 \
  static constexpr std::int32_t GenderOther = 0;                                                    \
  static constexpr std::int32_t GenderMale = 1;                                                     \
  static constexpr std::int32_t GenderFemale = 2;                                                   \
  static constexpr std::int32_t SourceLocationInternal = 0;                                         \
  static constexpr std::int32_t SourceLocationExternal = 1;                                         \
  void SetSourceAppId(std::optional<std::string> value) {                                           \
    sourceAppId_ = std::move(value);                                                                \
    WriteChannel();                                                                                 \
  }                                                                                                 \
  void SetSurfaceLocation(std::optional<std::string> value) {                                       \
    surfaceLocation_ = std::move(value);                                                            \
    WriteChannel();                                                                                 \
  }                                                                                                 \
  void SetSourceLocation(ESourceLocation value) {                                                   \
    sourceLocation_ = value;                                                                        \
    WriteChannel();                                                                                 \
  }                                                                                                 \
  std::optional<std::string> GetChannel() const {                                                   \
    if (!sourceAppId_ || sourceAppId_->empty() || !surfaceLocation_ || surfaceLocation_->empty()) { \
      return std::nullopt;                                                                          \
    }                                                                                               \
    return *sourceAppId_ + "_" + *surfaceLocation_ + "_" + ConvertESourceLocation(sourceLocation_); \
  }                                                                                                 \
                                                                                                    \
 private:                                                                                           \
  void WriteChannel() { Write<BaseSchemaType::IndexOf("channel")>(GetChannel()); }                  \
  std::optional<std::string> sourceAppId_;                                                          \
  std::optional<std::string> surfaceLocation_;                                                      \
  ESourceLocation sourceLocation_ = ESourceLocation::Internal;                                      \
                                                                                                    \
 public:
#define VT_END(Class) \
  }                   \
  ;

#include "kit/track/schemas/named_schemas.inc"

#undef VT_SCHEMA
#undef VT_FIXED
#undef VT_PROP
#undef VT_ENUM
#undef VT_EPROP
#undef VT_ANALYTICS_ACTION
#undef VT_DEMOGRAPHIC_CHANNEL
#undef VT_END

// The number of named schemas the catalogue holds.
inline constexpr int kNamedSchemaCount = 95;

}  // namespace kavrik::kit::track
