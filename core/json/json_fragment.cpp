#include "core/json/json_fragment.h"

namespace kavrik::core {

JsonFragment::JsonFragment(bool prettyPrint) : writer_(buffer_, prettyPrint) {
  buffer_.reserve(kInitialCapacity);
}

JsonFragment::JsonFragment(std::string_view json) : JsonFragment(false) {
  if (!json.empty()) WriteSerialized(json);
}

JsonFragment::JsonFragment(const char* json) : JsonFragment(json == nullptr ? std::string_view() : json) {}

JsonFragment::JsonFragment(const JsonFragment& other) : buffer_(other.buffer_), writer_(other.writer_) {
  writer_.mWriter_ = &buffer_;
}

JsonFragment::JsonFragment(JsonFragment&& other) noexcept
    : buffer_(std::move(other.buffer_)), writer_(std::move(other.writer_)) {
  writer_.mWriter_ = &buffer_;
  other.writer_.mWriter_ = &other.buffer_;
}

JsonFragment& JsonFragment::operator=(const JsonFragment& other) {
  if (this != &other) {
    buffer_ = other.buffer_;
    writer_ = other.writer_;
    writer_.mWriter_ = &buffer_;
  }
  return *this;
}

JsonFragment& JsonFragment::operator=(JsonFragment&& other) noexcept {
  if (this != &other) {
    buffer_ = std::move(other.buffer_);
    writer_ = std::move(other.writer_);
    writer_.mWriter_ = &buffer_;
    other.writer_.mWriter_ = &other.buffer_;
  }
  return *this;
}

void JsonFragment::Write(const JsonFragment& fragment) {
  if (&fragment == this) {
    const std::string copy = buffer_;
    writer_.WriteSerialized(copy, false);
    return;
  }
  writer_.WriteSerialized(fragment.buffer_, false);
}

void JsonFragment::Put(Key key, const JsonFragment& fragment) {
  ObjectKey(key);
  Write(fragment);
}

}  // namespace kavrik::core
