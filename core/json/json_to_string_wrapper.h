// JsonToStringWrapper: holds a string-keyed map and formats it only when asked, so that a log
// argument costs nothing unless its level is enabled. ToString is Json::SerializeHumanReadable of
// the map.
//
// A plain value; any thread once built.
#pragma once

#include <string>
#include <utility>

#include "core/json/json_value.h"

namespace kavrik::core {

class JsonToStringWrapper {
 public:
  explicit JsonToStringWrapper(JsonObject map) : map_(std::move(map)) {}

  const JsonObject& Map() const { return map_; }
  std::string ToString() const;

 private:
  JsonObject map_;
};

}  // namespace kavrik::core
