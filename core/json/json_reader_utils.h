// JsonReaderUtils: lists and string-keyed maps of records read through a JsonReader.
//
// ParseList(reader, elementReader) reads an array, calling elementReader(reader) once per
// element; ParseDictionary(reader, valueReader) reads an object, calling valueReader(reader) once
// per member, keyed by the decoded member name (a repeated name keeps the last value). Both give
// nullopt for a JSON null and let the reader's ParseException through.
//
// Stateless; the reader is used on the caller's thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json/json_reader.h"

namespace kavrik::core {

class JsonReaderUtils {
 public:
  template <typename F, typename T = std::invoke_result_t<F&, JsonReader&>>
  static std::optional<std::vector<T>> ParseList(JsonReader& reader, F&& elementReader) {
    if (!reader.ReadArrayStart()) return std::nullopt;
    std::vector<T> list;
    if (!reader.ReadArrayInitial()) return list;
    do {
      list.push_back(elementReader(reader));
    } while (reader.ReadArrayNext());
    return list;
  }

  template <typename F, typename T = std::invoke_result_t<F&, JsonReader&>>
  static std::optional<std::map<std::string, T, std::less<>>> ParseDictionary(JsonReader& reader,
                                                                              F&& valueReader) {
    if (!reader.ReadObjectStart()) return std::nullopt;
    std::map<std::string, T, std::less<>> map;
    while (const auto key = reader.ReadKey()) map.insert_or_assign(key->ToString(), valueReader(reader));
    return map;
  }
};

}  // namespace kavrik::core
