#include "core/json/json_to_string_wrapper.h"

#include "core/json/json.h"

namespace kavrik::core {

std::string JsonToStringWrapper::ToString() const { return Json::SerializeHumanReadable(map_); }

}  // namespace kavrik::core
