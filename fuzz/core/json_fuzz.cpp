// Feeds arbitrary bytes to every JSON decoder: the tree parser (which must never throw, and whose
// output must read back to the same text), the coroutine parser, the streaming reader's value,
// skip and typed reads, JSON patch lists and the writer's check of serialized text. Only the
// documented exception types may leave a decoder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json.h"
#include "core/json/json_coroutine.h"
#include "core/json/json_fragment.h"
#include "core/json/json_patch.h"
#include "core/json/json_reader.h"
#include "core/util/exception.h"
#include "fuzz/quiet_logging.h"

namespace {

using namespace kavrik::core;

constexpr std::size_t kPrettyUpTo = 512;

void CheckTreeCodec(std::string_view text) {
  // One round normalizes what the text cannot carry back (-0 and infinities are written bare, as
  // the platform did, and read back as 0 and null); from then on the codec must be lossless.
  const JsonValue tree = Json::Deserialize(Json::Serialize(Json::Deserialize(text)));
  if (Json::Deserialize(Json::Serialize(tree)) != tree) __builtin_trap();
  if (Json::Deserialize(Json::SerializeHumanReadable(tree)) != tree) __builtin_trap();
}

template <typename F>
void Expecting(F read) {
  try {
    read();
  } catch (const ParseException&) {
  } catch (const ArgumentException&) {  // a string decoded with a bad escape; bad serialized text
  } catch (const FormatException&) {    // the coroutine parser's numbers
  } catch (const OverflowException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckTreeCodec(text);
  Expecting([&] { JsonCoroutine::Deserialize(text); });
  Expecting([&] { Json::Serialize(JsonReader(text).ReadObject()); });
  Expecting([&] { JsonReader(text).IgnoreObject(); });
  Expecting([&] {
    JsonReader reader(text);
    reader.ReadLong();
  });
  Expecting([&] { JsonReader(text).ReadDouble(); });
  Expecting([&] {
    if (const auto operations = JsonPatchOperationUtil::Parse(text))
      JsonPatchOperationUtil::ToJson(operations);
  });
  Expecting([&] {
    // Laid out, a deep document's output grows with the square of its depth (each line indented by
    // its level): long inputs are checked compactly, which reads them the same way.
    JsonFragment fragment(text.size() <= kPrettyUpTo);
    fragment.WriteSerialized(text);
  });
  return 0;
}
