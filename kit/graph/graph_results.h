// The results of the graph service: each is a success or carries an ErrorInfo<GraphServiceError>.
//
// A success holds the reply's label and total, its content, and (where the reply carries them) the
// name and presence additions by player; the additions are absent when the reply has no
// "additions" list. A failure built from an error alone has no label and total 0; the single-hit
// forms can also keep a label and total with their error. A multi result keeps its own copy of
// the hits it is given.
//
// Values; copies share the error info. Main thread, like the service.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/result/result.h"
#include "core/util/enum_names.h"
#include "kit/common/identifiers.h"
#include "kit/graph/graph_types.h"

namespace kavrik::kit::graph {

// The values are the service's error codes in negative form, which is how GetErrorInfo casts a
// received code straight to this type. Some are also raised on the client: InternalError when no
// response came, NoHits when a single-hit call finds an empty list, PlayerIdNotFound when an
// unblocked player is not in the reply, and PreconditionFailure when a call is refused before
// sending.
enum class GraphServiceError : std::int32_t {
  Unknown = -1,
  InternalError = -2,
  PlayerIdNotFound = -3,
  NoHits = -4,
  PreconditionFailure = -5,
};
// More than display text: GetErrorInfo treats a code without a name here as unknown. A new enum
// value must be added to this table too, or replies that carry it are reported as Unknown.
inline constexpr auto kGraphServiceErrorNames =
    core::MakeEnumTable<GraphServiceError>({{GraphServiceError::Unknown, "Unknown"},
                                            {GraphServiceError::InternalError, "InternalError"},
                                            {GraphServiceError::PlayerIdNotFound, "PlayerIdNotFound"},
                                            {GraphServiceError::NoHits, "NoHits"},
                                            {GraphServiceError::PreconditionFailure, "PreconditionFailure"}});
// The argument only selects the overload by its type; its value is not used.
constexpr const auto& EnumNamesOf(GraphServiceError) { return kGraphServiceErrorNames; }
inline std::string_view ToString(GraphServiceError value) { return kGraphServiceErrorNames.Name(value); }

// Unknown is 0, so a value-initialized state, such as the hit of a failed SendInviteResult, reads
// as Unknown and not as a real phase.
enum class InviteState : std::int32_t {
  Unknown = 0,
  Created = 1,
  Pending = 2,
  Bonded = 3,
  Complete = 4,
  Blocked = 5
};
inline constexpr auto kInviteStateNames =
    core::MakeEnumTable<InviteState>({{InviteState::Unknown, "Unknown"},
                                      {InviteState::Created, "Created"},
                                      {InviteState::Pending, "Pending"},
                                      {InviteState::Bonded, "Bonded"},
                                      {InviteState::Complete, "Complete"},
                                      {InviteState::Blocked, "Blocked"}});
constexpr const auto& EnumNamesOf(InviteState) { return kInviteStateNames; }

using GraphErrorInfo = core::ErrorInfo<GraphServiceError>;
using GraphErrorPtr = std::shared_ptr<GraphErrorInfo>;
using NameAdditionMap = std::map<Pid, NameAddition>;
using PresenceAdditionMap = std::map<Pid, PresenceAddition>;

// The two addition maps of a reply; both absent or both present.
struct Additions {
  // An absent map means the reply had no additions, which differs from a map that is present and
  // empty.
  std::optional<NameAdditionMap> names;
  std::optional<PresenceAdditionMap> presences;
};

// Declared without a body: only the specializations for no hit type and for one hit type can be
// instantiated.
template <typename... T>
class GraphServiceResultBase;

// The part common to the results: error state, label, total and additions. Its constructors are
// protected, so it is used through a derived result.
template <>
class GraphServiceResultBase<> : public core::Result<GraphServiceError> {
 public:
  const std::optional<std::string>& Label() const { return label_; }
  // The number stated by the reply, not the count of hits held here. A single-hit result built
  // from a plural one keeps the plural's total.
  std::int32_t Total() const { return total_; }
  const std::optional<NameAdditionMap>& NameAdditions() const { return additions_.names; }
  const std::optional<PresenceAdditionMap>& PresenceAdditions() const { return additions_.presences; }

 protected:
  GraphServiceResultBase() = default;
  explicit GraphServiceResultBase(GraphErrorPtr error) : Result(std::move(error)) {}
  // Failure that still knows its reply, as when the request went through but the outcome for the
  // one player was an error.
  GraphServiceResultBase(std::optional<std::string> label, std::int32_t total, GraphErrorPtr error)
      : Result(std::move(error)), label_(std::move(label)), total_(total) {}
  // Success form: the Result base is default-constructed and gets no error.
  GraphServiceResultBase(std::optional<std::string> label, std::int32_t total, Additions additions)
      : label_(std::move(label)), total_(total), additions_(std::move(additions)) {}

 private:
  std::optional<std::string> label_;
  std::int32_t total_ = 0;
  Additions additions_;
};

// One hit.
template <typename T>
class GraphServiceResultBase<T> : public GraphServiceResultBase<> {
 public:
  explicit GraphServiceResultBase(GraphErrorPtr error) : GraphServiceResultBase<>(std::move(error)) {}
  // The third argument tells the two long constructors apart: an error pointer makes a failure, a
  // T makes a success.
  GraphServiceResultBase(std::optional<std::string> label, std::int32_t total, GraphErrorPtr error)
      : GraphServiceResultBase<>(std::move(label), total, std::move(error)) {}
  GraphServiceResultBase(std::optional<std::string> label, std::int32_t total, T hit,
                         Additions additions = {})
      : GraphServiceResultBase<>(std::move(label), total, std::move(additions)), hit_(std::move(hit)) {}
  // After a failure this is a value-initialized T, not data from the service, so test IsSuccessful
  // first.
  const T& Hit() const { return hit_; }

 private:
  // The initializer requires T to be default-constructible, because the error constructors leave
  // the hit unset.
  T hit_{};
};

// One type argument gives a list of hits in reply order, two give a map ordered by key.
template <typename... T>
class GraphServiceMultiResultBase;

// A list of hits.
template <typename T>
class GraphServiceMultiResultBase<T> : public GraphServiceResultBase<> {
 public:
  using HitList = std::vector<T>;
  // The list stays empty on failure, so an empty Hits() alone does not tell an error from a reply
  // without hits.
  explicit GraphServiceMultiResultBase(GraphErrorPtr error) : GraphServiceResultBase<>(std::move(error)) {}
  GraphServiceMultiResultBase(std::optional<std::string> label, std::int32_t total, HitList hits,
                              Additions additions = {})
      : GraphServiceResultBase<>(std::move(label), total, std::move(additions)), hits_(std::move(hits)) {}
  // Refers to this result's own list; the reference ends with the result.
  const HitList& Hits() const { return hits_; }

 private:
  HitList hits_;
};

// A map of hits.
template <typename K, typename V>
class GraphServiceMultiResultBase<K, V> : public GraphServiceResultBase<> {
 public:
  using HitMap = std::map<K, V>;
  explicit GraphServiceMultiResultBase(GraphErrorPtr error) : GraphServiceResultBase<>(std::move(error)) {}
  GraphServiceMultiResultBase(std::optional<std::string> label, std::int32_t total, HitMap hits,
                              Additions additions = {})
      : GraphServiceResultBase<>(std::move(label), total, std::move(additions)), hits_(std::move(hits)) {}
  const HitMap& Hits() const { return hits_; }
  // Replaces the whole map and leaves label, total and additions as they were, so Total() may then
  // differ from what the map holds.
  void SetHits(HitMap hits) { hits_ = std::move(hits); }

 private:
  HitMap hits_;
};

// One entry of a per-player outcome.
template <typename T>
class GraphServiceSubresult : public core::Result<GraphServiceError> {
 public:
  // A T makes a successful entry, while an error pointer picks the overload below and makes a
  // failed one.
  explicit GraphServiceSubresult(T data) : data_(std::move(data)) {}
  explicit GraphServiceSubresult(GraphErrorPtr error) : Result(std::move(error)) {}
  // Meaningful for a successful entry only; a failed one holds a value-initialized T.
  const T& Data() const { return data_; }

 private:
  T data_{};
};

// Keeps the two directions in separate lists and has no Hits(), so it does not fit the service's
// helpers that pick a first hit.
class CombinedLinksResult final : public GraphServiceResultBase<> {
 public:
  explicit CombinedLinksResult(GraphErrorPtr error) : GraphServiceResultBase<>(std::move(error)) {}
  CombinedLinksResult(std::optional<std::string> label, std::int32_t total,
                      std::vector<IncomingLink> incoming, std::vector<OutgoingLink> outgoing,
                      Additions additions)
      : GraphServiceResultBase<>(std::move(label), total, std::move(additions)),
        incoming_(std::move(incoming)),
        outgoing_(std::move(outgoing)) {}
  const std::vector<IncomingLink>& IncomingLinks() const { return incoming_; }
  const std::vector<OutgoingLink>& OutgoingLinks() const { return outgoing_; }

 private:
  std::vector<IncomingLink> incoming_;
  std::vector<OutgoingLink> outgoing_;
};

// Used for listing invitations and also for discarding all of them, since both replies can mix the
// two directions.
class CombinedInvitesResult final : public GraphServiceResultBase<> {
 public:
  explicit CombinedInvitesResult(GraphErrorPtr error) : GraphServiceResultBase<>(std::move(error)) {}
  CombinedInvitesResult(std::optional<std::string> label, std::int32_t total,
                        std::vector<IncomingInvite> incoming, std::vector<OutgoingInvite> outgoing,
                        Additions additions)
      : GraphServiceResultBase<>(std::move(label), total, std::move(additions)),
        incoming_(std::move(incoming)),
        outgoing_(std::move(outgoing)) {}
  const std::vector<IncomingInvite>& IncomingInvites() const { return incoming_; }
  const std::vector<OutgoingInvite>& OutgoingInvites() const { return outgoing_; }

 private:
  std::vector<IncomingInvite> incoming_;
  std::vector<OutgoingInvite> outgoing_;
};

// A result without a hit (the outcome of one create or block).
class NoHitResult : public GraphServiceResultBase<> {
 public:
  explicit NoHitResult(GraphErrorPtr error) : GraphServiceResultBase<>(std::move(error)) {}
  // Additions{} is spelled out because a bare {} could also initialize the error pointer, and the
  // call would be ambiguous.
  NoHitResult(std::optional<std::string> label, std::int32_t total)
      : GraphServiceResultBase<>(std::move(label), total, Additions{}) {}
  NoHitResult(std::optional<std::string> label, std::int32_t total, GraphErrorPtr error)
      : GraphServiceResultBase<>(std::move(label), total, std::move(error)) {}
};

// Defines a distinct final class that inherits the base's public constructors. The base is
// variadic because the preprocessor splits arguments at commas: GraphServiceMultiResultBase<Pid,
// Block> arrives as two pieces, and __VA_ARGS__ joins them again.
#define KAVRIK_GRAPH_RESULT(Name, ...)    \
  class Name final : public __VA_ARGS__ { \
    using Base = __VA_ARGS__;             \
                                          \
   public:                                \
    using Base::Base;                     \
  };

using BasicSubresult = core::Result<GraphServiceError>;

// Mostly pairs of a single and a plural result; the service builds the single one from the plural.
// BlockDataResult is the one keyed by player, which lets a block be looked up by id. The plural
// block and create results hold only a success or an error per entry.
KAVRIK_GRAPH_RESULT(BondResult, GraphServiceResultBase<Bond>)
KAVRIK_GRAPH_RESULT(BondsResult, GraphServiceMultiResultBase<Bond>)
KAVRIK_GRAPH_RESULT(BlockDatumResult, GraphServiceResultBase<Block>)
KAVRIK_GRAPH_RESULT(BlockDataResult, GraphServiceMultiResultBase<Pid, Block>)
KAVRIK_GRAPH_RESULT(SendInviteResult, GraphServiceResultBase<InviteState>)
KAVRIK_GRAPH_RESULT(MarkInviteAsViewedResult, GraphServiceResultBase<IncomingInvite>)
KAVRIK_GRAPH_RESULT(MarkInvitesAsViewedResult, GraphServiceMultiResultBase<IncomingInvite>)
KAVRIK_GRAPH_RESULT(MarkLinkAsViewedResult, GraphServiceResultBase<IncomingLink>)
KAVRIK_GRAPH_RESULT(MarkLinksAsViewedResult, GraphServiceMultiResultBase<IncomingLink>)
KAVRIK_GRAPH_RESULT(DiscardIncomingInviteResult, GraphServiceResultBase<IncomingInvite>)
KAVRIK_GRAPH_RESULT(DiscardIncomingInvitesResult, GraphServiceMultiResultBase<IncomingInvite>)
KAVRIK_GRAPH_RESULT(DiscardOutgoingInviteResult, GraphServiceResultBase<OutgoingInvite>)
KAVRIK_GRAPH_RESULT(DiscardOutgoingInvitesResult, GraphServiceMultiResultBase<OutgoingInvite>)
KAVRIK_GRAPH_RESULT(DeleteLinkResult, GraphServiceResultBase<OutgoingLink>)
KAVRIK_GRAPH_RESULT(DeleteLinksResult, GraphServiceMultiResultBase<OutgoingLink>)
KAVRIK_GRAPH_RESULT(BlockPlayerResult, NoHitResult)
KAVRIK_GRAPH_RESULT(CreateLinkResult, NoHitResult)
KAVRIK_GRAPH_RESULT(BlockPlayersResult, GraphServiceMultiResultBase<BasicSubresult>)
KAVRIK_GRAPH_RESULT(CreateLinksResult, GraphServiceMultiResultBase<BasicSubresult>)

#undef KAVRIK_GRAPH_RESULT

class SendInvitesResult final : public GraphServiceMultiResultBase<GraphServiceSubresult<InviteState>> {
  using Base = GraphServiceMultiResultBase<GraphServiceSubresult<InviteState>>;

 public:
  using Base::Base;
  // Builds a failure from a code and text directly, in addition to the inherited constructors;
  // this is why the class is written out and not made by the macro.
  SendInvitesResult(GraphServiceError code, std::string message)
      : Base(std::make_shared<GraphErrorInfo>(code, std::move(message))) {}
};

}  // namespace kavrik::kit::graph
