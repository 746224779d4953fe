// The social graph's relationship types and records.
//
// LinkType and BondType are small values holding one string: a reserved word ("follow", "likes",
// "knows", "contact"; "friend", "family") or a namespaced custom type ("game.rival"). Parse
// accepts a reserved word (exact case) or any text in which the custom-type pattern is found
// (the search is not anchored) and throws otherwise; the constructors never throw.
//
// The records are what the graph service answers: links (directed), bonds (mutual), invitations,
// blocks and the additions (a player's name record or presence). They are read-only after
// construction; their constructor checks log a failed precondition and leave the checked fields
// unset. Times are UTC. Values; any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/date_time.h"
#include "core/util/enum_names.h"
#include "kit/common/identifiers.h"

namespace kavrik::kit::graph {

namespace detail {

// The shared body of LinkType and BondType; Traits names the reserved words.
template <typename Traits>
class RelationshipType {
 public:
  RelationshipType() = default;
  explicit RelationshipType(std::string type) : type_(std::move(type)) {}
  // namespace + "." + type name, checked against the custom-type pattern.
  RelationshipType(std::string_view nameSpace, std::string_view typeName);

  // Throws ArgumentException for null or empty text, FormatException for text that is neither
  // reserved nor namespaced.
  static RelationshipType Parse(const std::optional<std::string>& typeString);

  const std::string& ToString() const { return type_; }
  operator const std::string&() const { return type_; }  // NOLINT: the type reads as its text
  std::size_t Hash() const { return std::hash<std::string>{}(type_); }

  friend bool operator==(const RelationshipType&, const RelationshipType&) = default;

 private:
  std::string type_;
};

struct LinkTraits {
  static constexpr std::string_view kReserved[] = {"follow", "likes", "knows", "contact"};
};
struct BondTraits {
  static constexpr std::string_view kReserved[] = {"friend", "family"};
};

// True when the custom-type pattern \w+\.\w+[\w\.]* occurs anywhere in the text.
bool ContainsCustomType(std::string_view text);
bool IsReserved(std::string_view text, const std::string_view* begin, const std::string_view* end);

}  // namespace detail

class LinkType : public detail::RelationshipType<detail::LinkTraits> {
 public:
  using RelationshipType::RelationshipType;
  LinkType(const RelationshipType& other) : RelationshipType(other) {}  // NOLINT: Parse's value
  static const LinkType Follow;
  static const LinkType Likes;
  static const LinkType Knows;
  static const LinkType Contact;
};

class BondType : public detail::RelationshipType<detail::BondTraits> {
 public:
  using RelationshipType::RelationshipType;
  BondType(const RelationshipType& other) : RelationshipType(other) {}  // NOLINT: Parse's value
  static const BondType Friend;
  static const BondType Family;
};

enum class PresenceStatus : std::int32_t { Unknown = 0, Offline = 1, Online = 2 };
inline constexpr auto kPresenceStatusNames =
    core::MakeEnumTable<PresenceStatus>({{PresenceStatus::Unknown, "Unknown"},
                                         {PresenceStatus::Offline, "Offline"},
                                         {PresenceStatus::Online, "Online"}});
constexpr const auto& EnumNamesOf(PresenceStatus) { return kPresenceStatusNames; }

class GraphServiceDataCommon {
 public:
  virtual ~GraphServiceDataCommon() = default;
  core::DateTime CreatedTime() const { return createdTime_; }

 protected:
  GraphServiceDataCommon() = default;
  explicit GraphServiceDataCommon(core::DateTime createdTime) : createdTime_(createdTime) {}

 private:
  core::DateTime createdTime_{};
};

class ViewableGraphServiceDataCommon : public GraphServiceDataCommon {
 public:
  const std::optional<core::DateTime>& ViewedTime() const { return viewedTime_; }
  bool Viewed() const { return viewedTime_.has_value(); }

 protected:
  ViewableGraphServiceDataCommon() = default;
  ViewableGraphServiceDataCommon(core::DateTime createdTime, std::optional<core::DateTime> viewedTime)
      : GraphServiceDataCommon(createdTime), viewedTime_(viewedTime) {}

 private:
  std::optional<core::DateTime> viewedTime_;
};

class OutgoingLink final : public GraphServiceDataCommon {
 public:
  OutgoingLink() = default;
  OutgoingLink(Pid to, LinkType type, core::DateTime createdTime)
      : GraphServiceDataCommon(createdTime), to_(to), type_(std::move(type)) {}
  const Pid& To() const { return to_; }
  const LinkType& Type() const { return type_; }

 private:
  Pid to_;
  LinkType type_;
};

class IncomingLink final : public ViewableGraphServiceDataCommon {
 public:
  IncomingLink() = default;
  IncomingLink(Pid from, LinkType type, core::DateTime createdTime, std::optional<core::DateTime> viewedTime)
      : ViewableGraphServiceDataCommon(createdTime, viewedTime), from_(from), type_(std::move(type)) {}
  const Pid& From() const { return from_; }
  const LinkType& Type() const { return type_; }

 private:
  Pid from_;
  LinkType type_;
};

class Bond final : public ViewableGraphServiceDataCommon {
 public:
  Bond() = default;
  Bond(Pid with, BondType type, core::DateTime createdTime, std::optional<core::DateTime> viewedTime)
      : ViewableGraphServiceDataCommon(createdTime, viewedTime), with_(with), type_(std::move(type)) {}
  // The player on the other side from the one whose bonds were asked for.
  const Pid& With() const { return with_; }
  const BondType& Type() const { return type_; }

 private:
  Pid with_;
  BondType type_;
};

class OutgoingInvite final : public GraphServiceDataCommon {
 public:
  OutgoingInvite() = default;
  OutgoingInvite(Pid to, BondType type, core::DateTime createdTime)
      : GraphServiceDataCommon(createdTime), to_(to), type_(std::move(type)) {}
  const Pid& To() const { return to_; }
  const BondType& Type() const { return type_; }

 private:
  Pid to_;
  BondType type_;
};

class IncomingInvite final : public ViewableGraphServiceDataCommon {
 public:
  IncomingInvite() = default;
  IncomingInvite(Pid from, BondType type, core::DateTime createdTime,
                 std::optional<core::DateTime> viewedTime)
      : ViewableGraphServiceDataCommon(createdTime, viewedTime), from_(from), type_(std::move(type)) {}
  const Pid& From() const { return from_; }
  const BondType& Type() const { return type_; }

 private:
  Pid from_;
  BondType type_;
};

class Block final : public GraphServiceDataCommon {
 public:
  Block() = default;
  // A null or empty appId fails "appId is neither null nor empty" and leaves AppId and PlayerId unset.
  Block(const std::optional<std::string>& appId, Pid playerId, core::DateTime createdTime);
  const std::optional<std::string>& AppId() const { return appId_; }
  const Pid& PlayerId() const { return playerId_; }

 private:
  std::optional<std::string> appId_;
  Pid playerId_;
};

class AdditionCommon {
 public:
  virtual ~AdditionCommon() = default;
  const std::optional<std::string>& AppId() const { return appId_; }
  const Pid& PlayerId() const { return playerId_; }

 protected:
  AdditionCommon() = default;
  // Checked as Block's appId.
  AdditionCommon(const std::optional<std::string>& appId, Pid playerId);

 private:
  std::optional<std::string> appId_;
  Pid playerId_;
};

class NameAddition final : public AdditionCommon {
 public:
  using Attributes = std::map<std::string, std::string>;

  NameAddition() = default;
  // Each of namespace, name (neither null nor empty) and attributes (not null) is checked; on any
  // failure the three stay unset.
  NameAddition(const std::optional<std::string>& appId, Pid playerId,
               const std::optional<std::string>& nameSpace, const std::optional<std::string>& name,
               const std::optional<Attributes>& attributes);
  const std::optional<std::string>& Namespace() const { return namespace_; }
  const std::optional<std::string>& Name() const { return name_; }
  const std::optional<Attributes>& AttributesMap() const { return attributes_; }

 private:
  std::optional<std::string> namespace_;
  std::optional<std::string> name_;
  std::optional<Attributes> attributes_;
};

class PresenceAddition final : public AdditionCommon {
 public:
  PresenceAddition() = default;
  PresenceAddition(const std::optional<std::string>& appId, Pid playerId, PresenceStatus status)
      : AdditionCommon(appId, playerId), status_(status) {}
  PresenceStatus Status() const { return status_; }

 private:
  PresenceStatus status_ = PresenceStatus::Unknown;
};

// What a bulk request names: a player of an application. Written as {"appId", "playerId"}.
class BasicPlayerRequestObject {
 public:
  BasicPlayerRequestObject() = default;
  // Checked as Block's appId.
  BasicPlayerRequestObject(const std::optional<std::string>& appId, Pid playerId);
  virtual ~BasicPlayerRequestObject() = default;
  const std::optional<std::string>& AppId() const { return appId_; }
  const Pid& PlayerId() const { return playerId_; }

 private:
  std::optional<std::string> appId_;
  Pid playerId_;
};

// A request object with a relationship type; an absent Type is refused by the service.
class TypedPlayerRequestObject final : public BasicPlayerRequestObject {
 public:
  TypedPlayerRequestObject() = default;
  TypedPlayerRequestObject(const std::optional<std::string>& appId, Pid playerId, const LinkType& type)
      : BasicPlayerRequestObject(appId, playerId), type_(type.ToString()) {}
  TypedPlayerRequestObject(const std::optional<std::string>& appId, Pid playerId, const BondType& type)
      : BasicPlayerRequestObject(appId, playerId), type_(type.ToString()) {}
  TypedPlayerRequestObject(const std::optional<std::string>& appId, Pid playerId,
                           std::optional<std::string> type)
      : BasicPlayerRequestObject(appId, playerId), type_(std::move(type)) {}
  const std::optional<std::string>& Type() const { return type_; }

 private:
  std::optional<std::string> type_;
};

}  // namespace kavrik::kit::graph

template <>
struct std::hash<kavrik::kit::graph::LinkType> {
  std::size_t operator()(const kavrik::kit::graph::LinkType& t) const { return t.Hash(); }
};
template <>
struct std::hash<kavrik::kit::graph::BondType> {
  std::size_t operator()(const kavrik::kit::graph::BondType& t) const { return t.Hash(); }
};
