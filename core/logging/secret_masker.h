// SecretMasker: the one rule that keeps secrets out of every log line, crash report and record text
// of the client. Every layer that writes a body, an address, a header or a record to a log goes
// through it; the log facade masks each formatted entry and the appenders mask what they add.
//
// What is masked (each value is replaced by kMask; names and the rest of the text stay byte for byte):
// - the value after a secret name followed by ":" or "=" (JSON members, query parameters, header
//   lines, "name = value" text; quoted and escaped quoted values included). A name is secret when its
//   last word (words split at "_", "-", "." and camel case, any case; trailing "value", "string",
//   "text" and "data" words skipped) is a token, password, passwd, pwd, secret, key (not a bare
//   "key": that is a map's key), apikey, pin, hash, signature, receipt, receipts, nonce, cookie, otp
//   or authorization, or when it ends in "code" after auth, linking, verification, recovery, pin,
//   security, access or confirmation, or when it is the billing plugins' "INAPP_PURCHASE_DATA" (their
//   "INAPP_DATA_SIGNATURE", "purchaseToken" and "transaction_receipt" end in secret words). So
//   "purchaseToken", "receipt_data", "auth-code", "api_key" and
//   "X-Amz-Signature" are secret, "tokens", "keyboard", "pinned", "error_code" and "token_type" are
//   not; nor is a path segment before a colon. JSON objects, arrays and the literals true, false and
//   null are left as they are.
// - the credentials of an "Authorization" (or cookie) value (its scheme word stays), and the word
//   after "Bearer ";
// - the whole query of a pre-signed address (one whose query names a signature or an X-Amz-/
//   X-Goog- parameter), and the access token in a log collector's "/receiver/v1/http/" path;
// - every value registered with AddSecret (values shorter than kMinSecretLength are ignored: they
//   would mask ordinary words) and not removed since.
//
// Cost: one pass over the text with no regular expression; MaskInPlace allocates nothing when nothing
// matches. Thread-safe; registered values live for the run (ResetForTests forgets them).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kavrik::core::logging {

class SecretMasker {
 public:
  static constexpr std::string_view kMask = "***";
  static constexpr std::size_t kMinSecretLength = 6;

  // The text with every secret masked.
  static std::string Mask(std::string_view text);
  // Masks `text` in place; false (and no allocation) when nothing in it is secret.
  static bool MaskInPlace(std::string& text);
  // Whether a member, parameter or header of this name carries a secret.
  static bool IsSecretName(std::string_view name);
  // A secret field as a record's text form shows it: the mask, or nothing when the field is empty.
  static std::string_view Field(std::string_view value) { return value.empty() ? std::string_view() : kMask; }
  // A header's value as a log may show it.
  static std::string MaskHeaderValue(std::string_view name, std::string_view value);
  static std::map<std::string, std::string> MaskHeaders(const std::map<std::string, std::string>& headers);

  static void AddSecret(std::string_view value);
  // Forgets a value registered with AddSecret: for a holder that replaces its secret (a new access
  // token at each login) and must keep the list from growing with every replacement.
  static void RemoveSecret(std::string_view value);
  static std::size_t SecretCount();
  static void ResetForTests();
};

}  // namespace kavrik::core::logging
