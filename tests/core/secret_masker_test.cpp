/*
 * Checks that secret values are replaced by *** in log text, headers and addresses while the text
 * around them survives unchanged. Most tests are tables of input and expected output run through
 * ExpectMasked, which tries the copying and the in-place masker on each pair. Values are
 * recognised by the name before them, by a header or address form, or because they were registered
 * with AddSecret. Registered values are static state and must be reset after a test. The last test
 * goes through Logger to show that masking also applies to real log entries.
 */
#include "core/logging/secret_masker.h"

#include <gtest/gtest.h>

#include "core/logging/logger.h"
#include "core/logging/print_util.h"
#include "log_capture.h"

namespace kavrik::core::logging {
namespace {

// One row of a masking table; equal in and out mean that the text must be left alone.
struct Case {
  const char* name;
  std::string in;
  std::string out;
};

void ExpectMasked(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SecretMasker::Mask(c.in), c.out);
    std::string inPlace = c.in;
    // The return value tells whether anything was replaced, so a row with equal in and out also
    // requires false here.
    EXPECT_EQ(SecretMasker::MaskInPlace(inPlace), c.in != c.out);
    EXPECT_EQ(inPlace, c.out);
  }
}

TEST(SecretMaskerTest, MasksTheValuesOfSecretNames) {
  // Names match in snake, camel and dashed spelling, and the quotes around a value are kept.
  // Numbers are masked too, as with 9876. In a\"b the escaped quote does not end the value, so the
  // whole of it becomes *** and "seat" stays. JSON nested in a string is searched as well, and a
  // value whose closing quote is missing is masked up to the end.
  ExpectMasked({
      {"json tokens", R"({"web_token":"w1","game_token":"g2","vis_token":"v3","hash":"h4"})",
       R"({"web_token":"***","game_token":"***","vis_token":"***","hash":"***"})"},
      {"camel and snake", "identityToken=a1 api_key: 'k2' DevKey=k3",
       "identityToken=*** api_key: '***' DevKey=***"},
      {"passwords and pins", R"({"password":"p w","pin":"1234","privacy_pin":9876})",
       R"({"password":"***","pin":"***","privacy_pin":***})"},
      {"codes", R"({"email":"a@b.c","auth_code":"123456","linking_code":"LNK-9","verificationCode":"77"})",
       R"({"email":"a@b.c","auth_code":"***","linking_code":"***","verificationCode":"***"})"},
      {"recovery code", "recovery-code = R3C0V", "recovery-code = ***"},
      {"purchase fields",
       R"({"receipt_data":"MIIT","receipt_signature":"c2ln","purchaseToken":"pt.1","ReceiptData":"r"})",
       R"({"receipt_data":"***","receipt_signature":"***","purchaseToken":"***","ReceiptData":"***"})"},
      {"values named by a filler word", "ssoTokenValue=s1 TokenString=s2 receiptsData = s3",
       "ssoTokenValue=*** TokenString=*** receiptsData = ***"},
      {"nested json", R"({"login":{"type":"email","secret":"x"},"list":[{"token":"t"}]})",
       R"({"login":{"type":"email","secret":"***"},"list":[{"token":"***"}]})"},
      {"escaped quote inside a value", R"({"token":"a\"b","seat":1})", R"({"token":"***","seat":1})"},
      {"json inside a json string", R"({"message":"{\"auth_code\":\"99\",\"x\":1}"})",
       R"({"message":"{\"auth_code\":\"***\",\"x\":1}"})"},
      {"spaced json", R"({ "token" : "abc" })", R"({ "token" : "***" })"},
      {"query", "GET https://h.test/v1?store=gp&token=a%26b%2Fc&page=2",
       "GET https://h.test/v1?store=gp&token=***&page=2"},
      {"unterminated quote", R"({"token":"abc)", R"({"token":"***)"},
  });
}

TEST(SecretMaskerTest, MasksTheBillingPluginsKeys) {
  // The purchase data is not masked as a whole: only the purchaseToken in its nested JSON goes, so
  // the order id stays readable. In the same way transaction_receipt is hidden while
  // transaction_identifier is kept.
  ExpectMasked({
      {"purchase callback data",
       R"({"status":true,"INAPP_PURCHASE_DATA":"{\"orderId\":\"GPA.1\",\"purchaseToken\":\"tok-1\"}","INAPP_DATA_SIGNATURE":"c2ln","RESULT_CODE":-1})",
       R"({"status":true,"INAPP_PURCHASE_DATA":"{\"orderId\":\"GPA.1\",\"purchaseToken\":\"***\"}","INAPP_DATA_SIGNATURE":"***","RESULT_CODE":-1})"},
      {"apple receipt", R"({"transaction_receipt":"MIIT-app","transaction_identifier":"1000"})",
       R"({"transaction_receipt":"***","transaction_identifier":"1000"})"},
  });
}

TEST(SecretMaskerTest, MasksHeadersAndCredentials) {
  // In plain header text the scheme word stays, so "Authorization: Bearer s3cr3t" becomes
  // "Authorization: Bearer ***", and the text after the credential is still searched. In JSON the
  // whole Authorization value is replaced, scheme included, and so is the value of a cookie
  // header.
  ExpectMasked({
      {"authorization in json", R"({"Authorization":"Bearer abc","app-id":"7"})",
       R"({"Authorization":"***","app-id":"7"})"},
      {"curl headers",
       "curl -i -X GET -H 'Authorization:token t0k' -H 'auth-code:c0d3' -H 'app-id:7' https://x/y",
       "curl -i -X GET -H 'Authorization:token ***' -H 'auth-code:***' -H 'app-id:7' https://x/y"},
      {"header line", "Authorization: Bearer s3cr3t headers {\"gameToken\":\"gt\"}",
       "Authorization: Bearer *** headers {\"gameToken\":\"***\"}"},
      {"bearer in text", "bearer abc.def", "bearer ***"},
      {"cookie", "Set-Cookie: sid=1", "Set-Cookie: ***"},
  });
  // Header names are matched without regard to case.
  EXPECT_EQ(SecretMasker::MaskHeaderValue("AUTH-CODE", "x"), "***");
  EXPECT_EQ(SecretMasker::MaskHeaderValue("Content-Type", "application/json"), "application/json");
  const auto headers = SecretMasker::MaskHeaders({{"Authorization", "Bearer b"}, {"app-id", "1"}});
  // With name and value passed separately, the scheme word is not kept.
  EXPECT_EQ(headers.at("Authorization"), "***");
  EXPECT_EQ(headers.at("app-id"), "1");
}

TEST(SecretMaskerTest, MasksPresignedQueriesAndCollectorTokens) {
  // A signature in the query makes everything after the question mark one ***, up to the next
  // blank or quote, so harmless parameters such as Expires go too. Slashes escaped as \/ do not
  // hide the address. The collector's token is a path segment, so only that segment is replaced
  // and its query x=1 remains.
  ExpectMasked({
      {"aws",
       "PUT https://b.s3.test/logs/f.zip?X-Amz-Algorithm=AWS4&X-Amz-Credential=AK%2F1&X-Amz-Signature=ab12 "
       "done",
       "PUT https://b.s3.test/logs/f.zip?*** done"},
      {"signature and expires", R"({"url":"https://c.test/up?Expires=99&Signature=zz&Key-Pair-Id=k"})",
       R"({"url":"https://c.test/up?***"})"},
      {"google", "https://g.test/o?X-Goog-Signature=ff", "https://g.test/o?***"},
      {"escaped slashes in a JSON answer",
       R"({"log_upload_url":"https:\/\/b.s3.test\/logs\/f.zip?X-Amz-Credential=AK\/1\/s3&X-Amz-Signature=ab12",)"
       R"("unique_id":"u1"})",
       R"({"log_upload_url":"https:\/\/b.s3.test\/logs\/f.zip?***","unique_id":"u1"})"},
      {"collector", "https://col.test/receiver/v1/http/ZaVnC4dhaV3?x=1",
       "https://col.test/receiver/v1/http/***?x=1"},
  });
}

TEST(SecretMaskerTest, LeavesNearMissesAlone) {
  // A name must match as a whole: monkey and keyboard contain "key" but are no keys, and the
  // plural tokens is no token. The literals null and true and nested objects stay, and a double
  // colon is not taken for an assignment. The bare word key followed by a value, and an address
  // without a signature, are also ordinary text.
  ExpectMasked({
      {"plain", "seat=3 chips: 500", "seat=3 chips: 500"},
      {"words inside names", "keyboard=1 monkey=2 tokens=3 pinned=true hashtag=4",
       "keyboard=1 monkey=2 tokens=3 pinned=true hashtag=4"},
      {"ordinary codes", R"({"code":4001,"error_code":"PurchaseError","country_code":"US"})",
       R"({"code":4001,"error_code":"PurchaseError","country_code":"US"})"},
      {"token kinds and times", R"({"token_type":"bearer","expires_at":5,"pinned":false})",
       R"({"token_type":"bearer","expires_at":5,"pinned":false})"},
      {"literals and objects", R"({"token":null,"password":true,"key":{"id":1}})",
       R"({"token":null,"password":true,"key":{"id":1}})"},
      {"name without value", "token expired", "token expired"},
      {"scope operator", "[Receipt]::Validate receipt::parse", "[Receipt]::Validate receipt::parse"},
      {"unsigned address", "https://h.test/a?store=gp&page=2", "https://h.test/a?store=gp&page=2"},
      {"a map's key", "key=passthrough, extension=json; equal key: b",
       "key=passthrough, extension=json; equal key: b"},
      {"path segment", "Service Call to v1/players/55/pin: POST", "Service Call to v1/players/55/pin: POST"},
      {"question without address", "ready? seat=2", "ready? seat=2"},
      {"empty", "", ""},
  });
}

class RegisteredSecretsTest : public ::testing::Test {
 protected:
  // Registered values live in the masker itself, so they would go on masking text in later tests.
  void TearDown() override { SecretMasker::ResetForTests(); }
};

TEST_F(RegisteredSecretsTest, MasksEveryRegisteredValueAndIgnoresShortOnes) {
  SecretMasker::AddSecret("AF-DEV-KEY-1");
  // The shorter value is a prefix of this one. Replacing it first would turn the text into "x
  // ***-LONG y", so the longer value has to be tried first, whatever the order of registration.
  SecretMasker::AddSecret("AF-DEV-KEY-1-LONG");
  // Three characters are too few: such a short value would blank out ordinary words.
  SecretMasker::AddSecret("abc");
  ExpectMasked({
      {"registered", "dev key is AF-DEV-KEY-1, again AF-DEV-KEY-1.", "dev key is ***, again ***."},
      {"longer registered value first", "x AF-DEV-KEY-1-LONG y", "x *** y"},
      {"short value ignored", "abc abc", "abc abc"},
      {"with a named secret", "password=p AF-DEV-KEY-1", "password=*** ***"},
  });
}

class SecretMaskerLogTest : public testing::LogCaptureTest {
 protected:
  Logger logger_{"test.Masking"};
};

TEST_F(SecretMaskerLogTest, TheLogFacadeMasksEveryFormattedEntry) {
  // The secret arrives in an argument, not in the format string, so masking has to cover the
  // formatted result.
  logger_.Info("body {0}", std::string(R"({"auth_code":"654321"})"));
  logger_.Trace("Authorization: Bearer b3arer");
  // An entry without a secret must reach the log unchanged.
  logger_.Info("nothing secret {0}", 7);
  EXPECT_EQ(capture_->Messages(),
            (std::vector<std::string>{R"(body {"auth_code":"***"})", "Authorization: Bearer ***",
                                      "nothing secret 7"}));
}

}  // namespace
}  // namespace kavrik::core::logging
