/*
 * Fills and animates one store tile, which shows either a chip pack for sale or a free offer tied
 * to an ad. SetParts has to come first, since the other methods work on the scene parts it stores;
 * SetItem then sets the picture and goes on to the purchasable or the free branch. The free branch
 * follows the ad's status to a watch button, a countdown, a lock or a running bonus. A bonus just
 * collected plays its animation and ends in RunBonus, which a bonus already under way enters
 * directly. Button presses work from the item copy kept in the view.
 */
#include "meta/views/store_item_ui_view.h"

#include <algorithm>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/localization/localization.h"
#include "app/util/util.h"
#include "core/logging/log.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_values.h"
#include "platform/tween/tweens.h"

namespace kavrik::meta {

namespace {

using Log = core::Log<StoreItemUiView>;
using net::rest::AdStatus;
using net::rest::AdType;
using net::rest::RewardType;
using platform::Tweens;

// The length of one animation step, which makes kCollectSeconds 2.0. RunBonus takes that time off
// the bonus, so a step added to or removed from PlayBonusCollectAnimation has to change the factor
// of four as well.
constexpr double kHalfSecond = 0.5;
// The bonus-collect animation before the running one: the pack's and the star's turns, the star's
// growth and the pack's return.
constexpr double kCollectSeconds = 4 * kHalfSecond;

// A part that is not there is skipped without a word, so a tile may lack labels that its kind does
// not use. The same holds for the two SetActive helpers.
void SetText(const platform::ObjectRef<platform::TextLabel>& label, std::string text) {
  if (platform::TextLabel* found = label.Get()) found->SetText(std::move(text));
}
void SetActive(const platform::ObjectRef<platform::SceneObject>& object, bool active) {
  if (platform::SceneObject* found = object.Get()) found->SetActive(active);
}
// Switches the whole object the component sits on, with everything else on it. For a reference to
// a SceneObject the plain overload above is chosen, as a non-template wins over an equally good
// template.
template <typename C>
void SetActive(const platform::ObjectRef<C>& component, bool active) {
  if (C* found = component.Get()) found->GetSceneObject().SetActive(active);
}

// A whole turn about z from where the object stands.
std::shared_ptr<platform::Tweener> Turn(platform::Transform& transform, double seconds) {
  // From z 30 the target is 390, the same orientation. FastBeyond360 makes the tween run the full
  // circle; the shortest way would be no movement at all.
  const platform::Vector3 euler = platform::EulerAngles(transform.LocalRotation());
  return Tweens::LocalRotate(transform, {euler.x, euler.y, euler.z + 360.0f}, seconds,
                             platform::RotateMode::FastBeyond360);
}

// Starts from the alpha the image has at the time. The two lambdas refer to the image itself, so
// it has to live as long as the tween does.
std::shared_ptr<platform::Tweener> FadeImage(platform::Image& image, float alpha, double seconds) {
  return Tweens::Fade(
      image, [&image] { return image.GetColor(); }, [&image](platform::Color c) { image.SetColor(c); }, alpha,
      seconds);
}

// Takes effect at once, and reads the colour back first so that the tint is kept.
void SetAlpha(platform::Image& image, float alpha) {
  platform::Color color = image.GetColor();
  color.a = alpha;
  image.SetColor(color);
}

}  // namespace

void StoreItemUiView::SetParts(const Parts& parts) {
  buyButton_ = parts.buyButton;
  textPackPrize_ = parts.textPackPrize;
  textVipPoint_ = parts.textVipPoint;
  textPackFee_ = parts.textPackFee;
  textLock_ = parts.textLock;
  imagePack_ = parts.imagePack;
  goBestDeal_ = parts.goBestDeal;
  goMostPopular_ = parts.goMostPopular;
  shine_ = parts.shine;
  locked_ = parts.locked;
  // The two effect lists are appended to, while the other parts are overwritten, so a second call
  // would leave the earlier effects in the lists.
  for (auto* effect : parts.starShineEffects) starShineEffects_.emplace_back(effect);
  for (auto* effect : parts.spriteShineEffects) spriteShineEffects_.emplace_back(effect);
  starImageSprite_ = parts.starImageSprite;
  starFilledImage_ = parts.starFilledImage;
  starFilledImageShine_ = parts.starFilledImageShine;
  watchIcon_ = parts.watchIcon;
  fillSlider_ = parts.fillSlider;
  fillSliderHolder_ = parts.fillSliderHolder;
  bonusText_ = parts.bonusText;
  expireText_ = parts.expireText;
  bonusCollectText_ = parts.bonusCollectText;
  nextInText_ = parts.nextInText;
  bonusParticleSystem1_ = parts.bonusParticleSystem1;
  bonusParticleSystem2_ = parts.bonusParticleSystem2;
}

void StoreItemUiView::SetItem(const PurchasableItemData& item) {
  if (platform::Image* image = imagePack_.Get()) image->SetSprite(item.ItemImage());
  SetPurchasableItem(item);
}

// Passes false, so filling a tile does not play the collect animation; a bonus already running
// goes straight to its running state. For the animation, SetFreeTabItem has to be called with
// true.
void StoreItemUiView::SetItem(const FreeTabItemData& item) {
  if (platform::Image* image = imagePack_.Get()) image->SetSprite(item.ItemImage());
  SetFreeTabItem(item, false);
}

// ---- Chip packs ----

void StoreItemUiView::SetPurchasableItem(const PurchasableItemData& item) {
  // Stored before the handler is set, because the handler reads the item from the view and not
  // from this parameter.
  purchasableItem_ = item;
  if (app::ScaleButton* button = buyButton_.Get()) {
    // A tile can be filled again; without this, earlier listeners would stay on the button.
    button->RemoveOnClickAllListeners();
    const platform::ObjectRef<StoreItemUiView> self(this);
    button->SetOnClickEvent([self] {
      const StoreItemUiView* view = self.Get();
      if (view == nullptr || !view->purchasableItem_ || !view->purchasableItem_->OnPressed) return;
      const PurchasableItemData pressed = *view->purchasableItem_;  // the press may rebuild the tiles
      pressed.OnPressed(pressed.PurchasableItem);
    });
  }
  const auto& pack = item.PurchasableItem;
  // Of the adjustments only the first entry's amount is shown. With none, an error is logged and
  // the label keeps the text it had.
  if (pack != nullptr && pack->Adjustments && !pack->Adjustments->empty()) {
    const std::int64_t prize = pack->Adjustments->begin()->second;
    SetText(textPackPrize_, app::Util::DecimalFormat(prize));
    Log::Debug("[StoreItemUiView]::SetPurchasableData:PackPrize={0}", prize);
  } else {
    Log::Error("[StoreItemUiView]::SetPurchasableData: First value not found!");
  }
  // The same constant for each pack; it does not come from the item.
  SetText(textVipPoint_, kVipPoints);
  // A missing pack or price gives an empty text, which clears the label.
  const std::string price = pack != nullptr ? pack->DisplayPrice.value_or("") : std::string();
  SetText(textPackFee_, price);
  Log::Debug("[StoreItemUiView]::SetPurchasableData: DisplayPrice={0}", price);
  // The two checks are independent: an item that passes both gets both badges.
  if (item.IsPopular()) {
    SetActive(goMostPopular_, true);
    PlayShineEffects();
    PlayStarEffects();
  }
  if (item.IsExpensive()) {
    SetActive(goBestDeal_, true);
    RotateShine();
    PlayShineEffects();
    PlayStarEffects();
  }
}

// These effects are enabled as components, while the star effects below have their whole objects
// switched on; either way that comes before playing.
void StoreItemUiView::PlayShineEffects() {
  for (const auto& ref : spriteShineEffects_) {
    if (platform::ShineEffect* effect = ref.Get()) {
      effect->SetEnabled(true);
      effect->Play();
    }
  }
}

void StoreItemUiView::PlayStarEffects() {
  for (const auto& ref : starShineEffects_) {
    if (platform::ShineEffect* effect = ref.Get()) {
      effect->GetSceneObject().SetActive(true);
      effect->PlayShowTransition();
    }
  }
}

void StoreItemUiView::RotateShine() {
  platform::Image* image = shine_.Get();
  if (image == nullptr) return;
  // An earlier turn is stopped first, otherwise two tweens would drive the same rotation.
  if (currentRotationTween_ != nullptr) currentRotationTween_->Kill();
  platform::Transform& transform = image->GetSceneObject().GetTransform();
  currentRotationTween_ = Turn(transform, 30.0);
  // One slow turn of 30 seconds, not a loop. It may start from any angle, and the image is set
  // upright when it ends.
  currentRotationTween_->SetEase(platform::Ease::Linear).OnComplete([&transform] {
    transform.SetLocalRotation(platform::Quaternion::Identity());
  });
}

// ---- Free offers ----

void StoreItemUiView::SetWatchButton(const FreeTabItemData& item) {
  app::ScaleButton* button = buyButton_.Get();
  if (button == nullptr) return;
  button->RemoveOnClickAllListeners();
  SetText(textPackFee_, kWatchText);
  SetActive(watchIcon_, true);
  const platform::ObjectRef<StoreItemUiView> self(this);
  (void)item;
  // The press reads freeTabItemData_, so it reports the item stored last, even if that came after
  // this call. The copy keeps the callback alive while it runs, should the press replace the
  // stored item. Unlike a chip pack's, this callback gets the whole item.
  button->SetOnClickEvent([self] {
    const StoreItemUiView* view = self.Get();
    if (view == nullptr || !view->freeTabItemData_ || !view->freeTabItemData_->OnPressed) return;
    const FreeTabItemData pressed = *view->freeTabItemData_;
    pressed.OnPressed(pressed);
  });
}

void StoreItemUiView::SetFreeTabItem(const FreeTabItemData& item, bool updatedForCollect) {
  // Comes before the switch, since the watch button's handler relies on it.
  freeTabItemData_ = item;
  const net::rest::AdInfo& ad = item.AdInfo;
  switch (ad.Status()) {
    case AdStatus::Available:
      SetWatchButton(item);
      SetRewardTexts(ad.reward);
      SetActive(bonusParticleSystem1_, true);
      break;
    case AdStatus::LimitExceeded:
      // Asked before the time left, because a bonus just collected may have time left too and
      // would otherwise skip its animation. This path sets no reward texts; RunBonus writes the
      // bonus line at its end.
      if (ad.Type() == AdType::Bonus && updatedForCollect) {
        PlayBonusCollectAnimation(item);
      } else if (ad.Type() == AdType::Bonus && ad.expires_in > 0) {
        SetRewardTexts(ad.reward);
        PlayBonusRunningAnimation(item);
      } else {
        SetCountDownText(ad);
        // While the tile waits, it shows the reward that comes next, not the one already taken.
        SetRewardTexts(ad.next_reward);
        SetActive(buyButton_, false);
        SetCountDownText(ad);
      }
      break;
    case AdStatus::LockedMinLevelConstraint:
      SetRewardTexts(ad.reward);
      SetLock(ad);
      break;
    // An unknown status leaves the tile's looks as they are, though the item has been stored.
    case AdStatus::Unknown: break;
  }
}

void StoreItemUiView::SetLock(const net::rest::AdInfo& adInfo) {
  SetActive(locked_, true);
  // The level is joined on directly, so any space before the number has to be part of the
  // localized text.
  SetText(textLock_,
          app::localization::Localization::Localized(kLockTerm) + std::to_string(adInfo.min_level));
  SetText(textPackFee_, kWatchText);
  SetActive(watchIcon_, true);
  if (app::ScaleButton* button = buyButton_.Get()) {
    button->RemoveOnClickAllListeners();
    const platform::ObjectRef<app::ScaleButton> lockedButton(button);
    // Disabling waits for the button's own initialisation instead of happening here, and the
    // callback checks that the button still exists.
    button->OnInitialized = [lockedButton] {
      if (app::ScaleButton* found = lockedButton.Get()) found->SetButtonEnabled(false);
    };
  }
}

void StoreItemUiView::SetCountDownText(const net::rest::AdInfo& adInfo) {
  SetText(nextInText_, app::Util::TimeFormat(adInfo.countdown, "Next"));
  SetActive(nextInText_, true);
}

void StoreItemUiView::SetRewardTexts(const std::optional<net::rest::Reward>& reward) {
  // A missing reward is treated as an unknown one, which blanks the three labels instead of
  // leaving old words on them.
  const RewardType type = reward ? reward->Type() : RewardType::Unknown;
  const std::int64_t amount = reward ? reward->amount : 0;
  switch (type) {
    case RewardType::Chips:
      SetText(textPackPrize_, app::Util::ChipFormat(amount, true, false));
      SetText(bonusText_, "Free Chips");
      SetText(bonusCollectText_, "");
      break;
    case RewardType::Ticket:
      // A ticket has no figure on the prize label; the number stands in the bonus line, so an
      // amount of 2 reads "2 TICKET!".
      SetText(textPackPrize_, "EARN FREE");
      SetText(bonusText_, std::to_string(amount) + " TICKET!");
      SetText(bonusCollectText_, "");
      break;
    case RewardType::ExpBonus:
      SetText(textPackPrize_, "%" + std::to_string(amount) + " XP");
      SetText(bonusText_, "Bonus");
      SetText(bonusCollectText_, "<color=#ffde43>+200 xp</color> collected");
      break;
    case RewardType::Unknown:
      SetText(textPackPrize_, "");
      SetText(bonusText_, "");
      SetText(bonusCollectText_, "");
      break;
  }
  SetActive(bonusText_, true);
}

// Writes the same label as SetRewardTexts, so it has to come after it; a later SetRewardTexts
// would replace the amount. This is also where the label is made visible, which SetRewardTexts
// does not do.
void StoreItemUiView::SetXPRewardText(int amount) {
  SetActive(bonusCollectText_, true);
  SetText(bonusCollectText_, "<color=#ffde43>+" + std::to_string(amount) + " xp</color> collected");
}

// The steps follow one another: the pack turns until 0.5 s, the star until 1.0, the star grows
// until 1.5 and the pack's scale returns until 2.0, when RunBonus takes over. Without a pack or
// star picture nothing happens, and the running state is not entered either.
void StoreItemUiView::PlayBonusCollectAnimation(const FreeTabItemData& item) {
  platform::Image* pack = imagePack_.Get();
  platform::Image* star = starFilledImage_.Get();
  if (pack == nullptr || star == nullptr) return;
  const platform::ObjectRef<StoreItemUiView> self(this);
  const FreeTabItemData& offer = item;
  auto sequence = Tweens::NewSequence();
  sequence->Append(Turn(pack->GetSceneObject().GetTransform(), kHalfSecond)->SetEase(platform::Ease::InCirc));
  sequence->Append(Turn(star->GetSceneObject().GetTransform(), kHalfSecond)->SetEase(platform::Ease::InCirc));
  sequence->OnStart([] {
    (void)app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::FreeScreenBooster, false);
  });
  // Names the view as the sequence's target, the handle by which TweenManager can find and kill
  // it.
  sequence->SetTarget(*this);
  // Capturing `offer` copies the item, though it is declared as a reference, so the later steps do
  // not depend on the caller's object.
  sequence->OnComplete([self, offer] {
    StoreItemUiView* view = self.Get();
    if (view == nullptr) return;
    platform::Image* packImage = view->imagePack_.Get();
    platform::Image* starImage = view->starFilledImage_.Get();
    if (packImage == nullptr || starImage == nullptr) return;
    if (auto* shine = view->starFilledImageShine_.Get()) shine->Play();
    if (auto* particles = view->bonusParticleSystem1_.Get()) particles->Play();
    if (auto* particles = view->bonusParticleSystem2_.Get()) particles->Play();
    // Both fades start together with the star's growth and last as long, so the pack is gone by
    // the time the star has its full size.
    FadeImage(*packImage, 0.0f, kHalfSecond);
    FadeImage(*starImage, 1.0f, kHalfSecond);
    // Each step looks up the view and its picture anew, since either may have gone during the half
    // second; then the chain ends there.
    Tweens::Scale(starImage->GetSceneObject().GetTransform(), 1.25f, kHalfSecond)->OnComplete([self, offer] {
      StoreItemUiView* again = self.Get();
      platform::Image* packAgain = again != nullptr ? again->imagePack_.Get() : nullptr;
      if (packAgain == nullptr) return;
      Tweens::Scale(packAgain->GetSceneObject().GetTransform(), 1.0f, kHalfSecond)->OnComplete([self, offer] {
        if (StoreItemUiView* last = self.Get()) last->RunBonus(offer, kCollectSeconds);
      });
    });
  });
}

void StoreItemUiView::PlayBonusRunningAnimation(const FreeTabItemData& item) { RunBonus(item, 0.0); }

// `secondsSpent` is the time that has passed since expires_in was valid: 2.0 after the collect
// animation, 0 for a bonus found already running.
void StoreItemUiView::RunBonus(const FreeTabItemData& item, double secondsSpent) {
  platform::Image* star = starFilledImage_.Get();
  if (star == nullptr) return;
  // A run replaces the one before it: its star tweens (an endless punch among them) go first.
  platform::TweenManager::Instance().Kill(star->GetSceneObject().GetTransform());
  // A bonus entered directly has had no fade, so the star must be made visible here.
  SetAlpha(*star, 1.0f);
  SetActive(buyButton_, false);
  if (auto* shine = starFilledImageShine_.Get()) shine->Play();
  if (auto* particles = bonusParticleSystem1_.Get()) particles->Play();
  if (auto* particles = bonusParticleSystem2_.Get()) particles->Play();
  SetText(bonusText_, kBonusOnText);
  RotateShine();
  // The star stands in for the pack picture until OnCompletedSlider brings it back.
  SetActive(imagePack_, false);
  const platform::ObjectRef<StoreItemUiView> self(this);
  const std::int32_t expiresIn = item.AdInfo.expires_in;
  const std::int32_t duration = item.AdInfo.duration;
  // The further half second is the scale tween below, after which the bar starts. With expires_in
  // 600 the bar gets 597.5 seconds after a collect and 599.5 otherwise; a bonus of 1 second after
  // a collect gives 0, not a negative length.
  const double secondsLeft = std::max(0.0, static_cast<double>(expiresIn) - secondsSpent - kHalfSecond);
  Tweens::Scale(star->GetSceneObject().GetTransform(), 1.0f, kHalfSecond)
      ->OnComplete([self, expiresIn, duration, secondsLeft] {
        StoreItemUiView* view = self.Get();
        platform::Image* starImage = view != nullptr ? view->starFilledImage_.Get() : nullptr;
        if (starImage == nullptr) return;
        // Starts only when the scale tween is done, as both drive the star's scale. It has no end
        // of its own: the next RunBonus or OnCompletedSlider kills it.
        Tweens::Punch(starImage->GetSceneObject().GetTransform(), platform::TransformProperty::Scale,
                      {0.02f, 0.02f, 0.02f}, 2.0, 0, -0.01f)
            ->SetLoops(platform::Tween::kInfiniteLoops);
        SetActive(view->fillSliderHolder_, true);
        platform::Slider* slider = view->fillSlider_.Get();
        SetText(view->expireText_, app::Util::TimeFormat(expiresIn, "Expires"));
        if (slider != nullptr) RunExpiryBar(*slider, secondsLeft, expiresIn, duration);
      });
}

void StoreItemUiView::RunExpiryBar(platform::Slider& slider, double secondsLeft, std::int32_t expiresIn,
                                   std::int32_t duration) {
  // One run per bar: an earlier one would go on moving it and empty it on its own clock, ending
  // the bonus before (or after) its time.
  platform::TweenManager::Instance().Kill(slider);
  // Starts full and then drops to the true share, so the first tween is a short lead-in.
  slider.SetValue(slider.MaxValue());
  const platform::ObjectRef<platform::Slider> bar(&slider);
  const auto value = [bar] { return bar.Get() != nullptr ? bar.Get()->Value() : 0.0f; };
  const auto show = [bar](float shown) {
    if (platform::Slider* found = bar.Get()) found->SetValue(shown);
  };
  const float empty = slider.MinValue();
  auto run = Tweens::NewSequence();
  if (duration > 0) {
    // With 900 of 3600 seconds left the share is 0.25, so a bar from 0 to 1 first goes to 0.25 and
    // then empties evenly. The casts matter: whole-number division would give 0. The clamp keeps
    // the bar in range if expiresIn exceeds duration.
    const float share = std::clamp(static_cast<float>(expiresIn) / static_cast<float>(duration), 0.0f, 1.0f);
    // Never longer than the time left, so the second tween's length, secondsLeft - fill, cannot be
    // negative.
    const double fill = std::min(kExpiryFillSeconds, secondsLeft);
    run->Append(Tweens::To(value, show, empty + share * (slider.MaxValue() - empty), fill));
    // From here the bar is the share of the bonus left: it is empty as the bonus runs out.
    run->Append(Tweens::To(value, show, empty, secondsLeft - fill)->SetEase(platform::Ease::Linear));
  } else {
    // A bonus of no length has no share to show: the bar stays full while the bonus lasts.
    run->AppendInterval(secondsLeft);
    run->AppendCallback([show, empty] { show(empty); });
  }
  // Makes the slider the target, which is what lets the Kill at the top of the next run find this
  // sequence.
  run->SetTarget(slider);
}

// Takes back what RunBonus started: particles, the shine's turn, the star's endless punch and the
// expiry bar are stopped or hidden before the pack picture returns.
void StoreItemUiView::OnCompletedSlider() {
  if (auto* particles = bonusParticleSystem1_.Get()) {
    particles->Stop();
    particles->GetSceneObject().SetActive(false);
  }
  if (auto* particles = bonusParticleSystem2_.Get()) particles->Stop();
  if (currentRotationTween_ != nullptr) currentRotationTween_->Kill();
  // Cleared so that the next RotateShine does not kill a finished tween again.
  currentRotationTween_ = nullptr;
  platform::Image* star = starFilledImage_.Get();
  // Has to go by the transform, as the punch was started on it and no handle to it was kept.
  if (star != nullptr) platform::TweenManager::Instance().Kill(star->GetSceneObject().GetTransform());
  if (auto* shine = starFilledImageShine_.Get()) {
    shine->Stop();
    platform::TweenManager::Instance().Kill(*shine);
  }
  SetActive(fillSliderHolder_, false);
  SetActive(expireText_, false);
  if (star != nullptr) FadeImage(*star, 0.0f, kHalfSecond);
  // The running bonus hid the pack picture; the tile returns to it.
  SetActive(imagePack_, true);
  // The collect animation faded the pack to nothing, so activating its object is not enough to
  // show it.
  if (platform::Image* pack = imagePack_.Get()) FadeImage(*pack, 1.0f, kHalfSecond);
}

// Sets two separate switches on the button, interaction and the enabled state; UnLockBuyButton has
// to set both back.
void StoreItemUiView::LockBuyButton() {
  if (app::ScaleButton* button = buyButton_.Get()) {
    button->DisableInteractable();
    button->SetButtonEnabled(false);
  }
}

void StoreItemUiView::UnLockBuyButton() {
  if (app::ScaleButton* button = buyButton_.Get()) {
    button->EnableInteractable();
    button->SetButtonEnabled(true);
  }
}

// The position of the pack picture, or of the tile itself if there is no picture.
platform::Vector3 StoreItemUiView::GetCenterPosition() const {
  if (const platform::Image* image = imagePack_.Get())
    return image->GetSceneObject().GetTransform().Position();
  return GetSceneObject().GetTransform().Position();
}

}  // namespace kavrik::meta
