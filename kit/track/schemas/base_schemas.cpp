/*
 * Turns a table of keys and a matching array of field values into one event, and supplies the
 * timestamp that schemas store at construction. Each key's rule selects the builder call that
 * receives its value.
 */
#include "kit/track/schemas/base_schemas.h"

#include "core/json/json_value.h"
#include "core/util/time_util.h"
#include "kit/track/track_event_builder.h"

namespace kavrik::kit::track {

std::int64_t SchemaConstructionTimestamp() { return core::TimeUtil::CurrentTimestamp(); }

TrackEventPtr BuildSchemaEvent(const std::string& eventName, const std::string& eventVersion,
                               std::span<const SchemaKey> keys, std::span<const SchemaField> fields) {
  TrackEventBuilder builder(eventName, eventVersion);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string key(keys[i].key);
    // Keys and fields pair up by position alone, so fields must hold at least keys.size()
    // elements; BaseSchema sizes its array from the same table.
    const SchemaField& field = fields[i];
    switch (keys[i].rule) {
      case SchemaKeyRule::W:
        // A cleared field holds monostate, so get_if returns null and the key is skipped, while an
        // empty string still reaches Datum.
        if (const auto* text = std::get_if<std::string>(&field)) builder.Datum(key, *text);
        break;
      case SchemaKeyRule::T:
        if (const auto* text = std::get_if<std::string>(&field))
          builder.DatumIfSet(key, std::optional(*text));
        break;
      case SchemaKeyRule::N:
        if (const auto* number = std::get_if<std::int64_t>(&field)) {
          builder.DatumIfSet(key, std::optional(*number), false);
        }
        break;
      case SchemaKeyRule::L:
        if (const auto* list = std::get_if<SchemaLongList>(&field)) {
          core::JsonValue::List values(list->begin(), list->end());
          builder.Datum(key, core::JsonValue(std::move(values)));
        }
        break;
    }
  }
  return builder.Build();
}

}  // namespace kavrik::kit::track
