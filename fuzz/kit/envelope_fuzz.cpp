// Fuzzes the reading of the maker's service answers: any text is read as a response envelope
// (with readers that take the "data" and "error_data" values whole), as the JSON object the
// status check reads, and through the body error reader; the secret masks run over the same
// text. Nothing may crash or leak; only the body error reader may throw, as it documents.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/json/json.h"
#include "core/logging/secret_masker.h"
#include "fuzz/quiet_logging.h"
#include "kit/common/service_client_base.h"
#include "kit/common/service_utils.h"

namespace {

using namespace kavrik;

enum class FuzzError : std::int32_t { Unknown = -1, Internal = -2, Twelve = -12 };
inline constexpr auto kFuzzErrorNames = core::MakeEnumTable<FuzzError>(
    {{FuzzError::Unknown, "Unknown"}, {FuzzError::Internal, "Internal"}, {FuzzError::Twelve, "Twelve"}});
constexpr const auto& EnumNamesOf(FuzzError) { return kFuzzErrorNames; }

std::string ReadWhole(core::JsonReader* reader) {
  return reader == nullptr ? std::string() : core::Json::Serialize(reader->ReadObject());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto result = kit::ServiceClientStringResult::Success(text, nullptr, nullptr);
  auto envelope = kit::ServiceUtils::ParseVsr<std::string, std::string>(result, ReadWhole, ReadWhole);
  (void)envelope.ToString();
  const auto json = kit::ServiceClientBase::ToJsonResult(result);
  if (json.IsSuccessful()) {
    try {
      (void)kit::ServiceUtils::GetErrorInfo(json.ResponseValue(), FuzzError::Unknown)->ToString();
    } catch (const std::exception&) {
    }
  }
  (void)core::logging::SecretMasker::Mask(text);
  return 0;
}
