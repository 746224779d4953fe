// What the table draws round its seats, as a player sees it on every screen of
// screen_checks::kResolutions, frames stepped: the trump reveal's copy of the trump icon rises
// out of the trump point, flies onto the icon and is gone; a seat without a player shows only its
// sit or invite holder; a chat bubble with the longest phrase, or an emoji, at each of the seven
// seats lies in the safe area with its text whole and takes no touch from the seat under it; and a
// gift leaves the sender's gift button and lands on the receiver's where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "platform/ui/draw_list.h"
#include "table_screen.h"
#include "views/cards/card_faces.h"
#include "views/chat/chat_view_pool.h"
#include "views/gifts/gift_view.h"

namespace kavrik::views::testing {
namespace {

using platform::DrawItem;
using platform::DrawList;
using platform::Rect;
using platform::SceneObject;
using platform::Vector2;

constexpr const char* kLongestPhrase = "I should have folded.";
constexpr double kFrame = 1.0 / 60.0;

// What is drawn of `object` itself (not its children), if anything.
std::optional<DrawItem> DrawnItem(const SceneObject& object) {
  for (const DrawItem& item : DrawList::Collect(DrawList::Purpose::Render))
    if (item.object == &object && item.color.a > 0.0f) return item;
  return std::nullopt;
}

// The names of what is drawn below `root` (at a size: a part shrunk to nothing shows nothing).
std::set<std::string> DrawnBelow(const SceneObject& root) {
  std::set<std::string> names;
  for (const DrawItem& item : DrawList::Collect(DrawList::Purpose::Render)) {
    const Rect area = item.area.Bounds();
    if (item.object != nullptr && item.color.a > 0.0f && area.width > 0.0f && area.height > 0.0f &&
        screen_checks::IsBelow(*item.object, root))
      names.insert(item.object->Name());
  }
  return names;
}

// The active children of `parent` named `name`.
std::vector<SceneObject*> ChildrenNamed(SceneObject& parent, const std::string& name) {
  std::vector<SceneObject*> found;
  const platform::Transform& transform = parent.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    SceneObject& child = transform.GetChild(i)->GetSceneObject();
    if (child.Name() == name && child.ActiveInHierarchy()) found.push_back(&child);
  }
  return found;
}

SceneObject& ChildNamed(SceneObject& parent, const std::string& name) {
  for (std::size_t i = 0; i < parent.GetTransform().ChildCount(); ++i) {
    SceneObject& child = parent.GetTransform().GetChild(i)->GetSceneObject();
    if (child.Name() == name) return child;
  }
  ADD_FAILURE() << "no " << name << " below " << screen_checks::PathOf(parent);
  return parent;
}

Vector2 WorldToScreen(platform::Vector3 world) {
  const platform::Vector3 at = platform::Camera::Main()->WorldToScreenPoint(world);
  return {at.x, at.y};
}

void ExpectNear(Vector2 actual, Vector2 expected, float pixels, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, pixels) << what;
  EXPECT_NEAR(actual.y, expected.y, pixels) << what;
}

platform::Color PixelAt(const platform::Texture2D& screen, Vector2 at) {
  return screen.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
}

platform::Texture2D Screen() {
  platform::Texture2D screen;
  platform::ScreenCapture::CaptureScreenshotIntoTexture(screen);
  return screen;
}

class SeatSideViewsTest : public TableScreenTest {
 protected:
  void SetUp() override {
    TableScreenTest::SetUp();
    for (const auto& pool : {game::model::ChatViewPoolHandler::Instance()->InitializePool(),
                             game::model::GiftViewPoolHandler::Instance()->InitializePool()}) {
      for (int i = 0; i < 5 && !pool.IsCompleted(); ++i) Frames(1);
      ASSERT_TRUE(pool.IsCompletedSuccessfully());
    }
    LoadTable(TableKind::Online);
  }

  // The canvas the seats are drawn on, where the bubbles and the gifts fly.
  SceneObject& SeatsCanvas() const { return huds[0]->GetTransform().Parent()->GetSceneObject(); }
  // Every UI canvas: what may draw over a bubble's text.
  SceneObject& UiCanvases() const { return SeatsCanvas().GetTransform().Parent()->GetSceneObject(); }

  // Steps frames until `done` holds, at most `seconds`; the time it took.
  template <typename Done>
  double StepUntil(Done done, double seconds) {
    double elapsed = 0.0;
    while (!done() && elapsed < seconds) {
      Frames(1, kFrame);
      elapsed += kFrame;
    }
    return elapsed;
  }
  static void Step(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
};

TEST_P(SeatSideViewsTest, TheTrumpRevealsCopyRisesFromTheTrumpPointLandsOnTheIconAndIsGone) {
  const TableViewParts& parts = table->Parts();
  SceneObject& copy = parts.animatedTrumpIcon->GetSceneObject();
  SceneObject& icon = parts.trumpIcon->GetSceneObject();
  const Vector2 trumpPoint = WorldToScreen(parts.trumpCardTm->Position());
  const Vector2 iconPlace = WorldToScreen(icon.GetTransform().Position());
  EXPECT_FALSE(DrawnItem(copy)) << "a trump known on joining shows the icon alone";
  const std::optional<DrawItem> shownIcon = DrawnItem(icon);
  ASSERT_TRUE(shownIcon);
  const float iconWidth = shownIcon->area.Bounds().width;
  EXPECT_GT(PixelAt(Screen(), trumpPoint).g, 0.3f) << "the felt shows at the trump point";

  // A round's trump, as the table model shows it: the suit, then the reveal on the queue.
  table->SetTrump(game::model::CardType::Hearts);
  table->ShowTrumpCardAnimation(3, false, true, false);
  EXPECT_FALSE(DrawnItem(icon)) << "the icon waits for the reveal";
  StepUntil([&] { return DrawnItem(copy).has_value(); }, 0.5);
  std::optional<DrawItem> drawn = DrawnItem(copy);
  ASSERT_TRUE(drawn) << "the reveal plays";
  ASSERT_NE(SuitPicture(2), nullptr);
  EXPECT_EQ(drawn->texture, SuitPicture(2).get()) << "the copy shows the trump's suit, as the icon will";

  Step(0.35);
  drawn = DrawnItem(copy);
  ASSERT_TRUE(drawn);
  ExpectNear(drawn->area.Bounds().Center(), trumpPoint, 1.0f, "popped up at the trump point");
  EXPECT_NEAR(drawn->area.Bounds().width, iconWidth * 1.6f, iconWidth * 0.1f) << "grown";
  const platform::Color heart = PixelAt(Screen(), trumpPoint);
  EXPECT_GT(heart.r, 0.6f) << "the red heart is drawn there";
  EXPECT_LT(heart.g, 0.3f);

  Step(0.55);
  drawn = DrawnItem(copy);
  ASSERT_TRUE(drawn);
  ExpectNear(drawn->area.Bounds().Center(), iconPlace, 1.0f, "landed on the icon's place");
  EXPECT_NEAR(drawn->area.Bounds().width, iconWidth, 1.0f) << "at the icon's size";

  Step(0.2);
  EXPECT_FALSE(DrawnItem(copy)) << "the copy is gone with the clip";
  ASSERT_TRUE(DrawnItem(icon)) << "the icon shows the trump";
  EXPECT_EQ(DrawnItem(icon)->texture, SuitPicture(2).get());
  EXPECT_GT(PixelAt(Screen(), trumpPoint).g, 0.3f) << "nothing is left at the trump point";
  Step(2.0);
  EXPECT_FALSE(DrawnItem(copy)) << "and it stays gone";
}

TEST_P(SeatSideViewsTest, ASeatWithoutAPlayerShowsOnlyItsSitOrInviteHolder) {
  SceneObject& free = huds[6]->GetSceneObject();
  EXPECT_EQ(DrawnBelow(free), (std::set<std::string>{"InviteHolder", "InviteText"}))
      << "I sit: the free seat offers the invite";
  const std::set<std::string> seated = DrawnBelow(huds[5]->GetSceneObject());
  for (const char* part : {"ProfileButton", "TrickBox", "GiftButton", "ChipText"})
    EXPECT_TRUE(seated.count(part)) << part << " shows on a seat with a player";

  // A tap where a player's gift button would lie on the free seat opens nothing.
  const platform::Vector2 giftPlace =
      screen_checks::ScreenPointOf(huds[6]->GetParts().giftPlayerView.GiftButton->GetSceneObject());
  platform::Input::Instance().InjectTap(0, giftPlace);
  Frames(10);
  EXPECT_TRUE(screen->calls.empty()) << screen->calls.front();

  table->SetPlayerUiViewHolders(false);
  Frames(2);
  EXPECT_EQ(DrawnBelow(free), (std::set<std::string>{"SitHolder", "SitText"}))
      << "a watcher is offered the seat";
  huds[5]->RemoveUser();
  Frames(2);
  EXPECT_EQ(DrawnBelow(huds[5]->GetSceneObject()), (std::set<std::string>{"SitHolder", "SitText"}))
      << "a seat its player left looks like any free seat";
  EXPECT_EQ(screen_checks::Tap(*huds[5]->GetParts().sitHolder), "");
  EXPECT_EQ(screen->calls, std::vector<std::string>{"sit 5"});
}

TEST_P(SeatSideViewsTest, AChatBubbleAtEachSeatLiesInTheSafeAreaWholeAndLeavesTheSeatToTap) {
  huds[6]->SetUser(User(2006, 6, 12'345'684));
  huds[6]->EnableGiftButton();
  Frames(2);
  struct Message {
    const char* name;
    int id;
    std::string text;
  };
  for (const Message& message :
       {Message{"the longest phrase", 11, kLongestPhrase}, Message{"an emoji", 7, ""}}) {
    SCOPED_TRACE(message.name);
    int finished = 0;
    std::vector<SceneObject*> bubbles;
    for (int seat = 0; seat < 7; ++seat) {
      auto* bubble = game::model::ChatViewPoolHandler::Instance()->GetChatMessageView();
      ASSERT_NE(bubble, nullptr);
      platform::RectTransform* anchor = huds[seat]->GetPlayerUiViewChatSnapParent();
      ASSERT_NE(anchor, nullptr);
      bubble->Display(message.id, message.text, anchor, [&finished] { ++finished; });
      // A phrase's bubble is lifted onto the seats' canvas, above every seat; an emoji's stays at
      // its anchor.
      SceneObject& holder = message.text.empty() ? anchor->GetSceneObject() : SeatsCanvas();
      const std::size_t last = holder.GetTransform().ChildCount() - 1;
      bubbles.push_back(&holder.GetTransform().GetChild(last)->GetSceneObject());
      ASSERT_EQ(bubbles.back()->Name(), "MessageHolder");
    }
    Step(0.3);
    for (int seat = 0; seat < 7; ++seat) {
      SCOPED_TRACE("seat " + std::to_string(seat));
      SceneObject& part = ChildNamed(*bubbles[static_cast<std::size_t>(seat)],
                                     message.text.empty() ? "SmileHolder" : "TextHolder");
      ASSERT_TRUE(DrawnItem(part)) << "the bubble is drawn";
      EXPECT_EQ(screen_checks::OutsideSafeArea(part), "");
      EXPECT_TRUE(screen_checks::Overlap(screen_checks::ScreenRectOf(part),
                                         screen_checks::ScreenRectOf(huds[seat]->GetSceneObject())))
          << "over its seat";
      if (message.text.empty()) continue;
      const auto* label = part.GetComponentInChildren<platform::TextLabel>();
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->Text(), kLongestPhrase);
      for (const std::string& problem : screen_checks::TextProblems(*label, UiCanvases()))
        ADD_FAILURE() << problem;
      const Rect glyphs = screen_checks::ScreenRectOfLocal(label->GetRectTransform(), label->TextBounds());
      EXPECT_TRUE(screen_checks::Inside(screen_checks::ScreenRectOf(part), glyphs))
          << "the phrase lies on its bubble: " << screen_checks::Describe(glyphs);
    }
    // The seat under a bubble still takes its player's touch.
    screen->calls.clear();
    EXPECT_EQ(screen_checks::Tap(huds[2]->GetParts().giftPlayerView.GiftButton->GetSceneObject()), "");
    EXPECT_EQ(screen->calls, std::vector<std::string>{"gifts 2002"});
    Step(3.0);
    EXPECT_EQ(finished, 7);
    for (SceneObject* bubble : bubbles) EXPECT_TRUE(DrawnBelow(*bubble).empty()) << "every bubble is gone";
  }
}

TEST_P(SeatSideViewsTest, AGiftLeavesTheSendersGiftButtonAndLandsOnTheReceiversWhereTheyAreDrawn) {
  auto print = std::make_shared<net::protocol::GiftPrint>();
  print->GiftId = 5;
  struct Flight {
    int from;
    int to;
  };
  for (const Flight& flight : {Flight{1, 4}, Flight{5, 0}, Flight{3, 5}}) {
    SCOPED_TRACE(std::to_string(flight.from) + " to " + std::to_string(flight.to));
    const auto start = DrawnItem(huds[flight.from]->GetParts().giftPlayerView.GiftButton->GetSceneObject());
    const auto end = DrawnItem(huds[flight.to]->GetParts().giftPlayerView.GiftButton->GetSceneObject());
    ASSERT_TRUE(start && end) << "both seats show their gift buttons";
    huds[flight.from]->SendGifts(print, {hudShared[static_cast<std::size_t>(flight.to)]});
    const std::vector<SceneObject*> gifts = ChildrenNamed(SeatsCanvas(), "Image");
    ASSERT_EQ(gifts.size(), 1u) << "the gift flies on the seats' canvas";
    SceneObject& gift = *gifts[0];
    ExpectNear(screen_checks::ScreenPointOf(gift), start->area.Bounds().Center(), 1.0f,
               "it leaves the button");
    StepUntil([&] { return DrawnItem(gift).has_value(); }, 0.5);
    ASSERT_TRUE(DrawnItem(gift)) << "it shows as it sets off";
    ExpectNear(DrawnItem(gift)->area.Bounds().Center(), start->area.Bounds().Center(), 6.0f, "setting off");
    Step(0.7);
    const Vector2 midway = DrawnItem(gift)->area.Bounds().Center();
    EXPECT_FALSE(start->area.Bounds().Contains(midway) || end->area.Bounds().Contains(midway))
        << "on its way";
    Step(0.8);
    ASSERT_TRUE(DrawnItem(gift));
    const Rect landed = DrawnItem(gift)->area.Bounds();
    ExpectNear(landed.Center(), end->area.Bounds().Center(), 1.0f, "it lands on the button");
    Step(0.4);
    SceneObject& holder = huds[flight.to]->GetParts().giftPlayerView.GiftHolder->GetSceneObject();
    ASSERT_TRUE(DrawnItem(holder)) << "the receiver shows the gift";
    const Rect shown = DrawnItem(holder)->area.Bounds();
    ExpectNear(shown.Center(), end->area.Bounds().Center(), 1.0f, "where it landed");
    EXPECT_NEAR(landed.width, shown.width, 1.0f) << "it landed as the gift the seat shows";
    EXPECT_FALSE(DrawnItem(gift)) << "the flying gift went back to its pool";
  }
}

// A seat's gift button and its caption "GIFT" show as one, whatever the seat shows: both while the
// button is enabled, neither while it is disabled (the player stands or watches, and a tap there
// opens nothing), neither while a received gift shows in their place, and both fade alike.
TEST_P(SeatSideViewsTest, AGiftButtonsCaptionShowsHidesAndFadesWithItsButton) {
  PlayerUiView& seat = *huds[2];
  const GiftPlayerView& gift = seat.GetParts().giftPlayerView;
  ASSERT_NE(gift.GiftButtonText, nullptr);
  SceneObject& button = gift.GiftButton->GetSceneObject();
  SceneObject& caption = gift.GiftButtonText->GetSceneObject();
  auto print = std::make_shared<net::protocol::GiftPrint>();
  print->GiftId = 5;
  struct Case {
    const char* name;
    std::function<void()> act;
    bool shown;  // the button and its caption
    bool gift;
  };
  const Case cases[] = {
      {"seated", [] {}, true, false},
      {"standing", [&] { seat.DisableGiftButton(); }, false, false},
      {"seated again", [&] { seat.EnableGiftButton(); }, true, false},
      {"a gift received", [&] { seat.SetGiftsAfterAnimation(print, false); }, false, true},
      {"standing with the gift shown", [&] { seat.DisableGiftButton(); }, false, true},
      {"seated with the gift shown", [&] { seat.EnableGiftButton(); }, false, true},
      {"the gift cleared", [&] { seat.ResetGiftButton(); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    Frames(2);
    EXPECT_EQ(DrawnItem(button).has_value(), c.shown);
    EXPECT_EQ(DrawnItem(caption).has_value(), c.shown);
    EXPECT_EQ(DrawnItem(gift.GiftHolder->GetSceneObject()).has_value(), c.gift);
    if (c.shown) {
      EXPECT_EQ(gift.GiftButtonText->Text(), "GIFT");
      for (const std::string& problem : screen_checks::TextProblems(*gift.GiftButtonText, UiCanvases()))
        ADD_FAILURE() << problem;
    }
    if (c.gift) continue;
    screen->calls.clear();
    platform::Input::Instance().InjectTap(0, screen_checks::ScreenPointOf(button));
    Frames(10);
    EXPECT_EQ(std::count(screen->calls.begin(), screen->calls.end(), "gifts 2002"), c.shown ? 1 : 0);
  }
  // The seat's look when its player waits: the button and the caption fade to the same alpha.
  seat.SetGiftHolderIsEmpty();
  Step(1.5);
  const std::optional<DrawItem> faded = DrawnItem(button);
  ASSERT_TRUE(faded);
  EXPECT_NEAR(faded->color.a, seat.FoldAnimationData().FadeScale, 0.01f);
  ASSERT_TRUE(DrawnItem(caption));
  EXPECT_NEAR(DrawnItem(caption)->color.a, faded->color.a, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, SeatSideViewsTest, ::testing::ValuesIn(screen_checks::kResolutions),
                         [](const ::testing::TestParamInfo<screen_checks::Resolution>& info) {
                           return std::string("Screen") + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace kavrik::views::testing
