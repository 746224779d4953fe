#include "meta/views/meta_view_assets.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "app/views/widgets/sliders/step_color_slider.h"
#include "meta/views/asset_parts.h"
#include "meta/views/feedback_ui_view.h"
#include "meta/views/free_spin_assets.h"
#include "meta/views/free_spin_ui_views.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/select_table_ui_view.h"
#include "meta/views/settings_ui_view.h"
#include "meta/views/store_view_assets.h"
#include "meta/views/transition_ui_views.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

namespace {

using app::views::UiViewName;
using assets::Area;
using assets::Cover;
using assets::kScreen;
using assets::Solid;
using assets::Text;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

platform::Image* Picture(SceneObject& parent, const std::string& name, Color color) {
  SceneObject& object = platform::CreateChild(parent, name);
  Cover(object);
  auto* image = object.AddComponent<platform::Image>();
  image->SetSprite(Solid(name, kScreen, color));
  return image;
}

std::shared_ptr<platform::AnimatorController> TileAnimations() {
  auto controller = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.defaultState = "Idle";
  layer.states.push_back({"Idle", {0.0, false, {}}, {}});
  layer.states.push_back(
      {"Open", {kTileAnimationSeconds, false, {{kTileAnimationSeconds, "OnOpenAnimationEnded"}}}, {}});
  layer.states.push_back(
      {"Close", {kTileAnimationSeconds, false, {{kTileAnimationSeconds, "OnCloseAnimationEnded"}}}, {}});
  for (const char* trigger : {TileTransitionUiView::Open, TileTransitionUiView::Close}) {
    layer.anyState.push_back({trigger, {{platform::AnimatorCondition::Kind::Trigger, trigger}}, false});
    controller->triggers.emplace_back(trigger);
  }
  controller->layers.push_back(std::move(layer));
  return controller;
}

PromoView* BuildPromoView(SceneObject& parent) {
  SceneObject& holder = Area(parent, "PromoView", {0.0f, 120.0f}, {640.0f, 260.0f});
  SceneObject& carousel = Area(holder, "Carousel", {0.0f, 0.0f}, {640.0f, 240.0f});
  SceneObject& content = Area(carousel, "Content", {0.0f, 0.0f}, {640.0f, 240.0f});
  SceneObject& pagination = Area(carousel, "Pagination", {0.0f, -130.0f}, {200.0f, 20.0f});
  auto* snap = carousel.AddComponent<platform::ScrollSnap>();
  snap->SetContent(&content);
  snap->SetPagination(&pagination);
  snap->SetPanelWidth(640.0f);
  std::vector<SceneObject*> templates;
  for (const auto type : {PromoItemType::WelcomeChallenge, PromoItemType::Invite}) {
    const std::string name = std::string(ToString(type)) + "Card";
    SceneObject& card = Area(holder, name, {0.0f, 0.0f}, {620.0f, 220.0f});
    card.AddComponent<platform::Image>()->SetSprite(
        Solid(name, {620.0f, 220.0f},
              type == PromoItemType::Invite ? Color{0.3f, 0.5f, 0.9f, 1.0f} : Color{0.9f, 0.6f, 0.2f, 1.0f}));
    auto* item = card.AddComponent<PromoItem>();
    item->SetType(type);
    item->SetButton(card.AddComponent<PromoItemButton>());
    card.SetActive(false);
    templates.push_back(&card);
  }
  SceneObject& dot = Area(holder, "Dot", {0.0f, 0.0f}, {16.0f, 16.0f});
  dot.AddComponent<platform::Image>()->SetSprite(Solid("Dot", {16.0f, 16.0f}, {1.0f, 1.0f, 1.0f, 1.0f}));
  dot.SetActive(false);
  SceneObject& line = Area(holder, "Line", {0.0f, -150.0f}, {640.0f, 2.0f});
  line.AddComponent<platform::Image>()->SetSprite(Solid("Line", {640.0f, 2.0f}, {1.0f, 1.0f, 1.0f, 0.4f}));
  // Beside the carousel control, so that it hears the carousel's drags.
  auto* promo = carousel.AddComponent<PromoView>();
  promo->SetParts(snap, templates, &line, &dot);
  carousel.SetActive(false);
  line.SetActive(false);
  return promo;
}

// Makes `object` a button whose press reaches the lobby view's `press` while the view lives; an
// object with no picture gets a clear one, so that it takes the touch.
void LobbyPress(SceneObject& object, LobbyUiView* view, void (LobbyUiView::*press)()) {
  if (object.GetComponent<platform::Image>() == nullptr) {
    const platform::Vector2 size = platform::RectTransform::Of(object).SizeDelta();
    object.AddComponent<platform::Image>()->SetSprite(Solid(object.Name(), size, {1.0f, 1.0f, 1.0f, 0.0f}));
  }
  object.AddComponent<app::ScaleButton>()->SetOnClickEvent(
      [self = platform::ObjectRef<LobbyUiView>(view), press] {
        if (LobbyUiView* target = self.Get()) (target->*press)();
      });
}

}  // namespace

void BuildLobbyView(SceneObject& root) {
  Cover(root);
  root.AddComponent<platform::Image>()->SetSprite(
      Solid("LobbyBackground", kScreen, {0.06f, 0.09f, 0.14f, 1.0f}));
  LobbyUiView::Parts parts;
  SceneObject& chips = Area(root, "ChipAmount", {-700.0f, 480.0f}, {300.0f, 48.0f});
  parts.txtChipAmount = chips.AddComponent<platform::TextLabel>();
  parts.txtChipTarget =
      &platform::RectTransform::Of(Area(root, "ChipTarget", {-820.0f, 480.0f}, {48.0f, 48.0f}));
  parts.txtLevelAmount =
      Area(root, "LevelAmount", {-300.0f, 480.0f}, {200.0f, 48.0f}).AddComponent<platform::TextLabel>();
  parts.sliderLevel =
      Area(root, "LevelSlider", {-300.0f, 440.0f}, {200.0f, 16.0f}).AddComponent<platform::Slider>();
  parts.freeChipsButton = &Area(root, "FreeChipsButton", {600.0f, 480.0f}, {160.0f, 60.0f});
  parts.tfRewardCenter =
      &platform::RectTransform::Of(Area(root, "RewardCenterButton", {800.0f, 480.0f}, {80.0f, 80.0f}));
  parts.goPromoView = BuildPromoView(root);
  auto& refs = parts.playNowAnimationReferences;
  SceneObject& overlay = Area(root, "Overlay", {0.0f, 0.0f}, kScreen);
  refs.overlayObject = &overlay;
  refs.overlayImage = overlay.AddComponent<platform::Image>();
  refs.overlayImage.Get()->SetSprite(Solid("Overlay", kScreen, {0.0f, 0.0f, 0.0f, 0.0f}));
  overlay.SetActive(false);
  SceneObject& cards = Area(root, "Cards", {0.0f, -260.0f}, {1200.0f, 300.0f});
  refs.tfCards = &cards;
  refs.horizontalLayoutGroup = cards.AddComponent<platform::HorizontalLayoutGroup>();
  const std::pair<const char*, void (LobbyUiView::*)()> cardPresses[] = {
      {"PlayNowCard", &LobbyUiView::OnPlayNowButtonPressed},
      {"SelectTableCard", &LobbyUiView::OnSelectTableButtonPressed},
      {"HowToPlayCard", &LobbyUiView::OnHowToPlayButtonPressed},
  };
  SceneObject* cardObjects[std::size(cardPresses)] = {};
  for (std::size_t i = 0; i < std::size(cardPresses); ++i) {
    const char* card = cardPresses[i].first;
    SceneObject& object = Area(cards, card, {0.0f, 0.0f}, {360.0f, 280.0f});
    object.AddComponent<platform::Image>()->SetSprite(
        Solid(card, {360.0f, 280.0f}, {0.2f, 0.6f, 0.3f, 1.0f}));
    cardObjects[i] = &object;
  }
  refs.playNowCard = cardObjects[0];
  SceneObject& hint = Area(root, "PlayNowHint", {0.0f, 0.0f}, {600.0f, 80.0f});
  refs.tutorialObject = &hint;
  refs.tutorialObjectCanvasGroup = hint.AddComponent<platform::CanvasGroup>();
  hint.AddComponent<platform::TextLabel>()->SetText("Tap PLAY NOW to join a table");
  hint.SetActive(false);
  auto* lobbyView = root.AddComponent<LobbyUiView>();
  // The lobby's buttons: the top bar's, and the three cards.
  LobbyPress(Area(root, "ProfileButton", {-880.0f, 400.0f}, {80.0f, 80.0f}), lobbyView,
             &LobbyUiView::OnProfileButtonPressed);
  LobbyPress(Area(root, "StoreButton", {300.0f, 480.0f}, {200.0f, 60.0f}), lobbyView,
             &LobbyUiView::OnStoreButtonPressed);
  LobbyPress(Area(root, "SettingsButton", {880.0f, 400.0f}, {80.0f, 80.0f}), lobbyView,
             &LobbyUiView::OnSettingsButtonPressed);
  LobbyPress(*parts.freeChipsButton, lobbyView, &LobbyUiView::OnFreeChipsButtonPressed);
  LobbyPress(parts.tfRewardCenter->GetSceneObject(), lobbyView, &LobbyUiView::OnRewardsButtonPressed);
  for (std::size_t i = 0; i < std::size(cardPresses); ++i)
    LobbyPress(*cardObjects[i], lobbyView, cardPresses[i].second);
  parts.freeSpinButton = BuildFreeSpinButton(root, [view = platform::ObjectRef<LobbyUiView>(lobbyView)] {
    if (LobbyUiView* target = view.Get()) target->OnFreeSpinButtonPressed();
  });
  lobbyView->SetParts(parts);
}

namespace {

// A button whose press reaches `view` while it lives.
template <typename View, typename Press>
app::ScaleButton* Press_(SceneObject& parent, View* view, const std::string& name, Vector2 position,
                         Press press) {
  SceneObject& object = Area(parent, name, position, {240.0f, 64.0f});
  object.AddComponent<platform::Image>()->SetSprite(Solid(name, {240.0f, 64.0f}, {0.2f, 0.7f, 0.3f, 1.0f}));
  auto* button = object.AddComponent<app::ScaleButton>();
  button->SetOnClickEvent([self = platform::ObjectRef<View>(view), press] {
    if (View* target = self.Get()) press(*target);
  });
  return button;
}

app::UiToggleSpriteButton* Toggle(SceneObject& parent, const std::string& name, Vector2 position) {
  SceneObject& object = Area(parent, name, position, {44.0f, 44.0f});
  auto* image = object.AddComponent<platform::Image>();
  image->SetSprite(Solid(name, {44.0f, 44.0f}, {0.25f, 0.80f, 0.35f, 1.0f}));
  auto* toggle = object.AddComponent<app::UiToggleSpriteButton>();
  toggle->image = image;
  return toggle;
}

std::vector<std::pair<platform::TextLabel*, platform::TextLabel*>> TextAreas(SceneObject& root, int count) {
  std::vector<std::pair<platform::TextLabel*, platform::TextLabel*>> areas;
  for (int i = 0; i < count; ++i) {
    const float y = 260.0f - 110.0f * static_cast<float>(i);
    areas.emplace_back(Text(root, "Header" + std::to_string(i), {0.0f, y}),
                       Text(root, "Info" + std::to_string(i), {0.0f, y - 40.0f}, {900.0f, 60.0f}));
  }
  return areas;
}

}  // namespace

void BuildSelectTableView(SceneObject& root) {
  Cover(root);
  root.AddComponent<platform::Image>()->SetSprite(
      Solid("SelectTableBackground", kScreen, {0.08f, 0.10f, 0.16f, 0.98f}));
  auto* view = root.AddComponent<SelectTableUiView>();
  SelectTableUiView::Parts parts;
  parts.walletText = Text(root, "WalletText", {0.0f, 420.0f});
  // Wired while inactive, as the buy-in's slider: it subscribes to its knob when enabled.
  // The track works in its own units, -100 to 100, drawn four times as wide: the plus and minus
  // buttons move the knob 60 units, which must reach the next type's point even with two types.
  SceneObject& sliderObject = Area(root, "StakesSlider", {0.0f, 100.0f}, {200.0f, 24.0f});
  sliderObject.GetTransform().SetLocalScale({4.0f, 1.0f, 1.0f});
  sliderObject.SetActive(false);
  sliderObject.AddComponent<platform::Image>()->SetSprite(
      Solid("Track", {200.0f, 24.0f}, {0.15f, 0.15f, 0.2f, 1.0f}));
  auto* handler = sliderObject.AddComponent<app::StepColorSliderHandler>();
  handler->handle = &platform::RectTransform::Of(Area(sliderObject, "Knob", {0.0f, 0.0f}, {10.0f, 40.0f}));
  handler->handle->GetSceneObject().AddComponent<platform::Image>()->SetSprite(
      Solid("Knob", {10.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 1.0f}));
  auto* slider = sliderObject.AddComponent<app::StepColorSlider>();
  slider->stepColorSliderHandler = handler;
  slider->stepEnabled = true;
  slider->minSliderValue = -100.0f;
  slider->maxSliderValue = 100.0f;
  SceneObject& fill = Area(sliderObject, "Fill", {0.0f, 0.0f}, {200.0f, 24.0f});
  slider->fillImage = fill.AddComponent<platform::Image>();
  slider->fillImage->SetSprite(Solid("Fill", {200.0f, 24.0f}, {0.95f, 0.75f, 0.15f, 1.0f}));
  slider->fillImage->SetType(platform::ImageType::Filled);
  const char* labels[] = {"AnteText", "PotLimitText", "MinBuyInText", "MaxBuyInText", "JackpotLimitText"};
  for (int i = 0; i < 5; ++i) {
    app::SliderText text;
    text.SliderTextField =
        Text(root, labels[i], {-600.0f + 300.0f * static_cast<float>(i), 20.0f}, {260.0f, 40.0f});
    slider->sliderTexts.push_back(text);
  }
  const platform::ObjectRef<SelectTableUiView> self(view);
  slider->onBuyIn.AddListener([self] {
    if (SelectTableUiView* v = self.Get()) v->SetPlayButtonText(true);
  });
  slider->onBuyChips.AddListener([self] {
    if (SelectTableUiView* v = self.Get()) v->SetPlayButtonText(false);
  });
  slider->onDisablePlay.AddListener([self] {
    if (SelectTableUiView* v = self.Get()) v->SetOnDisablePlayButton();
  });
  sliderObject.SetActive(true);
  parts.stepColorSlider = slider;
  parts.makeStepMark = [marks = platform::ObjectRef<SceneObject>(&sliderObject)]() -> app::StepUiView* {
    SceneObject* track = marks.Get();
    if (track == nullptr) return nullptr;
    SceneObject& mark = Area(*track, "Step", {0.0f, 0.0f}, {3.0f, 32.0f});
    mark.AddComponent<platform::Image>()->SetSprite(Solid("Step", {3.0f, 32.0f}, {0.9f, 0.9f, 0.95f, 1.0f}));
    return mark.AddComponent<app::StepUiView>();
  };
  parts.autoBuyToggle = Toggle(root, "AutoBuyInToggle", {-200.0f, -120.0f});
  parts.buyAtMaxToggle = Toggle(root, "BuyAtMaxToggle", {200.0f, -120.0f});
  parts.buyAtMaxToggle->onToggle.AddListener([self](bool on) {
    SelectTableUiView* v = self.Get();
    if (v == nullptr || !on) return;
    // A press that turns it on was a press while it was off.
    v->CheckBuyInAtMaxToggle();
  });
  parts.buyButton =
      Press_(root, view, "BuyButton", {0.0f, -300.0f}, [](SelectTableUiView& v) { v.OnBuyButtonPressed(); });
  parts.buyButtonText =
      Text(parts.buyButton->GetSceneObject(), "BuyButtonText", {0.0f, 0.0f}, {240.0f, 64.0f});
  parts.buyButtonText->SetText(SelectTableUiView::kPlayNowText);
  SceneObject& jackpot = Area(root, "JackpotPanel", {0.0f, 260.0f}, {300.0f, 120.0f});
  parts.jackpotPanel.JackpotImage = jackpot.AddComponent<platform::Image>();
  parts.jackpotPanel.JackpotImage.Get()->SetSprite(
      Solid("Jackpot", {300.0f, 120.0f}, {0.9f, 0.7f, 0.1f, 1.0f}));
  parts.jackpotPanel.JackpotLimitText = Text(jackpot, "JackpotLimit", {0.0f, -40.0f});
  parts.jackpotPanel.CoinParticle =
      Area(jackpot, "Coins", {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<platform::ParticleSystem>();
  parts.jackpotPanel.JackpotLight =
      Area(jackpot, "Light", {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<platform::ParticleSystem>();
  Press_(root, view, "CloseButton", {800.0f, 440.0f}, [](SelectTableUiView& v) {
    v.SetBuyInOnClosed();
    if (auto controller = std::dynamic_pointer_cast<ISelectTableController>(v.ViewControllerForAssets())) {
      controller->CloseSelectTable();
    }
  });
  Press_(root, view, "TableFaqButton", {-800.0f, -440.0f},
         [](SelectTableUiView& v) { v.OnTableFAQButtonPressed(); });
  Press_(root, view, "JackpotFaqButton", {-500.0f, -440.0f},
         [](SelectTableUiView& v) { v.OnJackpotFAQButtonPressed(); });
  Press_(root, view, "StepDown", {-460.0f, 100.0f}, [](SelectTableUiView& v) { v.AddStep(false); });
  Press_(root, view, "StepUp", {460.0f, 100.0f}, [](SelectTableUiView& v) { v.AddStep(true); });
  view->SetParts(parts);
}

void BuildTableFaqView(SceneObject& root) {
  Cover(root);
  root.AddComponent<platform::Image>()->SetSprite(
      Solid("TableFaqBackground", kScreen, {0.08f, 0.10f, 0.16f, 0.98f}));
  auto* view = root.AddComponent<TableFaqUiView>();
  view->SetTexts(Text(root, "HeaderText", {0.0f, 440.0f}), TextAreas(root, 5));
}

void BuildJackpotFaqView(SceneObject& root) {
  Cover(root);
  root.AddComponent<platform::Image>()->SetSprite(
      Solid("JackpotFaqBackground", kScreen, {0.08f, 0.10f, 0.16f, 0.98f}));
  auto* view = root.AddComponent<JackpotFaqUiView>();
  std::vector<TableOutputText> rows;
  for (int i = 0; i < 8; ++i) {
    const float y = -100.0f - 40.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    TableOutputText row;
    row.AnteText = Text(root, "Ante" + n, {-750.0f, y}, {200.0f, 36.0f});
    row.MinText = Text(root, "Min" + n, {-500.0f, y}, {200.0f, 36.0f});
    row.PotLimitText = Text(root, "PotLimit" + n, {-250.0f, y}, {200.0f, 36.0f});
    row.BuyInMinText = Text(root, "BuyInMin" + n, {0.0f, y}, {200.0f, 36.0f});
    row.BuyInMaxText = Text(root, "BuyInMax" + n, {250.0f, y}, {200.0f, 36.0f});
    row.JackpotLimitText = Text(root, "JackpotLimit" + n, {500.0f, y}, {200.0f, 36.0f});
    rows.push_back(row);
  }
  view->SetTexts(Text(root, "HeaderText", {0.0f, 440.0f}), TextAreas(root, 3), std::move(rows));
}

void BuildTileTransition(SceneObject& root) {
  Cover(root);
  SceneObject& tiles = platform::CreateChild(root, "Tiles");
  Cover(tiles);
  for (int i = 0; i < 4; ++i) {
    Picture(tiles, "Tile" + std::to_string(i), {0.12f + 0.04f * static_cast<float>(i), 0.20f, 0.35f, 1.0f});
  }
  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(TileAnimations());
  auto* view = root.AddComponent<TileTransitionUiView>();
  view->SetAnimator(animator);
  root.SetActive(false);
}

void BuildImageTransition(SceneObject& root) {
  Cover(root);
  auto* group = root.AddComponent<platform::CanvasGroup>();
  group->SetAlpha(0.0f);
  Picture(root, "Picture", {0.10f, 0.14f, 0.24f, 1.0f});
  root.AddComponent<ImageTransitionUiView>()->SetCanvasGroup(group);
  root.SetActive(false);
}

void BuildTransition(SceneObject& root) {
  Cover(root);
  platform::Image* image = Picture(root, "Image", {0.0f, 0.0f, 0.0f, 0.0f});
  root.AddComponent<TransitionUiView>()->SetImage(image);
  root.SetActive(false);
}

namespace {

// A page over the whole panel with its sliding holder.
template <typename Page>
Page* SettingsPage(SceneObject& root, const std::string& name, SceneObject*& holder) {
  SceneObject& page = Area(root, name, {0.0f, 0.0f}, {900.0f, 700.0f});
  holder = &Area(page, "Holder", {0.0f, 0.0f}, {900.0f, 700.0f});
  holder->AddComponent<platform::Image>()->SetSprite(
      Solid(name, {900.0f, 700.0f}, {0.12f, 0.16f, 0.30f, 1.0f}));
  auto* view = page.AddComponent<Page>();
  view->slide = SettingsSlide(&platform::RectTransform::Of(*holder));
  page.SetActive(false);
  return view;
}

platform::InputField* Input(SceneObject& parent, const std::string& name, Vector2 position) {
  SceneObject& object = Area(parent, name, position, {500.0f, 56.0f});
  auto* input = object.AddComponent<platform::InputField>();
  input->SetTextComponent(Text(object, "Text", {0.0f, 0.0f}, {480.0f, 48.0f}));
  return input;
}

platform::TextLabel* HiddenText(SceneObject& parent, const std::string& name, Vector2 position) {
  platform::TextLabel* label = Text(parent, name, position, {600.0f, 40.0f});
  label->GetSceneObject().SetActive(false);
  return label;
}

SceneObject& Panel(SceneObject& parent, const std::string& name, Vector2 position) {
  return Area(parent, name, position, {260.0f, 64.0f});
}

// A button that raises the page's `event`; returns the button's object.
template <typename Page>
SceneObject* Raise(SceneObject& holder, Page* page, const std::string& name, Vector2 position,
                   platform::Event<> Page::*event) {
  return &Press_(holder, page, name, position, [event](Page& target) {
            (target.*event).Raise();
          })->GetSceneObject();
}

}  // namespace

void BuildSettingsView(SceneObject& root) {
  Cover(root);
  SceneObject& holder = Area(root, "Holder", {0.0f, 0.0f}, {1000.0f, 900.0f});
  holder.AddComponent<platform::Image>()->SetSprite(
      Solid("Settings", {1000.0f, 900.0f}, {0.08f, 0.10f, 0.20f, 1.0f}));
  auto* view = root.AddComponent<SettingsUiView>();
  view->slide = SettingsSlide(&platform::RectTransform::Of(holder));
  view->iconGameOptionOn = Solid("GameOptionOn", {120.0f, 64.0f}, {0.2f, 0.8f, 0.3f, 1.0f});
  view->iconGameOptionOff = Solid("GameOptionOff", {120.0f, 64.0f}, {0.4f, 0.4f, 0.4f, 1.0f});
  view->imgMusicBtnBackground = Press_(holder, view, "MusicButton", {-300.0f, 300.0f},
                                       [](SettingsUiView& v) { v.OnPressedMusicButton(); })
                                    ->GetSceneObject()
                                    .GetComponent<platform::Image>();
  view->imgSoundBtnBackground =
      Press_(holder, view, "SoundButton", {0.0f, 300.0f}, [](SettingsUiView& v) { v.OnPressedSoundButton(); })
          ->GetSceneObject()
          .GetComponent<platform::Image>();
  Press_(holder, view, "FeedbackButton", {300.0f, 300.0f}, [](SettingsUiView& v) { v.OnFeedbackPressed(); });
  Press_(holder, view, "PrivacyPolicyButton", {-300.0f, -300.0f}, [](SettingsUiView& v) { v.OnPpPressed(); });
  Press_(holder, view, "TermsButton", {0.0f, -300.0f}, [](SettingsUiView& v) { v.OnTosPressed(); });
  app::ScaleButton* ccpa =
      Press_(holder, view, "CcpaButton", {300.0f, -300.0f}, [](SettingsUiView& v) { v.OnCcpaPressed(); });
  view->buttonCcpa = &ccpa->GetSceneObject();
  view->buttonCcpaText = Text(*view->buttonCcpa, "Caption", {0.0f, 0.0f}, {240.0f, 40.0f});
  Press_(holder, view, "CloseButton", {440.0f, 400.0f}, [](SettingsUiView& v) { v.OnClosePressed(); });
  view->txtVersion = Text(holder, "Version", {0.0f, -400.0f});

  SceneObject* page = nullptr;
  auto* account = SettingsPage<AccountView>(holder, "AccountView", page);
  account->accountIdentifierText = Text(*page, "Identifier", {0.0f, 250.0f});
  account->loginButtonHolder = &Area(*page, "LoginButtons", {0.0f, 0.0f}, {900.0f, 300.0f});
  SceneObject& logins = *account->loginButtonHolder;
  using A = AccountView;
  account->signInWithEmailButton =
      Raise(logins, account, "SignInWithEmail", {-300.0f, 0.0f}, &A::OnSignInWithEmailPressed);
  account->loginWithFacebookButton =
      Raise(logins, account, "LoginWithFacebook", {0.0f, 0.0f}, &A::OnLoginWithFacebookPressed);
  account->signInWithAppleButton =
      Raise(logins, account, "SignInWithApple", {300.0f, 0.0f}, &A::OnSignWithApplePressed);
  logins.SetActive(false);
  account->sso = &Panel(*page, "Sso", {0.0f, -150.0f});
  account->ssoAccountIdentifierText = Text(*account->sso, "SsoText", {0.0f, 60.0f}, {700.0f, 40.0f});
  Raise(*account->sso, account, "SsoLogin", {0.0f, 0.0f}, &A::OnSsoLoginPressed);
  account->sso->SetActive(false);
  account->logout = &Panel(*page, "Logout", {-200.0f, -250.0f});
  Raise(*account->logout, account, "LogoutButton", {0.0f, 0.0f}, &A::OnLogoutPressed);
  account->logout->SetActive(false);
  Raise(*page, account, "AccountInfo", {200.0f, -250.0f}, &A::OnAccountInfoPressed);
  view->accountView = account;

  SceneObject& signInPage = Area(holder, "SignInView", {0.0f, 0.0f}, {900.0f, 700.0f});
  auto* signIn = signInPage.AddComponent<SignInView>();
  SceneObject& one = Area(signInPage, "PageOne", {0.0f, 0.0f}, {900.0f, 700.0f});
  SceneObject& two = Area(signInPage, "PageTwo", {0.0f, 0.0f}, {900.0f, 700.0f});
  signIn->pageOneHolderRect = &platform::RectTransform::Of(one);
  signIn->pageTwoHolderRect = &platform::RectTransform::Of(two);
  signIn->pageOneContent = &Area(one, "Content", {0.0f, 0.0f}, {900.0f, 700.0f});
  signIn->pageTwoContent = &Area(two, "Content", {0.0f, 0.0f}, {900.0f, 700.0f});
  signIn->pageOneEmailInput = Input(*signIn->pageOneContent, "EmailInput", {0.0f, 100.0f});
  signIn->pageTwoEmailInput = Input(*signIn->pageTwoContent, "EmailInput", {0.0f, 100.0f});
  signIn->pageOneErrorText = HiddenText(*signIn->pageOneContent, "ErrorText", {0.0f, 30.0f});
  signIn->pageTwoErrorText = HiddenText(*signIn->pageTwoContent, "ErrorText", {0.0f, 30.0f});
  for (SceneObject* content : {signIn->pageOneContent, signIn->pageTwoContent}) {
    Press_(*content, signIn, "ContinueButton", {0.0f, -100.0f}, [](SignInView& v) { v.PressContinue(); });
    Press_(*content, signIn, "CloseButton", {400.0f, 300.0f}, [](SignInView& v) { v.PressClose(); });
  }
  Press_(*signIn->pageOneContent, signIn, "AboutAccountsButton", {0.0f, -220.0f},
         [](SignInView& v) { v.OpenPageTwo(); });
  signInPage.SetActive(false);
  view->signInView = signIn;

  auto* code = SettingsPage<EnterCodeView>(holder, "EnterCodeView", page);
  code->emailText = Text(*page, "EmailText", {0.0f, 250.0f}, {800.0f, 120.0f});
  code->errorText = HiddenText(*page, "ErrorText", {0.0f, -60.0f});
  SceneObject& field = Area(*page, "CodeTextField", {0.0f, 60.0f}, {600.0f, 80.0f});
  auto* codeField = field.AddComponent<CodeTextField>();
  codeField->textField = Input(field, "HiddenInput", {0.0f, 0.0f});
  for (int i = 0; i < static_cast<int>(EnterCodeView::CodeLenght); ++i)
    codeField->childTextFields.push_back(Text(field, "Digit" + std::to_string(i),
                                              {-250.0f + 100.0f * static_cast<float>(i), 0.0f},
                                              {80.0f, 80.0f}));
  code->codeTextField = codeField;
  code->doneButton =
      Press_(*page, code, "DoneButton", {-150.0f, -200.0f}, [](EnterCodeView& v) { v.PressDone(); });
  code->resendCodeButton =
      Press_(*page, code, "ResendButton", {150.0f, -200.0f}, [](EnterCodeView& v) { v.PressResend(); });
  view->enterCodeView = code;

  auto* recover = SettingsPage<RecoverAccountView>(holder, "RecoverAccountView", page);
  recover->recoverAccountInfoText = Text(*page, "InfoText", {0.0f, 220.0f}, {800.0f, 200.0f});
  recover->recoverAccountDetailText = Text(*page, "SavedAccount", {-220.0f, 0.0f}, {400.0f, 80.0f});
  recover->currentAccountInfoText = Text(*page, "CurrentAccount", {220.0f, 0.0f}, {400.0f, 80.0f});
  Raise(*page, recover, "RecoverButton", {-200.0f, -220.0f}, &RecoverAccountView::OnRecoverAccountPressed);
  Raise(*page, recover, "KeepPlayingButton", {200.0f, -220.0f},
        &RecoverAccountView::OnKeepPlayingCurrentAccountPressed);
  recover->closeScaleButton = Press_(holder, view, "RecoverCloseButton", {440.0f, 340.0f},
                                     [](SettingsUiView& v) { v.OnClosePressed(); });
  view->recoverAccountView = recover;

  auto* detail = SettingsPage<AccountDetailView>(holder, "AccountDetailView", page);
  detail->vidText = Text(*page, "VidText", {0.0f, 200.0f});
  detail->pinText = Text(*page, "PinText", {0.0f, 120.0f});
  Raise(*page, detail, "CloseButton", {400.0f, 300.0f}, &AccountDetailView::OnClosePressed);
  Raise(*page, detail, "DataRequestButton", {-200.0f, -200.0f}, &AccountDetailView::OnDataRequestPressed);
  Raise(*page, detail, "DeleteMyAccountButton", {200.0f, -200.0f},
        &AccountDetailView::OnDeleteMyAccountPressed);
  view->accountDetailView = detail;

  auto* confirm = SettingsPage<ConfirmEmailView>(holder, "ConfirmEmailView", page);
  confirm->emailText = Text(*page, "EmailText", {0.0f, 150.0f}, {800.0f, 200.0f});
  Raise(*page, confirm, "ContinueButton", {0.0f, -200.0f}, &ConfirmEmailView::OnContinuePressed);
  Raise(*page, confirm, "CloseButton", {400.0f, 300.0f}, &ConfirmEmailView::OnClosePressed);
  view->confirmEmailView = confirm;

  auto* verify = SettingsPage<VerifyEmailView>(holder, "VerifyEmailView", page);
  verify->emailText = Text(*page, "EmailText", {0.0f, 150.0f}, {800.0f, 60.0f});
  verify->errorText = HiddenText(*page, "ErrorText", {0.0f, 60.0f});
  Press_(*page, verify, "ContinueButton", {0.0f, -200.0f}, [](VerifyEmailView& v) { v.PressContinue(); });
  Raise(*page, verify, "CloseButton", {400.0f, 300.0f}, &VerifyEmailView::OnClosePressed);
  view->verifyEmailView = verify;
  root.SetActive(false);
}

void BuildFeedbackView(SceneObject& root) {
  Cover(root);
  SceneObject& holder = Area(root, "Holder", {0.0f, 0.0f}, {900.0f, 700.0f});
  holder.AddComponent<platform::Image>()->SetSprite(
      Solid("Feedback", {900.0f, 700.0f}, {0.10f, 0.12f, 0.22f, 1.0f}));
  auto* view = root.AddComponent<FeedbackUiView>();
  const platform::ObjectRef<FeedbackUiView> self(view);
  platform::InputField* email = Input(holder, "EmailField", {0.0f, 220.0f});
  email->OnValueChanged().Subscribe([self](const std::string& text) {
    if (FeedbackUiView* v = self.Get()) v->OnEmailFieldChanged(text);
  });
  view->emailWarningText = HiddenText(holder, "EmailWarning", {0.0f, 160.0f});
  view->emailWarningText->SetText("Please enter a valid e-mail address.");
  platform::InputField* message = Input(holder, "FeedbackField", {0.0f, 40.0f});
  message->OnValueChanged().Subscribe([self](const std::string& text) {
    if (FeedbackUiView* v = self.Get()) v->OnFeedbackFieldChanged(text);
  });
  view->sendButton =
      Press_(holder, view, "SendButton", {0.0f, -220.0f}, [](FeedbackUiView& v) { v.OnSendButtonPressed(); });
  Press_(holder, view, "CloseButton", {400.0f, 300.0f}, [](FeedbackUiView& v) { v.OnCloseButtonPressed(); });
  root.SetActive(false);
}

void RegisterMetaViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  const app::views::PanelPrefab views[] = {
      {"TileTransition", UiViewName::TileTransition, BuildTileTransition},
      {"ImageTransition", UiViewName::ImageTransition, BuildImageTransition},
      {"Transition", UiViewName::Transition, BuildTransition},
      {"Lobby", UiViewName::Lobby, BuildLobbyView},
      {"SelectTable", UiViewName::SelectTable, BuildSelectTableView},
      {"TableFaq", UiViewName::TableFaq, BuildTableFaqView},
      {"JackpotFaq", UiViewName::JackpotFaq, BuildJackpotFaqView},
      {"Settings", UiViewName::Settings, BuildSettingsView},
      {"FeedBack", UiViewName::FeedBack, BuildFeedbackView},
      {"InAppPurchaser", UiViewName::InAppPurchaser, BuildStoreView},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, views);
}

}  // namespace kavrik::meta
