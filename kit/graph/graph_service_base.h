// GraphServiceBase: the social graph service as callers see it — 48 operations on one player's
// links, bonds, invitations and blocks inside one application, each answering a task of a result
// (graph_results.h). Failures are values inside the result, never exceptions; a reply that cannot
// be read at all (no integer "status") faults the task.
//
// `targetPid` absent acts on the signed-in player; a target needs the client's internal (app)
// authorisation. Filters are borrowed for the call only (nullptr: no filter).
//
// KAVRIK_GRAPH_OPERATIONS lists the operations in slot order with their telemetry labels, so that
// the implementation and the decorators declare the same 48 signatures.
// Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "kit/common/identifiers.h"
#include "kit/graph/graph_filters.h"
#include "kit/graph/graph_results.h"
#include "kit/graph/graph_types.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::graph {

using PidOpt = std::optional<Pid>;
using TypedRequests = std::vector<TypedPlayerRequestObject>;
using BasicRequests = std::vector<BasicPlayerRequestObject>;

// X(Result, Operation, (parameters), (arguments), label)
#define KAVRIK_GRAPH_OPERATIONS(X)                                                                          \
  X(CombinedLinksResult, GetLinks, (const PidOpt& targetPid = std::nullopt), (targetPid),                   \
    "GraphService.GetLinks(targetPid)")                                                                     \
  X(CombinedLinksResult, GetLinks,                                                                          \
    (const LinkType& type, Direction direction, const PidOpt& targetPid = std::nullopt),                    \
    (type, direction, targetPid), "GraphService.GetLinks(type, direction, targetPid)")                      \
  X(CombinedLinksResult, GetLinks, (const GetLinksFilter* filter, const PidOpt& targetPid = std::nullopt),  \
    (filter, targetPid), "GraphService.GetLinks(filter, targetPid)")                                        \
  X(BondsResult, GetBonds, (const PidOpt& targetPid = std::nullopt), (targetPid),                           \
    "GraphService.GetBonds(targetPid)")                                                                     \
  X(BondsResult, GetBonds, (const BondType& type, const PidOpt& targetPid = std::nullopt),                  \
    (type, targetPid), "GraphService.GetBonds(type, targetPid)")                                            \
  X(BondsResult, GetBonds, (const GetBondsFilter* filter, const PidOpt& targetPid = std::nullopt),          \
    (filter, targetPid), "GraphService.GetBonds(filter, targetPid)")                                        \
  X(CombinedInvitesResult, GetInvites, (const PidOpt& targetPid = std::nullopt), (targetPid),               \
    "GraphService.GetInvites(targetPid)")                                                                   \
  X(CombinedInvitesResult, GetInvites,                                                                      \
    (const BondType& type, Direction direction, const PidOpt& targetPid = std::nullopt),                    \
    (type, direction, targetPid), "GraphService.GetInvites(type, direction, targetPid)")                    \
  X(CombinedInvitesResult, GetInvites,                                                                      \
    (const GetInvitesFilter* filter, const PidOpt& targetPid = std::nullopt), (filter, targetPid),          \
    "GraphService.GetInvites(filter, targetPid)")                                                           \
  X(SendInviteResult, SendInvite,                                                                           \
    (const Pid& invitee, const BondType& type, const PidOpt& targetPid = std::nullopt),                     \
    (invitee, type, targetPid), "GraphService.SendInvite(invitee, type, targetPid)")                        \
  X(SendInvitesResult, SendInvites,                                                                         \
    (const PidList& invitees, const BondType& type, const PidOpt& targetPid = std::nullopt),                \
    (invitees, type, targetPid), "GraphService.SendInvites(invitees, type, targetPid)")                     \
  X(SendInvitesResult, SendInvites,                                                                         \
    (const TypedRequests& requestObjects, const PidOpt& targetPid = std::nullopt),                          \
    (requestObjects, targetPid), "GraphService.SendInvites(requestOjects, targetPid)")                      \
  X(MarkInviteAsViewedResult, MarkInviteAsViewed,                                                           \
    (const Pid& inviter, const BondType& type, const PidOpt& targetPid = std::nullopt),                     \
    (inviter, type, targetPid), "GraphService.MarkInviteAsViewed(inviter, type, targetPid)")                \
  X(MarkInvitesAsViewedResult, MarkInvitesAsViewed, (const PidOpt& targetPid = std::nullopt), (targetPid),  \
    "GraphService.MarkInvitesAsViewed(targetPid)")                                                          \
  X(MarkInvitesAsViewedResult, MarkInvitesAsViewed,                                                         \
    (const MarkInvitesAsViewedFilter* filter, const PidOpt& targetPid = std::nullopt), (filter, targetPid), \
    "GraphService.MarkInvitesAsViewed(filter, targetPid)")                                                  \
  X(MarkLinkAsViewedResult, MarkLinkAsViewed,                                                               \
    (const Pid& friendPid, const LinkType& type, const PidOpt& targetPid = std::nullopt),                   \
    (friendPid, type, targetPid), "GraphService.MarkLinkAsViewed(with, type, targetPid)")                   \
  X(MarkLinksAsViewedResult, MarkLinksAsViewed, (const PidOpt& targetPid = std::nullopt), (targetPid),      \
    "GraphService.MarkLinksAsViewed(targetPid)")                                                            \
  X(MarkLinksAsViewedResult, MarkLinksAsViewed,                                                             \
    (const MarkLinksAsViewedFilter* filter, const PidOpt& targetPid = std::nullopt), (filter, targetPid),   \
    "GraphService.MarkLinksAsViewed(filter, targetPid)")                                                    \
  X(DiscardIncomingInviteResult, DiscardIncomingInvite,                                                     \
    (const Pid& inviter, const BondType& type, const PidOpt& targetPid = std::nullopt),                     \
    (inviter, type, targetPid), "GraphService.DiscardIncomingInvite(inviter, type, targetPid)")             \
  X(DiscardIncomingInvitesResult, DiscardIncomingInvites,                                                   \
    (const PidList& inviters, const BondType& type, const PidOpt& targetPid = std::nullopt),                \
    (inviters, type, targetPid), "GraphService.DiscardIncomingInvites(inviters, type, targetPid)")          \
  X(DiscardIncomingInvitesResult, DiscardIncomingInvites,                                                   \
    (const IncomingInviteDeletionFilter* filter, const PidOpt& targetPid = std::nullopt),                   \
    (filter, targetPid), "GraphService.DiscardIncomingInvites(filter, targetPid)")                          \
  X(DiscardOutgoingInviteResult, DiscardOutgoingInvite,                                                     \
    (const Pid& invitee, const BondType& type, const PidOpt& targetPid = std::nullopt),                     \
    (invitee, type, targetPid), "GraphService.DiscardOutgoingInvite(invitee, type, targetPid)")             \
  X(DiscardOutgoingInvitesResult, DiscardOutgoingInvites,                                                   \
    (const PidList& invitees, const BondType& type, const PidOpt& targetPid = std::nullopt),                \
    (invitees, type, targetPid), "GraphService.DiscardOutgoingInvites(invitees, type, targetPid)")          \
  X(DiscardOutgoingInvitesResult, DiscardOutgoingInvites,                                                   \
    (const OutgoingInviteDeletionFilter* filter, const PidOpt& targetPid = std::nullopt),                   \
    (filter, targetPid), "GraphService.DiscardOutgoingInvites(filter, targetPid)")                          \
  X(CombinedInvitesResult, DiscardAllInvites, (const PidOpt& targetPid = std::nullopt), (targetPid),        \
    "GraphService.DiscardAllInvites(targetPid)")                                                            \
  X(CreateLinkResult, CreateLink,                                                                           \
    (const Pid& player, const LinkType& type, const PidOpt& targetPid = std::nullopt),                      \
    (player, type, targetPid), "GraphService.CreateLink(player, type, targetPid)")                          \
  X(CreateLinksResult, CreateLinks,                                                                         \
    (const PidList& players, const LinkType& type, const PidOpt& targetPid = std::nullopt),                 \
    (players, type, targetPid), "GraphService.CreateLinks(players, type, targetPid)")                       \
  X(CreateLinksResult, CreateLinks,                                                                         \
    (const TypedRequests& requestObjects, const PidOpt& targetPid = std::nullopt),                          \
    (requestObjects, targetPid), "GraphService.CreateLinks(requestObjects, targetPid)")                     \
  X(DeleteLinkResult, DeleteLink,                                                                           \
    (const Pid& linkPid, const LinkType& type, const PidOpt& targetPid = std::nullopt),                     \
    (linkPid, type, targetPid), "GraphService.DeleteLink(linkPid, type, targetPid)")                        \
  X(DeleteLinksResult, DeleteLinks,                                                                         \
    (const PidList& linksToDelete, const LinkType& type, const PidOpt& targetPid = std::nullopt),           \
    (linksToDelete, type, targetPid), "GraphService.DeleteLink(linksToDelete, type, targetPid)")            \
  X(DeleteLinksResult, DeleteLinks,                                                                         \
    (const LinkDeletionFilter* filter, const PidOpt& targetPid = std::nullopt), (filter, targetPid),        \
    "GraphService.DeleteLinks(filter, targetPid)")                                                          \
  X(DeleteLinksResult, DeleteAllLinks, (const PidOpt& targetPid = std::nullopt), (targetPid),               \
    "GraphService.DeleteAllLinks(targetPid)")                                                               \
  X(BondResult, MarkBondAsViewed,                                                                           \
    (const Pid& bondPid, const BondType& type, const PidOpt& targetPid = std::nullopt),                     \
    (bondPid, type, targetPid), "GraphService.MarkBondAsViewed(bondPid, type, targetPid)")                  \
  X(BondsResult, MarkBondsAsViewed, (const PidOpt& targetPid = std::nullopt), (targetPid),                  \
    "GraphService.MarkBondsAsViewed(targetPid)")                                                            \
  X(BondsResult, MarkBondsAsViewed,                                                                         \
    (const MarkBondsAsViewedFilter* filter, const PidOpt& targetPid = std::nullopt), (filter, targetPid),   \
    "GraphService.MarkBondsAsViewed(filter, targetPid)")                                                    \
  X(BondResult, DeleteBond,                                                                                 \
    (const Pid& bondPid, const BondType& type, const PidOpt& targetPid = std::nullopt),                     \
    (bondPid, type, targetPid), "GraphService.DeleteBond(bondPid, type, targetPid)")                        \
  X(BondsResult, DeleteBonds,                                                                               \
    (const PidList& bondsToDelete, const BondType& type, const PidOpt& targetPid = std::nullopt),           \
    (bondsToDelete, type, targetPid), "GraphService.DeleteBonds(bondsToDelete, type, targetPid)")           \
  X(BondsResult, DeleteBonds, (const BondDeletionFilter* filter, const PidOpt& targetPid = std::nullopt),   \
    (filter, targetPid), "GraphService.DeleteBonds(filter, targetPid)")                                     \
  X(BondsResult, DeleteAllBonds, (const PidOpt& targetPid = std::nullopt), (targetPid),                     \
    "GraphService.DeleteAllBonds(targetPid)")                                                               \
  X(BlockPlayerResult, BlockPlayer, (const Pid& player, const PidOpt& targetPid = std::nullopt),            \
    (player, targetPid), "GraphService.BlockPlayer(player, targetPid)")                                     \
  X(BlockPlayersResult, BlockPlayers, (const PidList& players, const PidOpt& targetPid = std::nullopt),     \
    (players, targetPid), "GraphService.BlockPlayers(players, targetPid)")                                  \
  X(BlockPlayersResult, BlockPlayers,                                                                       \
    (const BasicRequests& requestObjects, const PidOpt& targetPid = std::nullopt),                          \
    (requestObjects, targetPid), "GraphService.BlockPlayers(requestObjects, targetPid)")                    \
  X(BlockDatumResult, UnblockPlayer, (const Pid& player, const PidOpt& targetPid = std::nullopt),           \
    (player, targetPid), "GraphService.UnblockPlayer(player, targetPid)")                                   \
  X(BlockDataResult, UnblockPlayers, (const PidList& players, const PidOpt& targetPid = std::nullopt),      \
    (players, targetPid), "GraphService.UnblockPlayers(players, targetPid)")                                \
  X(BlockDataResult, UnblockPlayers,                                                                        \
    (const UnblockPlayersFilter* filter, const PidOpt& targetPid = std::nullopt), (filter, targetPid),      \
    "GraphService.UnblockPlayers(filter, targetPid)")                                                       \
  X(BlockDataResult, UnblockAllPlayers, (const PidOpt& targetPid = std::nullopt), (targetPid),              \
    "GraphService.UnblockAllPlayers(targetPid)")                                                            \
  X(BlockDataResult, GetBlockedPlayers, (const PidOpt& targetPid = std::nullopt), (targetPid),              \
    "GraphService.GetBlockedPlayers(targetPid)")                                                            \
  X(BlockDataResult, GetBlockedPlayers,                                                                     \
    (const GetBlockedPlayersFilter* filter, const PidOpt& targetPid = std::nullopt), (filter, targetPid),   \
    "GraphService.GetBlockedPlayers(filter, targetPid)")

// Callers reach the service through this interface, so an implementation and a decorator around it
// are interchangeable: the telemetry decorator is itself a GraphServiceBase holding a shared
// pointer to another one. Overloads of one name differ in their leading parameters, and a lone Pid
// needs care. In UnblockPlayer(p) it is the player to unblock, while in UnblockAllPlayers(p) or
// GetBlockedPlayers(p) it becomes targetPid and selects whose blocks are meant. Likewise
// BlockPlayer(a, b) blocks a on behalf of b. GetLinks(nullptr) picks the filter overload, because
// a pointer conversion ranks above a conversion to PidOpt.
class GraphServiceBase {
 public:
  // This has to be spelled out because declaring any constructor, even the deleted copy
  // constructor below, suppresses the implicit default one. Derived constructors need it to build
  // their base part: the telemetry decorator names only its own members in its initialiser list
  // and gets this call implicitly. Although it is public, the pure virtual operations prevent
  // creating a bare GraphServiceBase; a class can be instantiated only once all 48 are overridden.
  // The base has no data members, so state such as the wrapped instance belongs to the derived
  // class and its constructor must set it up.
  GraphServiceBase() = default;
  // A service is an object with identity, shared by pointer and not duplicated. Deleting the copy
  // here also deletes the implicit copy constructor of derived classes, so the decorator needs no
  // declaration of its own. It blocks moves as well: a user-declared copy constructor stops the
  // compiler from supplying a move constructor, and std::move on a service then selects this
  // deleted function. Moving a std::shared_ptr to a service stays possible, as the decorator's
  // constructor does with decoratedInstance; that hands over ownership while the service keeps its
  // address.
  GraphServiceBase(const GraphServiceBase&) = delete;
  // Assignment needs its own deletion, since deleting the copy constructor leaves the implicit
  // copy assignment available. Without this line, *a = *b through two GraphServiceBase references
  // would compile although the class is abstract. It would assign only the base part, which holds
  // no data, so the derived members of a would silently keep their old values. Move assignment is
  // not generated either and falls back to this deleted function. To switch to another service,
  // reassign the pointer that holds it.
  GraphServiceBase& operator=(const GraphServiceBase&) = delete;
  // It must be virtual because a service may be deleted through a GraphServiceBase pointer, for
  // instance by a std::unique_ptr to the base; with a plain destructor that would be undefined
  // behaviour and the derived members would not be released properly. For the telemetry decorator,
  // destruction drops its share of the wrapped service, which lives on while another shared
  // pointer still refers to it. An overridden operation must not be called from this level during
  // destruction: the derived part is already gone by then, and the call would reach a pure virtual
  // function.
  virtual ~GraphServiceBase() = default;

// Turns one list entry into one pure virtual declaration. The first entry becomes: virtual
// platform::Task<CombinedLinksResult> GetLinks (const PidOpt& targetPid = std::nullopt) = 0; The
// parentheses around Params come from the list and are required there, as they keep the commas
// between parameters from splitting the macro argument. Args and Label are unused here but must be
// accepted, because each entry passes five arguments. The semicolon belongs in the macro body,
// since the list puts nothing between entries. References bound to temporaries, including the
// defaulted targetPid, last only for the calling expression, so an implementation must copy
// whatever it needs after returning its task.
#define KAVRIK_GRAPH_DECLARE_PURE(Result, Operation, Params, Args, Label) \
  virtual platform::Task<Result> Operation Params = 0;
  // Expands the list in its written order, which becomes the declaration order of the virtual
  // functions. To add an operation, add an entry to the list: it appears here as a new pure
  // virtual, the telemetry decorator gains a forwarding body from the same entry, and a class
  // using KAVRIK_GRAPH_DECLARE_OVERRIDE gains a declaration for which it must supply a definition.
  // Default arguments are chosen from the static type of the object, not the overriding function,
  // so taking Params from one list keeps the default the same through base and derived types.
  // Declaring every overload in a derived class also avoids hiding some of them by name.
  KAVRIK_GRAPH_OPERATIONS(KAVRIK_GRAPH_DECLARE_PURE)
#undef KAVRIK_GRAPH_DECLARE_PURE
};

// Declares the 48 overrides in a class derived from GraphServiceBase.
#define KAVRIK_GRAPH_DECLARE_OVERRIDE(Result, Operation, Params, Args, Label) \
  platform::Task<Result> Operation Params override;

}  // namespace kavrik::kit::graph
