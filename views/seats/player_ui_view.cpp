/*
 * Shows one seat's player panel: profile, chips, tricks, turn timer, round state and gifts.
 * SetUser fills it from a user record and RemoveUser empties it through ResetState; the calls in
 * between change one aspect at a time. The last shown chip amount, the blocked and folded flags
 * and the user are shared state that decides which animation or look applies. Initialize has to
 * come first, because it records the rest position and glow colour that later animations return
 * to. Some changes run at once, while the fold goes through the table's command queue. Callbacks
 * that may fire after this view is gone reach it through an ObjectRef and test it first.
 */
#include "views/seats/player_ui_view.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "app/views/canvas_factory.h"
#include "game/commands/async_composite_command.h"
#include "game/commands/card_motion_commands.h"
#include "game/model/game_services.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "platform/ui/sorting_layers.h"
#include "views/gifts/gift_view.h"
#include "views/table/table_animation_controller.h"
#include "views/view_shakes.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using app::audio::AudioManager;
using app::audio::SoundType;
using app::reporting::Logger;
using game::tables::PlayerGameState;
using platform::Color;
using platform::Ease;
using platform::Tweens;
using platform::Vector3;

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// The lost amount slides down to kLoseTextY while it shows and is put back at kLoseTextRestY when
// its sequence completes.
constexpr float kLoseTextY = -143.22f;
constexpr float kLoseTextRestY = -101.9f;
constexpr float kWinTextDrop = 50.0f;
// Slows both amount sequences: a step written as 0.45 s lasts 0.45 / 0.9 = 0.5 s.
constexpr double kAmountTimeScale = 0.9;
constexpr float kBlockedGiftScale = 0.65f;
// The profile's shakes: the one-shot jolt of a lost amount, and the shake a second after chips
// fly to the seat.
constexpr ShakeSettings kChipsLoseShake{0.6, 0.09f, 1, 90.0f};
constexpr ShakeSettings kProfileShake{0.6, 0.09f, 20, 90.0f};
constexpr double kProfileShakeDelay = 1.0;

const char* Name(PlayerGameState state) {
  switch (state) {
    case PlayerGameState::RoundEnd: return "RoundEnd";
    case PlayerGameState::Tie: return "Tie";
    case PlayerGameState::Kavrik: return "Kavrik";
    case PlayerGameState::Winner: return "Winner";
    case PlayerGameState::None: return "None";
  }
  return "None";
}

// This and SetShown ignore a null part, so a seat built without some of its parts can still run
// the same code.
void SetActive(platform::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

template <typename Part>
void SetShown(Part* part, bool shown) {
  if (part != nullptr) part->GetSceneObject().SetActive(shown);
}

std::shared_ptr<platform::Tweener> LocalMoveY(platform::Transform& transform, float y, double duration) {
  return Tweens::LocalMove(transform, platform::Axis::Y, y, duration);
}

// Ends a sequence with its target back at the starting values, so the next animation does not
// begin from a half-scaled or half-faded label. The member is emptied before the calls, and the
// local copy keeps the sequence alive until both are done.
void KillRewound(std::shared_ptr<platform::Sequence>& sequence) {
  if (sequence == nullptr) return;
  const auto held = std::move(sequence);
  held->Rewind();
  held->Kill();
}

// The gift button's picture and its caption, which share every change of its look.
std::array<platform::Graphic*, 2> GiftButtonGraphics(const GiftPlayerView& gift) {
  return {gift.GiftButtonImage, gift.GiftButtonText};
}

// The print for a seat that refuses gifts. GiftId 0 selects entry 0 of the gift sprites, the same
// entry SetBlockGifts compares against to recognise the block picture, so the two must stay in
// step.
net::protocol::Record<net::protocol::GiftPrint> BlockPrint() {
  auto print = std::make_shared<net::protocol::GiftPrint>();
  print->GiftId = 0;
  print->Cost = 0;
  print->Type = "Block";
  return print;
}

}  // namespace

// Returns the first entry of that type, or null. The pointer leads into the profile list itself,
// so it must not be kept across a change of that list.
const PlayerThemeProfile* PlayerThemeProfiles::Get(ProfileType type) const {
  const auto found = std::find_if(PlayerThemeProfileList.begin(), PlayerThemeProfileList.end(),
                                  [type](const PlayerThemeProfile& profile) { return profile.Type == type; });
  return found != PlayerThemeProfileList.end() ? &*found : nullptr;
}

void ParticleEffectPlayer::Play() {
  if (auto* particle = GetSceneObject().GetComponent<platform::ParticleSystem>()) particle->Play();
}

// --- Set-up and holders ------------------------------------------------------------------------

void PlayerUiView::Initialize() {
  MonoUiView::Initialize();
  const platform::ObjectRef<PlayerUiView> self(this);
  // The trick animation gets a callback that rewrites the number, so the count on screen changes
  // at the moment the animation chooses, not when trickCount_ does.
  trickAnimationData_.emplace(parts_.tfTrickBox, parts_.counterUpdateImage, [self] {
    if (PlayerUiView* view = self.Get()) view->UpdateTrickCountText();
  });
  if (parts_.chipWinLoseText != nullptr) {
    // Taken before any amount animation moves the label; PlayChipsWinAnimation starts below this
    // point and ends on it.
    chipLoseTextLocalPosition_ = parts_.chipWinLoseText->GetTransform().LocalPosition();
  }
  // StartTimer puts this colour back before each new pulse, because an ended pulse can leave the
  // glow at any alpha.
  if (parts_.radialBarGlow != nullptr) initRadialBarGlowColor_ = parts_.radialBarGlow->GetColor();
}

void PlayerUiView::SetBasicGameController(
    std::shared_ptr<game::model::IBasicGameController> basicGameController) {
  // A null controller is logged but still stored, so the handlers below test for it before each
  // use.
  if (basicGameController == nullptr) {
    Logger::Error("[PlayerUiView]::SetBasicGameController: BasicGameController is null!");
  }
  iBasicGameController_ = std::move(basicGameController);
  if (parts_.profileHolderButton == nullptr) return;
  const platform::ObjectRef<PlayerUiView> self(this);
  // Clearing first keeps a second call from stacking handlers, which would make one click request
  // the profile twice.
  parts_.profileHolderButton->RemoveOnClickAllListeners();
  parts_.profileHolderButton->SetOnClickEvent([self] {
    PlayerUiView* view = self.Get();
    if (view == nullptr || view->iBasicGameController_ == nullptr) return;
    // The answer to the profile request may come after the controller has gone. The weak pointer
    // lets it go, and the lock then skips the press.
    const std::weak_ptr<game::model::IBasicGameController> controller = view->iBasicGameController_;
    view->iBasicGameController_->OnUserProfileRequested(view->user_, [controller] {
      if (const auto bound = controller.lock()) bound->OnUserProfilePressed();
    });
  });
}

void PlayerUiView::OnSitButtonPressed() {
  Logger::Debug("[PlayerUiView]::OnSitButtonPressed");
  if (iBasicGameController_ != nullptr) iBasicGameController_->OnSitButtonPressed(TablePosition());
}

void PlayerUiView::OnInviteButtonPressed() {
  Logger::Debug("[PlayerUiView]::OnInviteButtonPressed");
  if (iBasicGameController_ != nullptr) iBasicGameController_->OnInviteButtonPressed();
}

void PlayerUiView::OpenGifts() {
  if (iBasicGameController_ == nullptr || user_ == nullptr) return;
  // The blocked flag closes the gift menu of other players' seats, while the local player can
  // still open the menu on their own seat.
  if (IsMyUser() || !blocked_) iBasicGameController_->OpenGifts(user_);
}

void PlayerUiView::ActiveHolder() {
  // An empty seat offers one of two things: an invitation when the local player already sits at
  // the table, or the seat itself when they do not.
  SetActive(parts_.inviteHolder, isMyPlayerSitting_);
  SetActive(parts_.sitHolder, !isMyPlayerSitting_);
}

void PlayerUiView::DeActiveHolder() {
  SetActive(parts_.inviteHolder, false);
  SetActive(parts_.sitHolder, false);
}

void PlayerUiView::SetCurrentHolder(bool isMyPlayerSitting) {
  // Remembered even while the seat is taken, so that RemoveUser can show the right holder later
  // without being told again.
  isMyPlayerSitting_ = isMyPlayerSitting;
  if (!HasUser()) ActiveHolder();
}

// False for an empty seat, so callers need no null test of their own.
bool PlayerUiView::IsMyUser() const {
  return user_ != nullptr && user_->Uid == game::model::GameServices::Instance().MyUserId();
}

// --- The user and the chips --------------------------------------------------------------------

void PlayerUiView::SetUser(net::protocol::Record<net::protocol::GameUser> user) {
  user_ = std::move(user);
  // A null user gets no further than the theme call; emptying the panel is the work of RemoveUser.
  if (user_ == nullptr) {
    SetProfileTheme();
    return;
  }
  // Grey marks a player who is not in the round: one waiting for the next, or one who answered
  // check-or-fold without checking. Someone who has not answered yet keeps the present colour.
  if (user_->IsWaitingForNextRoundToJoinGame || (user_->DidRespondToCheckOrFold && !user_->Check)) {
    if (GiftHolderIsEmpty()) FadeGiftButton(0.0);
    SetProfileColor(kGrey);
  }
  SetProfileTheme();
  SetActive(parts_.profileHolder, true);
  SetShown(parts_.chipText, true);
  SetShown(parts_.chipWinLoseText, true);
  DeActiveHolder();
  // On a seat emptied by RemoveUser the stored amount is -1, so the new user's chips appear
  // without a win or loss animation.
  SetUserChips(user_->ChipsInTable);
  SetBlockGifts(user_->BlockGifts, false);
  trickCount_ = user_->Tricks;
  UpdateTrickCountText();
  if (iBasicGameController_ != nullptr) iBasicGameController_->OnUserProfileRequested(user_, nullptr);
  if (parts_.playerAvatarImage != nullptr && parts_.avatarHolder != nullptr) {
    app::Util::SetProfileImage(*parts_.playerAvatarImage, user_->FacebookId, user_->AvatarName.value_or(""),
                               *parts_.avatarHolder);
  }
}

void PlayerUiView::SetProfileTheme() {
  if (parts_.playerThemeProfiles == nullptr) {
    Logger::Error("[PlayerUiView]::SetProfileTheme: PlayerThemeProfiles is null!");
    return;
  }
  if (user_ == nullptr) {
    Logger::Error("[PlayerUiView]::SetProfileTheme: GameUser is null!");
    return;
  }
  // The theme depends on whose seat this is, so user_ has to be set before this call.
  SetProfileTheme(IsMyUser() ? ProfileType::BasicMyUser : ProfileType::BasicOtherUser);
}

void PlayerUiView::SetProfileTheme(ProfileType profileType) {
  if (parts_.playerThemeProfiles == nullptr) {
    Logger::Error("[PlayerUiView]::SetProfileTheme: PlayerThemeProfiles is null!");
    return;
  }
  const PlayerThemeProfile* theme = parts_.playerThemeProfiles->Get(profileType);
  if (theme == nullptr) {
    Logger::Warn("[PlayerUiView]::SetProfileTheme: ThemeProfile is null.");
    return;
  }
  // A theme may leave a sprite out; the picture already on the panel then stays.
  if (theme->spriteFrame != nullptr && parts_.imgFrame != nullptr)
    parts_.imgFrame->SetSprite(theme->spriteFrame);
  if (theme->spriteImgCounter != nullptr && parts_.imgCounter != nullptr) {
    parts_.imgCounter->SetSprite(theme->spriteImgCounter);
  }
}

void PlayerUiView::SetProfileColor(Color color) {
  // Tints the images registered as fold images, not the whole panel; ResetState brings them back
  // to white.
  for (platform::Graphic* graphic : parts_.foldImages) {
    if (graphic != nullptr) graphic->SetColor(color);
  }
}

void PlayerUiView::UpdateTrickCountText() {
  if (parts_.trickText != nullptr) parts_.trickText->SetText(std::to_string(trickCount_));
}

void PlayerUiView::SetUserChips(std::int64_t chips) {
  // An unchanged amount stops here, so repeated updates from the table do not replay an animation.
  if (chips == currentChips_) return;
  if (parts_.chipText != nullptr) parts_.chipText->SetText(app::Util::ChipFormat(chips, true, true));
  // -1 stands for no amount shown yet. Otherwise the direction picks the effect: 500 to 300 plays
  // a loss of 200, and 300 to 500 pops the chip text.
  if (currentChips_ != -1) {
    if (chips < currentChips_) {
      PlayChipsLoseAnimation(currentChips_ - chips);
    } else {
      PlayChipTextPop();
    }
  }
  currentChips_ = chips;
  Logger::Debug("[PlayerUiView]::SetUserChips::[{0}]: Chips={1}",
                user_ ? std::to_string(user_->Uid) : std::string(), chips);
}

void PlayerUiView::PlayChipsLoseAnimation(std::int64_t amount) {
  platform::TextLabel* text = parts_.chipWinLoseText;
  if (text == nullptr) return;
  // Wins and losses share this label and this sequence, so the running one is rewound before the
  // text and colour change.
  KillRewound(chipsWinLoseSeq_);
  text->SetText(app::Util::ChipFormat("-", amount, true, true));
  text->SetColor(parts_.chipLooseColor);
  platform::Transform& transform = text->GetTransform();
  auto sequence = Tweens::NewSequence();
  // The slide and the fade-in start together, then the fade-out runs with the growth to 1.4. That
  // is 0.583 + 0.25 = 0.833 s as written, about 0.93 s at the 0.9 time scale.
  sequence->Append(LocalMoveY(transform, kLoseTextY, 0.583)->SetEase(Ease::InOutQuad));
  sequence->Join(FadeTo(*text, 1.0f, 0.33)->SetEase(Ease::InOutSine));
  sequence->Append(FadeTo(*text, 0.0f, 0.25)->SetEase(Ease::InOutSine));
  sequence->Join(Tweens::Scale(transform, 1.4f, 0.25)->SetEase(Ease::InOutSine));
  sequence->SetTimeScale(kAmountTimeScale);
  sequence->OnComplete([text] {
    platform::Transform& t = text->GetTransform();
    // The sequence ends with the label at scale 1.4 and at kLoseTextY, so both are undone for the
    // next amount. Only y is rewritten; x and z keep their values.
    t.SetLocalScale(Vector3::One());
    Vector3 local = t.LocalPosition();
    local.y = kLoseTextRestY;
    t.SetLocalPosition(local);
  });
  sequence->SetTarget(*text);
  chipsWinLoseSeq_ = sequence;
  if (parts_.profileHolder != nullptr) {
    // Replaces a shake that is still running, so that two of them do not drive the profile's scale
    // together.
    if (shakeAnim_ != nullptr) shakeAnim_->Kill();
    shakeAnim_ = ShakeScale(&parts_.profileHolder->GetTransform(), kChipsLoseShake);
  }
}

void PlayerUiView::PlayChipTextPop() {
  platform::TextLabel* text = parts_.chipText;
  if (text == nullptr) return;
  // Chips can rise several times in quick succession, as in ChipUpdateRoutine. Rewinding first
  // makes each pop grow from the normal size.
  KillRewound(chipTextSeq_);
  auto sequence = Tweens::NewSequence();
  sequence->Append(Tweens::Scale(text->GetTransform(), 1.2f, 0.083)->SetEase(Ease::InOutSine));
  sequence->Append(Tweens::Scale(text->GetTransform(), 1.0f, 0.083)->SetEase(Ease::InOutSine));
  sequence->SetTarget(*text);
  chipTextSeq_ = sequence;
}

void PlayerUiView::PlayChipsWinAnimation(std::int64_t winChipAmount, float delay, Action onCompleted) {
  platform::TextLabel* text = parts_.chipWinLoseText;
  if (text == nullptr) {
    // Without a label there is nothing to wait for, but the caller may be waiting for the
    // completion, so it is still called.
    if (onCompleted) onCompleted();
    return;
  }
  KillRewound(chipsWinLoseSeq_);
  text->SetText(app::Util::ChipFormat("+", winChipAmount, true, true));
  text->SetColor(parts_.chipWinColor);
  platform::Transform& transform = text->GetTransform();
  const Vector3 rest = chipLoseTextLocalPosition_;
  // Starts 50 units under the recorded rest position, not under the present one, so repeated wins
  // cannot drift.
  transform.SetLocalPosition({rest.x, rest.y - kWinTextDrop, rest.z});
  auto sequence = Tweens::NewSequence();
  sequence->Append(FadeTo(*text, 1.0f, 0.33)->SetEase(Ease::InOutSine));
  // Joined to the fade-in but held back by 0.3 s, so the amount starts to appear before it climbs
  // to its rest position.
  auto rise = LocalMoveY(transform, rest.y, 0.45);
  rise->SetEase(Ease::InOutQuad).SetDelay(0.3);
  sequence->Join(rise);
  sequence->Append(FadeTo(*text, 0.0f, 0.25)->SetEase(Ease::InOutSine));
  sequence->Join(Tweens::Scale(transform, 1.4f, 0.25)->SetEase(Ease::InOutSine));
  sequence->SetTimeScale(kAmountTimeScale);
  sequence->SetDelay(delay);
  // Scale and position are restored before the caller's completion runs, so whatever it starts
  // finds the label at rest.
  sequence->OnComplete([text, rest, onCompleted = std::move(onCompleted)] {
    text->GetTransform().SetLocalScale(Vector3::One());
    text->GetTransform().SetLocalPosition(rest);
    if (onCompleted) onCompleted();
  });
  sequence->SetTarget(*text);
  chipsWinLoseSeq_ = sequence;
}

void PlayerUiView::SetUpdatedChips(std::int64_t newChips, bool update) {
  if (update) {
    SetUserChips(newChips);
    return;
  }
  // Without update the amount is only parked: the text stays as it is until UpdateChip starts
  // counting towards it.
  updatedChips_ = newChips;
  shouldUpdateChips_ = true;
}

void PlayerUiView::UpdateChip(bool) {
  // Does nothing unless an amount is parked and differs from the one shown. The argument plays no
  // part.
  if (!shouldUpdateChips_ || updatedChips_ == currentChips_) return;
  // A repeated call drops the count in progress and starts again, including the one-second wait.
  if (chipUpdateCoroutine_.IsRunning()) StopCoroutine(chipUpdateCoroutine_);
  chipUpdateCoroutine_ = StartCoroutine(ChipUpdateRoutine());
}

platform::Enumerator PlayerUiView::ChipUpdateRoutine() {
  co_yield platform::WaitForSeconds{1.0};
  // Both ends are read after the wait, so an amount parked during that second is still the one
  // counted to.
  const std::int64_t start = currentChips_;
  const std::int64_t target = updatedChips_;
  double t = 0.0;
  while (true) {
    t += platform::Time::Instance().DeltaTime();
    if (t >= 0.75) break;
    // The elapsed seconds serve directly as the fraction. Counting from 1000 to 2000, the text
    // reads 1500 at 0.5 s. The cast drops fractions of a chip.
    const double step = std::clamp(t, 0.0, 1.0) * static_cast<double>(target - start);
    SetUserChips(start + static_cast<std::int64_t>(step));
    co_yield nullptr;
  }
  // Once 0.75 s have passed the loop ends and the exact target is set, whatever the frame rate
  // made of the steps.
  SetUserChips(target);
  shouldUpdateChips_ = false;
}

std::string PlayerUiView::GetWinningChipAmountTxt(std::int64_t currentChipAfterWinning) const {
  return app::Util::ChipFormat("+", GetWinningChipAmount(currentChipAfterWinning), true, true);
}

// --- Turn timer --------------------------------------------------------------------------------

void PlayerUiView::StartTimer(std::shared_ptr<app::util::Timer> timer) {
  // Only one routine may draw the ring, so that of the previous turn is stopped before the new
  // timer is taken.
  if (timerCoroutine_.IsRunning()) StopCoroutine(timerCoroutine_);
  if (timer == nullptr) {
    Logger::Error("[PlayerUiView]::StartTimer: Timer is null.");
    return;
  }
  timer_ = std::move(timer);
  SetShown(parts_.radialBar, true);
  SetShown(parts_.radialBarWrapper, true);
  if (platform::Image* glow = parts_.radialBarGlow) {
    SetShown(glow, true);
    glow->SetColor(initRadialBarGlowColor_);
    // An earlier pulse may still be running on the glow; without the kill, two fades would drive
    // the same alpha.
    platform::TweenManager::Instance().Kill(platform::TweenTarget(*glow));
    // The local player's glow pulses until EndTimer kills it. For other seats two yoyo loops of
    // 0.5 s make one rise and one fall, one second in all.
    const int loops = IsMyUser() ? platform::Tween::kInfiniteLoops : 2;
    FadeTo(*glow, 1.0f, 0.5)->SetEase(Ease::InOutQuad).SetLoops(loops, platform::LoopType::Yoyo);
  }
  timerCoroutine_ = StartCoroutine(TimerRoutine());
}

platform::Enumerator PlayerUiView::TimerRoutine() {
  // Has no end of its own; StartTimer and EndTimer stop it. The first frame is drawn before the
  // first yield, so the ring does not show the last turn's fill.
  while (true) {
    PlayTimerFrame();
    co_yield nullptr;
  }
}

void PlayerUiView::PlayTimerFrame() {
  if (timer_ == nullptr) return;
  const float duration = timer_->Duration();
  // A duration of zero counts as fully spent, which avoids the division.
  const float ratio = duration > 0.0f ? timer_->RemainingTime() / duration : 0.0f;
  const float spent = 1.0f - ratio;
  // Red rises as time is spent, and green falls from 1 to 0.1. With 5 of 20 seconds left the ratio
  // is 0.25, so red is 0.75 and green 1 - 0.9 * 0.75 = 0.325. More time left than the duration
  // gives full green.
  const float green = spent < 0.0f ? 1.0f : 1.0f - 0.9f * std::min(spent, 1.0f);
  if (platform::Image* ring = parts_.radialBar) {
    ring->SetFillAmount(ratio);
    ring->SetColor({spent, green, 0.0f, 1.0f});
  }
  // The flag lets the warning start once per turn although this runs every frame. The clip id is
  // kept so that EndTimer can stop the sound.
  if (!playedTimerAlmostOver_ && IsMyUser() && ratio < TimerAlmostOverRatio) {
    timerAlmostClipId_ = AudioManager::Instance().PlaySfx(SoundType::TimerAlmostOver, true);
    playedTimerAlmostOver_ = true;
  }
}

void PlayerUiView::EndTimer() {
  // Can be called with no timer running, as ResetState, SetFolded and Clear do without asking.
  if (timerCoroutine_.IsRunning()) StopCoroutine(timerCoroutine_);
  timer_ = nullptr;
  SetShown(parts_.radialBar, false);
  if (platform::Image* glow = parts_.radialBarGlow) {
    platform::TweenManager::Instance().Kill(platform::TweenTarget(*glow));
    SetShown(glow, false);
  }
  SetShown(parts_.radialBarWrapper, false);
  // Stops the sound only if this view started it, and re-arms the warning for the next turn.
  if (playedTimerAlmostOver_) {
    AudioManager::Instance().StopSfx(timerAlmostClipId_);
    playedTimerAlmostOver_ = false;
  }
}

// --- Round state -------------------------------------------------------------------------------

void PlayerUiView::KillAnimations() {
  // Covers the chip texts and the profile shake, each rewound to its starting look. The jackpot
  // sequence is not among them; Clear ends that one.
  KillRewound(chipTextSeq_);
  if (shakeAnim_ != nullptr) {
    const auto shake = std::move(shakeAnim_);
    shake->Rewind();
    shake->Kill();
  }
  KillRewound(chipsWinLoseSeq_);
}

void PlayerUiView::ResetState() {
  // Returns the look to that of a fresh round but keeps the user and the shown chip amount;
  // RemoveUser clears those afterwards. The commands below are executed directly and do not wait
  // in the table queue.
  EndTimer();
  KillAnimations();
  trickCount_ = 0;
  UpdateTrickCountText();
  if (parts_.chipText != nullptr) parts_.chipText->SetColor(Color::White());
  std::make_shared<game::commands::PlayerUiViewGameStateCommand>(PlayerGameState::None,
                                                                 parts_.stateGameObjects, true)
      ->Execute();
  ShrinkProfileUiView()->Execute();
  SetProfileColor(Color::White());
  Logger::Info("[PlayerUiView]::ResetState");
}

void PlayerUiView::RemoveUser() {
  ResetState();
  user_ = nullptr;
  SetActive(parts_.profileHolder, false);
  SetShown(parts_.chipText, false);
  SetShown(parts_.chipWinLoseText, false);
  ActiveHolder();
  playerGameState_ = PlayerGameState::None;
  // Marks the amount as unknown, so the next user's chips are not compared with those of the one
  // who left.
  currentChips_ = -1;
  shouldUpdateChips_ = false;
  Logger::Info("[PlayerUiView]::RemoveUser");
}

void PlayerUiView::UpdatePlayerGameState(PlayerGameState playerGameState) {
  // RoundEnd is passed to the command below but not stored, so playerGameState_ keeps the result
  // that came before it.
  if (playerGameState != PlayerGameState::RoundEnd) {
    playerGameState_ = playerGameState;
    Logger::Debug(std::string("[PlayerUiView]::UpdatePlayerGameState: ") + Name(playerGameState));
  }
  std::make_shared<game::commands::PlayerUiViewGameStateCommand>(playerGameState, parts_.stateGameObjects,
                                                                 false)
      ->Execute();
  if (IsMyUser()) {
    if (playerGameState_ == PlayerGameState::Winner)
      AudioManager::Instance().PlaySfx(SoundType::PlayersWin, false);
    if (playerGameState_ == PlayerGameState::Kavrik)
      AudioManager::Instance().PlaySfx(SoundType::PlayersKavrik, false);
    if (playerGameState_ == PlayerGameState::Tie)
      AudioManager::Instance().PlaySfx(SoundType::PlayersTie, false);
  }
  // Any state update ends a fold: the flag is cleared, the fold animation is run the other way and
  // the panel shrinks back, the last two together in one composite.
  if (!folded_) return;
  folded_ = false;
  SetGiftHolderIsEmpty();
  auto lift = std::make_shared<game::commands::AsyncCompositeCommand>();
  lift->Add(std::make_shared<game::commands::PlayerUiViewFoldCommand>(parts_.foldAnimationData, true));
  lift->Add(ShrinkProfileUiView());
  lift->Execute();
}

void PlayerUiView::SetFolded() {
  EndTimer();
  // Set at once although the visible fold waits its turn in the queue, so a block picture sent in
  // the meantime already flies as to a folded seat.
  folded_ = true;
  // The button is dimmed only while it is what the seat shows; a gift or the block picture in its
  // place is left alone.
  if (GiftHolderIsEmpty()) FadeGiftButton(0.0);
  auto fold = std::make_shared<game::commands::AsyncCompositeCommand>();
  fold->Add(std::make_shared<game::commands::PlayerUiViewFoldCommand>(parts_.foldAnimationData, false));
  fold->Add(std::make_shared<game::commands::UpdateScaleCommand>(this, ScaleFactorForFold, 0.5));
  EnqueueTableCommand(std::move(fold));
}

std::shared_ptr<game::commands::QueueableCommand> PlayerUiView::SetNumberOfDiscardedCards(
    int numberOfDiscardedCards) {
  // Only builds the command; nothing changes on screen until the caller runs or queues it.
  // DiscardEnded, by contrast, executes its own at once.
  return std::make_shared<game::commands::PlayerUiViewDiscardCommand>(parts_.discardAnimationData,
                                                                      numberOfDiscardedCards, 0.0f, false);
}

void PlayerUiView::DiscardEnded() {
  std::make_shared<game::commands::PlayerUiViewDiscardCommand>(parts_.discardAnimationData, 0, 0.0f, true)
      ->Execute();
}

std::shared_ptr<game::commands::QueueableCommand> PlayerUiView::ExpandProfileUiView() {
  // Not started here, and the same holds for ShrinkProfileUiView, so a caller can run it directly
  // or add it to a composite, as UpdatePlayerGameState does with the shrink.
  return std::make_shared<game::commands::UpdateScaleCommand>(this, ScaleFactorForExpand, 0.5);
}

std::shared_ptr<game::commands::QueueableCommand> PlayerUiView::ShrinkProfileUiView() {
  return std::make_shared<game::commands::UpdateScaleCommand>(this, ScaleFactorForShrink, 0.5);
}

// --- Profile effects and layers ----------------------------------------------------------------

void PlayerUiView::PlayShakeAnimation() {
  if (parts_.profileHolder == nullptr) return;
  // A second call within the one-second delay replaces the waiting shake, so the delay starts anew
  // and the profile shakes once.
  if (shakeAnim_ != nullptr) shakeAnim_->Kill();
  shakeAnim_ = ShakeScale(&parts_.profileHolder->GetTransform(), kProfileShake, kProfileShakeDelay);
}

void PlayerUiView::PlayPunchAnimation(float delay, float duration, float strength) {
  if (parts_.profileHolder == nullptr) return;
  Tweens::Punch(parts_.profileHolder->GetTransform(), platform::TransformProperty::Scale,
                Vector3::One() * strength, duration, 10, 1.0f)
      ->SetEase(Ease::Linear)
      .SetDelay(delay);
}

void PlayerUiView::PlayJackpotOpponentAnimation() {
  if (parts_.profileHolder == nullptr) return;
  platform::Transform& profile = parts_.profileHolder->GetTransform();
  const platform::ObjectRef<PlayerUiView> self(this);
  auto sequence = Tweens::NewSequence();
  // Runs as one timeline: 1.5 s of growth, the lightning, 3.5 s of shaking and a 0.1 s return to
  // normal size. The panel is expected in the jackpot layer already, since nothing here calls
  // SetJackpotLayer.
  sequence->Append(Tweens::Scale(profile, 1.2f, 1.5));
  sequence->AppendCallback([self] {
    PlayerUiView* view = self.Get();
    if (view != nullptr && view->parts_.lightningParticle != nullptr) view->parts_.lightningParticle->Play();
  });
  // Inserted at 1.5 s, the moment the growth ends, so it starts together with the lightning and
  // lasts until 5.0 s.
  sequence->Insert(1.5, Tweens::Shake(profile, platform::TransformProperty::Scale, 3.5,
                                      Vector3::One() * 0.09f, 20, 90.0f));
  sequence->Append(Tweens::Scale(profile, 1.0f, 0.1));
  // The panel goes back among the others only after it has returned to normal size.
  sequence->AppendCallback([self] {
    if (PlayerUiView* view = self.Get()) view->SetGameLayer();
  });
  sequence->SetTarget(*this);
  // Kept so that Clear can kill it; otherwise it could go on scaling the panel after the view is
  // released.
  jackpotSeq_ = sequence;
}

namespace {

void ParentToLayer(platform::Transform& hud, std::string_view layer) {
  app::views::CanvasFactory* canvases = app::views::CanvasFactory::Instance();
  platform::Canvas* canvas = canvases != nullptr
                                 ? canvases->GetCanvas(platform::SortingLayers::Instance().NameToId(layer), 0)
                                 : nullptr;
  // With no factory or no canvas for the layer, the panel stays under its present parent.
  if (canvas == nullptr) {
    Logger::Error("[PlayerUiView]: no canvas of sorting layer {0}.", std::string(layer));
    return;
  }
  hud.SetParent(&canvas->GetTransform(), false);
}

}  // namespace

void PlayerUiView::SetJackpotLayer() { ParentToLayer(GetTransform(), "Jackpot"); }

void PlayerUiView::SetGameLayer() { ParentToLayer(GetTransform(), "Game"); }

// --- Gifts -------------------------------------------------------------------------------------

bool PlayerUiView::GiftHolderIsEmpty() const {
  const platform::Image* holder = parts_.giftPlayerView.GiftHolder;
  // Empty means no visible picture: no holder, no sprite, or an inactive holder. The block picture
  // counts as a gift here, so a blocked seat is not empty.
  return holder == nullptr || holder->GetSprite() == nullptr || !holder->GetSceneObject().ActiveSelf();
}

void PlayerUiView::FadeGiftButton(double delay) {
  const auto& fold = parts_.foldAnimationData;
  // Fades to the fold's own alpha over the fold's duration, so the button dims in step with the
  // rest of the seat.
  for (platform::Graphic* graphic : GiftButtonGraphics(parts_.giftPlayerView))
    if (graphic != nullptr)
      FadeTo(*graphic, fold.FadeScale, fold.FoldAnimationData.Duration)->SetDelay(delay);
}

void PlayerUiView::SetGiftButtonAlpha(float alpha) {
  for (platform::Graphic* graphic : GiftButtonGraphics(parts_.giftPlayerView)) SetAlpha(graphic, alpha);
}

std::shared_ptr<const platform::Sprite> PlayerUiView::GiftSprite(const net::protocol::GiftPrint& print,
                                                                 const char* operation) const {
  const auto& sprites = parts_.giftPlayerView.GiftSprites;
  // The gift id is used directly as an index into the sprites, so both ends of the range and a
  // null entry are ruled out first. The operation only names the caller in the log.
  if (print.GiftId < 0 || static_cast<std::size_t>(print.GiftId) >= sprites.size() ||
      sprites[static_cast<std::size_t>(print.GiftId)] == nullptr) {
    Logger::Error("[PlayerUiView]::{0}: no gift sprite for GiftId={1}, so nothing is shown.",
                  std::string(operation), print.GiftId);
    return nullptr;
  }
  return sprites[static_cast<std::size_t>(print.GiftId)];
}

void PlayerUiView::SetGiftsAfterAnimation(net::protocol::Record<net::protocol::GiftPrint> giftPrint,
                                          bool blocked) {
  platform::Image* holder = parts_.giftPlayerView.GiftHolder;
  if (giftPrint == nullptr || holder == nullptr) {
    Logger::Error("[PlayerUiView]::SetGiftsAfterAnimation: GiftPrint or GiftHolder is null.");
    return;
  }
  auto sprite = GiftSprite(*giftPrint, "SetGiftsAfterAnimation");
  // Checked before anything is touched, so an unknown gift id leaves the seat's present gift on
  // show.
  if (sprite == nullptr) return;
  holder->SetSprite(std::move(sprite));
  holder->GetSceneObject().SetActive(true);
  // The gift takes the button's place: the button turns transparent, and its scale goes back to
  // one to undo ShrinkGiftButton.
  SetGiftButtonAlpha(0.0f);
  if (platform::Image* button = parts_.giftPlayerView.GiftButtonImage) {
    button->GetTransform().SetLocalScale(Vector3::One());
  }
  holder->GetTransform().SetLocalScale(Vector3::One() * (blocked ? kBlockedGiftScale : 1.0f));
}

void PlayerUiView::ResetGiftButton() {
  // A blocked seat keeps its block picture, so SetBlockGifts has to clear the flag before it calls
  // this.
  if (blocked_) return;
  if (platform::Image* button = parts_.giftPlayerView.GiftButtonImage) {
    button->GetTransform().SetLocalScale(Vector3::One());
  }
  SetGiftButtonAlpha(1.0f);
  if (platform::Image* holder = parts_.giftPlayerView.GiftHolder) {
    holder->SetSprite(nullptr);
    holder->GetSceneObject().SetActive(false);
  }
}

void PlayerUiView::ShrinkGiftButton(Action onCompleted) {
  platform::Image* button = parts_.giftPlayerView.GiftButtonImage;
  // With no button the completion is called immediately, so a caller that waits for it is not held
  // up.
  if (button == nullptr) {
    if (onCompleted) onCompleted();
    return;
  }
  auto shrink = Tweens::Scale(button->GetTransform(), 0.0f, 0.15);
  shrink->SetEase(Ease::OutBack);
  if (onCompleted) shrink->OnComplete(std::move(onCompleted));
}

void PlayerUiView::SetGiftHolderIsEmpty() {
  // Does not empty the holder; it dims the gift button after half a second if no gift is shown,
  // and otherwise does nothing.
  if (GiftHolderIsEmpty()) FadeGiftButton(0.5);
}

void PlayerUiView::SetGiftButtonEnabled(bool enabled) {
  platform::Image* image = parts_.giftPlayerView.GiftButtonImage;
  // The image's state stands for the caption and the button too, so the three must be switched
  // together, through here.
  if (image == nullptr || image->Enabled() == enabled) return;
  for (platform::Graphic* graphic : GiftButtonGraphics(parts_.giftPlayerView))
    if (graphic != nullptr) graphic->SetEnabled(enabled);
  if (app::ScaleButton* button = parts_.giftPlayerView.GiftButton) button->SetInteractable(enabled);
}

void PlayerUiView::FlyGift(std::shared_ptr<const platform::Sprite> sprite, bool folded, bool blocked,
                           Vector3 to, std::function<void()> onLanded) {
  GiftView* gift = GiftViewPool::Instance().GetView(false);
  if (gift == nullptr) {
    Logger::Error("[PlayerUiView]: the gift view pool gave no view, so the gift lands at once.");
    // The landing callback is what puts the gift on the receiver, so it runs even when no view can
    // fly.
    if (onLanded) onLanded();
    return;
  }
  // The flight starts at this seat's gift button, whoever receives the gift. The folded argument
  // describes the seat it flies to.
  const Vector3 from = GetGiftHolderPosition();
  gift->StartGiftViewAnimation(std::move(sprite), folded, blocked, GetTransform().Parent(), {from.x, from.y},
                               {to.x, to.y}, std::move(onLanded));
}

void PlayerUiView::SetBlockGifts(bool userBlockGifts, bool animated) {
  if (!userBlockGifts) {
    const auto& sprites = parts_.giftPlayerView.GiftSprites;
    const platform::Image* holder = parts_.giftPlayerView.GiftHolder;
    // Unblocking acts only if the block picture, sprite 0, is on show. An ordinary gift stays
    // where it is.
    if (holder != nullptr && !sprites.empty() && holder->GetSprite() != nullptr &&
        holder->GetSprite() == sprites[0]) {
      // Must come before ResetGiftButton, which returns at once while the flag is set.
      blocked_ = false;
      ResetGiftButton();
    }
    return;
  }
  // A repeated block is ignored, so the flight is not played twice.
  if (blocked_) return;
  blocked_ = true;
  const auto print = BlockPrint();
  // The direct path is for filling a seat, as SetUser does; the animated path below shows a change
  // made during play.
  if (!animated) {
    SetGiftsAfterAnimation(print, true);
    return;
  }
  auto sprite = GiftSprite(*print, "SetBlockGifts");
  if (sprite == nullptr) return;
  ShrinkGiftButton(nullptr);
  if (platform::Image* button = parts_.giftPlayerView.GiftButtonImage) {
    button->GetTransform().SetLocalScale(Vector3::One() * kBlockedGiftScale);
  }
  const platform::ObjectRef<PlayerUiView> self(this);
  // Start and target are the same seat, as the block picture belongs to the player who set it. It
  // is placed on the holder when the flight lands.
  FlyGift(std::move(sprite), folded_, true, GetGiftHolderPosition(), [self, print] {
    PlayerUiView* view = self.Get();
    if (view == nullptr) return;
    if (platform::Image* button = view->parts_.giftPlayerView.GiftButtonImage) {
      button->GetTransform().SetLocalScale(Vector3::One());
    }
    view->SetGiftButtonAlpha(1.0f);
    view->SetGiftsAfterAnimation(print, true);
  });
}

void PlayerUiView::SendGifts(net::protocol::Record<net::protocol::GiftPrint> giftPrint,
                             const std::vector<std::shared_ptr<game::tables::IPlayerUiView>>& receiverViews) {
  if (giftPrint == nullptr) {
    Logger::Error("[PlayerUiView]::SendGifts: GiftPrint is null.");
    return;
  }
  auto sprite = GiftSprite(*giftPrint, "SendGifts");
  // An unknown gift stops here, before a button shrinks or a flight starts on either side.
  if (sprite == nullptr) return;
  ShrinkGiftButton(nullptr);
  std::string receivers;
  for (const auto& receiver : receiverViews) {
    if (receiver != nullptr)
      receivers += (receivers.empty() ? "" : ",") + std::to_string(receiver->GetUserId());
  }
  Logger::Debug("[PlayerUiView]::SendGifts: GiftId={0} | Receivers={1}", giftPrint->GiftId, receivers);
  const platform::ObjectRef<PlayerUiView> self(this);
  // Shared by the landings of this one sending. With three receivers and a blocked sender, the
  // first landing makes the sender's button opaque and the other two leave it alone.
  auto madeOpaque = std::make_shared<bool>(false);
  for (const auto& receiver : receiverViews) {
    if (receiver == nullptr) continue;
    receiver->SetGiftHolderIsEmpty();
    receiver->ShrinkGiftButton(nullptr);
    // A receiver may leave the table while its gift is in the air; the weak pointer keeps the
    // flight from holding its view.
    const std::weak_ptr<game::tables::IPlayerUiView> weak = receiver;
    FlyGift(sprite, receiver->HasFolded(), false, receiver->GetGiftHolderPosition(),
            [self, weak, giftPrint, madeOpaque] {
              if (PlayerUiView* view = self.Get()) {
                platform::Image* button = view->parts_.giftPlayerView.GiftButtonImage;
                if (button != nullptr) button->GetTransform().SetLocalScale(Vector3::One());
                if (button != nullptr && view->blocked_ && !*madeOpaque) {
                  view->SetGiftButtonAlpha(1.0f);
                  *madeOpaque = true;
                }
              }
              // Independent of the sender's check above, so the gift still arrives when the
              // sender's view has gone.
              if (const auto target = weak.lock()) target->SetGiftsAfterAnimation(giftPrint, false);
            });
  }
}

// --- Positions ---------------------------------------------------------------------------------

Vector3 PlayerUiView::GetGiftHolderPosition() const {
  const app::ScaleButton* button = parts_.giftPlayerView.GiftButton;
  if (button == nullptr) return {};
  Vector3 world = button->GetTransform().Position();
  // World position with the depth removed, since the flights use x and y alone.
  world.z = 0.0f;
  return world;
}

platform::Vector2 PlayerUiView::GetGiftHolderLocalPosition() const {
  const app::ScaleButton* button = parts_.giftPlayerView.GiftButton;
  if (button == nullptr) return {};
  const Vector3 local = button->GetTransform().LocalPosition();
  return {local.x, local.y};
}

Vector3 PlayerUiView::GetTrickBoxPosition() const {
  // A world position, or the zero vector for a seat without a trick box.
  return parts_.tfTrickBox != nullptr ? parts_.tfTrickBox->GetTransform().Position() : Vector3{};
}

platform::Transform* PlayerUiView::GetProfileHolderTransform() const {
  return parts_.profileHolder != nullptr ? &parts_.profileHolder->GetTransform() : nullptr;
}

platform::RectTransform* PlayerUiView::GetPlayerUiViewChatSnapParent() const {
  // Table position 4 takes the second chat anchor and the other positions the first. A map without
  // that entry logs an error and gives null.
  const std::size_t entry = TablePosition() == 4 ? 1 : 0;
  const auto& map = parts_.chatBalloonSettings.ChatBalloonSnapSettingsMap;
  if (entry >= map.size()) {
    Logger::Error("[PlayerUiView]::GetPlayerUiViewChatSnapParent: no chat anchor {0}.", entry);
    return nullptr;
  }
  return map[entry].Holder;
}

Vector3 PlayerUiView::Position() const {
  // Position and SetPosition both speak of the anchored position, not the world one, so a value
  // read here can be written back. Depth reads as zero and is dropped on writing.
  const platform::Vector2 anchored = platform::RectTransform::Of(GetSceneObject()).AnchoredPosition();
  return {anchored.x, anchored.y, 0.0f};
}

void PlayerUiView::SetPosition(Vector3 position) {
  platform::RectTransform::Of(GetSceneObject()).SetAnchoredPosition({position.x, position.y});
}

Vector3 PlayerUiView::LocalScale() const { return GetTransform().LocalScale(); }

void PlayerUiView::SetLocalScale(Vector3 scale) { GetTransform().SetLocalScale(scale); }

platform::Transform& PlayerUiView::Transform() const { return GetTransform(); }

void PlayerUiView::Clear() {
  // Stops what could still change the panel, timer, texts, shake, jackpot and chip count, before
  // Release gives the view up; Release therefore stays last.
  EndTimer();
  KillAnimations();
  if (jackpotSeq_ != nullptr) jackpotSeq_->Kill();
  if (chipUpdateCoroutine_.IsRunning()) StopCoroutine(chipUpdateCoroutine_);
  Release();
}

}  // namespace kavrik::views
