#include "views/game_screen/game_screen_assets.h"

#include <functional>
#include <string>
#include <utility>

#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/view_assets.h"

namespace kavrik::views {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Color kPanelColor{0.08f, 0.12f, 0.20f, 0.95f};
constexpr Color kButtonColor{0.20f, 0.45f, 0.85f, 1.0f};
constexpr Color kDebugColor{0.75f, 0.20f, 0.65f, 1.0f};
constexpr Vector2 kButtonSize{140.0f, 44.0f};

// Builds the parts of one panel under its root; every press is forwarded to the panel while it
// lives.
template <typename View>
class PanelBuilder {
 public:
  PanelBuilder(SceneObject& root, Vector2 anchor, Vector2 position, Vector2 size,
               const std::function<View*(SceneObject&)>& makeView = {})
      : root_(root) {
    PlaceRect(root, anchor, position, size);
    root.AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    view_ = makeView ? makeView(root) : root.AddComponent<View>();
    self_ = platform::ObjectRef<View>(view_);
  }

  View* view() const { return view_; }

  SceneObject& Box(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                   Color color) {
    SceneObject& object = platform::CreateChild(parent, name);
    PlaceRect(object, {0.5f, 0.5f}, position, size);
    object.AddComponent<platform::Image>()->SetSprite(SolidSprite(name, size, color));
    return object;
  }

  platform::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 position,
                             std::string text) {
    SceneObject& object = platform::CreateChild(parent, name);
    PlaceRect(object, {0.5f, 0.5f}, position, {220.0f, 30.0f});
    auto* label = object.AddComponent<platform::TextLabel>();
    label->SetText(std::move(text));
    return label;
  }

  template <typename Button = app::ScaleButton>
  Button* PressButton(SceneObject& parent, const std::string& name, Vector2 position,
                      std::function<void(View&)> press, Color color = kButtonColor) {
    SceneObject& object = Box(parent, name, position, kButtonSize, color);
    auto* button = object.template AddComponent<Button>();
    button->defaultSprite = object.template GetComponent<platform::Image>()->GetSprite();
    button->disabledSprite = SolidSprite(name + "Disabled", kButtonSize, {0.35f, 0.35f, 0.38f, 1.0f});
    button->SetOnClickEvent([self = self_, press = std::move(press)] {
      if (View* panel = self.Get()) press(*panel);
    });
    return button;
  }

  app::UiToggleSpriteButton* Toggle(SceneObject& parent, const std::string& name, Vector2 position,
                                    std::function<void(View&, bool)> changed) {
    SceneObject& object = Box(parent, name, position, {44.0f, 44.0f}, {0.25f, 0.80f, 0.35f, 1.0f});
    auto* toggle = object.AddComponent<app::UiToggleSpriteButton>();
    toggle->image = object.GetComponent<platform::Image>();
    toggle->onToggle.AddListener([self = self_, changed = std::move(changed)](bool on) {
      if (View* panel = self.Get()) changed(*panel, on);
    });
    return toggle;
  }

  SceneObject& root() const { return root_; }

 private:
  SceneObject& root_;
  View* view_ = nullptr;
  platform::ObjectRef<View> self_;
};

WelcomeChallengeWidgetBuilder& WidgetBuilder() {
  static WelcomeChallengeWidgetBuilder builder;
  return builder;
}

}  // namespace

BasicGameUiView* BuildBasicGamePanel(SceneObject& root,
                                     const std::function<BasicGameUiView*(SceneObject&)>& makeView,
                                     bool withWelcomeChallenge) {
  PanelBuilder<BasicGameUiView> b(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f}, makeView);
  BasicGameUiView* view = b.view();
  b.PressButton(root, "OptionsButton", {-560.0f, 320.0f},
                [](BasicGameUiView& v) { v.OnOptionsButtonPressed(); });
  b.PressButton(root, "LeaveButton", {-400.0f, 320.0f},
                [](BasicGameUiView& v) { v.OnLeaveGameButtonPressed(); });
  b.PressButton(root, "StoreButton", {560.0f, 320.0f}, [](BasicGameUiView& v) { v.OnStoreButtonPressed(); });
  b.PressButton(root, "JackpotInfoButton", {0.0f, 320.0f},
                [](BasicGameUiView& v) { v.OnJackpotInfoPressed(true); });
  view->jackpotUiRectTransform =
      &PlaceRect(platform::CreateChild(root, "JackpotRect"), {0.5f, 0.5f}, {0.0f, 260.0f}, {200.0f, 60.0f});
  view->chatButton = b.PressButton(root, "ChatButton", {-560.0f, -320.0f},
                                   [](BasicGameUiView& v) { v.OnChatButtonPressed(); });
  auto* miniGame = b.template PressButton<app::ScaleButtonWithExtras>(
      root, "MiniGameButton", {560.0f, -320.0f}, [](BasicGameUiView& v) { v.OnMiniGameButtonPressed(); });
  platform::ObjectRef<BasicGameUiView> self(view);
  miniGame->onClickedWhileNotInteractableEvent.AddListener([self] {
    if (BasicGameUiView* v = self.Get()) v->OnPressedMiniGameButtonWhileNotInteractable();
  });
  view->btnMiniGame = miniGame;
  const std::pair<const char*, std::function<void(BasicGameUiView&)>> debug[] = {
      {"FillButton", [](BasicGameUiView& v) { v.OnFillButtonPressed(); }},
      {"DestroyButton", [](BasicGameUiView& v) { v.OnDestroyButtonPressed(); }},
      {"TestHandButton", [](BasicGameUiView& v) { v.OnTestHandButtonPressed(); }},
      {"JackpotAnimationButton", [](BasicGameUiView& v) { v.OnJackpotAnimationButtonPressed(); }},
  };
  float y = 200.0f;
  for (const auto& [name, press] : debug) {
    view->debugButtons.push_back(
        &b.PressButton(root, name, {-560.0f, y}, press, kDebugColor)->GetSceneObject());
    y -= 56.0f;
  }
  if (const auto& buildWidget = WidgetBuilder(); buildWidget && withWelcomeChallenge) {
    view->welcomeChallengeGameUi = buildWidget(root);
  }
  return view;
}

namespace {

void BuildBasicGame(SceneObject& root) { BuildBasicGamePanel(root, {}, true); }

void BuildBuyIn(SceneObject& root) {
  PanelBuilder<BuyInUiView> b(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 320.0f});
  BuyInUiView* view = b.view();
  b.Box(root, "Background", {0.0f, 0.0f}, {520.0f, 320.0f}, kPanelColor);
  view->walletText = b.Label(root, "WalletText", {0.0f, 120.0f}, "");
  // The slider is wired while inactive, as its prefab is: it subscribes to its knob when enabled.
  SceneObject& sliderObject =
      b.Box(root, "Slider", {0.0f, 40.0f}, {400.0f, 24.0f}, {0.15f, 0.15f, 0.2f, 1.0f});
  sliderObject.SetActive(false);
  auto* handler = sliderObject.AddComponent<app::StepColorSliderHandler>();
  auto* slider = sliderObject.AddComponent<app::StepColorSlider>();
  slider->stepColorSliderHandler = handler;
  slider->minSliderValue = -200.0f;
  slider->maxSliderValue = 200.0f;
  SceneObject& fill = b.Box(sliderObject, "Fill", {0.0f, 0.0f}, {400.0f, 24.0f}, {0.95f, 0.75f, 0.15f, 1.0f});
  slider->fillImage = fill.GetComponent<platform::Image>();
  slider->fillImage->SetType(platform::ImageType::Filled);
  app::SliderText amount;
  amount.SliderTextField = b.Label(sliderObject, "Amount", {0.0f, -30.0f}, "");
  slider->sliderTexts.push_back(amount);
  platform::ObjectRef<BuyInUiView> self(view);
  slider->onBuyIn.AddListener([self] {
    if (BuyInUiView* v = self.Get()) v->SetBuyInText(true);
  });
  slider->onBuyChips.AddListener([self] {
    if (BuyInUiView* v = self.Get()) v->SetBuyInText(false);
  });
  sliderObject.SetActive(true);
  view->stepColorSlider = slider;
  view->autoBuyToggle =
      b.Toggle(root, "AutoBuyInToggle", {-150.0f, -50.0f}, [](BuyInUiView& v, bool) { v.SetBuyIn(); });
  // A press that turns buy at max on is a press while it was off.
  view->buyAtMaxToggle = b.Toggle(root, "BuyAtMaxToggle", {150.0f, -50.0f}, [](BuyInUiView& v, bool on) {
    if (on) {
      v.buyAtMaxToggle->on = false;
      v.CheckBuyInAtMaxToggle();
      v.buyAtMaxToggle->on = true;
    }
    v.UpdateBuyAtMax();
  });
  view->onBuyInSprite = SolidSprite("BuyInSprite", kButtonSize, {0.20f, 0.80f, 0.30f, 1.0f});
  view->onBuyChipsSprite = SolidSprite("BuyChipsSprite", kButtonSize, {0.95f, 0.60f, 0.15f, 1.0f});
  view->buyButton =
      b.PressButton(root, "BuyButton", {0.0f, -120.0f}, [](BuyInUiView& v) { v.OnBuyButtonPressed(); });
  view->buyButtonText = b.Label(view->buyButton->GetSceneObject(), "BuyButtonText", {0.0f, 0.0f},
                                std::string(BuyInUiView::kBuyInText));
}

void BuildInGameOptions(SceneObject& root) {
  PanelBuilder<InGameOptionsUiView> b(root, {0.0f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f});
  InGameOptionsUiView* view = b.view();
  SceneObject& holder = b.Box(root, "Holder", {-470.0f, 0.0f}, {340.0f, 720.0f}, kPanelColor);
  view->holderRect = &platform::RectTransform::Of(holder);
  b.PressButton(holder, "CloseButton", {100.0f, 320.0f},
                [](InGameOptionsUiView& v) { v.OnCloseButtonPressed(); });
  const std::tuple<ButtonTextDuoType, const char*, float, std::function<void(InGameOptionsUiView&)>> rows[] =
      {
          {ButtonTextDuoType::ExitToLobby, "ExitToLobby", 220.0f,
           [](InGameOptionsUiView& v) { v.OnExitButtonPressed(); }},
          {ButtonTextDuoType::StandUp, "StandUp", 160.0f,
           [](InGameOptionsUiView& v) { v.OnStandUpButtonPressed(); }},
          {ButtonTextDuoType::NewTable, "NewTable", 100.0f,
           [](InGameOptionsUiView& v) { v.OnNewTableButtonPressed(); }},
      };
  for (const auto& [type, name, y, press] : rows) {
    ButtonTextDuo row;
    row.buttonTextDuoType = type;
    row.button = b.PressButton(holder, std::string(name) + "Button", {-60.0f, y}, press);
    row.text = b.Label(holder, std::string(name) + "Text", {90.0f, y}, name);
    row.icon = b.Box(holder, std::string(name) + "Icon", {-150.0f, y}, {36.0f, 36.0f}, Color::White())
                   .GetComponent<platform::Image>();
    row.icon_active =
        SolidSprite(std::string(name) + "IconActive", {36.0f, 36.0f}, {0.58f, 0.85f, 1.0f, 1.0f});
    row.icon_deActive =
        SolidSprite(std::string(name) + "IconDeActive", {36.0f, 36.0f}, {0.3f, 0.3f, 0.35f, 1.0f});
    row.specialActiveBg = type == ButtonTextDuoType::NewTable;
    view->optionButtonTextDuos.push_back(row);
  }
  b.PressButton(holder, "FeedbackButton", {-60.0f, 40.0f},
                [](InGameOptionsUiView& v) { v.OnFeedbackButtonPressed(); });
  SceneObject& response = platform::CreateChild(holder, "ResponseHolder");
  PlaceRect(response, {0.5f, 0.5f}, {0.0f, -40.0f}, {300.0f, 80.0f});
  response.SetActive(false);
  view->responseHolder = &response;
  view->infoText = b.Label(response, "InfoText", {0.0f, 20.0f}, "");
  view->newTableAnte = b.Label(response, "NewTableAnte", {0.0f, -20.0f}, "");
  SceneObject& inLine = platform::CreateChild(holder, "InLineHolder");
  view->inLineHolder = &PlaceRect(inLine, {0.5f, 0.5f}, {0.0f, -40.0f}, {80.0f, 80.0f});
  view->autoBuyToggle =
      b.Toggle(holder, "AutoBuyInToggle", {-60.0f, -120.0f}, [](InGameOptionsUiView&, bool) {});
  view->buyAtMaxToggle =
      b.Toggle(holder, "BuyAtMaxToggle", {60.0f, -120.0f}, [](InGameOptionsUiView& v, bool on) {
        if (!on) return;
        v.buyAtMaxToggle->on = false;
        v.CheckBuyInAtMaxToggle();
        v.buyAtMaxToggle->on = true;
      });
  SceneObject& debug = platform::CreateChild(holder, "DebugButtonsHolder");
  PlaceRect(debug, {0.5f, 0.5f}, {0.0f, -220.0f}, {300.0f, 120.0f});
  b.PressButton(
      debug, "FillButton", {-75.0f, 30.0f}, [](InGameOptionsUiView& v) { v.OnFillButtonPressed(); },
      kDebugColor);
  b.PressButton(
      debug, "TestHandButton", {75.0f, 30.0f}, [](InGameOptionsUiView& v) { v.OnTestHandButtonPressed(); },
      kDebugColor);
  view->debugButtonsHolder = &debug;
  view->destroyButton = &b.PressButton(
                              holder, "DestroyButton", {0.0f, -300.0f},
                              [](InGameOptionsUiView& v) { v.OnDestroyButtonPressed(); }, kDebugColor)
                             ->GetSceneObject();
}

void BuildJackpotInfo(SceneObject& root) {
  PanelBuilder<JackpotInfoUiView> b(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 300.0f});
  JackpotInfoUiView* view = b.view();
  b.Box(root, "Background", {0.0f, 0.0f}, {600.0f, 300.0f}, kPanelColor);
  view->numberOfCheckedUsersToGiveJackpotText = b.Label(root, "WinJackpotText", {0.0f, 60.0f}, "");
  view->jackpotResetTimeText = b.Label(root, "ResetJackpotText", {0.0f, -20.0f}, "");
  b.PressButton(root, "CloseButton", {220.0f, 110.0f},
                [](JackpotInfoUiView& v) { v.OnCloseButtonPressed(); });
}

struct PanelAsset {
  GameScreenPanelKind kind;
  const char* key;
  app::views::UiViewName name;
};

constexpr PanelAsset kPanels[] = {
    {GameScreenPanelKind::BasicGame, "BasicGame", app::views::UiViewName::BasicGame},
    {GameScreenPanelKind::BuyIn, "BuyIn", app::views::UiViewName::BuyIn},
    {GameScreenPanelKind::InGameOptions, "InGameOptions", app::views::UiViewName::InGameOptions},
    {GameScreenPanelKind::VariantInPracticeGameOptions, "VariantInPracticeGameOptions",
     app::views::UiViewName::VariantInPracticeGameOptions},
    {GameScreenPanelKind::JackpotInfo, "JackpotInfo", app::views::UiViewName::JackpotInfo},
};

}  // namespace

void BuildGameScreenPanel(SceneObject& root, GameScreenPanelKind kind) {
  switch (kind) {
    case GameScreenPanelKind::BasicGame: return BuildBasicGame(root);
    case GameScreenPanelKind::BuyIn: return BuildBuyIn(root);
    case GameScreenPanelKind::InGameOptions:
    case GameScreenPanelKind::VariantInPracticeGameOptions: return BuildInGameOptions(root);
    case GameScreenPanelKind::JackpotInfo: return BuildJackpotInfo(root);
  }
}

void SetWelcomeChallengeWidgetBuilder(WelcomeChallengeWidgetBuilder builder) {
  WidgetBuilder() = std::move(builder);
}

void RegisterGameScreenPanels(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  for (const PanelAsset& panel : kPanels) {
    assets.RegisterPrefab(panel.key,
                          [kind = panel.kind](SceneObject& root) { BuildGameScreenPanel(root, kind); });
    if (uiViewLoader != nullptr)
      uiViewLoader->PanelRefPairs().push_back({panel.name, platform::AssetReference(panel.key)});
  }
}

}  // namespace kavrik::views
