#include "kit/common/identifiers.h"

#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/text/string_util.h"

namespace kavrik::kit {

std::string ToString(Snid value) {
  const std::string_view name = kSnidNames.Name(value);
  return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

namespace detail {

template <typename Tag>
PositiveId<Tag>::PositiveId(std::int64_t value) {
  if (core::Preconditions::True(value > 0, Tag::kCheck)) value_ = value;
}

template <typename Tag>
PositiveId<Tag>::PositiveId(std::string_view text) {
  const std::optional<std::int64_t> parsed = core::StringUtil::TryParseInvariant<std::int64_t>(text);
  if (!core::Preconditions::True(parsed.has_value(), "unable to parse '{0}' as long", text)) return;
  if (core::Preconditions::True(*parsed > 0, Tag::kCheck)) value_ = *parsed;
}

template class PositiveId<VidTag>;
template class PositiveId<PidTag>;

}  // namespace detail

Snuid::Snuid(std::optional<std::string> text) {
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(text, "snuid");
  const bool present = text.has_value();
  checks.False(present && *text == "0", "'0' is invalid Snuid");
  checks.False(present && *text == "1", "'1' is invalid Snuid");
  if (checks.IsSuccessful()) value_ = std::move(text);
}

std::string PidInfo::ToString() const {
  return "snid = " + kit::ToString(Snid) + ", pid = " + PlayerId.ToString();
}

std::string VidInfo::ToString() const {
  return "snid = " + kit::ToString(Snid) + ", vid = " + Vid.ToString();
}

}  // namespace kavrik::kit
