// The value types that name players and users in every service: Vid (a user of the maker's
// identity service), Pid (a player of one application), Snuid (a user id on a social network),
// their pairs with a network id (PidInfo, VidInfo), and Snid, the kit's social-network ids.
//
// Immutable values compared by value; the default value of each is the "absent" value (0 for Vid
// and Pid, no text for Snuid). Creation never throws: a failed check is logged and leaves the
// absent value. Any thread.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::kit {

enum class Snid : std::int32_t {
  Facebook = 1,
  Varlo = 18,
  Email = 19,
  Anonymous = 24,
  AppleGameCenter = 36,
  Steam = 37,
  GoogleGames = 39,
  VarloLogin = 40,
  SignInWithApple = 54,
  Line = 56,
};

inline constexpr auto kSnidNames = core::MakeEnumTable<Snid>({{Snid::Facebook, "Facebook"},
                                                              {Snid::Varlo, "Varlo"},
                                                              {Snid::Email, "Email"},
                                                              {Snid::Anonymous, "Anonymous"},
                                                              {Snid::AppleGameCenter, "AppleGameCenter"},
                                                              {Snid::Steam, "Steam"},
                                                              {Snid::GoogleGames, "GoogleGames"},
                                                              {Snid::VarloLogin, "VarloLogin"},
                                                              {Snid::SignInWithApple, "SignInWithApple"},
                                                              {Snid::Line, "Line"}});
constexpr const auto& EnumNamesOf(Snid) { return kSnidNames; }
// The member's name, or its number for a value outside the table.
std::string ToString(Snid value);

namespace detail {

// The shared body of Vid and Pid: a 64-bit id that is valid above 0. Tag only tells them apart.
template <typename Tag>
class PositiveId {
 public:
  constexpr PositiveId() = default;
  explicit PositiveId(std::int64_t value);
  explicit PositiveId(std::string_view text);

  constexpr std::int64_t Value() const { return value_; }
  std::string ToString() const { return std::to_string(value_); }
  std::size_t Hash() const { return std::hash<std::int64_t>{}(value_); }

  friend constexpr bool operator==(const PositiveId&, const PositiveId&) = default;
  // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads a defaulted comparison
  friend constexpr auto operator<=>(const PositiveId&, const PositiveId&) = default;

 private:
  std::int64_t value_ = 0;
};

struct VidTag {
  static constexpr std::string_view kCheck = "vid > 0";
};
struct PidTag {
  static constexpr std::string_view kCheck = "pid > 0";
};

}  // namespace detail

using Vid = detail::PositiveId<detail::VidTag>;

class Pid : public detail::PositiveId<detail::PidTag> {
 public:
  using PositiveId::PositiveId;
  constexpr Pid() = default;
  Vid ToVid() const { return Vid(Value()); }
  static Pid FromVid(const Vid& vid) { return Pid(vid.Value()); }
};

class Snuid {
 public:
  Snuid() = default;
  explicit Snuid(std::optional<std::string> text);

  const std::optional<std::string>& Value() const { return value_; }
  bool HasValue() const { return value_.has_value(); }
  // The text, or "not set" when absent.
  std::string ToString() const { return value_.value_or("not set"); }
  std::size_t Hash() const { return value_ ? std::hash<std::string>{}(*value_) : 0; }

  friend bool operator==(const Snuid&, const Snuid&) = default;
  // Ordinal text order; absent sorts first.
  friend auto operator<=>(const Snuid& a, const Snuid& b) { return a.value_ <=> b.value_; }

 private:
  std::optional<std::string> value_;
};

struct PidInfo {
  kit::Snid Snid{};
  Pid PlayerId;
  std::string ToString() const;
  friend bool operator==(const PidInfo&, const PidInfo&) = default;
};

struct VidInfo {
  kit::Snid Snid{};
  kit::Vid Vid;
  std::string ToString() const;
  friend bool operator==(const VidInfo&, const VidInfo&) = default;
};

}  // namespace kavrik::kit

template <typename Tag>
struct std::hash<kavrik::kit::detail::PositiveId<Tag>> {
  std::size_t operator()(const kavrik::kit::detail::PositiveId<Tag>& id) const { return id.Hash(); }
};
template <>
struct std::hash<kavrik::kit::Pid> {
  std::size_t operator()(const kavrik::kit::Pid& id) const { return id.Hash(); }
};
template <>
struct std::hash<kavrik::kit::Snuid> {
  std::size_t operator()(const kavrik::kit::Snuid& id) const { return id.Hash(); }
};
