// What the assembled client draws, written as JPEG files a person can open (into KAVRIK_CAPTURE_DIR
// when set): after the real sign-in of a returning player, at 1280x720 and at 2340x1080 (the screen
// changed while each screen is open), the lobby with the player's chips, level, top bar and the
// carousel's card; the store, the settings and the table selection, each opened from the lobby by
// a tap; a page of the tutorial the how-to-play card starts; and a table the server seats the
// player at after quick play. Each capture is the whole screen as the software renderer draws it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/util/util.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/select_table_ui_view.h"
#include "meta/views/settings_ui_view.h"
#include "meta/views/store_ui_view.h"
#include "net/protocol/table_messages.h"
#include "platform/ui/text_label.h"
#include "tests/client/screens_as_shown.h"
#include "tests/client/signed_in_lobby.h"
#include "tests/support/screen_checks.h"
#include "tests/views/jpeg_capture.h"
#include "tests/views/recorded_round.h"
#include "tutorial/views/bubble_ui_views.h"
#include "tutorial/views/tutorial_ui_view.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/seats/player_ui_view.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
using testing::OnScreen;
using testing::Shown;

// The two captured phones: the headless default and a wide one.
const std::vector<checks::Resolution>& Captured() {
  static const std::vector<checks::Resolution> phones = {checks::kResolutions[0], checks::kResolutions[3]};
  return phones;
}

template <typename T>
platform::SceneObject* ShownView() {
  const auto views = Shown<T>();
  return views.empty() ? nullptr : &views[0]->GetSceneObject();
}

// Whether a shown text below `root` reads `text`.
bool Reads(platform::SceneObject& root, const std::string& text) {
  std::vector<platform::TextLabel*> labels;
  testing::Collect(root.GetTransform(), labels);
  for (const platform::TextLabel* label : labels)
    if (label->Text().find(text) != std::string::npos) return true;
  return false;
}

class ClientScreenCaptures : public testing::ClientInTheLobby {
 protected:
  // `name`_<resolution>.jpg at each captured resolution, `view` open throughout.
  void CaptureAtEachPhone(const std::string& name, const std::function<bool()>& shown) {
    for (const checks::Resolution& resolution : Captured()) {
      SCOPED_TRACE(resolution.name);
      checks::UseScreen(resolution);
      Frames(30);
      ASSERT_TRUE(shown()) << name << " is not on the screen";
      const auto picture = views::testing::CaptureScreenAsJpeg(name + "_" + resolution.name + ".jpg");
      ASSERT_TRUE(picture.has_value());
      EXPECT_EQ(picture->Width(), resolution.width);
      EXPECT_EQ(picture->Height(), resolution.height);
    }
  }
  // Opens the screen the lobby's `button` opens, captures it and closes it by its close button.
  template <typename View>
  void CaptureFromTheLobby(const std::string& name, const char* button) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(TapWhenShown(button, ShownView<meta::LobbyUiView>()));
    ASSERT_TRUE(ServeUntil([] { return ShownView<View>() != nullptr; }));
    // Its content is in when its close button takes a tap.
    std::string problem;
    ASSERT_TRUE(ServeUntil([&] {
      platform::SceneObject* view = ShownView<View>();
      platform::SceneObject* close =
          view != nullptr ? testing::OpenScreen(*view, nullptr).Find("CloseButton") : nullptr;
      return close != nullptr && testing::Tappable(*close, problem);
    })) << problem;
    CaptureAtEachPhone(name, [] { return ShownView<View>() != nullptr; });
    ASSERT_TRUE(TapWhenShown("CloseButton", ShownView<View>()));
    ASSERT_TRUE(ServeUntil([] { return ShownView<View>() == nullptr && OnScreen<meta::LobbyUiView>(); }));
  }
};

TEST_F(ClientScreenCaptures, TheLobbyItsScreensATutorialPageAndATableAsTheClientDrawsThem) {
  SignInToTheLobby();
  {
    SCOPED_TRACE("the lobby");
    const auto lobbyReads = [](const std::string& text) {
      platform::SceneObject* lobby = ShownView<meta::LobbyUiView>();
      return lobby != nullptr && Reads(*lobby, text);
    };
    EXPECT_TRUE(ServeUntil([&] { return lobbyReads(app::Util::ChipFormat(testing::kChips, false, false)); }))
        << "the chip count reads the player's chips";
    EXPECT_TRUE(lobbyReads("Level: " + std::to_string(testing::kLevel))) << "the level reads the player's";
    CaptureAtEachPhone("lobby", [] { return OnScreen<meta::LobbyUiView>(); });
    // The carousel's other card, after a swipe.
    SwipeTheCarouselTo(meta::PromoItemType::Invite);
    CaptureAtEachPhone("lobby_invite_card", [] { return OnScreen<meta::LobbyUiView>(); });
  }
  CaptureFromTheLobby<meta::StoreUiView>("store", "StoreButton");
  CaptureFromTheLobby<meta::SettingsUiView>("settings", "SettingsButton");
  CaptureFromTheLobby<meta::SelectTableUiView>("table_selection", "SelectTableCard");
  {
    SCOPED_TRACE("a tutorial page");
    ASSERT_TRUE(TapWhenShown("HowToPlayCard", ShownView<meta::LobbyUiView>()));
    ASSERT_TRUE(ServeUntil([] {
      for (tutorial::views::BubbleUiViewBase* bubble : Shown<tutorial::views::BubbleUiViewBase>())
        if (bubble->GetBubbleState() == tutorial::views::BubbleState::Opened) return true;
      return false;
    })) << "no bubble of the tutorial opened";
    CaptureAtEachPhone("tutorial_page", [] { return !Shown<tutorial::views::BubbleUiViewBase>().empty(); });
  }
  {
    SCOPED_TRACE("a table");
    // The tutorial's exit leads to a table: the server seats the player at the quick play it asks for.
    quickPlay_ = [] {
      auto join = std::make_shared<net::protocol::JoinTableResponse>();
      join->TableInfo = views::testing::round_detail::Info(0, testing::kChipsAtTheTable);
      auto& me = (*join->TableInfo->Users)[0];
      me->Uid = testing::kMyUid;
      me->Name = std::string(testing::kPlayerName);
      me->ChipsForTotal = testing::kChips;
      return std::vector<std::shared_ptr<net::protocol::GameResponse>>{
          std::make_shared<net::protocol::QuickPlayResponse>(), join};
    };
    ASSERT_TRUE(TapWhenShown("ExitButton", ShownView<tutorial::views::TutorialUiView>()));
    ASSERT_TRUE(ServeUntilSeated()) << "the player was not seated at the table";
    Frames(120);
    CaptureAtEachPhone("table", [] { return OnScreen<views::BasicGameUiView>(); });
  }
}

}  // namespace
}  // namespace kavrik::client
