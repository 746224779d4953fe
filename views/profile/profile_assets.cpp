#include "views/profile/profile_assets.h"

#include <iterator>
#include <string>
#include <utility>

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

constexpr const char* kProfileKey = "InGameUserProfile";
constexpr Color kCardColor{0.12f, 0.10f, 0.22f, 0.97f};
constexpr Color kSubPanelColor{0.08f, 0.12f, 0.20f, 0.97f};
constexpr Color kButtonColor{0.20f, 0.45f, 0.85f, 1.0f};
constexpr Color kPressedColor{0.95f, 0.65f, 0.15f, 1.0f};
constexpr Vector2 kCardSize{360.0f, 520.0f};
constexpr Vector2 kSubPanelSize{560.0f, 520.0f};

LevelRewardSlotBuilder& SlotBuilder() {
  static LevelRewardSlotBuilder builder;
  return builder;
}

using panel_parts::Box;
using panel_parts::Button;

SceneObject& Empty(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  SceneObject& object = platform::CreateChild(parent, name);
  PlaceRect(object, {0.5f, 0.5f}, position, size);
  return object;
}

platform::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                           float fontSize = 18.0f) {
  platform::TextLabel* label = panel_parts::Label(parent, name, position, size);
  label->SetFontSize(fontSize);
  return label;
}

// The statistics rows: a caption and its value, top to bottom.
platform::TextLabel* Row(SceneObject& parent, int row, float x, const std::string& name) {
  return Label(parent, name, {x, 180.0f - 30.0f * static_cast<float>(row)}, {240.0f, 24.0f});
}

void BuildUserStatistics(SceneObject& parent, InGameStatisticsUiView& frame) {
  SceneObject& object = Empty(parent, "InGameUserStatisticsUiView", {0.0f, -20.0f}, {520.0f, 420.0f});
  auto* view = object.AddComponent<InGameUserStatisticsUiView>();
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
    *text = Row(object, row, 60.0f, "Value" + std::to_string(row));
    ++row;
  }
  frame.userScrollContent = object.GetComponent<platform::RectTransform>();
  frame.inGameUserStatisticsUiView = view;
  object.SetActive(false);
}

void BuildSide(SceneObject& parent, InGameComparedStatisticsUiView::Side& side, float x,
               const std::string& prefix) {
  side.nameText = Label(parent, prefix + "NameText", {x, 210.0f}, {240.0f, 26.0f}, 20.0f);
  side.nameText->SetRichTextEnabled(false);  // a player's name reads as typed
  platform::TextLabel** texts[] = {&side.walletText,        &side.totalGamesPlayedText,
                                   &side.gamesWonText,      &side.longestWinningLosingStreakText,
                                   &side.tricksWonText,     &side.trumpCallsTotalText,
                                   &side.trumpCallsWonText, &side.highestWonChipsWithJackpotText,
                                   &side.tookAllTricksText, &side.dealerTrumpAceText,
                                   &side.numberOfKavrikText};
  int row = 0;
  for (platform::TextLabel** text : texts) {
    *text = Row(parent, row, x, prefix + "Value" + std::to_string(row));
    ++row;
  }
  platform::Image* avatar = Box(parent, prefix + "Avatar", {x, -170.0f}, {56.0f, 56.0f}, Color::White())
                                .GetComponent<platform::Image>();
  auto* remote = avatar->GetSceneObject().AddComponent<app::RemoteUiImage>();
  remote->SetImage(avatar);
  side.avatarImage = remote;
}

void BuildComparedStatistics(SceneObject& parent, InGameStatisticsUiView& frame) {
  SceneObject& object = Empty(parent, "InGameComparedStatisticsUiView", {0.0f, -20.0f}, {520.0f, 460.0f});
  auto* view = object.AddComponent<InGameComparedStatisticsUiView>();
  BuildSide(object, view->player, -130.0f, "Player");
  BuildSide(object, view->user, 130.0f, "User");
  frame.compareScrollContent = object.GetComponent<platform::RectTransform>();
  frame.inGameComparedStatisticsUiView = view;
  object.SetActive(false);
}

InGameStatisticsUiView* BuildStatisticsPanel(SceneObject& root) {
  SceneObject& object = Empty(root, "InGameStatisticsUiView", {0.0f, 0.0f}, kSubPanelSize);
  auto* view = object.AddComponent<InGameStatisticsUiView>();
  SceneObject& holder = Box(object, "StatisticsHolder", {200.0f, 0.0f}, kSubPanelSize, kSubPanelColor);
  view->slide.holderRectTransform = holder.GetComponent<platform::RectTransform>();
  view->slide.closedLeftDistance = 400.0f;
  view->inLineLoaderHolder = Empty(holder, "InLineLoaderHolder", {0.0f, 0.0f}, {80.0f, 80.0f})
                                 .GetComponent<platform::RectTransform>();
  SceneObject& response = Empty(holder, "ResponseHolder", {0.0f, 0.0f}, kSubPanelSize);
  response.SetActive(false);
  view->responseHolder = &response;
  BuildUserStatistics(response, *view);
  BuildComparedStatistics(response, *view);
  return view;
}

InGameUserLevelUiView* BuildLevelPanel(SceneObject& root) {
  SceneObject& object = Empty(root, "InGameUserLevelUiView", {0.0f, 0.0f}, kSubPanelSize);
  auto* view = object.AddComponent<InGameUserLevelUiView>();
  SceneObject& holder = Box(object, "LevelHolder", {200.0f, 0.0f}, kSubPanelSize, kSubPanelColor);
  view->slide.holderRectTransform = holder.GetComponent<platform::RectTransform>();
  view->slide.closedLeftDistance = 400.0f;
  SceneObject& shine = Box(holder, "Shine", {0.0f, 150.0f}, {160.0f, 160.0f}, {1.0f, 0.9f, 0.4f, 0.25f});
  view->shine = &shine;
  view->levelMainText = Label(holder, "LevelMainText", {0.0f, 150.0f}, {120.0f, 48.0f}, 40.0f);
  view->levelInfoText = Label(holder, "LevelInfoText", {0.0f, 80.0f}, {520.0f, 24.0f}, 14.0f);
  Box(holder, "LevelBarBackground", {0.0f, 40.0f}, {480.0f, 20.0f}, {0.2f, 0.2f, 0.25f, 1.0f});
  SceneObject& bar = Box(holder, "LevelBar", {0.0f, 40.0f}, {480.0f, 20.0f}, {0.3f, 0.85f, 0.35f, 1.0f});
  view->levelBarImage = bar.GetComponent<platform::Image>();
  view->levelBarImage->SetType(platform::ImageType::Filled);
  view->levelBarImage->SetFillMethod(platform::FillMethod::Horizontal);
  view->levelBarImage->SetFillAmount(0.0f);
  SceneObject& ladder = Empty(holder, "Ladder", {0.0f, -80.0f}, {520.0f, 160.0f});
  SceneObject& clones = Empty(holder, "LadderClones", {0.0f, -80.0f}, {520.0f, 160.0f});
  const LevelRewardSlotBuilder& builder = SlotBuilder();
  if (builder) {
    for (int i = 0; i < kLevelRewardSlotCount; ++i) {
      const Vector2 at{-200.0f + 100.0f * static_cast<float>(i), 0.0f};
      view->levelRewardUiViews.push_back(
          builder(Empty(ladder, "LevelReward" + std::to_string(i), at, {90.0f, 140.0f})));
      game::tables::ILevelRewardUiView* clone =
          builder(Empty(clones, "LevelRewardClone" + std::to_string(i), at, {90.0f, 140.0f}));
      if (clone != nullptr) clone->SlotObject().SetActive(false);
      view->levelRewardClonesUiViews.push_back(clone);
    }
  }
  Button(holder, view, "ClaimButton", {0.0f, -200.0f}, {200.0f, 48.0f}, kButtonColor,
         [](InGameUserLevelUiView& v) { v.OnClaimButtonPressed(); });
  view->inLineLoaderHolder = Empty(holder, "InLineLoaderHolder", {0.0f, 0.0f}, {80.0f, 80.0f})
                                 .GetComponent<platform::RectTransform>();
  SceneObject& response = Empty(holder, "ResponseHolder", {0.0f, 0.0f}, kSubPanelSize);
  response.SetActive(false);
  view->responseHolder = &response;
  return view;
}

void BuildProfile(SceneObject& root) {
  PlaceRect(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f});
  auto* view = root.AddComponent<InGameUserProfileUiView>();
  view->bgCloseButton = Button(root, view, "BgCloseButton", {0.0f, 0.0f}, {1280.0f, 720.0f},
                               {0.0f, 0.0f, 0.0f, 0.45f}, [](InGameUserProfileUiView& v) { v.Hide(); });
  view->pressedButtonSprite = SolidSprite("ProfilePressedButton", {64.0f, 64.0f}, kPressedColor);
  view->unpressedBlueButtonSprite = SolidSprite("ProfileUnpressedButton", {64.0f, 64.0f}, kButtonColor);
  view->likeButtonSprite = SolidSprite("ProfileLike", {32.0f, 32.0f}, {0.3f, 0.9f, 0.4f, 1.0f});
  view->dislikeButtonSprite = SolidSprite("ProfileDislike", {32.0f, 32.0f}, {0.9f, 0.3f, 0.3f, 1.0f});
  view->buddiesButtonSprite = SolidSprite("ProfileBuddies", {32.0f, 32.0f}, {0.3f, 0.6f, 1.0f, 1.0f});
  view->removeBuddiesButtonSprite =
      SolidSprite("ProfileRemoveBuddies", {32.0f, 32.0f}, {0.7f, 0.3f, 0.9f, 1.0f});

  // The sub-panels sit beside the card, under it in drawing order.
  view->inGameUserLevelUiView = BuildLevelPanel(root);
  view->inGameStatisticsUiView = BuildStatisticsPanel(root);

  SceneObject& holder = Box(root, "CardHolder", {-420.0f, 0.0f}, kCardSize, kCardColor);
  view->slide.holderRectTransform = holder.GetComponent<platform::RectTransform>();
  view->slide.closedLeftDistance = 500.0f;
  platform::Image* avatar =
      Box(holder, "Avatar", {0.0f, 170.0f}, {120.0f, 120.0f}, Color::White()).GetComponent<platform::Image>();
  auto* remote = avatar->GetSceneObject().AddComponent<app::RemoteUiImage>();
  remote->SetImage(avatar);
  view->playerAvatarImage = remote;
  view->playerName = Label(holder, "PlayerName", {0.0f, 85.0f}, {320.0f, 30.0f}, 24.0f);
  view->playerName->SetRichTextEnabled(false);  // a player's name reads as typed
  view->playerLevelText = Label(holder, "PlayerLevelText", {0.0f, 50.0f}, {320.0f, 24.0f});
  SceneObject& slider = Empty(holder, "PlayerLevelSlider", {0.0f, 20.0f}, {300.0f, 12.0f});
  view->playerLevelSlider = slider.AddComponent<platform::Slider>();

  struct Entry {
    const char* name;
    void (InGameUserProfileUiView::*press)();
    platform::Image* InGameUserProfileUiView::*image;
    platform::SceneObject* InGameUserProfileUiView::*object;
  };
  const Entry entries[] = {
      {"LevelButton", &InGameUserProfileUiView::OnUserLevelButtonPressed,
       &InGameUserProfileUiView::playerLevelButtonImage, &InGameUserProfileUiView::levelButton},
      {"GameStatisticsButton", &InGameUserProfileUiView::OnGameStaticsButtonPressed,
       &InGameUserProfileUiView::gameStatisticsButtonImage, nullptr},
      {"BuddiesButton", &InGameUserProfileUiView::OnBuddiesButtonPressed, nullptr, nullptr},
      {"LikesButton", &InGameUserProfileUiView::OnLikesButtonPressed, nullptr, nullptr},
      {"ReportAbuseButton", &InGameUserProfileUiView::OnReportAbuseButtonPressed,
       &InGameUserProfileUiView::reportAbuseButtonImage, &InGameUserProfileUiView::reportAbuseButton},
      {"CustomizationButton", &InGameUserProfileUiView::OnCustomizationsButtonPressed,
       &InGameUserProfileUiView::playerCustomizationButtonImage,
       &InGameUserProfileUiView::customizationButton},
  };
  SceneObject* buttons[std::size(entries)] = {};
  int index = 0;
  for (const Entry& entry : entries) {
    const int line = index / 3;  // three buttons a line
    const Vector2 at{-110.0f + 110.0f * static_cast<float>(index % 3),
                     -60.0f - 80.0f * static_cast<float>(line)};
    app::ScaleButton* button = Button(holder, view, entry.name, at, {96.0f, 64.0f}, kButtonColor,
                                      [press = entry.press](InGameUserProfileUiView& v) { (v.*press)(); });
    if (entry.image != nullptr) view->*entry.image = button->GetSceneObject().GetComponent<platform::Image>();
    if (entry.object != nullptr) view->*entry.object = &button->GetSceneObject();
    buttons[index] = &button->GetSceneObject();
    ++index;
  }
  auto icon = [](SceneObject& button, const char* name) {
    return Box(button, name, {0.0f, 0.0f}, {32.0f, 32.0f}, Color::White()).GetComponent<platform::Image>();
  };
  view->buddiesButtonIconImage = icon(*buttons[2], "BuddiesIcon");
  view->likesButtonIconImage = icon(*buttons[3], "LikesIcon");
  view->buddiesText = Label(holder, "BuddiesText", {0.0f, -230.0f}, {150.0f, 20.0f}, 14.0f);
  view->likesText = Label(holder, "LikesText", {110.0f, -230.0f}, {150.0f, 20.0f}, 14.0f);
  view->levelButtonText = Label(holder, "LevelButtonText", {-110.0f, -230.0f}, {150.0f, 20.0f}, 14.0f);
}

}  // namespace

void SetLevelRewardSlotBuilder(LevelRewardSlotBuilder builder) { SlotBuilder() = std::move(builder); }

void RegisterProfilePanels(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  assets.RegisterPrefab(kProfileKey, BuildProfile);
  if (uiViewLoader == nullptr) return;
  uiViewLoader->PanelRefPairs().push_back(
      {app::views::UiViewName::InGameUserProfile, platform::AssetReference(kProfileKey)});
}

}  // namespace kavrik::views
