#include "kit/track/schemas/named_schemas.h"

namespace kavrik::kit::track {

std::optional<std::string> schema_kind::Date::Wire(Arg value) {
  if (value == core::kMinDateTime) return std::nullopt;
  return core::FormatDateTime(value, "yyyy-MM-dd");
}

// The constructors: each creates its base schema with its name and version and stores the fixed
// values of its catalogue lines.
#define VT_SCHEMA(Class, Base, name, version) Class::Class() : NamedSchema(EventName, EventVersion) {
#define VT_FIXED(Class, key, value) Write<BaseSchemaType::IndexOf(key)>(std::string(value));
#define VT_PROP(...)
#define VT_ENUM(...)
#define VT_EPROP(...)
#define VT_ANALYTICS_ACTION(...)
#define VT_DEMOGRAPHIC_CHANNEL(...)
#define VT_END(Class) }

#include "kit/track/schemas/named_schemas.inc"

#undef VT_SCHEMA
#undef VT_FIXED
#undef VT_END

// Counts the catalogue's classes, so that a lost or doubled block cannot go unnoticed.
#define VT_SCHEMA(...) +1  // NOLINT(bugprone-macro-parentheses): a term of the sum below
#define VT_FIXED(...)
#define VT_END(...)
static_assert(0
#include "kit/track/schemas/named_schemas.inc"
                  == kNamedSchemaCount,
              "the catalogue names every event of the backend once");

}  // namespace kavrik::kit::track
