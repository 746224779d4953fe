/*
 * Drives the high-low mini game's panel and builds its prefab. Initialize binds buttons and
 * slider; a press passes the selected bet to the controller, which is looked up anew each time.
 * SetBetAndRewardAmounts feeds the slider, and each slider change goes through
 * OnBetSliderChangedValue, which alone sets the selected bet and its texts. Cards turn in two
 * halves with the picture swapped while edge-on, and the completion callbacks let the caller chain
 * the round's steps. BuildHighLowPanel creates the scene parts that the view's methods use, and
 * RegisterHighLowPanel publishes it under a prefab key.
 */
#include "views/high_low/high_low_ui_view.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/audio/sound_type.h"
#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "app/views/parts/captions.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "game/controllers/table_controllers.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/clone.h"
#include "platform/assets/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/tween/tweener.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "views/view_assets.h"

namespace kavrik::views {

namespace {

using app::reporting::Logger;
using game::model::HighLowBetReward;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using popup_parts::Write;

// Turns about the y axis in degrees: the back lies at 0, the face at 180, and at 90 the card is
// seen from its edge, so a picture swap does not show.
constexpr Vector3 kEdgeOn{0.0f, 90.0f, 0.0f};
constexpr Vector3 kFaceUp{0.0f, 180.0f, 0.0f};
constexpr Vector3 kFaceDown{0.0f, 0.0f, 0.0f};
constexpr const char* kPrefabKey = "MiniGameHighLow";

std::string Dollars(std::int64_t chips) { return app::Util::ChipFormat(chips, true, false); }

void SetButton(app::ScaleButton* button, bool interactable) {
  if (button == nullptr) return;
  if (interactable) {
    button->EnableInteractable();
  } else {
    button->DisableInteractable();
  }
}

// Turns `card` edge-on, runs `atEdge`, then turns it to `end`; `onCompleted` runs at the end. The
// tweens die with the card (no callback then), so the card may be held raw.
void Turn(platform::Transform& card, std::function<void()> atEdge, Vector3 end,
          std::function<void()> onCompleted) {
  platform::Transform* target = &card;
  // The second half is created only when the first ends, so it starts from the edge-on angle and
  // after atEdge has changed the picture. A full turn lasts twice kFlipHalfSeconds.
  platform::Tweens::Rotate(card, kEdgeOn, HighLowUiView::kFlipHalfSeconds)
      ->OnComplete([target, atEdge = std::move(atEdge), end, onCompleted = std::move(onCompleted)] {
        atEdge();
        auto second = platform::Tweens::Rotate(*target, end, HighLowUiView::kFlipHalfSeconds);
        if (onCompleted) second->OnComplete(onCompleted);
      });
}

}  // namespace

void HighLowUiView::Initialize() {
  MonoUiView::Initialize();
  if (cardSpriteHolder != nullptr) {
    // A missing back sprite is logged and must not stop the set-up, or the buttons below would
    // stay unbound.
    try {
      spriteCardBack_ = cardSpriteHolder->GetBackCardSprite();
    } catch (const std::exception& error) {
      Logger::Error("[HighLowUiView]::Initialize: {0}", error.what());
    }
  }
  // The handlers hold an object reference rather than this, so a click or slider event after the
  // view is gone does nothing.
  const platform::ObjectRef<HighLowUiView> self(this);
  const auto bind = [&self](app::ScaleButton* button, void (HighLowUiView::*press)()) {
    if (button == nullptr) return;
    button->SetOnClickEvent([self, press] {
      if (HighLowUiView* view = self.Get()) (view->*press)();
    });
  };
  bind(sBtnHigh, &HighLowUiView::OnPressedHighButton);
  bind(sBtnLow, &HighLowUiView::OnPressedLowButton);
  bind(sBtnClose, &HighLowUiView::OnPressedCloseButton);
  if (sliderBet != nullptr) {
    sliderBet->OnValueChanged().Subscribe([self](float value) {
      if (HighLowUiView* view = self.Get()) view->OnBetSliderChangedValue(value);
    });
  }
  // Measured once here and used later to space the slider dots, so Initialize has to run before
  // SetBetAndRewardAmounts.
  if (rtfHandleSliderArea != nullptr) widthHandleSliderArea_ = rtfHandleSliderArea->GetRect().width;
}

void HighLowUiView::Release() {
  // Undoes the bindings made in Initialize, before the base class releases its own state.
  for (app::ScaleButton* button : {sBtnHigh, sBtnLow, sBtnClose}) {
    if (button != nullptr) button->RemoveOnClickAllListeners();
  }
  if (sliderBet != nullptr) sliderBet->OnValueChanged().Clear();
  MonoUiView::Release();
}

std::shared_ptr<game::controllers::IHighLowController> HighLowUiView::HighLowController() const {
  // Gives null both when no controller is set and when it is of another type; the press handlers
  // check for it.
  return std::dynamic_pointer_cast<game::controllers::IHighLowController>(ViewController());
}

void HighLowUiView::SetShines(bool playing) {
  for (platform::IShineEffect* shine : {shinyBtnHigh, shinyBtnLow, shinyBtnHighIcon, shinyBtnLowIcon}) {
    if (shine == nullptr) continue;
    if (playing) {
      shine->Play();
    } else {
      shine->Stop();
    }
  }
}

// The close button is left out, so the panel can still be closed while the bet is locked.
void HighLowUiView::LockHighLowButtons() {
  SetButton(sBtnHigh, false);
  SetButton(sBtnLow, false);
  SetShines(false);
  if (sliderBet != nullptr) sliderBet->SetInteractable(false);
}

// Restores what LockHighLowButtons turned off, but not the pressed button's sprite;
// ResetHighLowButtonImages does that.
void HighLowUiView::UnLockHighLowButtons() {
  SetButton(sBtnHigh, true);
  SetButton(sBtnLow, true);
  SetShines(true);
  if (sliderBet != nullptr) sliderBet->SetInteractable(true);
}

void HighLowUiView::ResetHighLowButtonImages() {
  if (sBtnHigh != nullptr) sBtnHigh->SetDefaultSprite(sprBtnActive);
  if (sBtnLow != nullptr) sBtnLow->SetDefaultSprite(sprBtnActive);
}

void HighLowUiView::OnPressedHighButton() {
  // The selection is optional and may be empty if no bet has been set yet; it is passed on as it
  // is.
  if (auto controller = HighLowController()) controller->OnPressedHighButton(selectedHighLowBetReward_);
  // The inactive sprite marks which button was pressed and stays until ResetHighLowButtonImages.
  if (sBtnHigh != nullptr) sBtnHigh->SetDefaultSprite(sprBtnInActive);
}

void HighLowUiView::OnPressedLowButton() {
  if (auto controller = HighLowController()) controller->OnPressedLowButton(selectedHighLowBetReward_);
  if (sBtnLow != nullptr) sBtnLow->SetDefaultSprite(sprBtnInActive);
}

void HighLowUiView::OnPressedCloseButton() {
  if (auto controller = HighLowController()) controller->OnPressedCloseButton();
}

// A lookup that throws, or a missing holder, gives the card back instead, so the flip still runs
// and its callback still comes.
app::SpritePtr HighLowUiView::FaceOf(int cardId) const {
  if (cardSpriteHolder != nullptr) {
    try {
      return cardSpriteHolder->GetCardSprite(cardId);
    } catch (const std::exception& error) {
      Logger::Error("[HighLowUiView]::FaceOf: no face for card {0} ({1}); the card shows its back", cardId,
                    error.what());
      return spriteCardBack_;
    }
  }
  Logger::Error("[HighLowUiView]::FaceOf: no card faces; card {0} shows its back", cardId);
  return spriteCardBack_;
}

void HighLowUiView::Flip(platform::Transform* card, platform::Image* image, app::SpritePtr face,
                         std::function<void()> onCompleted) {
  if (card == nullptr) {
    // Without a card the callback runs at once, so a round waiting on the flip goes on.
    if (onCompleted) onCompleted();
    return;
  }
  platform::Transform* target = card;
  // The image is held by reference and checked at the swap, since it could be gone by the time the
  // card is edge-on.
  const platform::ObjectRef<platform::Image> picture(image);
  Turn(
      *card,
      [target, picture, face = std::move(face)] {
        if (platform::Image* shown = picture.Get()) shown->SetSprite(face);
        // At 180 degrees the picture would read mirrored; the negative x scale turns it the right
        // way round.
        target->SetLocalScale(Vector3{-1.0f, 1.0f, 1.0f});
      },
      kFaceUp, std::move(onCompleted));
}

void HighLowUiView::TurnBack(platform::Transform* card, platform::Image* image,
                             std::function<void()> onCompleted) {
  if (card == nullptr) {
    if (onCompleted) onCompleted();
    return;
  }
  platform::Transform* target = card;
  const platform::ObjectRef<platform::Image> picture(image);
  // The reverse of Flip: at the edge the back returns and the x scale goes from -1 to 1, because
  // the card ends at 0 degrees, where no mirroring is needed.
  Turn(
      *card,
      [target, picture, back = spriteCardBack_] {
        if (platform::Image* shown = picture.Get()) shown->SetSprite(back);
        target->SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
      },
      kFaceDown, std::move(onCompleted));
}

void HighLowUiView::ShowResultCardWithAnimation(int cardId) {
  // No callback here: a caller that has to wait for a turn uses the estimate card's method.
  Flip(rTfCardResult, imgCardResult, FaceOf(cardId), {});
}

void HighLowUiView::ShowEstimateCardWithAnimation(int cardId, std::function<void()> onCompleted) {
  Flip(rTfCardEstimate, imgCardEstimate, FaceOf(cardId), std::move(onCompleted));
}

void HighLowUiView::ResetCards(std::function<void()> onCompleted) {
  // Both cards turn at the same time and for equally long, so only the second carries the
  // callback. If the estimate card is missing, the callback runs at once.
  TurnBack(rTfCardResult, imgCardResult, {});
  TurnBack(rTfCardEstimate, imgCardEstimate, std::move(onCompleted));
}

void HighLowUiView::SetBetAndRewardAmounts(const game::model::HighLowBetRewards& rewards,
                                           const std::optional<HighLowBetReward>& lastSelected) {
  const auto& list = rewards.GetHighLowBetRewards();
  // An empty list would give a maximum of -1; returning here keeps the earlier bets and slider as
  // they were.
  if (list.empty()) {
    Logger::Error(
        "[HighLowUiView]::SetBetAndRewardAmounts: HighLowBetRewards count is 0 so not set slider and "
        "bet&reward "
        "values.");
    return;
  }
  highLowBetRewards_ = rewards;
  // The last bet's id doubles as the slider position, so ids are expected to run from 0 to count -
  // 1 in step with the slider.
  const int start = lastSelected ? lastSelected->Id : 0;
  const int count = static_cast<int>(list.size());
  if (sliderBet != nullptr) {
    sliderBet->SetWholeNumbers(true);
    // Positions start at 0, so five bets give the range 0 to 4.
    sliderBet->SetMaxValue(static_cast<float>(count - 1));
    // Without notice: the selection below is made once, not a second time by the slider's event.
    sliderBet->SetValueWithoutNotify(static_cast<float>(start));
  }
  CalculateAndPlaceSliderStepDotViews(count - 1);
  // Run by hand because the value was set silently; this fills in the selection and both texts.
  OnBetSliderChangedValue(static_cast<float>(start));
}

std::vector<SceneObject*> HighLowUiView::SliderPlacedStepDotViews() const {
  std::vector<SceneObject*> dots;
  for (const auto& dot : sliderPlacedStepDotViews_) {
    SceneObject* object = dot.Get();
    // Dots that are destroyed but still reachable through their reference are left out as well.
    if (object != nullptr && !object->IsDestroyed()) dots.push_back(object);
  }
  return dots;
}

void HighLowUiView::CalculateAndPlaceSliderStepDotViews(int steps) {
  // Only the inner steps get a dot, so the count to compare is steps - 1. An equal count means the
  // dots already stand in the right places, as the width is measured only in Initialize.
  if (static_cast<int>(sliderPlacedStepDotViews_.size()) == steps - 1) return;
  for (const auto& dot : sliderPlacedStepDotViews_) {
    if (SceneObject* object = dot.Get()) platform::Engine::Instance().Destroy(*object);
  }
  sliderPlacedStepDotViews_.clear();
  // With fewer than two steps there is no position between the ends, so no dot is needed.
  if (steps < 2 || goSliderDot == nullptr || rtfHandleSliderArea == nullptr) return;
  for (int i = 1; i < steps; ++i) {
    SceneObject* dot = platform::Clone(*goSliderDot, &rtfHandleSliderArea->GetTransform());
    if (dot == nullptr) continue;
    dot->GetTransform().SetSiblingIndex(0);
    // Offsets are counted from the template's left anchor. With a width of 400 and 4 steps the
    // dots stand at 100, 200 and 300; the two ends get none.
    platform::RectTransform::Of(*dot).SetAnchoredPosition(
        Vector2{widthHandleSliderArea_ / static_cast<float>(steps) * static_cast<float>(i), 0.0f});
    // The template is kept inactive, so each copy has to be switched on.
    dot->SetActive(true);
    sliderPlacedStepDotViews_.emplace_back(dot);
  }
}

void HighLowUiView::OnBetSliderChangedValue(float value) {
  // The slider is set to whole numbers, so the cast loses nothing there; a fractional value from
  // elsewhere would be cut towards zero.
  const int id = static_cast<int>(value);
  const HighLowBetReward* reward = nullptr;
  if (highLowBetRewards_) {
    const auto& list = highLowBetRewards_->GetHighLowBetRewards();
    // Matched by id, not by place in the list. Without a match the previous selection and texts
    // stay.
    const auto found =
        std::find_if(list.begin(), list.end(), [id](const HighLowBetReward& r) { return r.Id == id; });
    if (found != list.end()) reward = &*found;
  }
  if (reward == nullptr) {
    Logger::Error("[HighLowUiView]::OnBetSliderChangedValue: BetReward is null. Value = {0}", value);
    return;
  }
  // Compared before the selection is overwritten below. Going from bet 1 to bet 3 plays the coins;
  // going down, keeping the same bet or making the very first selection does not.
  if (selectedHighLowBetReward_ && selectedHighLowBetReward_->Id < reward->Id && uiParticleCoins != nullptr)
    uiParticleCoins->Play();
  // The lowest bet is silent, so a panel that opens on bet 0 makes no sound.
  if (reward->Id != 0)
    app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::SelectTable, false);
  // Copied, so the selection stays valid when the list is replaced.
  selectedHighLowBetReward_ = *reward;
  Write(txtBetAmount, Dollars(reward->Bet));
  Write(txtRewardAmount, Dollars(reward->Reward));
}

void HighLowUiView::ShowWaitAnimation(float seconds) {
  if (shinyBetWait == nullptr) return;
  // The duration is set before Play so that this sweep already uses it.
  shinyBetWait->SetSweepDuration(seconds);
  shinyBetWait->Play();
}

void HighLowUiView::ShowWinLoseAnimation(bool win, float delay, int loopCount, float duration,
                                         std::function<void()> onStarted, std::function<void()> onCompleted) {
  if (imgGameStatus == nullptr) {
    // Nothing to fade: the round still has to go on.
    if (onStarted) onStarted();
    if (onCompleted) onCompleted();
    return;
  }
  // The sprite changes right away, not after the delay; the image is normally transparent at this
  // point, so the change stays unseen until the fade-in.
  imgGameStatus->SetSprite(win ? sprWin : sprLose);
  auto fadeIn = popup_parts::FadeAlpha(*imgGameStatus, 1.0f, duration);
  fadeIn->SetDelay(delay);
  if (onStarted) fadeIn->OnStart(std::move(onStarted));
  auto fadeOut = popup_parts::FadeAlpha(*imgGameStatus, 0.0f, duration);
  // The fade-out waits for the delay and the whole fade-in: with a delay of 0.5 and a duration of
  // 0.3 it starts at 0.8 seconds. Yoyo makes each further loop run the other way, which blinks the
  // result.
  fadeOut->SetDelay(static_cast<double>(delay) + duration).SetLoops(loopCount, platform::LoopType::Yoyo);
  // Tied to the fade-out, so it comes after all the loops, not when the result first appears.
  if (onCompleted) fadeOut->OnComplete(std::move(onCompleted));
}

void HighLowUiView::PlayWinLoseSound(bool win) {
  // A loss makes no sound.
  if (win) app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::PlayersWin, false);
}

namespace {

// A button of the panel; the view binds its press when it initialises.
app::ScaleButton* PanelButton(SceneObject& panel, HighLowUiView* view, const char* name, Vector2 position,
                              Vector2 size, Color color) {
  // The null handler leaves the click empty until Initialize binds it.
  return popup_parts::Button<HighLowUiView>(panel, view, name, position, color, nullptr, size)
      .GetComponent<app::ScaleButton>();
}

platform::ShineEffect* Shine(SceneObject& object) { return object.AddComponent<platform::ShineEffect>(); }

// A card standing at `position`, face down; returns its image.
platform::Image* Card(SceneObject& parent, const char* name, Vector2 position, const app::SpritePtr& back) {
  SceneObject& card = platform::CreateChild(parent, name);
  PlaceRect(card, {0.5f, 0.5f}, position, {100.0f, 140.0f});
  auto* image = card.AddComponent<platform::Image>();
  image->SetSprite(back);
  return image;
}

}  // namespace

void BuildHighLowPanel(SceneObject& root, const std::shared_ptr<const CardSpriteHolder>& cardSprites) {
  using popup_parts::Panel;
  SceneObject& panel =
      popup_parts::CentredPanel(root, "HighLowBackground", {640.0f, 460.0f}, {0.08f, 0.20f, 0.14f, 0.96f});
  // The view sits on the root, while the visible parts hang under the panel in its middle.
  auto* view = root.AddComponent<HighLowUiView>();
  view->cardSpriteHolder = cardSprites;
  // Without a holder the cards get no sprite here.
  const app::SpritePtr back = cardSprites != nullptr ? cardSprites->cardBackSprite : nullptr;

  view->imgCardEstimate = Card(panel, "CardEstimate", {-90.0f, 90.0f}, back);
  // The transform is the card's own, so turning and mirroring it carries the image along.
  view->rTfCardEstimate = &view->imgCardEstimate->GetSceneObject().GetTransform();
  view->imgCardResult = Card(panel, "CardResult", {90.0f, 90.0f}, back);
  view->rTfCardResult = &view->imgCardResult->GetSceneObject().GetTransform();

  SceneObject& status = platform::CreateChild(panel, "GameStatus");
  PlaceRect(status, {0.5f, 0.5f}, {0.0f, 90.0f}, {180.0f, 80.0f});
  view->goGameStatus = &status;
  view->sprWin = SolidSprite("HighLowWin", {180.0f, 80.0f}, {0.95f, 0.80f, 0.20f, 1.0f});
  view->sprLose = SolidSprite("HighLowLose", {180.0f, 80.0f}, {0.70f, 0.20f, 0.20f, 1.0f});
  view->sprWait = SolidSprite("HighLowWait", {180.0f, 80.0f}, {0.50f, 0.50f, 0.55f, 1.0f});
  view->imgGameStatus = status.AddComponent<platform::Image>();
  view->imgGameStatus->SetSprite(view->sprWait);
  // Fully transparent at first: ShowWinLoseAnimation fades only the alpha, so the status stays
  // hidden until a result comes.
  view->imgGameStatus->SetColor({1.0f, 1.0f, 1.0f, 0.0f});

  SceneObject& wait = platform::CreateChild(panel, "BetWait");
  PlaceRect(wait, {0.5f, 0.5f}, {0.0f, -40.0f}, {420.0f, 60.0f});
  Panel(wait, "HighLowBetWait", {420.0f, 60.0f}, {0.15f, 0.30f, 0.22f, 1.0f});
  // The shine lies on the strip behind both amounts and is the one ShowWaitAnimation sweeps.
  view->shinyBetWait = Shine(wait);
  view->txtBetAmount = popup_parts::CentredText(wait, "BetAmount", {-105.0f, 0.0f}, {190.0f, 40.0f}, 20.0f);
  view->txtRewardAmount =
      popup_parts::CentredText(wait, "RewardAmount", {105.0f, 0.0f}, {190.0f, 40.0f}, 20.0f);

  SceneObject& sliderObject = platform::CreateChild(panel, "BetSlider");
  PlaceRect(sliderObject, {0.5f, 0.5f}, {0.0f, -100.0f}, {440.0f, 24.0f});
  Panel(sliderObject, "HighLowSliderTrack", {440.0f, 24.0f}, {0.30f, 0.30f, 0.36f, 1.0f});
  view->sliderBet = sliderObject.AddComponent<platform::Slider>();
  SceneObject& handleArea = platform::CreateChild(sliderObject, "HandleSlideArea");
  // Its width of 400, not the track's 440, is what Initialize measures for spacing the dots.
  view->rtfHandleSliderArea = &PlaceRect(handleArea, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 24.0f});
  SceneObject& dot = platform::CreateChild(handleArea, "SliderDot");
  // Anchored at the left edge so that the copies' x offsets count from the start of the handle
  // area.
  PlaceRect(dot, {0.0f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  Panel(dot, "HighLowSliderDot", {10.0f, 10.0f}, {0.90f, 0.90f, 0.90f, 1.0f});
  // Only a template to clone; it must stay hidden, or an extra dot would show at the left end.
  dot.SetActive(false);
  view->goSliderDot = &dot;

  SceneObject& coins = platform::CreateChild(panel, "CoinParticles");
  PlaceRect(coins, {0.5f, 0.5f}, {0.0f, -40.0f}, {10.0f, 10.0f});
  view->uiParticleCoins = coins.AddComponent<platform::ParticleSystem>();

  view->sprBtnActive = SolidSprite("HighLowButtonActive", {150.0f, 56.0f}, {0.20f, 0.60f, 0.85f, 1.0f});
  view->sprBtnInActive = SolidSprite("HighLowButtonInActive", {150.0f, 56.0f}, {0.40f, 0.40f, 0.45f, 1.0f});
  // Each row points at the view's own fields, so one loop builds both buttons and fills in their
  // pointers.
  const struct {
    const char* name;
    const char* caption;
    float x;
    app::ScaleButton** button;
    platform::IShineEffect** shine;
    platform::IShineEffect** iconShine;
  } buttons[] = {
      {"HighButton", "highlow_button_high", 120.0f, &view->sBtnHigh, &view->shinyBtnHigh,
       &view->shinyBtnHighIcon},
      {"LowButton", "highlow_button_low", -120.0f, &view->sBtnLow, &view->shinyBtnLow,
       &view->shinyBtnLowIcon},
  };
  for (const auto& b : buttons) {
    app::ScaleButton* button =
        PanelButton(panel, view, b.name, {b.x, -170.0f}, {150.0f, 56.0f}, {0.20f, 0.60f, 0.85f, 1.0f});
    // The same sprite that ResetHighLowButtonImages restores, so a fresh panel and a reset one
    // look alike.
    button->SetDefaultSprite(view->sprBtnActive);
    *b.button = button;
    *b.shine = Shine(button->GetSceneObject());
    SceneObject& icon = platform::CreateChild(button->GetSceneObject(), "Icon");
    // The icon at the button's left, its caption in the rest.
    PlaceRect(icon, {0.5f, 0.5f}, {-48.0f, 0.0f}, {40.0f, 40.0f});
    Panel(icon, b.name, {40.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    *b.iconShine = Shine(icon);
    app::views::parts::TranslatedCaption(button->GetSceneObject(), "Caption", b.caption, 22.0f)
        ->GetRectTransform()
        .SetAnchorMin({0.3f, 0.0f});
  }
  // Also built without a handler; Initialize binds it to OnPressedCloseButton.
  view->sBtnClose = popup_parts::CloseButton<HighLowUiView>(panel, view, {288.0f, 198.0f}, nullptr)
                        .GetComponent<app::ScaleButton>();
}

void RegisterHighLowPanel(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader,
                          const std::shared_ptr<const CardSpriteHolder>& cardSprites) {
  // The builder keeps its own shared reference to the card sprites, so they live as long as the
  // registered prefab.
  assets.RegisterPrefab(kPrefabKey,
                        [cardSprites](SceneObject& root) { BuildHighLowPanel(root, cardSprites); });
  // Without a loader the prefab is registered but not listed under a view name.
  if (uiViewLoader != nullptr)
    uiViewLoader->PanelRefPairs().push_back(
        {app::views::UiViewName::MiniGameHighLow, platform::AssetReference(kPrefabKey)});
}

}  // namespace kavrik::views
