/*
 * Feeds ready-made results, with no server behind them, to the helpers that turn a transport
 * result into a typed value or error. The small builders below make text results, failed results
 * and finished tasks; the tests then check which error wins, what message it carries and what is
 * logged. Two sources of errors are covered: the response's ERROR-CATEGORY and ERROR-MESSAGE
 * headers, looked up in a table, and a status with an error object in the body. The last tests
 * cover connection problems, gzip, the collection readers and the marking of ignored errors.
 */
#include "kit/common/service_utils.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "kit/common/service_client_base.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit {

// The values are negative because the body check looks codes up in negative form: a code of 12 in
// the body is found as -12, Twelve.
enum class TestError : std::int32_t { Unknown = -1, Internal = -2, Expired = -3, Gone = -4, Twelve = -12 };
inline constexpr auto kTestErrorNames = core::MakeEnumTable<TestError>({{TestError::Unknown, "Unknown"},
                                                                        {TestError::Internal, "Internal"},
                                                                        {TestError::Expired, "Expired"},
                                                                        {TestError::Gone, "Gone"},
                                                                        {TestError::Twelve, "Twelve"}});
// The argument is used for its type alone; a call with a TestError finds this function through the
// enum's namespace.
constexpr const auto& EnumNamesOf(TestError) { return kTestErrorNames; }

namespace {

using testing::KitLogTest;
using Envelope = VarloServiceResponse<std::string, std::string>;
using Headers = net::IWebResponse::HeaderMap;

// The envelope parser passes a null reader when the chosen member is missing. The marker text
// keeps that case apart from any JSON value, which comes back in compact form.
std::string ReadText(core::JsonReader* reader) {
  if (reader == nullptr) return "<absent>";
  return core::Json::Serialize(reader->ReadObject());
}

std::shared_ptr<net::IWebResponse> Response(int status, std::string text, Headers headers = {}) {
  return std::make_shared<net::BasicWebResponse>(status, std::move(text), std::vector<std::uint8_t>{},
                                                 std::move(headers));
}

ServiceClientStringResult TextResult(const std::string& text) {
  return ServiceClientStringResult::Success(text, nullptr, Response(200, text));
}

// A null `response` stands for a request that got no answer at all, which the helpers must tell
// apart from an answer without error headers.
ServiceClientStringResult Failed(const std::shared_ptr<net::IWebResponse>& response,
                                 TransportError error = TransportError::InternalError) {
  return ServiceClientStringResult::Error(error, nullptr, response, "Web request error.", nullptr, true);
}

// The task is finished from the start, so Result() on what the helpers make of it needs no server
// and no waiting for a request.
template <typename T>
platform::Task<T> Done(T value) {
  return platform::Task<T>::FromResult(std::move(value));
}

class ServiceUtilsTest : public KitLogTest {};

// Only codes 200 to 299 select `data`; any other code, or none, selects `error_data`, even if the
// other member is present. With 300, "data":1 is passed over and "x" is returned. An error
// envelope is still a successful parse, also when its `error_data` is missing.
TEST_F(ServiceUtilsTest, EnvelopeSideFollowsHttpCode) {
  struct Case {
    const char* json;
    bool success;
    std::string value;
  };
  // One row puts `data` before `http_code`, so the side can be settled only after the whole object
  // has been read, not when the member is met.
  const Case cases[] = {
      {R"({"http_code":200,"data":{"a":1},"error_data":{"e":2}})", true, R"({"a":1})"},
      {R"({"http_code":299,"data":[1]})", true, "[1]"},
      {R"({"http_code":300,"data":1,"error_data":"x"})", false, R"("x")"},
      {R"({"http_code":199,"error_data":{"e":2}})", false, R"({"e":2})"},
      {R"({"data":{"a":1},"error_data":3})", false, "3"},
      {R"({"data":{"a":[1,2]},"success":true,"http_code":201,"status_code":5})", true, R"({"a":[1,2]})"},
      {R"({"http_code":500})", false, "<absent>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto parsed = ServiceUtils::ParseVsr<std::string, std::string>(TextResult(c.json), ReadText, ReadText);
    ASSERT_TRUE(parsed.IsSuccessful());
    const Envelope& envelope = parsed.ResponseValue();
    EXPECT_EQ(envelope.Result().IsLeft(), c.success);
    // Both sides hold a string here, so one comparison covers either outcome.
    EXPECT_EQ(envelope.Result().Match([](const std::string& v) { return v; },
                                      [](const std::string& v) { return v; }),
              c.value);
  }
}

TEST_F(ServiceUtilsTest, EnvelopeUnknownKeyIsLoggedNotFatal) {
  // The unknown member comes first and holds an object, so the parser has to step over the whole
  // value to reach the members after it.
  auto parsed = ServiceUtils::ParseVsr<std::string, std::string>(
      TextResult(R"({"extra":{"k":"v"},"http_code":200,"status_code":7,"data":"d"})"), ReadText, ReadText);
  ASSERT_TRUE(parsed.IsSuccessful());
  EXPECT_EQ(parsed.ResponseValue().StatusCode(), 7);
  EXPECT_EQ(parsed.ResponseValue().HttpCode(), 200);
  EXPECT_EQ(CountLogs(R"(Unknown key 'extra' in parsing VarloServiceResponse)"), 1u);
}

// Bad input must come back as an error result, not as an exception: empty text, a code of the
// wrong type, a cut-off object, and valid JSON that is not an object.
TEST_F(ServiceUtilsTest, MalformedEnvelopeIsADefinedFailure) {
  const char* inputs[] = {
      "", "not json", R"({"http_code":"two hundred"})", R"({"http_code":200,"data":)", "[1,2]", "null"};
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    auto parsed = ServiceUtils::ParseVsr<std::string, std::string>(TextResult(input), ReadText, ReadText);
    ASSERT_FALSE(parsed.IsSuccessful());
    EXPECT_EQ(parsed.ErrorValue(), TransportError::CouldNotDeserializeResponse);
  }
  // Called directly, the parser answers with no value for a list or a null; ParseVsr is what turns
  // that into a transport error.
  core::JsonReader list("[1]");
  EXPECT_EQ(Envelope::Parse(list, ReadText, ReadText), std::nullopt);
  core::JsonReader null("null");
  EXPECT_EQ(Envelope::Parse(null, ReadText, ReadText), std::nullopt);
  // A result that had already failed keeps its own error and its retryable mark, and is not
  // reported as a parse failure.
  auto failed = ServiceUtils::ParseVsr<std::string, std::string>(Failed(nullptr, TransportError::Timeout),
                                                                 ReadText, ReadText);
  EXPECT_EQ(failed.ErrorValue(), TransportError::Timeout);
  EXPECT_TRUE(failed.IsRetryable());
}

// Without a table there are two outcomes for trouble: the internal error when the transport result
// is a failure, the unknown error when the caller's parser throws.
TEST_F(ServiceUtilsTest, ExtractResponseTaskFormsWithoutTable) {
  auto length = [](const std::string& text) { return static_cast<int>(text.size()); };
  auto ok =
      ServiceUtils::ExtractResponse(Done(TextResult("abc")), TestError::Unknown, TestError::Internal, length);
  EXPECT_EQ(ok.Result().SuccessValue(), 3);

  auto failed = ServiceUtils::ExtractResponse(Done(Failed(Response(500, ""))), TestError::Unknown,
                                              TestError::Internal, length)
                    .Result();
  EXPECT_EQ(failed.ErrorValue(), TestError::Internal);
  EXPECT_EQ(failed.ErrorInfo()->Message(), "ExtractResponse antecedent was not successful.");
  // The transport failure stays reachable as the inner error.
  EXPECT_NE(failed.ErrorInfo()->InnerError(), nullptr);

  auto throwing =
      ServiceUtils::ExtractResponse(Done(TextResult("x")), TestError::Unknown, TestError::Internal,
                                    [](const std::string&) -> int { throw core::Exception("bad"); })
          .Result();
  EXPECT_EQ(throwing.ErrorValue(), TestError::Unknown);
  EXPECT_EQ(throwing.ErrorInfo()->Message(), "An exception occurred while parsing the response.");

  // A cancelled or faulted task before this step still ends in an ordinary error result, so
  // callers need to handle only one form of failure. The exception of a faulted task is kept in
  // the error info.
  auto cancelled = ServiceUtils::ExtractResponse(platform::Task<ServiceClientStringResult>::FromCanceled(),
                                                 TestError::Unknown, TestError::Internal, length)
                       .Result();
  EXPECT_EQ(cancelled.ErrorInfo()->Message(), "ExtractResponse antecedent was canceled.");
  auto faulted = ServiceUtils::ExtractResponse(platform::Task<ServiceClientStringResult>::FromException(
                                                   std::make_exception_ptr(core::Exception("boom"))),
                                               TestError::Unknown, TestError::Internal, length)
                     .Result();
  EXPECT_EQ(faulted.ErrorInfo()->Message(), "ExtractResponse antecedent was faulted.");
  EXPECT_NE(faulted.ErrorInfo()->Exception(), nullptr);
}

// The response carries both a category and a message, and either can match an entry. The first
// entry that matches decides, so swapping the two entries changes the error from Expired to Gone.
TEST_F(ServiceUtilsTest, ErrorTableMatchesInTableOrder) {
  const Headers headers{{"ERROR-CATEGORY", "pbr.auth.Expired"}, {"ERROR-MESSAGE", "gone"}};
  auto identity = [](const std::string& text) { return text; };
  struct Case {
    const char* name;
    ErrorTable<TestError> table;
    std::shared_ptr<net::IWebResponse> response;
    TestError expected;
    std::string message;
  };
  // On a match the message is the ERROR-MESSAGE header, whichever header matched. Without one,
  // both headers are joined as "category|message" under the unknown error. No headers, or no
  // response, gives the internal error.
  const Case cases[] = {
      {"expired first",
       {{"pbr.auth.Expired", TestError::Expired}, {"gone", TestError::Gone}},
       Response(403, "", headers),
       TestError::Expired,
       "gone"},
      {"gone first",
       {{"gone", TestError::Gone}, {"pbr.auth.Expired", TestError::Expired}},
       Response(403, "", headers),
       TestError::Gone,
       "gone"},
      {"no match",
       {{"other", TestError::Gone}},
       Response(403, "", headers),
       TestError::Unknown,
       "Error unrecognized: pbr.auth.Expired|gone"},
      {"no headers",
       {{"other", TestError::Gone}},
       Response(500, ""),
       TestError::Internal,
       "Error occurred, but no error headers were provided."},
      {"no response", {{"gone", TestError::Gone}}, nullptr, TestError::Internal, "No response."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = ServiceUtils::ExtractResponse(Done(Failed(c.response)), c.table, TestError::Unknown,
                                                TestError::Internal, identity)
                      .Result();
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.ErrorValue(), c.expected);
    EXPECT_EQ(result.ErrorInfo()->Message(), c.message);

    // The status check must choose the same error and message as the extraction above, so each row
    // goes through both.
    auto checked = ServiceUtils::CheckIfResponseSuccessful(Done(Failed(c.response)), c.table,
                                                           TestError::Unknown, TestError::Internal)
                       .Result();
    EXPECT_EQ(checked.ErrorValue(), c.expected);
    EXPECT_EQ(checked.ErrorInfo()->Message(), c.message);
  }
}

// A successful result needs no entry in the table, so an empty one will do.
TEST_F(ServiceUtilsTest, HeaderStatusCheckSucceedsWithoutErrorHeaders) {
  auto checked = ServiceUtils::CheckIfResponseSuccessful(Done(TextResult("{}")), ErrorTable<TestError>{},
                                                         TestError::Unknown, TestError::Internal)
                     .Result();
  EXPECT_TRUE(checked.IsSuccessful());
}

// A zero in `status` or `status_code` is success. Otherwise the error comes from the code inside
// `error` or `error_data`, not from the status: status 3 with code -4 gives Gone.
TEST_F(ServiceUtilsTest, BodyStatusCheck) {
  struct Case {
    const char* json;
    bool success;
    TestError error;
    std::string message;
  };
  // A positive code is negated and a negative one kept: 12 becomes -12, while -4 stays. 99 becomes
  // -99, which has no name, so the result is Unknown with the number put before the message. A
  // missing status, error object or message gives the internal error.
  const Case cases[] = {
      {R"({"status":0})", true, {}, ""},
      {R"({"status_code":0})", true, {}, ""},
      {R"({"status":12,"error":{"code":12,"message":"x"}})", false, TestError::Twelve, "x"},
      {R"({"status":3,"error_data":{"code":-4,"message":"y"}})", false, TestError::Gone, "y"},
      {R"({"status":5,"error":{"code":99,"message":"z"}})", false, TestError::Unknown,
       "[Unknown Error Code: -99] z"},
      {R"({"other":1})", false, TestError::Internal,
       "Unable to parse status/status_code from response data."},
      {R"({"status":5})", false, TestError::Internal, "Unable to parse error info"},
      {R"({"status":5,"error":{"code":4}})", false, TestError::Internal, "Unable to parse error info"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto json = ServiceClientBase::ToJsonResult(TextResult(c.json));
    auto result =
        ServiceUtils::CheckIfResponseSuccessful(Done(json), TestError::Unknown, TestError::Internal).Result();
    ASSERT_EQ(result.IsSuccessful(), c.success);
    if (!c.success) {
      EXPECT_EQ(result.ErrorValue(), c.error);
      EXPECT_EQ(result.ErrorInfo()->Message(), c.message);
    }
  }
  // Counted over the whole table of cases: only the row with code 99 logs this line.
  EXPECT_EQ(CountLogs("Received error with unknown code: -99. Defaulting to GraphServiceError.Unknown."), 1u);
}

// This form takes the result itself instead of a task, and two functions: one for the good text,
// one for the error info. Here the first returns null, so a null from `run` means success.
TEST_F(ServiceUtilsTest, DirectFormWithTable) {
  using Info = std::shared_ptr<core::ErrorInfo<TestError>>;
  auto run = [](const ServiceClientStringResult& content) {
    return ServiceUtils::ExtractResponse(
        content, ErrorTable<TestError>{{"pbr.auth.Expired", TestError::Expired}}, TestError::Unknown,
        TestError::Internal, [](const std::string&) { return Info(); }, [](Info info) { return info; });
  };
  EXPECT_EQ(run(TextResult("ok")), nullptr);
  auto matched =
      run(Failed(Response(403, "", {{"ERROR-CATEGORY", "pbr.auth.Expired"}, {"ERROR-MESSAGE", "m"}})));
  EXPECT_EQ(matched->Error(), TestError::Expired);
  EXPECT_EQ(matched->Message(), "m");
  // With just a message header and no match, the message is passed on as it is, without the "Error
  // unrecognized" text of the task form.
  auto unknown = run(Failed(Response(403, "", {{"ERROR-MESSAGE", "what"}})));
  EXPECT_EQ(unknown->Error(), TestError::Unknown);
  EXPECT_EQ(unknown->Message(), "what");
  // With no error headers the transport's own message is kept.
  auto transport = run(Failed(Response(502, "")));
  EXPECT_EQ(transport->Error(), TestError::Internal);
  EXPECT_EQ(transport->Message(), "Web request error.");
  auto missing = run(Failed(nullptr));
  EXPECT_EQ(missing->Message(), "No response.");
  // Only the last call had no response, so the line is logged once.
  EXPECT_EQ(CountLogs("Null response.  Result: "), 1u);
}

// The first four kinds count as having no connection. A connection lost on the way and an error
// status do not.
TEST_F(ServiceUtilsTest, NetworkProblemKinds) {
  using net::WebError;
  const std::pair<WebError, bool> cases[] = {
      {WebError::NoInternet, true},      {WebError::NoDns, true},           {WebError::Timeout, true},
      {WebError::NetworkingError, true}, {WebError::ConnectionLost, false}, {WebError::Status, false}};
  for (const auto& [kind, expected] : cases) {
    SCOPED_TRACE(std::string(net::ToString(kind)));
    auto web =
        std::make_shared<core::ErrorInfo<net::WebErrorInfo>>(net::WebErrorInfo{kind, nullptr, nullptr});
    // The web error sits inside another error, as the service client delivers it; the helper has
    // to look at the inner one.
    auto outer = std::make_shared<core::ErrorInfo<>>(core::AnyValue(), "outer", web);
    EXPECT_EQ(ServiceUtils::IsNetworkConnectionProblemOrInternetIsUnreachable(outer), expected);
  }
  // A null error and an error with nothing inside are both answered with false.
  EXPECT_FALSE(ServiceUtils::IsNetworkConnectionProblemOrInternetIsUnreachable(nullptr));
  EXPECT_FALSE(ServiceUtils::IsNetworkConnectionProblemOrInternetIsUnreachable(
      std::make_shared<core::ErrorInfo<>>(core::AnyValue(), "no inner")));
}

TEST_F(ServiceUtilsTest, GzipRoundTrip) {
  const std::string text(2000, 'a');
  const ServiceUtils::Bytes input(text.begin(), text.end());
  const ServiceUtils::Bytes packed = ServiceUtils::CreateGzipCompressionStream(input);
  ASSERT_GE(packed.size(), 2u);
  // Gzip data starts with these two bytes; data in the plain zlib format would not.
  EXPECT_EQ(packed[0], 0x1f);
  EXPECT_EQ(packed[1], 0x8b);
  // Zeroed fields make zlib use its own allocators.
  z_stream stream;
  std::memset(&stream, 0, sizeof(stream));
  // 15 is the largest window, and adding 16 makes zlib expect a gzip header; with 15 alone it
  // would refuse this data.
  ASSERT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
  // The room must exceed the 2000 bytes of text, because the single inflate call below has to
  // reach the end of the stream.
  ServiceUtils::Bytes out(4096);
  // `next_in` may be declared without const, but inflate only reads from it.
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  // Cuts the buffer to the bytes really written, so that the comparison covers the length too.
  out.resize(stream.total_out);
  inflateEnd(&stream);
  EXPECT_EQ(out, input);
}

TEST_F(ServiceUtilsTest, ReadOnlyReadersAndErrorDiscarding) {
  core::JsonReader listReader("[1,2,3]");
  auto list =
      ServiceUtils::ParseReadOnlyCollection(listReader, [](core::JsonReader& r) { return *r.ReadInt(); });
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(*list, (std::vector<int>{1, 2, 3}));
  // A JSON null gives a null pointer, which differs from an empty list.
  core::JsonReader nullReader("null");
  EXPECT_EQ(
      ServiceUtils::ParseReadOnlyCollection(nullReader, [](core::JsonReader& r) { return *r.ReadInt(); }),
      nullptr);
  core::JsonReader mapReader(R"({"a":1})");
  auto map =
      ServiceUtils::ParseReadOnlyDictionary(mapReader, [](core::JsonReader& r) { return *r.ReadInt(); });
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->at("a"), 1);

  // Both helpers leave the result marked as checked, and the mark is visible through the task the
  // test still holds.
  auto discarded = Done(Failed(nullptr));
  ServiceUtils::DiscardErrors(discarded);
  EXPECT_TRUE(discarded.Result().ErrorChecked());
  auto ignored = Done(Failed(nullptr));
  ServiceUtils::IgnoreErrors(ignored);
  EXPECT_TRUE(ignored.Result().ErrorChecked());
  // An empty task, with no result behind it, must be accepted by both without failing.
  ServiceUtils::IgnoreErrors(platform::Task<ServiceClientStringResult>());
  ServiceUtils::DiscardErrors(platform::Task<ServiceClientStringResult>());
}

}  // namespace
}  // namespace kavrik::kit
