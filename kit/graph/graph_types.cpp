/*
 * Builds and checks the relationship type strings and the records that carry them. Text entering
 * through Parse is matched first against the reserved words of its Traits, then against the
 * custom-type pattern, and is stored unchanged or rejected with an exception. Record constructors
 * take the softer path: they test their arguments before assigning and return early on failure,
 * leaving a usable object with unset fields.
 */
#include "kit/graph/graph_types.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/text/regex.h"
#include "core/util/exception.h"

namespace kavrik::kit::graph {

namespace detail {

bool ContainsCustomType(std::string_view text) {
  // Compiled once, on first use, and shared by later calls.
  static const std::shared_ptr<const core::Regex> pattern = core::Regex::Compile(R"(\w+\.\w+[\w\.]*)");
  return pattern->IsMatch(text);
}

bool IsReserved(std::string_view text, const std::string_view* begin, const std::string_view* end) {
  return std::find(begin, end, text) != end;
}

template <typename Traits>
RelationshipType<Traits>::RelationshipType(std::string_view nameSpace, std::string_view typeName)
    : type_(std::string(nameSpace) + "." + std::string(typeName)) {
  // type_ is already set, so a failed check still leaves the joined text in place: "game" and
  // "rival" give "game.rival", which passes, while an empty namespace gives ".rival", which does
  // not.
  core::Preconditions::True(ContainsCustomType(type_), "Custom type is valid.");
}

template <typename Traits>
RelationshipType<Traits> RelationshipType<Traits>::Parse(const std::optional<std::string>& typeString) {
  if (!typeString || typeString->empty()) {
    throw core::ArgumentException("Type in string form must not be null or empty.", "typeString");
  }
  // Reserved words depend on Traits: "likes" parses as a LinkType, but as a BondType it is not
  // reserved, has no dot and throws.
  if (IsReserved(*typeString, std::begin(Traits::kReserved), std::end(Traits::kReserved)) ||
      ContainsCustomType(*typeString)) {
    return RelationshipType(*typeString);
  }
  throw core::FormatException(core::Format(
      "Provided type {0} is neither a reserved type nor a properly namespaced custom type.", *typeString));
}

// The member definitions live in this source file, so a further Traits needs its own instantiation
// here to link.
template class RelationshipType<LinkTraits>;
template class RelationshipType<BondTraits>;

}  // namespace detail

const LinkType LinkType::Follow{std::string("follow")};
const LinkType LinkType::Likes{std::string("likes")};
const LinkType LinkType::Knows{std::string("knows")};
const LinkType LinkType::Contact{std::string("contact")};
const BondType BondType::Friend{std::string("friend")};
const BondType BondType::Family{std::string("family")};

namespace {

constexpr std::string_view kAppIdCheck = "appId is neither null nor empty";

}  // namespace

Block::Block(const std::optional<std::string>& appId, Pid playerId, core::DateTime createdTime)
    : GraphServiceDataCommon(createdTime) {
  // The base part is already built, so CreatedTime survives this early return.
  if (!core::Preconditions::NotNullOrEmpty(appId, kAppIdCheck)) return;
  appId_ = appId;
  playerId_ = playerId;
}

AdditionCommon::AdditionCommon(const std::optional<std::string>& appId, Pid playerId) {
  if (!core::Preconditions::NotNullOrEmpty(appId, kAppIdCheck)) return;
  appId_ = appId;
  playerId_ = playerId;
}

NameAddition::NameAddition(const std::optional<std::string>& appId, Pid playerId,
                           const std::optional<std::string>& nameSpace,
                           const std::optional<std::string>& name,
                           const std::optional<Attributes>& attributes)
    : AdditionCommon(appId, playerId) {
  // Runs all three checks before deciding, so one bad argument does not stop the others from being
  // examined.
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(nameSpace, "namespace is neither null nor empty");
  checks.NotNullOrEmpty(name, "name is neither null nor empty");
  checks.NotNullStruct(attributes, "attributes");
  // Independent of the base check: an empty name still leaves a valid appId and playerId set, and
  // a bad appId does not prevent these three from being stored.
  if (!checks.IsSuccessful()) return;
  namespace_ = nameSpace;
  name_ = name;
  attributes_ = attributes;
}

BasicPlayerRequestObject::BasicPlayerRequestObject(const std::optional<std::string>& appId, Pid playerId) {
  if (!core::Preconditions::NotNullOrEmpty(appId, kAppIdCheck)) return;
  appId_ = appId;
  playerId_ = playerId;
}

}  // namespace kavrik::kit::graph
