// Fuzzes the readers of the stored account and SSO token lists: any text is read as a stored
// list (as the stores meet a plain array of an older build) and as single records, then the
// account store selects its last used account from it and rewrites it. Nothing may crash or
// leak; a malformed record may only end in the reader's parse or argument exception, which the
// list reader turns into an empty list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/json/parse_exception.h"
#include "core/storage/in_memory_preferences.h"
#include "core/util/exception.h"
#include "fuzz/quiet_logging.h"
#include "login/accounts/account_stores.h"

namespace {

using namespace kavrik;

template <typename Record>
void ReadRecord(const std::string& text) {
  try {
    if (const auto record = Record::Parse(text)) (void)record->ToString();
  } catch (const core::ParseException&) {
  } catch (const core::ArgumentException&) {  // a bad escape inside a string
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadRecord<login::AccountDetails>(text);
  ReadRecord<login::SsoTokenInfo>(text);
  for (const auto& info : login::SealedRecordList<login::SsoTokenInfo>::ParseArray(text))
    (void)info.ToString();

  auto preferences = std::make_shared<core::InMemoryPreferences>();
  preferences->SetString(login::StoreKey(login::AccountStorePreferences::kDefaultPreferencesKey, "1"), text);
  // No keys: only a plain list reads, and nothing is ever written in clear.
  login::AccountStorePreferences store(preferences, "1",
                                       login::AccountStorePreferences::kDefaultPreferencesKey, nullptr);
  if (const auto last = store.GetLastUsedAccount()) {
    store.Save(last);
    if (last->InstallCredentials()) store.Delete(last->InstallCredentials()->Identifier);
  }
  return 0;
}
