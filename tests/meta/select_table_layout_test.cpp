// Table selection's real assets as their controllers open them against the loopback game server,
// on every screen the game must fit: five table types from the cheapest to the dearest, each one
// stepped to with the plus button, and the two information screens opened and closed by taps,
// in the game's own English texts. Captured at 1280x720 and 2340x1080.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/util/util.h"
#include "game/model/constants.h"
#include "meta/select_table/select_table_controller.h"
#include "meta/views/meta_view_assets.h"
#include "meta/views/select_table_ui_view.h"
#include "net/protocol/session_messages.h"
#include "tests/meta/lobby_fixture.h"
#include "tests/meta/meta_screen.h"

namespace kavrik::meta::testing {
namespace {

using app::views::UiViewName;

// In ascending order, so that an index here is also the table's number in the view: table 3 has
// the ante 100'000.
constexpr std::int64_t kAntes[] = {100, 1'000, 10'000, 100'000, 1'000'000};
// Enough for the lowest buy-in of the first four tables (1'000'000 for the ante of 100'000) but
// not for the dearest, which starts at 10'000'000. The test therefore passes through tables the
// player can afford and one he cannot.
constexpr std::int64_t kWallet = 5'432'100;

class SelectTableLayoutTest : public LobbyTest {
 protected:
  // Texts, localizer and prefabs must be in place before the controller opens anything, as the
  // views are built from these prefabs on opening. The two constants have fixed values so that the
  // jackpot screen does not depend on what an earlier test left.
  void SetUp() override {
    LobbyTest::SetUp();
    screen_ = std::make_unique<ReferenceScreen>();
    texts_->Install();
    app::controllers::ControllerServices::Instance().localizer = texts_;
    auto& loader = platform::AssetLoader::Instance();
    loader.RegisterPrefab(app::testing::ViewKey(UiViewName::SelectTable), BuildSelectTableView);
    loader.RegisterPrefab(app::testing::ViewKey(UiViewName::TableFaq), BuildTableFaqView);
    loader.RegisterPrefab(app::testing::ViewKey(UiViewName::JackpotFaq), BuildJackpotFaqView);
    game::model::Constants::SetJackpotResetTime(7'200);
    game::model::Constants::SetNumberOfCheckedUsersToGiveJackpot(4);
    selectTable_ = app::controllers::Controller::Make<SelectTableController>(nullptr);
  }
  // The controller is cleared and released first, while the texts and the screen that its views
  // use are still there.
  void TearDown() override {
    selectTable_->Clear();
    selectTable_.reset();
    EnglishTexts::Uninstall();
    screen_.reset();
    LobbyTest::TearDown();
  }

  // The limits and buy-ins grow with the ante, so the texts lengthen from table to table. For an
  // ante of 100 the pot limit is 5'000, the jackpot limit 100'000 and the buy-in 1'000 to 10'000.
  static std::shared_ptr<net::protocol::TableTypesOutputInfoResponse> Tables() {
    auto response = Response<net::protocol::TableTypesOutputInfoResponse>();
    response->TablePropertiesPrints =
        net::protocol::MakeList<net::protocol::Record<net::protocol::TablePropertiesPrint>>();
    for (std::int64_t ante : kAntes) {
      auto print = std::make_shared<net::protocol::TablePropertiesPrint>();
      print->Id = ante;
      print->Ante = ante;
      print->PotLimit = ante * 50;
      print->JackpotLimit = ante * 1'000;
      print->MinMaxBuyIns = net::protocol::MakeList<std::int64_t>({ante * 10, ante * 100});
      print->TableEnabled = true;
      response->TablePropertiesPrints->push_back(print);
    }
    return response;
  }
  static std::shared_ptr<net::protocol::FetchUserProfileResponse> Wallet() {
    auto response = Response<net::protocol::FetchUserProfileResponse>();
    response->UserProfile = std::make_shared<net::protocol::UserProfile>();
    response->UserProfile->User = std::make_shared<net::protocol::User>();
    // The profile has to be the player's own: an answer for another uid fails the opening.
    response->UserProfile->User->Uid = kMyUid;
    response->UserProfile->User->ChipsForWallet = kWallet;
    return response;
  }

  // Opens the screen on `resolution` and answers its two requests; its view once shown.
  SelectTableUiView* Open(const checks::Resolution& resolution) {
    checks::UseScreen(resolution);
    // Earlier rounds sent the same kinds of request; without clearing, the waits below could be
    // met by an old one.
    server_.ClearReceived();
    std::optional<bool> result;
    selectTable_->CompositeOpen([&](bool ok) { result = ok; });
    // The order is fixed: the profile is asked for only after the table types have been answered.
    EXPECT_TRUE(WaitForRequest<net::protocol::TableTypesOutputRequest>());
    Answer(Tables());
    EXPECT_TRUE(WaitForRequest<net::protocol::FetchUserProfileRequest>());
    Answer(Wallet());
    PumpUntil([&] { return result.has_value(); });
    Pump(5);
    // Null stands for a refused opening and also for one that never finished; the caller has to
    // check for it before using the view.
    return result == std::optional<bool>(true) ? dynamic_cast<SelectTableUiView*>(selectTable_->UiView())
                                               : nullptr;
  }

  static platform::SceneObject& Part(platform::SceneObject& root, const std::string& name) {
    platform::SceneObject* found = Named(root, name);
    // A missing part is recorded as a failure, and the root is returned so that the reference
    // stays valid.
    if (found == nullptr) ADD_FAILURE() << "no " << name;
    return found != nullptr ? *found : root;
  }
  // Opens an information screen by a tap on `button`, checks it and closes it by a tap.
  template <typename View>
  void CheckInformation(platform::SceneObject& root, const char* button) {
    // The ASSERTs leave only this helper, not the test that calls it; the caller goes on with its
    // next step.
    ASSERT_EQ(checks::Tap(Part(root, button)), "");
    ASSERT_TRUE(PumpUntil([] { return ShownView<View>() != nullptr; }));
    Pump(5);
    platform::SceneObject& screen = ShownView<View>()->GetSceneObject();
    EXPECT_TRUE(checks::NotCoveringTheScreen(screen).empty()) << checks::NotCoveringTheScreen(screen);
    KAVRIK_EXPECT_LAID_OUT(screen);
    EXPECT_EQ(checks::Tap(Part(screen, "CloseButton")), "");
    // Waits until the screen is really gone, so that it cannot lie over the button tapped next.
    EXPECT_TRUE(PumpUntil([] { return ShownView<View>() == nullptr; }));
  }

  std::unique_ptr<ReferenceScreen> screen_;
  std::shared_ptr<EnglishTexts> texts_ = std::make_shared<EnglishTexts>();
  std::shared_ptr<SelectTableController> selectTable_;
};

TEST_F(SelectTableLayoutTest, EveryTableTypeAndBothInformationScreensAreWhereThePlayerCanUseThem) {
  for (const checks::Resolution& resolution : checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    SelectTableUiView* view = Open(resolution);
    ASSERT_NE(view, nullptr);
    platform::SceneObject& root = view->GetSceneObject();
    EXPECT_TRUE(checks::NotCoveringTheScreen(root).empty()) << checks::NotCoveringTheScreen(root);
    // The opening selection is not taken for granted: stepping down to table 0 gives the same
    // starting point on each resolution.
    while (view->TableId() > 0) {
      ASSERT_EQ(checks::Tap(Part(root, "StepDown")), "");
    }
    for (int table = 0; table < static_cast<int>(std::size(kAntes)); ++table) {
      SCOPED_TRACE(table);
      // Table 0 is already shown, so four steps up cover the five tables.
      if (table > 0) {
        ASSERT_EQ(checks::Tap(Part(root, "StepUp")), "");
      }
      Pump(20);  // past the jackpot panel's punch
      ASSERT_EQ(view->TableId(), table);
      const std::string ante = Part(root, "AnteText").GetComponent<platform::TextLabel>()->Text();
      // The expected text goes through the game's own chip format, so only the caption and the
      // choice of table are tested here, not the formatting.
      EXPECT_EQ(ante, "Ante " + app::Util::ChipFormat(kAntes[table], false, false));
      KAVRIK_EXPECT_LAID_OUT(root);
    }
    // Each toggle is turned off and on again where it lies: its check must not hide the box it lies in.
    for (const char* name : {"BuyAtMaxToggle", "AutoBuyInToggle"}) {
      SCOPED_TRACE(name);
      const auto value = [&] {
        return std::string(name) == "BuyAtMaxToggle" ? view->GetBuyAtMaxToggleValue()
                                                     : view->GetBuyInToggleValue();
      };
      const bool before = value();
      ASSERT_EQ(checks::Tap(Part(root, name)), "");
      Pump(2);
      // The second tap aims at the toggle in its changed state, and thus shows that it can still
      // be reached there. It also puts the option back as it was.
      EXPECT_NE(value(), before);
      ASSERT_EQ(checks::Tap(Part(root, name)), "");
      Pump(2);
      EXPECT_EQ(value(), before);
    }
    // Only some resolutions are drawn to a picture; the layout checks above run on all of them.
    if (Captured(resolution)) {
      const auto picture =
          views::testing::CaptureScreenAsJpeg(std::string("select_table_") + resolution.name + ".jpg");
      ASSERT_TRUE(picture.has_value());
      // The layout can be right while nothing is drawn, so the jackpot panel's golden colour is
      // looked for in the picture itself.
      EXPECT_TRUE(Looks(SeenAt(*picture, Part(root, "JackpotPanel")), {0.9f, 0.7f, 0.1f, 1.0f}));
    }
    CheckInformation<TableFaqUiView>(root, "TableFaqButton");
    CheckInformation<JackpotFaqUiView>(root, "JackpotFaqButton");
    // Cleared so that the options request awaited below can only come from this closing.
    server_.ClearReceived();
    ASSERT_EQ(checks::Tap(Part(root, "CloseButton")), "");
    EXPECT_TRUE(WaitForRequest<net::protocol::UpdateGameOptionsRequest>());
    // The same controller opens again for the next resolution, so it must have finished closing
    // first.
    EXPECT_TRUE(PumpUntil([&] { return !selectTable_->IsActive(); }));
  }
}

}  // namespace
}  // namespace kavrik::meta::testing
