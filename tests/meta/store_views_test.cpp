// The store's tiles from their real asset: the texts of each free offer state and of a chip pack,
// the pictures of more packs than the asset has, a locked offer's dead button, a running bonus's
// expiry, and the count-up.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/localization/localization.h"
#include "core/json/json.h"
#include "platform/tween/tween_manager.h"
#include "tests/meta/store_fixture.h"

namespace kavrik::meta::testing {
namespace {

// The object named `name` below `root` (depth first), nullptr when there is none.
platform::SceneObject* Named(const platform::SceneObject& root, const std::string& name) {
  const platform::Transform& transform = root.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    platform::SceneObject& child = transform.GetChild(i)->GetSceneObject();
    if (child.Name() == name) return &child;
    if (platform::SceneObject* found = Named(child, name)) return found;
  }
  return nullptr;
}
std::string TextOf(const StoreItemUiView& tile, const std::string& name) {
  platform::SceneObject* object = Named(tile.GetSceneObject(), name);
  auto* label = object != nullptr ? object->GetComponent<platform::TextLabel>() : nullptr;
  return label != nullptr ? label->Text() : "<missing>";
}
bool Shown(const StoreItemUiView& tile, const std::string& name) {
  platform::SceneObject* object = Named(tile.GetSceneObject(), name);
  return object != nullptr && object->ActiveInHierarchy();
}
app::ScaleButton& Button(const StoreItemUiView& tile) {
  return *tile.GetSceneObject().GetComponentInChildren<app::ScaleButton>(true);
}
platform::Slider& Bar(const StoreItemUiView& tile) {
  return *Named(tile.GetSceneObject(), "FillSlider")->GetComponent<platform::Slider>();
}
// A running experience bonus with `expiresIn` of its `duration` seconds left.
std::string Bonus(int expiresIn, int duration) {
  return R"({"type":"watch_and_earn_lobby_exp_bonus","status":"limit_exceeded","countdown":60,)"
         R"("expires_in":)" +
         std::to_string(expiresIn) + R"(,"duration":)" + std::to_string(duration) +
         R"(,"reward":{"type":"exp_bonus","amount":50}})";
}
// The offer `json` as the controller hands it to the store's view.
std::shared_ptr<FreeTabItemData> Offer(const std::string& json) {
  const core::JsonValue value = core::Json::Deserialize(json);
  return std::make_shared<FreeTabItemData>(net::rest::AdInfo::Read(*value.GetIf<core::JsonObject>()),
                                           nullptr);
}

class StoreTilesTest : public StoreTest {
 protected:
  // The free tab with the one offer `json`, its tile once on screen.
  StoreItemUiView* FreeTile(const std::string& json) {
    adInfo_ = {200, R"({"ads":[)" + json + "]}", {}, {}, false};
    OpenStore(NavigationType::Free, true, DirectoryPage::Lobby, DirectoryPage::W2EButton);
    const auto tiles = Tiles();
    return tiles.size() == 1 ? tiles.front() : nullptr;
  }
};

TEST_F(StoreTilesTest, EachFreeOfferStateShowsItsTexts) {
  struct Case {
    const char* name;
    std::string offer;
    std::vector<std::pair<std::string, std::string>> texts;
    bool buttonShown;
  };
  const Case cases[] = {
      {"chips over the limit count down to the next reward",
       R"({"type":"watch_and_earn_lobby_chips","status":"limit_exceeded","countdown":3725,
           "next_reward":{"type":"chips","amount":7000}})",
       {{"NextInText", "Next In 01h 02m"}, {"TextPackPrize", "$7,000"}, {"BonusText", "Free Chips"}},
       false},
      {"an experience bonus ready to watch",
       R"({"type":"watch_and_earn_lobby_exp_bonus","status":"available","reward":{"type":"exp_bonus","amount":50}})",
       {{"TextPackPrize", "%50 XP"},
        {"BonusText", "Bonus"},
        {"BonusCollectText", "<color=#ffde43>+200 xp</color> collected"},
        {"TextPackFee", "Watch"}},
       true},
      {"a ticket reward",
       R"({"type":"watch_and_earn_lobby_ticket","status":"available","reward":{"type":"ticket","amount":5}})",
       {{"TextPackPrize", "EARN FREE"}, {"BonusText", "5 TICKET!"}},
       true},
      {"an experience bonus over the limit with no time left counts down like any other",
       R"({"type":"watch_and_earn_lobby_exp_bonus","status":"limit_exceeded","countdown":60,"expires_in":0,
           "next_reward":{"type":"exp_bonus","amount":50}})",
       {{"NextInText", "Next In 00h 01m"}, {"TextPackPrize", "%50 XP"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreItemUiView* tile = FreeTile(c.offer);
    ASSERT_NE(tile, nullptr);
    for (const auto& [label, text] : c.texts) EXPECT_EQ(TextOf(*tile, label), text) << label;
    EXPECT_EQ(Shown(*tile, "NextInText"), !c.buttonShown);
    EXPECT_EQ(Button(*tile).GetSceneObject().ActiveSelf(), c.buttonShown);
    store_->ForceToClose();
  }
}

TEST_F(StoreTilesTest, ARunningExperienceBonusEmptiesItsBarAsItExpiresAndTheTileReturnsToItsPack) {
  StoreItemUiView* tile = FreeTile(Bonus(6, 12));
  ASSERT_NE(tile, nullptr);
  const auto alpha = [&](const char* name) {
    platform::SceneObject* object = Named(tile->GetSceneObject(), name);
    return object != nullptr ? object->GetComponent<platform::Image>()->GetColor().a : -1.0f;
  };
  EXPECT_EQ(TextOf(*tile, "BonusText"), "Bonus is ON!");
  EXPECT_FALSE(Shown(*tile, "ImagePack"));
  Wait(0.5 + StoreItemUiView::kExpiryFillSeconds);
  ASSERT_TRUE(Shown(*tile, "FillSliderHolder"));
  EXPECT_NEAR(Bar(*tile).Value(), 0.5f, 0.02f) << "six of the bonus's twelve seconds";
  Wait(1.75);
  EXPECT_TRUE(Shown(*tile, "FillSliderHolder"));
  EXPECT_NEAR(Bar(*tile).Value(), 0.25f, 0.02f) << "the bar runs down with the bonus";
  Wait(2.0);
  EXPECT_FALSE(Shown(*tile, "FillSliderHolder")) << "expired";
  EXPECT_FALSE(Shown(*tile, "ExpireText"));
  EXPECT_TRUE(Shown(*tile, "ImagePack"));
  Wait(0.6);
  EXPECT_FLOAT_EQ(alpha("ImagePack"), 1.0f);
  EXPECT_FLOAT_EQ(alpha("StarFilled"), 0.0f);
}

// The tile says the bonus is on for as long as the offer's time left, counted from when the tile
// was handed the offer, also when the bonus has no length to show a share of or was handed again
// after a collect.
TEST_F(StoreTilesTest, ABonusIsOnUntilItsTimeLeftRunsOut) {
  struct Case {
    const char* name;
    std::string offer;
    std::optional<std::string> collected;  // handed again after a collect, a second in
    double ends;                           // seconds after the first offer
    std::optional<float> fullBar;          // the bar's value throughout, when it has no share
  };
  const Case cases[] = {
      {"a bonus of no length keeps its bar full", Bonus(5, 0), std::nullopt, 5.0, 1.0f},
      {"a collected bonus counts from its new offer", Bonus(6, 12), Bonus(5, 12), 6.0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreItemUiView* tile = FreeTile(c.offer);
    ASSERT_NE(tile, nullptr);
    double now = 0.0;
    if (c.collected) {
      Wait(1.0);
      now = 1.0;
      View()->UpdateReward(Offer(*c.collected));
    }
    for (const double at : {2.5, c.ends - 0.2}) {
      Wait(at - now);
      now = at;
      SCOPED_TRACE(at);
      EXPECT_TRUE(Shown(*tile, "FillSliderHolder"));
      EXPECT_EQ(TextOf(*tile, "BonusText"), "Bonus is ON!");
      EXPECT_FALSE(Shown(*tile, "ImagePack"));
      if (c.fullBar) {
        EXPECT_FLOAT_EQ(Bar(*tile).Value(), *c.fullBar);
      }
    }
    Wait(0.4);
    EXPECT_FALSE(Shown(*tile, "FillSliderHolder")) << "expired";
    EXPECT_FALSE(Shown(*tile, "ExpireText"));
    EXPECT_TRUE(Shown(*tile, "ImagePack"));
    store_->ForceToClose();
  }
}

TEST_F(StoreTilesTest, AnotherRunOnATileEndsTheEarlierRunOfItsBar) {
  StoreItemUiView* tile = FreeTile(Bonus(6, 12));
  ASSERT_NE(tile, nullptr);
  Wait(1.0);
  View()->UpdateReward(Offer(Bonus(5, 12)));
  Wait(3.0);  // the collect's two seconds and the star's half a second: the new run is on the bar
  ASSERT_TRUE(Shown(*tile, "FillSliderHolder"));
  EXPECT_EQ(platform::TweenManager::Instance().Kill(Bar(*tile)), 1) << "one expiry run on the bar";
}

TEST_F(StoreTilesTest, ALockedOfferShowsTheLevelAndItsButtonNeverActs) {
  StoreItemUiView* tile = FreeTile(
      R"({"type":"watch_and_earn_lobby_exp_bonus","status":"locked_min_level_constraint","min_level":10,
          "reward":{"type":"exp_bonus","amount":50}})");
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(TextOf(*tile, "TextLock"),
            app::localization::Localization::Localized("minlevel_to_xp_bonus") + "10");
  EXPECT_TRUE(Shown(*tile, "TextLock"));
  Button(*tile).onClick.Invoke();
  Pump(5);
  EXPECT_TRUE(ads_->shown.empty());
}

TEST_F(StoreTilesTest, APackTileShowsItsPrizeAndMorePacksThanPicturesTakeTheLastPicture) {
  std::vector<std::shared_ptr<const payments::PurchasableItem>> packs;
  packs.reserve(static_cast<int>(kStoreChipPictures) + 2);

  for (int i = 0; i < static_cast<int>(kStoreChipPictures) + 2; ++i) {
    packs.push_back(Pack("p" + std::to_string(i), 10.0 - i, 1500000 + i));
  }
  Catalogue(packs);
  ASSERT_NE(OpenStore(NavigationType::Chips, false), nullptr);
  const auto tiles = Tiles();
  ASSERT_EQ(tiles.size(), packs.size());
  EXPECT_EQ(TextOf(*tiles[0], "TextVipPoint"), "10000");
  EXPECT_EQ(TextOf(*tiles[0], "TextPackPrize"), "1,500,000");
  EXPECT_EQ(TextOf(*tiles[0], "TextPackFee"), packs[0]->DisplayPrice.value_or(""));
  EXPECT_EQ(CountLogged("[StoreUiView]::RenderItems: ArgumentOutOfRangeException"), 2);
  const auto picture = [](const StoreItemUiView* tile) {
    platform::SceneObject* object = Named(tile->GetSceneObject(), "ImagePack");
    return object != nullptr ? object->GetComponent<platform::Image>()->GetSprite()
                             : std::shared_ptr<const platform::Sprite>();
  };
  EXPECT_EQ(picture(tiles.back()), picture(tiles[kStoreChipPictures - 1]));
  EXPECT_NE(picture(tiles[0]), picture(tiles[1]));
}

TEST_F(StoreTilesTest, ATicketUpdateFliesAndCountsUpToTheNewFigure) {
  StoreItemUiView* tile = FreeTile(
      R"({"type":"watch_and_earn_lobby_ticket","status":"available","reward":{"type":"ticket","amount":5}})");
  ASSERT_NE(tile, nullptr);
  View()->SetUserTickets(3);
  auto tickets = std::make_shared<net::protocol::UpdateTicketsResponse>();
  tickets->Tickets = 8;
  Answer(tickets);
  ASSERT_TRUE(PumpUntil([&] { return View()->CurrentUserTickets() == 8; }));
  // A chip update of nothing plays no flight and leaves the figure.
  View()->SetUserChips(400);
  View()->PlayChipAnimation("com.kavrik.none", 0);
  Wait(1.5);
  EXPECT_EQ(View()->CurrentUserChip(), 400);
}

}  // namespace
}  // namespace kavrik::meta::testing
