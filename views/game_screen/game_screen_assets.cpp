// The game screen's panels in the reference layout (app/screens/reference_layout.h). Each root
// covers its canvas and takes no touch itself, so the table under a panel stays within reach
// wherever the panel draws nothing; what a panel shows lies in its root's safe-area frame. The bar
// pins its buttons to the frame's corners and top middle (the table leaves them free), the buy-in
// and the jackpot rules lie in its middle, and the options menu slides in along its left edge, as
// tall as the frame.
#include "views/game_screen/game_screen_assets.h"

#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "app/views/parts/captions.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/table_assets.h"
#include "views/view_assets.h"

namespace kavrik::views {

namespace {

using app::views::parts::kBottomLeft;
using app::views::parts::kBottomRight;
using app::views::parts::kTop;
using app::views::parts::kTopLeft;
using app::views::parts::kTopRight;
using app::views::parts::Pin;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// An alpha of 0.95 leaves the panel backgrounds slightly translucent, while the button, debug and
// row colours are opaque.
constexpr Color kPanelColor{0.08f, 0.12f, 0.20f, 0.95f};
constexpr Color kButtonColor{0.20f, 0.45f, 0.85f, 1.0f};
constexpr Color kDebugColor{0.75f, 0.20f, 0.65f, 1.0f};
constexpr Color kRowColor{0.12f, 0.18f, 0.30f, 1.0f};
constexpr Vector2 kButtonSize{140.0f, 44.0f};
// The bar's margin from the safe area's edges, and the step from one pinned button to the next.
constexpr float kMargin = 10.0f;
// A button is 44 high, so a step of 54 leaves a gap of 10 between two stacked buttons, the same as
// kMargin.
constexpr float kStep = 54.0f;

// Builds the parts of one panel under its root; every press is forwarded to the panel while it
// lives. The root covers its canvas; content goes in its safe-area frame.
template <typename View>
class PanelBuilder {
 public:
  // An empty `makeView` adds a plain View; a caller whose view is a subclass passes a function
  // that adds it and returns it as View. The view is attached before its parts exist, so the build
  // functions fill its fields afterwards through view().
  explicit PanelBuilder(SceneObject& root, const std::function<View*(SceneObject&)>& makeView = {})
      : root_(root) {
    app::views::parts::CoverScreen(root);
    auto* image = root.AddComponent<platform::Image>();
    image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // Zero alpha only hides the image. Taking it out of the raycast is what lets a touch through
    // to whatever lies under the panel.
    image->SetRaycastTarget(false);
    view_ = makeView ? makeView(root) : root.AddComponent<View>();
    // Handlers copy this reference instead of the raw pointer, because they stay with the buttons
    // long after the builder has gone out of scope.
    self_ = platform::ObjectRef<View>(view_);
    frame_ = &app::views::parts::SafeArea(root);
  }

  SceneObject& frame() const { return *frame_; }
  View* view() const { return view_; }

  // Position is measured between centres: {0, 0} puts the box in the middle of its parent. The
  // image takes touches unless the caller turns its raycast off, as Toggle does for its check.
  SceneObject& Box(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                   Color color) {
    SceneObject& object = app::views::parts::Area(parent, name, app::views::parts::kCentre, position, size);
    object.AddComponent<platform::Image>()->SetSprite(SolidSprite(name, size, color));
    return object;
  }

  // Text is kept out of the raycast, so a label lying over something pressable does not take the
  // press from it. Several callers pass an empty text and leave it to the view to fill later.
  platform::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 position, std::string text,
                             Vector2 size = {220.0f, 30.0f},
                             platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
    auto* label = app::views::parts::Area(parent, name, app::views::parts::kCentre, position, size)
                      .AddComponent<platform::TextLabel>();
    label->SetText(std::move(text));
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
  }

  template <typename Button = app::ScaleButton>
  Button* PressButton(SceneObject& parent, const std::string& name, Vector2 position,
                      std::function<void(View&)> press, Color color = kButtonColor,
                      Vector2 size = kButtonSize) {
    // The button's own box carries the image, so the area that takes the press is exactly the
    // `size` that is drawn.
    SceneObject& object = Box(parent, name, position, size, color);
    auto* button = object.template AddComponent<Button>();
    // The coloured sprite the box already shows becomes the enabled look. The grey one gets a name
    // of its own, since the sprites are told apart by part.
    button->defaultSprite = object.template GetComponent<platform::Image>()->GetSprite();
    button->disabledSprite = SolidSprite(name + "Disabled", size, {0.35f, 0.35f, 0.38f, 1.0f});
    // The closure owns copies of the reference and of `press` and does not touch the builder,
    // which is a local of the build function. A press that comes after the view is gone finds null
    // and does nothing.
    button->SetOnClickEvent([self = self_, press = std::move(press)] {
      if (View* panel = self.Get()) press(*panel);
    });
    return button;
  }

  // A box that takes the touches and, while on, its green check: the toggle hides only the check,
  // so it can be turned on again where it lies.
  app::UiToggleSpriteButton* Toggle(SceneObject& parent, const std::string& name, Vector2 position,
                                    std::function<void(View&, bool)> changed) {
    SceneObject& object = Box(parent, name, position, {44.0f, 44.0f}, {0.15f, 0.15f, 0.2f, 1.0f});
    SceneObject& check =
        Box(object, name + "Check", {0.0f, 0.0f}, {32.0f, 32.0f}, {0.25f, 0.80f, 0.35f, 1.0f});
    // The check is a child lying over the box; if it took touches, a tap in the middle 32 by 32
    // would land on it and not on the box that holds the toggle.
    check.GetComponent<platform::Image>()->SetRaycastTarget(false);
    auto* toggle = object.AddComponent<app::UiToggleSpriteButton>();
    // The toggle switches the image it is given here, so this must be the check's and not the
    // box's; otherwise turning it off would hide the whole switch.
    toggle->image = check.GetComponent<platform::Image>();
    // The listener gets the new state as `on`, and the toggle's own `on` field already holds it
    // too; the buy at max handlers rely on that.
    toggle->onToggle.AddListener([self = self_, changed = std::move(changed)](bool on) {
      if (View* panel = self.Get()) changed(*panel, on);
    });
    return toggle;
  }

  SceneObject& root() const { return root_; }

 private:
  SceneObject& root_;
  // Used while building only; whatever runs later goes through self_.
  View* view_ = nullptr;
  platform::ObjectRef<View> self_;
  SceneObject* frame_ = nullptr;
};

// The one slot shared by SetWelcomeChallengeWidgetBuilder and BuildBasicGamePanel. As a
// function-local static it is created on first use, so the setter may run at start-up whatever the
// order of other static objects. It is returned by reference so that the setter can replace it.
WelcomeChallengeWidgetBuilder& WidgetBuilder() {
  static WelcomeChallengeWidgetBuilder builder;
  return builder;
}

}  // namespace

// Places the buttons, stores in the view the parts it changes later (chat, high-low, debug
// buttons, jackpot rectangle), then adds the optional widget. Buttons whose state the view does
// not touch are not stored.
BasicGameUiView* BuildBasicGamePanel(SceneObject& root,
                                     const std::function<BasicGameUiView*(SceneObject&)>& makeView,
                                     bool withWelcomeChallenge) {
  PanelBuilder<BasicGameUiView> b(root, makeView);
  BasicGameUiView* view = b.view();
  SceneObject& frame = b.frame();
  // Makes a button and fastens it to a corner of the frame. It refers to `b` and `frame` by
  // reference, so it must not be kept beyond this function.
  const auto pinned = [&b, &frame](const char* name, Vector2 corner, Vector2 offset, const char* caption,
                                   std::function<void(BasicGameUiView&)> press, Color color = kButtonColor) {
    app::ScaleButton* button = b.PressButton(frame, name, {0.0f, 0.0f}, std::move(press), color);
    // Replaces the centred placement PressButton gave. Offsets run from the corner with y pointing
    // up, so a button at the top needs a negative y and one at the bottom a positive y.
    Pin(button->GetSceneObject(), corner, offset, kButtonSize);
    app::views::parts::TranslatedCaption(button->GetSceneObject(), "Caption", caption, 18.0f);
    return button;
  };
  pinned("OptionsButton", kTopLeft, {kMargin, -kMargin}, "game_button_options",
         [](BasicGameUiView& v) { v.OnOptionsButtonPressed(); });
  // The x offset is 10 + 140 + 10 = 160: past the options button and one more margin.
  pinned("LeaveButton", kTopLeft, {kMargin + kButtonSize.x + kMargin, -kMargin}, "game_button_leave",
         [](BasicGameUiView& v) { v.OnLeaveGameButtonPressed(); });
  pinned("StoreButton", kTopRight, {-kMargin, -kMargin}, "game_button_store",
         [](BasicGameUiView& v) { v.OnStoreButtonPressed(); });
  // The argument `true` asks for the rules to be opened; closing them goes through the rules
  // panel's own close button.
  pinned("JackpotInfoButton", kTop, {0.0f, -kMargin}, "game_button_jackpot_info",
         [](BasicGameUiView& v) { v.OnJackpotInfoPressed(true); });
  // Where the jackpot's frame lies over the table, the five-trick flights' end.
  view->jackpotUiRectTransform = &platform::RectTransform::Of(
      app::views::parts::Area(frame, "JackpotRect", app::views::parts::kCentre,
                              {kJackpotPlace.x * 100.0f, kJackpotPlace.y * 100.0f}, kJackpotFrameSize));
  // Kept because UpdateChatButton switches it on and off with the player's seat.
  view->chatButton = pinned("ChatButton", kBottomLeft, {kMargin, kMargin}, "game_button_chat",
                            [](BasicGameUiView& v) { v.OnChatButtonPressed(); });
  // This button is of another type, one that also reports presses while it is not interactable.
  // `pinned` makes plain ScaleButtons, so the pinning and the caption are repeated here by hand.
  auto* miniGame = b.template PressButton<app::ScaleButtonWithExtras>(
      frame, "MiniGameButton", {0.0f, 0.0f}, [](BasicGameUiView& v) { v.OnMiniGameButtonPressed(); });
  Pin(miniGame->GetSceneObject(), kBottomRight, {-kMargin, kMargin}, kButtonSize);
  app::views::parts::TranslatedCaption(miniGame->GetSceneObject(), "Caption", "game_button_high_low", 18.0f);
  platform::ObjectRef<BasicGameUiView> self(view);
  // PressButton wires the ordinary press only. This second event lets the controller answer a tap
  // on the switched-off button, and it needs its own reference to the view for the same lifetime
  // reason.
  miniGame->onClickedWhileNotInteractableEvent.AddListener([self] {
    if (BasicGameUiView* v = self.Get()) v->OnPressedMiniGameButtonWhileNotInteractable();
  });
  view->btnMiniGame = miniGame;
  // Each entry holds the object name, the caption's term and the press. The buttons are built
  // whatever the debug setting is; BasicGameUiView::Initialize shows or hides them.
  const std::tuple<const char*, const char*, std::function<void(BasicGameUiView&)>> debug[] = {
      {"FillButton", "game_button_fill", [](BasicGameUiView& v) { v.OnFillButtonPressed(); }},
      {"DestroyButton", "game_button_destroy", [](BasicGameUiView& v) { v.OnDestroyButtonPressed(); }},
      {"TestHandButton", "game_button_test_hand", [](BasicGameUiView& v) { v.OnTestHandButtonPressed(); }},
      {"JackpotAnimationButton", "game_button_jackpot_animation",
       [](BasicGameUiView& v) { v.OnJackpotAnimationButtonPressed(); }},
  };
  // A column under the options button, above the left seats.
  float y = -kMargin - kStep;
  // The y offsets run -64, -118, -172 and -226, the first one step below the options button's -10.
  for (const auto& [name, caption, press] : debug) {
    view->debugButtons.push_back(
        &pinned(name, kTopLeft, {kMargin, y}, caption, press, kDebugColor)->GetSceneObject());
    y -= kStep;
  }
  // Both conditions are needed. Otherwise the view's widget pointer is left as it was, and the
  // view's methods test it for null before each use.
  if (const auto& buildWidget = WidgetBuilder(); buildWidget && withWelcomeChallenge) {
    view->welcomeChallengeGameUi = buildWidget(frame);
  }
  return view;
}

namespace {

// The form used by the prefab: the plain bar component, with the widget if a builder has been set.
void BuildBasicGame(SceneObject& root) { BuildBasicGamePanel(root, {}, true); }

// Joins three parts that depend on each other: the slider reports which side it is on, that choice
// sets the buy button's text and sprite, and the toggles ask the controller to move the slider.
// The button stays off until the slider has reported a side.
void BuildBuyIn(SceneObject& root) {
  PanelBuilder<BuyInUiView> b(root);
  BuyInUiView* view = b.view();
  SceneObject& frame = b.frame();
  b.Box(frame, "Background", {0.0f, 0.0f}, {520.0f, 320.0f}, kPanelColor);
  // Empty until BuyInUiView::OnWalletUpdated writes the balance.
  view->walletText = b.Label(frame, "WalletText", {0.0f, 120.0f}, "", {400.0f, 30.0f});
  // The slider is wired while inactive, as its prefab is: it subscribes to its knob when enabled.
  SceneObject& sliderObject =
      b.Box(frame, "Slider", {0.0f, 40.0f}, {400.0f, 24.0f}, {0.15f, 0.15f, 0.2f, 1.0f});
  sliderObject.SetActive(false);
  auto* handler = sliderObject.AddComponent<app::StepColorSliderHandler>();
  auto* slider = sliderObject.AddComponent<app::StepColorSlider>();
  slider->stepColorSliderHandler = handler;
  // The track is 400 wide and the knob is placed from its middle, so its ends lie at -200 and 200.
  // Change the track's width and these limits together.
  slider->minSliderValue = -200.0f;
  slider->maxSliderValue = 200.0f;
  SceneObject& fill = b.Box(sliderObject, "Fill", {0.0f, 0.0f}, {400.0f, 24.0f}, {0.95f, 0.75f, 0.15f, 1.0f});
  slider->fillImage = fill.GetComponent<platform::Image>();
  // The filled type lets the slider show just a part of this image, although the image is as wide
  // as the whole track.
  slider->fillImage->SetType(platform::ImageType::Filled);
  // The knob the handler moves along the track, the amount under it; the track stays in place.
  SceneObject& knob = platform::CreateChild(sliderObject, "Handle");
  // Anchored to the track's centre, so position 0 is the middle of the -200 to 200 range, and that
  // is where the knob starts.
  handler->handle = &PlaceRect(knob, {0.5f, 0.5f}, {0.0f, 0.0f}, {24.0f, 24.0f});
  app::SliderText amount;
  amount.SliderTextField = b.Label(knob, "Amount", {0.0f, -30.0f}, "", {160.0f, 30.0f});
  // The amount reads as the wallet above it does: in dollars.
  amount.Prefix = "$";
  // The list takes a copy, so the text field and the prefix have to be set before this line; later
  // changes to `amount` would not reach the slider.
  slider->sliderTexts.push_back(amount);
  platform::ObjectRef<BuyInUiView> self(view);
  // The two events are the two sides of the slider. Each one sets the mode that OnBuyButtonPressed
  // reads, so the button's action follows the side reported last.
  slider->onBuyIn.AddListener([self] {
    if (BuyInUiView* v = self.Get()) v->SetBuyInText(true);
  });
  slider->onBuyChips.AddListener([self] {
    if (BuyInUiView* v = self.Get()) v->SetBuyInText(false);
  });
  // Must stay after the handler, the knob, the fill and the texts are set, since enabling is the
  // moment the slider connects to them.
  sliderObject.SetActive(true);
  view->stepColorSlider = slider;
  // The new value is not passed on: SetBuyIn takes no argument and just tells the controller that
  // the choice has changed.
  view->autoBuyToggle =
      b.Toggle(frame, "AutoBuyInToggle", {-220.0f, -50.0f}, [](BuyInUiView& v, bool) { v.SetBuyIn(); });
  app::views::parts::CaptionBeside(view->autoBuyToggle->GetSceneObject(), "AutoBuyInCaption",
                                   "toggle_auto_buy_in", 170.0f);
  // A press that turns buy at max on is a press while it was off.
  view->buyAtMaxToggle = b.Toggle(frame, "BuyAtMaxToggle", {30.0f, -50.0f}, [](BuyInUiView& v, bool on) {
    if (on) {
      // By now the toggle already reads on, but CheckBuyInAtMaxToggle asks the controller only
      // while it reads off. So the field is set to false for the call and restored after it. When
      // the toggle is turned off this block is skipped and only UpdateBuyAtMax runs.
      v.buyAtMaxToggle->on = false;
      v.CheckBuyInAtMaxToggle();
      v.buyAtMaxToggle->on = true;
    }
    v.UpdateBuyAtMax();
  });
  app::views::parts::CaptionBeside(view->buyAtMaxToggle->GetSceneObject(), "BuyAtMaxCaption",
                                   "toggle_buy_at_max", 170.0f);
  // SetBuyInText makes one of these two the button's default sprite; until then the button has the
  // blue one from PressButton.
  view->onBuyInSprite = SolidSprite("BuyInSprite", kButtonSize, {0.20f, 0.80f, 0.30f, 1.0f});
  view->onBuyChipsSprite = SolidSprite("BuyChipsSprite", kButtonSize, {0.95f, 0.60f, 0.15f, 1.0f});
  view->buyButton =
      b.PressButton(frame, "BuyButton", {0.0f, -120.0f}, [](BuyInUiView& v) { v.OnBuyButtonPressed(); });
  // A starting text only; SetBuyInText overwrites it each time the slider reports a side, which is
  // why the view keeps the label.
  view->buyButtonText = popup_parts::Caption(view->buyButton->GetSceneObject(), "BuyButtonText",
                                             std::string(BuyInUiView::kBuyInText), 18.0f);
}

// One row of the options menu: its icon, its button and its text side by side.
ButtonTextDuo MenuRow(PanelBuilder<InGameOptionsUiView>& b, SceneObject& holder, ButtonTextDuoType type,
                      const std::string& name, const char* term, float y,
                      std::function<void(InGameOptionsUiView&)> press) {
  // The row is a plain value holding pointers to objects that live under the holder, so returning
  // it and copying it into the view's list is enough.
  ButtonTextDuo row;
  row.buttonTextDuoType = type;
  // Measured from the holder's middle, the icon spans x -163 to -127 and the button -115 to 155.
  // That leaves 12 between them, and both fit the holder's -170 to 170.
  row.icon = b.Box(holder, name + "Icon", {-145.0f, y}, {36.0f, 36.0f}, Color::White())
                 .GetComponent<platform::Image>();
  // The row's text is its button's caption: the whole row beside the icon takes the tap.
  // A dark row, on which the row's light text colours read.
  row.button =
      b.PressButton(holder, name + "Button", {20.0f, y}, std::move(press), kRowColor, {270.0f, 44.0f});
  row.text =
      app::views::parts::TranslatedCaption(row.button->GetSceneObject(), (name + "Text").c_str(), term);
  // The pair that ButtonTextDuo::Active and DeActive swap. The icon starts as a white box until
  // one of them runs.
  row.icon_active = SolidSprite(name + "IconActive", {36.0f, 36.0f}, {0.58f, 0.85f, 1.0f, 1.0f});
  row.icon_deActive = SolidSprite(name + "IconDeActive", {36.0f, 36.0f}, {0.3f, 0.3f, 0.35f, 1.0f});
  // Only the new-table row also tints its icon when active; the other rows just change the sprite.
  row.specialActiveBg = type == ButtonTextDuoType::NewTable;
  return row;
}

// Serves both the ordinary options panel and the practice variant. All parts hang under one
// holder, so moving that single rectangle slides the whole menu.
void BuildInGameOptions(SceneObject& root) {
  PanelBuilder<InGameOptionsUiView> b(root);
  InGameOptionsUiView* view = b.view();
  // Along the left edge of the safe area, as tall as it; it slides in from off its left.
  SceneObject& holder = b.Box(b.frame(), "Holder", {0.0f, 0.0f}, {340.0f, 750.0f}, kPanelColor);
  platform::RectTransform& holderRect = platform::RectTransform::Of(holder);
  // The x anchors coincide at the left edge while the y anchors span the frame from bottom to top,
  // so the width is fixed and the height follows the frame.
  holderRect.SetAnchorMin({0.0f, 0.0f});
  holderRect.SetAnchorMax({0.0f, 1.0f});
  holderRect.SetPivot({0.0f, 0.5f});
  // With stretched y anchors the y value is a difference from the frame's height, so 0 means
  // exactly as tall. In x, where the anchors coincide, 340 is the width itself. The 750 given to
  // Box therefore sets just the sprite's size.
  holderRect.SetSizeDelta({340.0f, 0.0f});
  // This is the open place. InGameOptionsUiView::Initialize reads it from the rectangle and works
  // out the closed place from it, so it has to be set before the view is initialised.
  holderRect.SetAnchoredPosition({0.0f, 0.0f});
  view->holderRect = &holderRect;
  // The menu's parts keep fixed distances from the holder's centre whatever the frame's height.
  // With a frame 750 high the top edge is at 375 and this button's top at 320 + 22 = 342.
  app::views::parts::SymbolCaption(b.PressButton(holder, "CloseButton", {100.0f, 320.0f},
                                                 [](InGameOptionsUiView& v) { v.OnCloseButtonPressed(); })
                                       ->GetSceneObject(),
                                   "CloseButtonGlyph", app::views::parts::kCloseSymbol, 28.0f);
  // Rows are 60 apart and 44 high, which leaves 16 between them. SetStatus recognises a row by its
  // type, so the order in the list carries no meaning.
  view->optionButtonTextDuos.push_back(MenuRow(b, holder, ButtonTextDuoType::ExitToLobby, "ExitToLobby",
                                               "ingameoptions_exit_to_lobby", 220.0f,
                                               [](InGameOptionsUiView& v) { v.OnExitButtonPressed(); }));
  view->optionButtonTextDuos.push_back(MenuRow(b, holder, ButtonTextDuoType::StandUp, "StandUp",
                                               "ingameoptions_stand_up", 160.0f,
                                               [](InGameOptionsUiView& v) { v.OnStandUpButtonPressed(); }));
  view->optionButtonTextDuos.push_back(MenuRow(b, holder, ButtonTextDuoType::NewTable, "NewTable",
                                               "ingameoptions_new_table", 100.0f,
                                               [](InGameOptionsUiView& v) { v.OnNewTableButtonPressed(); }));
  // Its left edge, -45 - 70 = -115, lines up with that of the row buttons, 20 - 135 = -115.
  app::views::parts::TranslatedCaption(
      b.PressButton(holder, "FeedbackButton", {-45.0f, 40.0f},
                    [](InGameOptionsUiView& v) { v.OnFeedbackButtonPressed(); })
          ->GetSceneObject(),
      "FeedbackText", "ingameoptions_feedback", 18.0f);
  SceneObject& response = platform::CreateChild(holder, "ResponseHolder");
  PlaceRect(response, {0.5f, 0.5f}, {0.0f, -45.0f}, {320.0f, 90.0f});
  // Stays hidden until SetStatus has filled the two texts below, so the menu does not show an
  // empty answer while the state is being fetched.
  response.SetActive(false);
  view->responseHolder = &response;
  view->infoText = b.Label(response, "InfoText", {0.0f, 24.0f}, "", {320.0f, 36.0f});
  view->newTableAnte = b.Label(response, "NewTableAnte", {0.0f, -20.0f}, "", {320.0f, 44.0f});
  SceneObject& inLine = platform::CreateChild(holder, "InLineHolder");
  // Has the same centre as the response holder: the loading sign stands where the texts will
  // appear, and SetStatus swaps one for the other.
  view->inLineHolder = &PlaceRect(inLine, {0.5f, 0.5f}, {0.0f, -45.0f}, {80.0f, 80.0f});
  // The two switches one above the other, each with its caption beside it.
  view->autoBuyToggle =
      b.Toggle(holder, "AutoBuyInToggle", {-130.0f, -115.0f}, [](InGameOptionsUiView&, bool) {});
  app::views::parts::CaptionBeside(view->autoBuyToggle->GetSceneObject(), "AutoBuyInCaption",
                                   "toggle_auto_buy_in", 240.0f);
  // Neither switch sends its value when pressed; UpdateGameOptions reads both when the menu hides.
  // This one only asks the controller about buy at max when it is turned on.
  view->buyAtMaxToggle =
      b.Toggle(holder, "BuyAtMaxToggle", {-130.0f, -165.0f}, [](InGameOptionsUiView& v, bool on) {
        if (!on) return;
        // The same step back to false as in the buy-in panel, so that CheckBuyInAtMaxToggle lets
        // the request through.
        v.buyAtMaxToggle->on = false;
        v.CheckBuyInAtMaxToggle();
        v.buyAtMaxToggle->on = true;
      });
  app::views::parts::CaptionBeside(view->buyAtMaxToggle->GetSceneObject(), "BuyAtMaxCaption",
                                   "toggle_buy_at_max", 240.0f);
  SceneObject& debug = platform::CreateChild(holder, "DebugButtonsHolder");
  // Below the switches and their captions.
  PlaceRect(debug, {0.5f, 0.5f}, {0.0f, -250.0f}, {300.0f, 120.0f});
  // At x -75 and 75 the two buttons, each 140 wide, leave 10 between them.
  app::views::parts::TranslatedCaption(
      b.PressButton(
           debug, "FillButton", {-75.0f, 30.0f}, [](InGameOptionsUiView& v) { v.OnFillButtonPressed(); },
           kDebugColor)
          ->GetSceneObject(),
      "Caption", "game_button_fill", 18.0f);
  app::views::parts::TranslatedCaption(
      b.PressButton(
           debug, "TestHandButton", {75.0f, 30.0f},
           [](InGameOptionsUiView& v) { v.OnTestHandButtonPressed(); }, kDebugColor)
          ->GetSceneObject(),
      "Caption", "game_button_test_hand", 18.0f);
  view->debugButtonsHolder = &debug;
  // Hangs on the menu's holder and not on the debug holder, so hiding that holder does not hide
  // it. The view keeps it separately, and Initialize switches both.
  view->destroyButton = &b.PressButton(
                              holder, "DestroyButton", {0.0f, -300.0f},
                              [](InGameOptionsUiView& v) { v.OnDestroyButtonPressed(); }, kDebugColor)
                             ->GetSceneObject();
  app::views::parts::TranslatedCaption(*view->destroyButton, "Caption", "game_button_destroy", 18.0f);
}

// Both texts start empty and are written by the view's two setters; the build step adds just the
// background, the labels and the close button.
void BuildJackpotInfo(SceneObject& root) {
  PanelBuilder<JackpotInfoUiView> b(root);
  JackpotInfoUiView* view = b.view();
  SceneObject& frame = b.frame();
  b.Box(frame, "Background", {0.0f, 0.0f}, {600.0f, 300.0f}, kPanelColor);
  view->numberOfCheckedUsersToGiveJackpotText =
      b.Label(frame, "WinJackpotText", {-10.0f, 40.0f}, "", {540.0f, 80.0f});
  view->jackpotResetTimeText = b.Label(frame, "ResetJackpotText", {-10.0f, -60.0f}, "", {540.0f, 80.0f});
  app::views::parts::SymbolCaption(b.PressButton(frame, "CloseButton", {220.0f, 115.0f},
                                                 [](JackpotInfoUiView& v) { v.OnCloseButtonPressed(); })
                                       ->GetSceneObject(),
                                   "CloseButtonGlyph", app::views::parts::kCloseSymbol, 28.0f);
}

// Ties together the three identities of a panel: the kind that picks its build function, the key
// of its prefab and the name the UI view loader knows it by.
struct PanelAsset {
  GameScreenPanelKind kind;
  const char* key;
  app::views::UiViewName name;
};

// A new panel needs a line here as well as a case in BuildGameScreenPanel. The practice options
// have their own key and name although they are built like the ordinary ones.
constexpr PanelAsset kPanels[] = {
    {GameScreenPanelKind::BasicGame, "BasicGame", app::views::UiViewName::BasicGame},
    {GameScreenPanelKind::BuyIn, "BuyIn", app::views::UiViewName::BuyIn},
    {GameScreenPanelKind::InGameOptions, "InGameOptions", app::views::UiViewName::InGameOptions},
    {GameScreenPanelKind::VariantInPracticeGameOptions, "VariantInPracticeGameOptions",
     app::views::UiViewName::VariantInPracticeGameOptions},
    {GameScreenPanelKind::JackpotInfo, "JackpotInfo", app::views::UiViewName::JackpotInfo},
};

}  // namespace

// The switch has no default, so a value outside the enumeration builds nothing.
void BuildGameScreenPanel(SceneObject& root, GameScreenPanelKind kind) {
  switch (kind) {
    case GameScreenPanelKind::BasicGame: return BuildBasicGame(root);
    case GameScreenPanelKind::BuyIn: return BuildBuyIn(root);
    case GameScreenPanelKind::InGameOptions:
    case GameScreenPanelKind::VariantInPracticeGameOptions: return BuildInGameOptions(root);
    case GameScreenPanelKind::JackpotInfo: return BuildJackpotInfo(root);
  }
}

// Replaces the builder set before; an empty one takes the widget away from bars built later. Bars
// that already exist do not change, since the slot is read while a bar is being built.
void SetWelcomeChallengeWidgetBuilder(WelcomeChallengeWidgetBuilder builder) {
  WidgetBuilder() = std::move(builder);
}

void RegisterGameScreenPanels(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  for (const PanelAsset& panel : kPanels) {
    // What is registered is a function that builds the panel under a given root. It holds its own
    // copy of the kind, so it does not depend on the loop variable.
    assets.RegisterPrefab(panel.key,
                          [kind = panel.kind](SceneObject& root) { BuildGameScreenPanel(root, kind); });
    if (uiViewLoader != nullptr)
      uiViewLoader->PanelRefPairs().push_back({panel.name, platform::AssetReference(panel.key)});
  }
}

}  // namespace kavrik::views
