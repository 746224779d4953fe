#include "core/json/json_coroutine.h"

#include <exception>

#include "core/json/json_tree_parser.h"
#include "core/logging/log.h"

namespace kavrik::core {

namespace {

bool IsContainer(const JsonValue& value) {
  return value.GetKind() == JsonValue::Kind::Map || value.GetKind() == JsonValue::Kind::List;
}

}  // namespace

JsonValue JsonCoroutine::Deserialize(std::string_view text) {
  if (text.empty()) return {};
  return json_detail::ParseTree(text, {.floatOnlyWithDecimalPoint = true, .throwOnBadNumber = true});
}

JsonValue JsonCoroutine::Deserialize(const char* text) {
  if (text == nullptr) return {};
  return Deserialize(std::string_view(text));
}

void JsonCoroutine::Serialize(const JsonValue& value, std::string& buffer) {
  if (value.IsNull()) return;
  Serializer serializer(buffer);
  platform::Enumerator steps = serializer.Serialize(value);
  while (steps.MoveNext()) {
    if (const auto* failure = std::any_cast<std::exception_ptr>(&steps.Current())) {
      Log<JsonCoroutine>::Error(*failure, "Exception thrown during execution");
    }
  }
}

platform::Enumerator JsonCoroutine::Serializer::Serialize(const JsonValue& value) {
  if (!IsContainer(value)) {
    writer_.WriteScalar(value);
    co_return;
  }
  platform::Enumerator steps = Steps(value);
  while (steps.MoveNext()) co_yield steps.Current();
}

platform::Enumerator JsonCoroutine::Serializer::Steps(const JsonValue& container) {
  if (const auto* object = container.GetIf<JsonObject>()) return SerializeObject(*object);
  return SerializeList(*container.GetIf<JsonValue::List>());
}

platform::Enumerator JsonCoroutine::Serializer::SerializeObject(const JsonObject& object) {
  writer_.BeginObject();
  bool first = true;
  for (const auto& [key, member] : object) {
    std::exception_ptr failure;
    try {
      writer_.BeginMember(first, key);
      first = false;
      if (IsContainer(member)) {
        platform::Enumerator inner = Steps(member);
        while (inner.MoveNext()) co_yield inner.Current();
      } else {
        writer_.WriteScalar(member);
      }
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      co_yield failure;
    } else {
      co_yield nullptr;
    }
  }
  writer_.EndObject();
}

platform::Enumerator JsonCoroutine::Serializer::SerializeList(const JsonValue::List& list) {
  writer_.BeginArray();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) writer_.ElementSeparator();
    if (IsContainer(list[i])) {
      platform::Enumerator inner = Steps(list[i]);
      while (inner.MoveNext()) co_yield inner.Current();
    } else {
      writer_.WriteScalar(list[i]);
    }
  }
  writer_.EndArray();
}

}  // namespace kavrik::core
