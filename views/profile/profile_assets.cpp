/*
 * Builds the in-game profile prefab in code: a shade over the screen, the player card, and the
 * level and statistics panels beside it. BuildProfile creates the scene objects from back to front
 * and stores pointers to the parts in the views' public fields, which is how the views reach them.
 * The reward slots of the level ladder come from a builder kept in one static; it has to be set
 * before the prefab is built, or the ladder has no slots. RegisterProfilePanels ties BuildProfile
 * to an asset key and, when a loader is given, ties the profile's view name to the same key.
 */
#include "views/profile/profile_assets.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "app/localization/localization.h"
#include "app/screens/reference_layout.h"
#include "app/views/parts/captions.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "game/tables/profile_panels.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "views/panel_parts.h"
#include "views/profile/in_game_profile_ui_views.h"
#include "views/view_assets.h"

namespace kavrik::views {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Used both to register the prefab and to refer to it from the view loader; the two uses have to
// agree for the loader to find it.
constexpr const char* kProfileKey = "InGameUserProfile";
constexpr Color kCardColor{0.12f, 0.10f, 0.22f, 0.97f};
constexpr Color kSubPanelColor{0.08f, 0.12f, 0.20f, 0.97f};
constexpr Color kButtonColor{0.20f, 0.45f, 0.85f, 1.0f};
constexpr Color kPressedColor{0.95f, 0.65f, 0.15f, 1.0f};
// The card's width also sets where the sub-panels start, so a wider card moves them to the right.
constexpr Vector2 kCardSize{360.0f, 520.0f};
constexpr Vector2 kSubPanelSize{560.0f, 520.0f};
// The card keeps this far from the safe area's left edge; a sub-panel this far from the card.
constexpr float kCardMargin = 40.0f;
constexpr float kPanelGap = 20.0f;

// The one slot builder of the process. Being a static inside a function it is created on first
// use, so it can be set at any time without depending on the order in which globals are
// initialised.
LevelRewardSlotBuilder& SlotBuilder() {
  static LevelRewardSlotBuilder builder;
  return builder;
}

using app::views::parts::Area;
using app::views::parts::kCentre;
using app::views::parts::kLeft;
using app::views::parts::Pin;
using panel_parts::Box;
using panel_parts::Button;

// The panels' texts read centred on their place.
platform::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                           float fontSize = 18.0f) {
  return popup_parts::CentredText(parent, name.c_str(), position, size, fontSize);
}

// Row 0 lies at 180 and each further row 30 lower, so row 11 is at -150. The labels are 24 high,
// which leaves 6 between rows.
float RowY(int row) { return 180.0f - 30.0f * static_cast<float>(row); }

// The statistics rows: a caption and its value, top to bottom.
platform::TextLabel* Row(SceneObject& parent, int row, float x, const std::string& name,
                         float width = 230.0f) {
  // Takes its height from RowY just as RowCaption does, so a value and the caption of the same row
  // number line up.
  return Label(parent, name, {x, RowY(row)}, {width, 24.0f});
}

// A row's caption in the player's language; a layout built before the translations are in place
// (a tool, a test) reads the term itself.
void RowCaption(SceneObject& parent, int row, float x, float width, const char* term) {
  using app::localization::Localization;
  const std::string text = Localization::Service() != nullptr ? Localization::Localized(term) : term;
  Label(parent, "Caption" + std::to_string(row), {x, RowY(row)}, {width, 24.0f}, 15.0f)->SetText(text);
}

// The terms of the rows' captions, top to bottom; the comparison shows the two streaks in one row.
constexpr const char* kUserStatisticsTerms[] = {"profile_statistics_wallet",
                                                "profile_statistics_games_played",
                                                "profile_statistics_games_won",
                                                "profile_statistics_longest_winning_streak",
                                                "profile_statistics_longest_losing_streak",
                                                "profile_statistics_tricks_won",
                                                "profile_statistics_trump_calls",
                                                "profile_statistics_trump_calls_won",
                                                "profile_statistics_jackpot_chips",
                                                "profile_statistics_took_all_tricks",
                                                "profile_statistics_dealer_trump_ace",
                                                "profile_statistics_kavriks"};
// A term's position is its row, so the order here has to follow the label array in BuildSide:
// eleven of each. A term added or moved on one side alone puts captions beside the wrong values.
constexpr const char* kComparedStatisticsTerms[] = {
    "profile_statistics_wallet",          "profile_statistics_games_played",
    "profile_statistics_games_won",       "profile_statistics_winning_losing_streak",
    "profile_statistics_tricks_won",      "profile_statistics_trump_calls",
    "profile_statistics_trump_calls_won", "profile_statistics_jackpot_chips",
    "profile_statistics_took_all_tricks", "profile_statistics_dealer_trump_ace",
    "profile_statistics_kavriks"};

// Builds the twelve rows for one player and hands the view and its rect to the frame. The object
// goes under `parent`, the frame's response holder, so it is seen only while both are active.
void BuildUserStatistics(SceneObject& parent, InGameStatisticsUiView& frame) {
  SceneObject& object = Area(parent, "InGameUserStatisticsUiView", kCentre, {0.0f, -20.0f}, {520.0f, 420.0f});
  auto* view = object.AddComponent<InGameUserStatisticsUiView>();
  // Addresses of the view's fields, so that the loop can create each label and store it in its
  // field. The order has to match kUserStatisticsTerms.
  platform::TextLabel** texts[] = {&view->walletText,
                                   &view->totalGamesPlayedText,
                                   &view->gamesWonText,
                                   &view->longestWinningStreakText,
                                   &view->longestLosingStreakText,
                                   &view->tricksWonText,
                                   &view->trumpCallsTotalText,
                                   &view->trumpCallsWonText,
                                   &view->highestWonChipsWithJackpotText,
                                   &view->tookAllTricksText,
                                   &view->dealerTrumpAceText,
                                   &view->numberOfKavrikText};
  int row = 0;
  for (platform::TextLabel** text : texts) {
    // The row indexes the terms directly, so a field added above without a term would read past
    // the end of the array. Captions span -250 to 10 and values 20 to 250, inside the 520 wide
    // area.
    RowCaption(object, row, -120.0f, 260.0f, kUserStatisticsTerms[row]);
    *text = Row(object, row, 135.0f, "Value" + std::to_string(row));
    ++row;
  }
  frame.userScrollContent = object.GetComponent<platform::RectTransform>();
  frame.inGameUserStatisticsUiView = view;
  // Both statistics views start inactive, so a newly built frame shows neither before one is
  // chosen.
  object.SetActive(false);
}

// One side of the comparison: its name and avatar at `x`, its values in the column at `valuesX`,
// beside the captions between the two sides.
void BuildSide(SceneObject& parent, InGameComparedStatisticsUiView::Side& side, float x, float valuesX,
               const std::string& prefix) {
  side.nameText = Label(parent, prefix + "NameText", {x, 210.0f}, {250.0f, 26.0f}, 18.0f);
  side.nameText->SetRichTextEnabled(false);  // a player's name reads as typed
  // Eleven fields against the single view's twelve, since one label holds both streaks. The
  // captions are not made here: the two sides share one column of them.
  platform::TextLabel** texts[] = {&side.walletText,        &side.totalGamesPlayedText,
                                   &side.gamesWonText,      &side.longestWinningLosingStreakText,
                                   &side.tricksWonText,     &side.trumpCallsTotalText,
                                   &side.trumpCallsWonText, &side.highestWonChipsWithJackpotText,
                                   &side.tookAllTricksText, &side.dealerTrumpAceText,
                                   &side.numberOfKavrikText};
  int row = 0;
  for (platform::TextLabel** text : texts) {
    *text = Row(parent, row, valuesX, prefix + "Value" + std::to_string(row), 160.0f);
    ++row;
  }
  // The last of the eleven rows is at -120 and ends at -132; the avatar, 56 high, reaches up to
  // -142, so it stays clear of the values.
  platform::Image* avatar = Box(parent, prefix + "Avatar", {x, -170.0f}, {56.0f, 56.0f}, Color::White())
                                .GetComponent<platform::Image>();
  // The remote image sits on the same object as the image it is given to fill; the side keeps only
  // the remote one, which is what the view loads avatars through.
  auto* remote = avatar->GetSceneObject().AddComponent<app::RemoteUiImage>();
  remote->SetImage(avatar);
  side.avatarImage = remote;
}

// Builds two mirrored sides around one column of captions. The area is 40 higher than the single
// view's because the names at the top reach up to 223, past the 210 that a height of 420 would
// give.
void BuildComparedStatistics(SceneObject& parent, InGameStatisticsUiView& frame) {
  SceneObject& object =
      Area(parent, "InGameComparedStatisticsUiView", kCentre, {0.0f, -20.0f}, {520.0f, 460.0f});
  auto* view = object.AddComponent<InGameComparedStatisticsUiView>();
  // The value columns are 160 wide around -175 and 175, so the left one ends at -95. The captions
  // take -90 to 90, which leaves 5 on each side; widening either needs the other to give way.
  BuildSide(object, view->player, -130.0f, -175.0f, "Player");
  // The local player is on the left and the other player on the right, matching the meaning of
  // `player` and `user` in the view.
  BuildSide(object, view->user, 130.0f, 175.0f, "User");
  int row = 0;
  for (const char* term : kComparedStatisticsTerms) RowCaption(object, row++, 0.0f, 180.0f, term);
  frame.compareScrollContent = object.GetComponent<platform::RectTransform>();
  frame.inGameComparedStatisticsUiView = view;
  object.SetActive(false);
}

// A sub-panel's place: beside the card, right of it, in the safe area. Its holder lies at the
// panel's origin when open (a slide cut short snaps it there).
SceneObject& SubPanel(SceneObject& safeArea, const char* name) {
  SceneObject& object = platform::CreateChild(safeArea, name);
  // With the present sizes the left edge is at 40 + 360 + 20 = 420. Both sub-panels get this same
  // place, so they cover each other if open together.
  Pin(object, kLeft, {kCardMargin + kCardSize.x + kPanelGap, 0.0f}, kSubPanelSize);
  return object;
}

// Builds the statistics frame. The outer object stays in place while the holder inside it slides,
// so whatever has to move with the frame is a child of the holder.
InGameStatisticsUiView* BuildStatisticsPanel(SceneObject& safeArea) {
  SceneObject& object = SubPanel(safeArea, "InGameStatisticsUiView");
  auto* view = object.AddComponent<InGameStatisticsUiView>();
  SceneObject& holder = Box(object, "StatisticsHolder", {0.0f, 0.0f}, kSubPanelSize, kSubPanelColor);
  view->slide.holderRectTransform = holder.GetComponent<platform::RectTransform>();
  // Replaces the default of 900. The closed position is the opened one moved left by this much, so
  // the holder's left edge goes from 420 to 20 and it slides out from behind the card. It has to
  // be set before the slide is initialised, which works out both positions.
  view->slide.closedLeftDistance = 400.0f;
  // A sibling of the response holder, not its child, so the loader can show while the statistics
  // are still hidden.
  view->inLineLoaderHolder = Area(holder, "InLineLoaderHolder", kCentre, {0.0f, 0.0f}, {80.0f, 80.0f})
                                 .GetComponent<platform::RectTransform>();
  SceneObject& response = Area(holder, "ResponseHolder", kCentre, {0.0f, 0.0f}, kSubPanelSize);
  response.SetActive(false);
  view->responseHolder = &response;
  // Both variants go inside the response holder, so switching that one object off hides whichever
  // of them is active.
  BuildUserStatistics(response, *view);
  BuildComparedStatistics(response, *view);
  return view;
}

// Builds the level panel from back to front: the shine lies under the level number and the bar
// over its background, because they are created in that order.
InGameUserLevelUiView* BuildLevelPanel(SceneObject& safeArea) {
  SceneObject& object = SubPanel(safeArea, "InGameUserLevelUiView");
  auto* view = object.AddComponent<InGameUserLevelUiView>();
  SceneObject& holder = Box(object, "LevelHolder", {0.0f, 0.0f}, kSubPanelSize, kSubPanelColor);
  view->slide.holderRectTransform = holder.GetComponent<platform::RectTransform>();
  view->slide.closedLeftDistance = 400.0f;
  SceneObject& shine = Box(holder, "Shine", {0.0f, 170.0f}, {160.0f, 160.0f}, {1.0f, 0.9f, 0.4f, 0.25f});
  view->shine = &shine;
  view->levelMainText = Label(holder, "LevelMainText", {0.0f, 170.0f}, {120.0f, 48.0f}, 40.0f);
  view->levelInfoText = Label(holder, "LevelInfoText", {0.0f, 110.0f}, {520.0f, 40.0f}, 14.0f);
  Box(holder, "LevelBarBackground", {0.0f, 60.0f}, {480.0f, 20.0f}, {0.2f, 0.2f, 0.25f, 1.0f});
  SceneObject& bar = Box(holder, "LevelBar", {0.0f, 60.0f}, {480.0f, 20.0f}, {0.3f, 0.85f, 0.35f, 1.0f});
  view->levelBarImage = bar.GetComponent<platform::Image>();
  // The fill amount has an effect only on an image of the filled type. The bar starts empty; a
  // fill of 0.25 then covers 120 of its 480 width.
  view->levelBarImage->SetType(platform::ImageType::Filled);
  view->levelBarImage->SetFillMethod(platform::FillMethod::Horizontal);
  view->levelBarImage->SetFillAmount(0.0f);
  // Low enough that a slot's reward panel, which opens above the slot, stays below the info line.
  SceneObject& ladder = Area(holder, "Ladder", kCentre, {0.0f, -100.0f}, {520.0f, 160.0f});
  // The clones have an area of their own, with the same place and size as the ladder, so a clone
  // starts exactly over its slot. Created later, they are drawn above the slots.
  SceneObject& clones = Area(holder, "LadderClones", kCentre, {0.0f, -100.0f}, {520.0f, 160.0f});
  const LevelRewardSlotBuilder& builder = SlotBuilder();
  // Without a builder both lists stay empty and the rest of the panel is built as usual.
  if (builder) {
    for (int i = 0; i < kLevelRewardSlotCount; ++i) {
      // Slots are 100 apart and 90 wide: slot 0 is centred at -200 and slot 2 at 0. The slot count
      // is set elsewhere, and raising it extends the ladder to the right without centring it
      // again.
      const Vector2 at{-200.0f + 100.0f * static_cast<float>(i), 0.0f};
      view->levelRewardUiViews.push_back(
          builder(Area(ladder, "LevelReward" + std::to_string(i), kCentre, at, {90.0f, 140.0f})));
      game::tables::ILevelRewardUiView* clone =
          builder(Area(clones, "LevelRewardClone" + std::to_string(i), kCentre, at, {90.0f, 140.0f}));
      // Clones start hidden, since otherwise they would cover the real slots.
      if (clone != nullptr) clone->SlotObject().SetActive(false);
      // A null clone is stored too, so that clone i still belongs to slot i.
      view->levelRewardClonesUiViews.push_back(clone);
    }
  }
  // The slots reach down to -170 and the button's upper edge is at -176, so the two do not
  // overlap.
  app::views::parts::TranslatedCaption(
      Button(holder, view, "ClaimButton", {0.0f, -200.0f}, {200.0f, 48.0f}, kButtonColor,
             [](InGameUserLevelUiView& v) { v.OnClaimButtonPressed(); })
          ->GetSceneObject(),
      "ClaimText", "button_claim");
  view->inLineLoaderHolder = Area(holder, "InLineLoaderHolder", kCentre, {0.0f, 0.0f}, {80.0f, 80.0f})
                                 .GetComponent<platform::RectTransform>();
  SceneObject& response = Area(holder, "ResponseHolder", kCentre, {0.0f, 0.0f}, kSubPanelSize);
  response.SetActive(false);
  view->responseHolder = &response;
  return view;
}

// Builds the whole prefab on `root`. The order of creation is the drawing order: first the shade,
// then the sub-panels, then the card. Moving the shade later would put it over the panels.
void BuildProfile(SceneObject& root) {
  app::views::parts::CoverScreen(root);
  auto* view = root.AddComponent<InGameUserProfileUiView>();
  // The shade over the whole screen; a tap on it, anywhere off the card, closes the card.
  view->bgCloseButton = Button(root, view, "BgCloseButton", {0.0f, 0.0f}, app::screens::kReferenceResolution,
                               {0.0f, 0.0f, 0.0f, 0.45f}, [](InGameUserProfileUiView& v) { v.Hide(); });
  // The button is made at the reference resolution; stretching it to its parent also covers
  // screens of another shape.
  FillParent(view->bgCloseButton->GetSceneObject());
  view->pressedButtonSprite = SolidSprite("ProfilePressedButton", {64.0f, 64.0f}, kPressedColor);
  // Uses the same colour the buttons are built with, so the unpressed look matches the initial
  // one.
  view->unpressedBlueButtonSprite = SolidSprite("ProfileUnpressedButton", {64.0f, 64.0f}, kButtonColor);
  view->likeButtonSprite = SolidSprite("ProfileLike", {32.0f, 32.0f}, {0.3f, 0.9f, 0.4f, 1.0f});
  view->dislikeButtonSprite = SolidSprite("ProfileDislike", {32.0f, 32.0f}, {0.9f, 0.3f, 0.3f, 1.0f});
  view->buddiesButtonSprite = SolidSprite("ProfileBuddies", {32.0f, 32.0f}, {0.3f, 0.6f, 1.0f, 1.0f});
  view->removeBuddiesButtonSprite =
      SolidSprite("ProfileRemoveBuddies", {32.0f, 32.0f}, {0.7f, 0.3f, 0.9f, 1.0f});

  // The sub-panels sit beside the card, under it in drawing order.
  SceneObject& safeArea = app::views::parts::SafeArea(root);
  view->inGameUserLevelUiView = BuildLevelPanel(safeArea);
  view->inGameStatisticsUiView = BuildStatisticsPanel(safeArea);

  SceneObject& card = platform::CreateChild(safeArea, "Card");
  Pin(card, kLeft, {kCardMargin, 0.0f}, kCardSize);
  SceneObject& holder = Box(card, "CardHolder", {0.0f, 0.0f}, kCardSize, kCardColor);
  view->slide.holderRectTransform = holder.GetComponent<platform::RectTransform>();
  // The card spans 40 to 400 from the safe area's left edge when open. Moved 500 to the left it
  // spans -460 to -100, wholly outside the safe area; a distance under 400 would leave part of it
  // inside.
  view->slide.closedLeftDistance = 500.0f;
  platform::Image* avatar =
      Box(holder, "Avatar", {0.0f, 170.0f}, {120.0f, 120.0f}, Color::White()).GetComponent<platform::Image>();
  auto* remote = avatar->GetSceneObject().AddComponent<app::RemoteUiImage>();
  remote->SetImage(avatar);
  view->playerAvatarImage = remote;
  view->playerName = Label(holder, "PlayerName", {0.0f, 85.0f}, {340.0f, 30.0f}, 22.0f);
  view->playerName->SetRichTextEnabled(false);  // a player's name reads as typed
  view->playerLevelText = Label(holder, "PlayerLevelText", {0.0f, 50.0f}, {320.0f, 24.0f});
  SceneObject& slider = Area(holder, "PlayerLevelSlider", kCentre, {0.0f, 20.0f}, {300.0f, 12.0f});
  view->playerLevelSlider = slider.AddComponent<platform::Slider>();

  // One button of the card. `press` is the view's handler, while `image` and `object` name the
  // view's fields that receive the button's parts; null means the view keeps no such pointer.
  struct Entry {
    const char* name;
    void (InGameUserProfileUiView::*press)();
    platform::Image* InGameUserProfileUiView::*image;
    platform::SceneObject* InGameUserProfileUiView::*object;
    const char* caption;
  };
  // The order decides each button's place in the grid and its index in `buttons`, which the icons
  // below rely on.
  const Entry entries[] = {
      {"LevelButton", &InGameUserProfileUiView::OnUserLevelButtonPressed,
       &InGameUserProfileUiView::playerLevelButtonImage, &InGameUserProfileUiView::levelButton,
       "profile_button_level"},
      {"GameStatisticsButton", &InGameUserProfileUiView::OnGameStaticsButtonPressed,
       &InGameUserProfileUiView::gameStatisticsButtonImage, nullptr, "profile_button_statistics"},
      {"BuddiesButton", &InGameUserProfileUiView::OnBuddiesButtonPressed, nullptr, nullptr,
       "profile_button_buddies"},
      {"LikesButton", &InGameUserProfileUiView::OnLikesButtonPressed, nullptr, nullptr,
       "profile_button_likes"},
      {"ReportAbuseButton", &InGameUserProfileUiView::OnReportAbuseButtonPressed,
       &InGameUserProfileUiView::reportAbuseButtonImage, &InGameUserProfileUiView::reportAbuseButton,
       "profile_button_report"},
      {"CustomizationButton", &InGameUserProfileUiView::OnCustomizationsButtonPressed,
       &InGameUserProfileUiView::playerCustomizationButtonImage,
       &InGameUserProfileUiView::customizationButton, "profile_button_customize"},
  };
  SceneObject* buttons[std::size(entries)] = {};
  int index = 0;
  for (const Entry& entry : entries) {
    const int line = index / 3;  // three buttons a line
    const Vector2 at{-110.0f + 110.0f * static_cast<float>(index % 3),
                     -60.0f - 80.0f * static_cast<float>(line)};
    // The handler is captured by value because `entries` is gone once this function returns, long
    // before a button is pressed.
    app::ScaleButton* button = Button(holder, view, entry.name, at, {96.0f, 64.0f}, kButtonColor,
                                      [press = entry.press](InGameUserProfileUiView& v) { (v.*press)(); });
    // The null checks are needed: applying a null member pointer to the view is undefined
    // behaviour.
    if (entry.image != nullptr) view->*entry.image = button->GetSceneObject().GetComponent<platform::Image>();
    if (entry.object != nullptr) view->*entry.object = &button->GetSceneObject();
    buttons[index] = &button->GetSceneObject();
    platform::TextLabel* caption =
        app::views::parts::TranslatedCaption(button->GetSceneObject(), "Caption", entry.caption, 14.0f);
    // Under the icon the buddies and likes buttons show above it; centred on the others.
    if (entry.name == std::string_view("BuddiesButton") || entry.name == std::string_view("LikesButton"))
      caption->GetRectTransform().SetAnchorMax({1.0f, 0.45f});
    ++index;
  }
  auto icon = [](SceneObject& button, const char* name) {
    // The icon covers the 28 units above the button's centre. The caption's upper anchor at 0.45
    // of the 64 high button lies 3.2 below the centre, so it stays under the icon.
    return Box(button, name, {0.0f, 14.0f}, {28.0f, 28.0f}, Color::White()).GetComponent<platform::Image>();
  };
  // 2 and 3 are the positions of the buddies and likes entries in the table; reordering the
  // entries means changing these too.
  view->buddiesButtonIconImage = icon(*buttons[2], "BuddiesIcon");
  view->likesButtonIconImage = icon(*buttons[3], "LikesIcon");
  view->buddiesText = Label(holder, "BuddiesText", {0.0f, -220.0f}, {100.0f, 20.0f}, 14.0f);
  view->likesText = Label(holder, "LikesText", {110.0f, -220.0f}, {100.0f, 20.0f}, 14.0f);
  view->levelButtonText = Label(holder, "LevelButtonText", {-110.0f, -220.0f}, {100.0f, 20.0f}, 14.0f);
}

}  // namespace

// Replaces the builder for prefabs built from now on; a ladder that already exists keeps its
// slots.
void SetLevelRewardSlotBuilder(LevelRewardSlotBuilder builder) { SlotBuilder() = std::move(builder); }

void RegisterProfilePanels(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  assets.RegisterPrefab(kProfileKey, BuildProfile);
  // The loader is optional: without one the prefab is still registered and can be reached by its
  // key, but not by view name.
  if (uiViewLoader == nullptr) return;
  // Appends without looking for an existing pair, so a second call with the same loader adds a
  // second entry for this view.
  uiViewLoader->PanelRefPairs().push_back(
      {app::views::UiViewName::InGameUserProfile, platform::AssetReference(kProfileKey)});
}

}  // namespace kavrik::views
