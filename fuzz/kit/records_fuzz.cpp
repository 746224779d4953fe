// Fuzzes the readers of the kit's service records: any text is read as a compliance PIN reply
// (delivered, and as the body of a failed HTTP reply with error headers) and through the
// compliance and identity records' own readers. Nothing may crash or leak; a malformed text may only end in a
// failed result, or in the reader's parse exception or its argument exception for a bad string escape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/json/parse_exception.h"
#include "core/util/exception.h"
#include "fuzz/quiet_logging.h"
#include "kit/compliance/compliance_service.h"
#include "kit/identity/identity_records.h"
#include "kit/identity/identity_service_error.h"
#include "net/foundation/web_response.h"

namespace {

using namespace kavrik;

template <typename Record>
void ReadRecord(const std::string& text) {
  try {
    core::JsonReader reader(text);
    if (const auto record = Record::Parse(reader)) (void)record->ToString();
  } catch (const core::ParseException&) {
  } catch (const core::ArgumentException&) {  // a bad escape inside a string
  }
}

void ReadReply(kit::ServiceClientStringResult result) {
  const auto outcome = kit::ComplianceService::ReadReply(
      platform::Task<kit::ServiceClientStringResult>::FromResult(std::move(result)));
  // A failed outcome's full text symbolises the parse exception's call stack: the platform's
  // work, not the reader's, and nine tenths of what a run cost. What the reader made of the
  // input is the outcome, its message and its error record.
  if (outcome.IsSuccessful()) {
    (void)outcome.ToString();
  } else {
    if (const auto error = outcome.ErrorInfo()) (void)error->Message();
    (void)outcome.ErrorValue().ToString();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const net::IWebResponse::HeaderMap headers{{"ERROR-CATEGORY", "Compliance.Player.Deleted"}};
  auto response = std::make_shared<net::BasicWebResponse>(404, text, std::vector<std::uint8_t>{}, headers);
  ReadReply(kit::ServiceClientStringResult::Success(text, nullptr, response));
  ReadReply(kit::ServiceClientStringResult::Error(kit::TransportError::InternalError, nullptr, response,
                                                  "Web request error.", nullptr, false));
  ReadRecord<kit::PlayerGeneratePinResponse>(text);
  ReadRecord<kit::ComplianceErrorData>(text);
  ReadRecord<kit::identity::AccountCreated>(text);
  ReadRecord<kit::identity::AccountUpdated>(text);
  ReadRecord<kit::identity::AccountImpersonated>(text);
  ReadRecord<kit::identity::Tarn5Account>(text);
  ReadRecord<kit::identity::IdentityServiceError>(text);
  ReadRecord<kit::identity::SecurityChallengeInfo>(text);
  ReadRecord<kit::identity::InitEmailAuthResult>(text);
  try {
    (void)kit::identity::SecurityChallengeInfo::ParseUnwrapping(text);
    (void)kit::identity::AttachConflictDetails::Parse(std::string_view(text));
  } catch (const core::ParseException&) {
  } catch (const core::ArgumentException&) {
  }
  return 0;
}
