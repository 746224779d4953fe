#include <gtest/gtest.h>

#include <algorithm>

#include "login/legal/legal_service_provider.h"
#include "login/legal/legal_url_service.h"
#include "login_test_util.h"
#include "tests/net/socket_test_util.h"

namespace kavrik::login {
namespace {

namespace protocol = net::protocol;
using net::socket::GameService;

class RecordingSocket final : public net::socket::ISocketService {
 public:
  void SetResponseListener(net::socket::IResponseListener* l) override { listener = l; }
  void Send(const protocol::GameRequest& request) override { sent.push_back(request.Code); }
  void UpdateAvailableServers(const std::vector<net::socket::GameServer>&) override {}
  void Connect() override {}
  void Disconnect() override {}
  void ForceDisconnect() override {}
  void OnApplicationPause(bool) override {}
  net::socket::IResponseListener* listener = nullptr;
  std::vector<protocol::RequestCode> sent;
};

std::shared_ptr<protocol::LegalUserPrint> Print(bool mandatoryTos, bool mandatoryPp, bool withText = true) {
  auto print = std::make_shared<protocol::LegalUserPrint>();
  if (withText) print->LegalTextPrint = std::make_shared<protocol::LegalTextPrint>();
  print->MandatoryTosVersionUpdated = mandatoryTos;
  print->MandatoryPpVersionUpdated = mandatoryPp;
  return print;
}

class LegalProviderTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    game_.SetSocketService(socket_, dispatcher_);
    socket_->listener->OnServiceConnected();
    provider_ = std::make_unique<LegalServiceProviderOnServer>(game_);
  }
  void TearDown() override {
    provider_.reset();
    LogCaptureTest::TearDown();
  }
  void Authenticate(std::shared_ptr<protocol::LegalUserPrint> print, bool reconnected = false) {
    protocol::AuthenticateResponse response;
    response.Legal = std::move(print);
    response.IsReconnected = reconnected;
    provider_->Set(response);
  }
  template <typename T>
  void Answer(std::int32_t errorCode) {
    auto response = std::make_shared<T>();
    response->ErrorCode = errorCode;
    socket_->listener->OnResponseReceived(response);
  }

  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<RecordingSocket> socket_ = std::make_shared<RecordingSocket>();
  GameService game_;
  std::unique_ptr<LegalServiceProviderOnServer> provider_;
  int accepted_ = 0;
};

TEST_F(LegalProviderTest, LegalPopupIsDueOnlyForAMandatoryPrintWithTextAndNoReconnection) {
  struct Case {
    std::shared_ptr<protocol::LegalUserPrint> print;
    bool reconnected;
    bool due;
  };
  auto optionalOnly = Print(false, false);
  optionalOnly->OptionalPpVersionUpdated = true;
  const std::vector<Case> cases = {
      {Print(true, false), false, true}, {Print(false, true), false, true},
      {Print(true, true), true, false},  {Print(true, false, false), false, false},
      {optionalOnly, false, false},      {nullptr, false, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Authenticate(cases[i].print, cases[i].reconnected);
    EXPECT_EQ(provider_->ShouldShowLegalPopup(), cases[i].due) << "case " << i;
  }
}

TEST_F(LegalProviderTest, AcceptingAllClearsBothFlagsButCallsBackOnceOnTheFirstAnswer) {
  Authenticate(Print(true, true));
  provider_->AcceptLegal(protocol::LegalType::All, [this] { ++accepted_; });
  EXPECT_EQ(socket_->sent, (std::vector{protocol::RequestCode::SignTos, protocol::RequestCode::SignPp}));
  Answer<protocol::SignTosResponse>(0);
  Answer<protocol::SignPpResponse>(0);
  EXPECT_EQ(accepted_, 1);
  EXPECT_FALSE(provider_->LegalUserPrint()->MandatoryTosVersionUpdated);
  EXPECT_FALSE(provider_->LegalUserPrint()->MandatoryPpVersionUpdated);
  EXPECT_FALSE(provider_->ShouldShowLegalPopup());
}

TEST_F(LegalProviderTest, AcceptingTermsSendsBothRequestsButClearsOnlyTheTermsFlag) {
  Authenticate(Print(true, true));
  provider_->AcceptLegal(protocol::LegalType::Tos, [this] { ++accepted_; });
  EXPECT_EQ(socket_->sent.size(), 2U);
  Answer<protocol::SignPpResponse>(0);
  Answer<protocol::SignTosResponse>(0);
  EXPECT_EQ(accepted_, 1);
  EXPECT_FALSE(provider_->LegalUserPrint()->MandatoryTosVersionUpdated);
  EXPECT_TRUE(provider_->LegalUserPrint()->MandatoryPpVersionUpdated);
  EXPECT_TRUE(provider_->ShouldShowLegalPopup());
}

TEST_F(LegalProviderTest, ARefusedFirstAnswerDropsTheCallbackAndKeepsTheFlags) {
  Authenticate(Print(true, false));
  provider_->AcceptLegal(protocol::LegalType::Tos, [this] { ++accepted_; });
  Answer<protocol::SignTosResponse>(5);
  Answer<protocol::SignPpResponse>(0);
  EXPECT_EQ(accepted_, 0);
  EXPECT_TRUE(provider_->LegalUserPrint()->MandatoryTosVersionUpdated);
  // The player may accept again.
  provider_->AcceptLegal(protocol::LegalType::Tos, [this] { ++accepted_; });
  Answer<protocol::SignTosResponse>(0);
  EXPECT_EQ(accepted_, 1);
  EXPECT_FALSE(provider_->ShouldShowLegalPopup());
}

TEST_F(LegalProviderTest, WebLoginRecordsAreReplacedByEachAnswer) {
  net::rest::WebLoginResponse first;
  first.varlo = net::rest::VarloInfo{5001, 77, "https://support"};
  first.gdpr = net::rest::GdprInfo{true, true, 1};
  provider_->Set(first);
  ASSERT_TRUE(provider_->VarloInfo());
  EXPECT_EQ(provider_->VarloInfo()->Vid(), 77);
  EXPECT_EQ(provider_->GdprInfo()->Status(), net::rest::GdprStatus::Deleted);
  provider_->Set(net::rest::WebLoginResponse{});
  EXPECT_FALSE(provider_->VarloInfo());
  EXPECT_FALSE(provider_->GdprInfo());
}

class FakePinCache final : public kit::CompliancePinCacheBase {
 public:
  platform::Task<PinTextResult> Get(const std::optional<kit::Pid>&) override {
    ++calls;
    if (pin) return platform::Task<PinTextResult>::FromResult(PinTextResult::Success(*pin));
    return platform::Task<PinTextResult>::FromResult(PinTextResult::Error(
        kit::ComplianceErrorData{4999, kit::ComplianceServiceErrorCategory::Unknown, "no session", ""},
        "no session"));
  }
  std::optional<std::string> pin;
  int calls = 0;
};

class FakeAccountStore final : public AccountStoreBase {
 public:
  std::optional<AccountDetails> GetLastUsedAccount() override { return last; }
  std::vector<AccountDetails> GetAccounts() override { return {}; }
  void Save(const std::optional<AccountDetails>&) override {}
  void Delete(std::int64_t) override {}
  void DeleteAll() override {}
  std::optional<AccountDetails> last;

 protected:
  void Dispose(bool) override {}
};

class LegalUrlTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    store_->last = testing::MakeAccount(1, 100, 4242);
  }
  bool Logged(const std::string& text) {
    const auto messages = capture_->Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
  }
  std::shared_ptr<FakePinCache> pins_ = std::make_shared<FakePinCache>();
  std::shared_ptr<FakeAccountStore> store_ = std::make_shared<FakeAccountStore>();
  VarloLegalUrlService service_{pins_, store_};
};

TEST_F(LegalUrlTest, EachKindOpensItsPortalRouteForTheLastUsedGameAccount) {
  pins_->pin = "P1N+9";
  const std::vector<std::pair<LegalUrl, std::string>> cases = {
      {LegalUrl::DataRequest, "https://privacy.varlo.com/#/app/5001/player/4242?playerPin=P1N%2b9"},
      {LegalUrl::DeleteAccount,
       "https://privacy.varlo.com/#/app/5001/player/4242/request/delete?playerPin=P1N%2b9"},
      {LegalUrl::DeletedAccount, "https://privacy.varlo.com/#/app/5001/player/4242?playerPin=P1N%2b9"},
      {LegalUrl::CCPA, "https://privacy.varlo.com/#/app/5001/player/4242/ccpa?playerPin=P1N%2b9"},
  };
  for (const auto& [kind, url] : cases) {
    auto task = service_.GetUrl(kind);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), std::optional<std::string>(url)) << static_cast<int>(kind);
  }
  EXPECT_FALSE(Logged("P1N")) << "the PIN must not reach the log";
  EXPECT_TRUE(Logged("Pid=4242 AppId=5001"));
}

TEST_F(LegalUrlTest, NoPinGivesNoAddressAndThePlaceholderPin) {
  EXPECT_EQ(service_.GetUrl(LegalUrl::CCPA).Result(), std::nullopt);
  EXPECT_TRUE(Logged("[GDPRService]::GetUrl: Pid=4242 AppId=5001 Error=no session"));
  EXPECT_EQ(service_.GetPinAsync().Result(), "...");
  pins_->pin = "1234";
  EXPECT_EQ(service_.GetPinAsync().Result(), "1234");
}

TEST_F(LegalUrlTest, NoStoredGameAccountGivesNoAddressWithoutAskingForAPin) {
  pins_->pin = "1234";
  store_->last.reset();
  EXPECT_EQ(service_.GetUrl(LegalUrl::DeleteAccount).Result(), std::nullopt);
  EXPECT_EQ(pins_->calls, 0);
}

TEST_F(LegalUrlTest, AnUnknownKindOpensTheDefaultPageWithAnError) {
  EXPECT_EQ(VarloLegalUrlService::GetPath(static_cast<LegalUrl>(9)), std::nullopt);
  EXPECT_TRUE(Logged("[VarloLegalService]::GetPath: ArgumentOutOfRangeException"));
}

}  // namespace
}  // namespace kavrik::login
