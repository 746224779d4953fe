/*
 * Drives what is seen on the card table: seat layout, thrown cards, dealer and trump marks, status
 * texts, the count-down and chip flights. Views are found by their table position, and the points
 * they go to come from parts_, where a missing part generally turns a call into a no-op or a
 * logged fallback. cardViews_ lists the cards lying on the table: ThrowCardView and SetMiddleDeck
 * add to it, TricksAddedToDeck takes from it, and ApplyWinnerColours paints it. Animations report
 * back through callbacks and methods registered by name in Initialize, so flags must be set before
 * an animation starts. Clear ends the running work and hands cards and chips back.
 */
#include "views/table/table_view.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "app/screens/screen_handler.h"
#include "app/util/tween_extensions.h"
#include "app/util/util.h"
#include "game/commands/card_motion_commands.h"
#include "game/commands/queueable_action_command.h"
#include "game/model/game_events_handler.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tween/tweens.h"
#include "platform/ui/camera.h"
#include "views/cards/card_view_pool.h"
#include "views/chips/move_chip_commands.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using app::audio::AudioManager;
using app::audio::SoundType;
using app::reporting::Logger;
using game::model::Card;
using game::model::CardType;
using game::tables::IDeckView;
using game::tables::IPlayerUiView;
using game::tables::PlayerGameState;
using platform::Quaternion;
using platform::Vector3;

constexpr float kLandingDistance = 1.25f;
// Negative, so that rising table positions turn the opposite way to a positive angle around the
// trump card's forward axis.
constexpr float kSeatStep = -360.0f / static_cast<float>(game::model::Constants::RealCountDecks);
constexpr float kReferenceDistance = 10.0f;
constexpr float kReferenceStep = 1.0471976f;
constexpr float kThrownScale = 0.9f;
constexpr float kWinTextDelay = 1.5f;
constexpr double kCountDownStep = 0.5;
// Stopping at 1.1 rather than 0 means the whole number raised by CountDown is at least 1.
constexpr float kCountDownEnd = 1.1f;
constexpr double kGlowDelay = 2.0;
constexpr double kGlowResetDuration = 0.25;
constexpr float kChipFlight = 0.85f;
constexpr float kJackpotChipFlight = 1.0f;
constexpr float kChipDelay = 0.1f;
constexpr int kSeatChips = 5;
constexpr int kJackpotChips = 3;
constexpr float kVectorEpsilon = 1e-5f;

// Compares squared lengths, which avoids a square root; the tolerance is therefore squared as
// well.
bool NearlyEqual(Vector3 a, Vector3 b) {
  return Vector3::Dot(a - b, a - b) < kVectorEpsilon * kVectorEpsilon;
}

bool IsRed(CardType type) { return type == CardType::Diamonds || type == CardType::Hearts; }

void Run(const game::tables::ITableView::Action& action) {
  if (action) action();
}

void SetText(platform::TextLabel* label, std::string text) {
  if (label != nullptr) label->SetText(std::move(text));
}

// Null entries are skipped, and if two views claim the same position the earlier one in the list
// wins. Null is returned when no view matches, so callers must test the result.
template <typename View>
std::shared_ptr<View> FirstAt(const std::vector<std::shared_ptr<View>>& views, int tablePosition) {
  for (const auto& view : views) {
    if (view && view->TablePosition() == tablePosition) return view;
  }
  return nullptr;
}

}  // namespace

// --- Set-up and seat layout --------------------------------------------------------------------

void TableView::Initialize() {
  MonoView::Initialize();
  // The controllers beside the view are initialised with it: the loader hands out only the view.
  if (parts_.animationController != nullptr) parts_.animationController->Initialize();
  if (parts_.tableStatusTextController != nullptr) parts_.tableStatusTextController->Initialize();
  // The names are the link to whoever calls these methods, so renaming a method means keeping or
  // changing its string as well. The three handlers carry on what ShowTrumpCardAnimation starts.
  RegisterMethod("HandleTrumpCardAnimationFinished",
                 std::function<void()>([this] { HandleTrumpCardAnimationFinished(); }));
  RegisterMethod("HandlePlayJackpotShakeAnimation",
                 std::function<void()>([this] { HandlePlayJackpotShakeAnimation(); }));
  RegisterMethod("HandledShowsJackpotAceParticle",
                 std::function<void()>([this] { HandledShowsJackpotAceParticle(); }));
  if (app::screens::ScreenHandler* screen = app::screens::ScreenHandler::Instance()) {
    screen->RegisterForResolution(this);
    screen->RegisterForPtoU(this);
    // Set only when a handler was there to register with, so that teardown undoes just what was
    // done.
    registered_ = true;
  }
}

// Puts each seated view on the seat point with the same index, using place to turn the world
// position into the view's own terms. A seat without a view is skipped, but a missing seat point
// ends the whole pass, the spare view included. An empty list returns quietly, as nothing has been
// set up yet.
template <typename View, typename Place>
void TableView::UpdatePositions(const std::vector<std::shared_ptr<View>>& views, Place place,
                                const char* debugLine) {
  if (views.empty()) return;
  Logger::Debug(debugLine);
  try {
    for (int seat = 0; seat < RealCountDeckViews; ++seat) {
      const std::shared_ptr<View> view = FirstAt(views, seat);
      if (view == nullptr) continue;
      if (seat >= static_cast<int>(parts_.tablePositions.size()) || parts_.tablePositions[seat] == nullptr) {
        Logger::Warn("[TableView]::UpdatePositions: All Views dont initialized.");
        return;
      }
      place(*view, parts_.tablePositions[seat]->Position());
    }
    // Seats run from 0 to RealCountDeckViews - 1, so the view whose position equals
    // RealCountDeckViews has no seat. It is parked at HidePosition instead, and left alone if it
    // is already there.
    const std::shared_ptr<View> spare = FirstAt(views, RealCountDeckViews);
    if (spare == nullptr) {
      Logger::Error("[TableView]::UpdatePositions TempView is null.");
    } else if (NearlyEqual(spare->Position(), HidePosition)) {
      Logger::Warn("[TableView]::UpdatePositions: TempView position is hide so position is not change.");
    } else {
      spare->SetPosition(HidePosition);
    }
  } catch (const std::exception& error) {
    Logger::Error(std::string("[TableView]::UpdatePositions: ") + error.what());
    // The exception is logged for its context and passed on, so callers still see the failure.
    throw;
  }
}

void TableView::UpdateDeckPositions() {
  UpdatePositions(
      deckViews_, [](IDeckView& view, Vector3 world) { view.SetPosition(world); },
      "[TableView]::UpdateDeckPositions");
}

// Seat points are in world space, while the profile views take offsets from the screen centre
// scaled to units. With a 1920 x 1080 screen and a ratio of 0.01, a seat at pixel (1440, 270)
// gives ((1440 - 960) x 0.01, (270 - 540) x 0.01) = (4.8, -2.7).
void TableView::UpdateProfilePositions() {
  const platform::Camera* camera = platform::Camera::Main();
  const platform::Vector2 resolution = screenResolution_;
  const float ratio = pixelToUnitRatio_;
  UpdatePositions(
      playerViews_,
      [camera, resolution, ratio](IPlayerUiView& view, Vector3 world) {
        const Vector3 pixel = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
        view.SetPosition(
            {(pixel.x - resolution.x / 2.0f) * ratio, (pixel.y - resolution.y / 2.0f) * ratio, 0.0f});
      },
      "[TableView]::UpdateProfilePositions");
}

void TableView::UpdateViewsPosition() {
  UpdateDeckPositions();
  UpdateProfilePositions();
}

void TableView::OnScreenResolutionChanged(int screenWidth, int screenHeight) {
  // Stored before the layout runs, because UpdateProfilePositions reads the resolution from this
  // member.
  screenResolution_ = {static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  UpdateProfilePositions();
  UpdateDeckPositions();
}

void TableView::OnScreenPixelToUnitRatioChanged(float pixelToUnitRatio) {
  const bool changed = pixelToUnitRatio != pixelToUnitRatio_;
  pixelToUnitRatio_ = pixelToUnitRatio;
  // Only the profiles use the ratio; deck views take world positions, so they need no update here.
  if (changed) UpdateProfilePositions();
}

void TableView::SetPlayerViews(const std::vector<std::shared_ptr<IPlayerUiView>>& playerViews) {
  playerViews_ = playerViews;
}

void TableView::SetJackpotView(std::shared_ptr<game::tables::IJackpotView> jackpotView) {
  jackpotView_ = std::move(jackpotView);
}

void TableView::SetDeckViews(const std::vector<std::shared_ptr<IDeckView>>& deckViews) {
  deckViews_ = deckViews;
}

std::shared_ptr<IDeckView> TableView::FindDeckView(int tablePosition) const {
  return FirstAt(deckViews_, tablePosition);
}

// Gives the seat point itself, not the position of any view. A bad index or an empty slot is
// logged and yields the zero vector, which a caller cannot tell from a real point at the origin.
platform::Vector3 TableView::GetPlayerUiViewPosition(int index) const {
  if (index < 0 || index >= static_cast<int>(parts_.tablePositions.size()) ||
      parts_.tablePositions[index] == nullptr) {
    Logger::Error("[TableView]::GetPlayerUiViewPosition: no seat point {0}.", index);
    return Vector3::Zero();
  }
  return parts_.tablePositions[index]->Position();
}

// --- Thrown cards ------------------------------------------------------------------------------

platform::Quaternion TableView::GetTrumpCardRotation() const {
  return parts_.trumpCardTm != nullptr ? parts_.trumpCardTm->Rotation() : Quaternion::Identity();
}

// The scale is zero, so a card given this pose has no visible size. Without a trump card
// transform, the position keeps its default and the rotation is the identity.
game::commands::CardTransform TableView::GetTrumpCardTransform() const {
  game::commands::CardTransform pose;
  if (parts_.trumpCardTm != nullptr) pose.Position = parts_.trumpCardTm->Position();
  pose.Rotation = GetTrumpCardRotation();
  pose.Scale = Vector3::Zero();
  return pose;
}

// Spreads the cards on a circle of radius 1.25 around the trump card, in that card's own plane.
// Position 0 turns the up vector by 180 degrees and so lands straight below the centre. If
// RealCountDecks were 6, the step would be -60 degrees, and position 3 would come to -180 + 180 =
// 0, straight above.
platform::Vector3 TableView::LandingPosition(int position) const {
  if (parts_.trumpCardTm == nullptr) return Vector3::Zero();
  const Quaternion rotation = parts_.trumpCardTm->Rotation();
  const Vector3 forward = rotation * Vector3{0.0f, 0.0f, 1.0f};
  const Vector3 up = rotation * Vector3{0.0f, 1.0f, 0.0f};
  const float angle = static_cast<float>(position) * kSeatStep + 180.0f;
  return parts_.trumpCardTm->Position() + (Quaternion::AngleAxis(angle, forward) * up) * kLandingDistance;
}

// Builds a rotation that faces the same way as the trump card, with the card's top pointing along
// direction. Position 0 and below aim from the centre towards seat 0's point with its x taken as
// 0; the other positions aim away from a reference point on a circle around the centre.
platform::Quaternion TableView::LandingRotation(int position) const {
  if (parts_.trumpCardTm == nullptr) return Quaternion::Identity();
  const Quaternion rotation = parts_.trumpCardTm->Rotation();
  const Vector3 centre = parts_.trumpCardTm->Position();
  const Vector3 forward = (rotation * Vector3{0.0f, 0.0f, 1.0f}).Normalized();
  const Vector3 right = rotation * Vector3{1.0f, 0.0f, 0.0f};
  const Vector3 up = rotation * Vector3{0.0f, 1.0f, 0.0f};
  // This fallback stays in use when seat 0 has no point, so the card then stands upright relative
  // to the trump card.
  Vector3 direction = up;
  if (position <= 0) {
    if (!parts_.tablePositions.empty() && parts_.tablePositions[0] != nullptr) {
      const Vector3 seat = parts_.tablePositions[0]->Position();
      direction = Vector3{0.0f, seat.y, seat.z} - centre;
    }
  } else {
    // Each k turns the reference by about 60 degrees, with a small correction per seat. Position 1
    // gives k = 0 and an angle of 1 - 0 - 0.75 = 0.25 rad; position 2 gives 1 - 1.047 - 0.15 =
    // -0.197 rad. Positions from 6 up share k = 5.
    const int k = std::min(position - 1, 5);
    const float offset = k == 0 ? 0.75f : (k == 5 ? 0.0f : 0.15f);
    const float angle = 1.0f - static_cast<float>(k) * kReferenceStep - offset;
    const Vector3 reference = centre + (right * std::cos(angle) + up * std::sin(angle)) * kReferenceDistance;
    direction = centre - reference;
  }
  // Removes the part of direction that lies along forward, so the card turns within the table
  // plane. The formula needs forward to have unit length, which is why it was normalized above; a
  // zero vector has no such part to remove.
  if (forward != Vector3::Zero()) direction = direction - forward * Vector3::Dot(direction, forward);
  return Quaternion::LookRotation(forward, direction);
}

// Queues the flight of a card from wherever it is to its landing pose. The card joins cardViews_
// at once, before it moves, so clearing the table or collecting a trick also covers cards whose
// flight is still queued.
void TableView::ThrowCardView(CardView* cardView, const IDeckView& deckView) {
  if (cardView == nullptr) return;
  cardView->SetBack(false);
  cardViews_.push_back(cardView);
  const int seat = deckView.TablePosition();
  const float handScale = parts_.handProfile ? parts_.handProfile->Scale : 1.0f;
  // A hand scale of 1.2 gives 1.2 x 0.9 = 1.08 on each axis. Without a hand profile the scale is
  // 0.9.
  const Vector3 scale = Vector3::One() * handScale * kThrownScale;
  // Fixed at the time of the throw, with this card already counted: the first card gets 2, the
  // next 3. Later throws thus lie on top, whenever their commands happen to start.
  const int sortingLayer = static_cast<int>(cardViews_.size()) + 1;
  const game::commands::CardTransform pose{LandingPosition(seat), LandingRotation(seat), scale};
  const std::string id = game::model::CardIdText(*cardView);
  // The command may run after the table or the card is gone, so its callbacks hold references that
  // are tested first. The id is copied as text, so the log does not need the card.
  const platform::ObjectRef<TableView> self(this);
  const platform::ObjectRef<CardView> card(cardView);
  auto command = std::make_shared<game::commands::MoveAndRotateCardCommand>(
      cardView, pose, 0.0,
      [self, card, scale, id](game::model::ICardView*) {
        TableView* table = self.Get();
        if (table == nullptr) return;
        // The winner may have changed while the card was in flight, so all cards are coloured
        // again on landing. The count reported next is the one at this moment and can include
        // cards still on their way.
        table->ApplyWinnerColours();
        game::model::GameEventsHandler::Instance().OnTableThrownCardsCount(
            static_cast<int>(table->cardViews_.size()));
        if (CardView* view = card.Get()) view->SetLocalScale(scale);
        Logger::Debug("[TableView]::ThrowCardView: CardId=" + id + " Execute Completed.");
      },
      -1);
  // Subscribed before the command is queued, so the start cannot be missed even if the queue runs
  // it immediately.
  command->OnStarted().Subscribe([card, sortingLayer, id] {
    if (CardView* view = card.Get()) view->SetSortingLayer(sortingLayer);
    AudioManager::Instance().PlaySfx(SoundType::DiscardCard, false);
    Logger::Debug("[TableView]::ThrowCardView: CardId=" + id + " Execute.");
  });
  EnqueueTableCommand(std::move(command));
}

// Rebuilds the thrown cards without flights, for instance when a hand is already under way. It
// appends to cardViews_ and does not empty it first.
void TableView::SetMiddleDeck(const game::tables::MiddleDeckCards& middleDeckWithClientPos,
                              int winnerCardId) {
  for (const auto& [position, card] : middleDeckWithClientPos) {
    CardView* view = CardViewPool::Instance().GetView(false);
    if (view == nullptr) continue;
    view->SetCard(card);
    if (FindDeckView(position) == nullptr) {
      Logger::Error("[TableView]::SetMiddleDeck: DeckView is null! TablePosition={0} CardId={1}", position,
                    card.Id());
      // The view was already taken from the pool, so it must go back before this card is skipped;
      // otherwise nothing would hold it any more.
      CardViewPool::Instance().AddToPool(*view);
      continue;
    }
    view->SetBack(false);
    cardViews_.push_back(view);
    view->SetSortingLayer(static_cast<int>(cardViews_.size()));
    view->SetRotation(LandingRotation(position));
    view->SetPosition(LandingPosition(position));
  }
  // Stored only after all cards are in the list, so one colouring pass covers them.
  lastWinningCardId_ = winnerCardId;
  ApplyWinnerColours();
}

// Only the card with the winning id keeps its normal colour. A view without a card turns gray, and
// if the id matches none of them, every card does.
void TableView::ApplyWinnerColours() {
  for (CardView* view : cardViews_) {
    if (view == nullptr) continue;
    if (view->Card() && view->Card()->Id() == lastWinningCardId_) {
      view->SetDefaultColor();
    } else {
      view->SetGrayColor();
    }
  }
}

void TableView::SetWinnerCard(int winnerCardId) {
  lastWinningCardId_ = winnerCardId;
  ApplyWinnerColours();
}

// Leaves the caller's list as it is. The caller must drop these pointers afterwards, or the same
// view could be returned twice.
void TableView::ReturnToPool(const std::vector<CardView*>& cardViews) {
  for (CardView* view : cardViews) {
    if (view != nullptr) CardViewPool::Instance().AddToPool(*view);
  }
}

// Moves a finished trick off the table. A deck index of -1 means nobody takes it, and every card
// goes to the pool. An empty cardsForTrick means all cards on the table; otherwise only matching
// ones go. With A, B and C on the table and A and C asked for, B stays in cardViews_.
void TableView::TricksAddedToDeck(int deckIndex, const std::vector<Card>& cardsForTrick) {
  if (deckIndex == -1) {
    ReturnToPool(cardViews_);
    Logger::Warn("[TableView]::TricksAddedToDeck: DeckIndex = -1 so didn't add trick so add to pool.");
    cardViews_.clear();
    return;
  }
  const std::shared_ptr<IDeckView> deckView = FindDeckView(deckIndex);
  std::vector<CardView*> trick;
  if (cardsForTrick.empty()) {
    trick = cardViews_;
  } else {
    for (CardView* view : cardViews_) {
      if (view != nullptr && view->Card() &&
          std::find(cardsForTrick.begin(), cardsForTrick.end(), *view->Card()) != cardsForTrick.end())
        trick.push_back(view);
    }
  }
  if (trick.empty())
    Logger::Warn("[TableView]::TricksAddedToDeck: TrickCardViews count is zero so not add to pool!");
  if (deckView != nullptr) {
    Logger::Info("[TableView]::TricksAddedToDeck: DeckView not null add tricks.");
    // From here on the deck view has these cards, so they are not put in the pool here.
    deckView->AddTrick(std::vector<game::model::ICardView*>(trick.begin(), trick.end()));
  } else {
    Logger::Warn("[TableView]::TricksAddedToDeck: DeckView is null so trick cards add to pool");
    ReturnToPool(trick);
  }
  // Whichever way the trick went, its views leave the list; otherwise Clear would return to the
  // pool cards that this table no longer holds.
  cardViews_.erase(std::remove_if(cardViews_.begin(), cardViews_.end(),
                                  [&](CardView* view) {
                                    return std::find(trick.begin(), trick.end(), view) != trick.end();
                                  }),
                   cardViews_.end());
}

// --- Dealer and trump --------------------------------------------------------------------------

void TableView::SetDealerPosition(int position, bool force) {
  if (parts_.dealerTm != nullptr) parts_.dealerTm->GetSceneObject().SetActive(true);
  UpdateDealerPosition(position);
  if (parts_.animationController == nullptr) return;
  if (force) {
    parts_.animationController->PlayForceShowDealerAnimation();
  } else {
    parts_.animationController->PlayShowDealerAnimation();
  }
}

// A position outside the list falls back to point 0 with a warning. If the chosen slot is empty,
// the icon stays where it was.
void TableView::UpdateDealerPosition(int position) {
  if (parts_.dealerTm == nullptr || parts_.dealerPositions.empty()) {
    Logger::Error("[TableView]::UpdateDealerPosition: the scene has no dealer points.");
    return;
  }
  int point = position;
  if (position < 0 || position >= static_cast<int>(parts_.dealerPositions.size())) {
    point = 0;
    Logger::Warn("[TableView]::UpdateDealerPosition: {0} so set dealer position for 0.", position);
  }
  if (parts_.dealerPositions[point] != nullptr)
    parts_.dealerTm->SetPosition(parts_.dealerPositions[point]->Position());
}

void TableView::HideDealerIcon() {
  if (parts_.animationController != nullptr) parts_.animationController->PlayHideDealerAnimation();
}

void TableView::ForceHideDealerIcon() {
  if (parts_.dealerTm != nullptr) parts_.dealerTm->GetSceneObject().SetActive(false);
}

// Takes away only the pictures; whether the icon objects are active is up to ShowTrumpIcon.
void TableView::ResetState() {
  if (parts_.trumpIcon != nullptr) parts_.trumpIcon->SetSprite(nullptr);
  if (parts_.animatedTrumpIcon != nullptr) parts_.animatedTrumpIcon->SetSprite(nullptr);
}

void TableView::ShowTrumpIcon(bool show) {
  if (parts_.trumpIcon != nullptr) parts_.trumpIcon->GetSceneObject().SetActive(show);
  // The suit's name belongs to the icon: alone on the table it would name a trump there is not.
  if (parts_.trumpIconText != nullptr) parts_.trumpIconText->GetSceneObject().SetActive(show);
}

void TableView::HideTrumpIcon() { ShowTrumpIcon(false); }

// Prepares the trump's look without making it visible, which is the job of ShowTrumpIcon. The
// sprites come from the scene's pair list, while the name and the colours depend on the suit
// alone: red for diamonds and hearts, black for the other suits. The glow takes the outer colour,
// the icons the inner one.
void TableView::SetTrump(CardType cardType) {
  const auto pair = std::find_if(parts_.trumpPairs.begin(), parts_.trumpPairs.end(),
                                 [cardType](const TrumpPair& p) { return p.CardType == cardType; });
  if (pair != parts_.trumpPairs.end()) {
    if (parts_.trumpIcon != nullptr) parts_.trumpIcon->SetSprite(pair->Sprite);
    if (parts_.animatedTrumpIcon != nullptr) parts_.animatedTrumpIcon->SetSprite(pair->Sprite);
    if (parts_.trumpGlowIcon != nullptr) parts_.trumpGlowIcon->SetSprite(pair->SpriteGlow);
  }
  SetText(parts_.trumpIconText, std::string(game::model::ToString(cardType)));
  const bool red = IsRed(cardType);
  const TrumpIconColor& colour = red ? parts_.redColor : parts_.blackColor;
  if (parts_.jackpotAsIcon != nullptr)
    parts_.jackpotAsIcon->SetSprite(red ? parts_.jackpotAsIconRed : parts_.jackpotAsIconBlack);
  if (parts_.trumpIcon != nullptr) parts_.trumpIcon->SetColor(colour.InnerColor);
  if (parts_.animatedTrumpIcon != nullptr) parts_.animatedTrumpIcon->SetColor(colour.InnerColor);
  if (parts_.trumpGlowIcon != nullptr) parts_.trumpGlowIcon->SetColor(colour.OuterColor);
}

void TableView::SetForceTrump(CardType cardType) {
  SetTrump(cardType);
  ShowTrumpIcon(true);
}

// Starts the trump reveal. The flags and the jackpot data are stored before the animation plays,
// because the handlers registered in Initialize read them while it runs. The static icon is hidden
// meanwhile and comes back in HandleTrumpCardAnimationFinished.
void TableView::ShowTrumpCardAnimation(int winnerPlayerPosition, bool dealerWonJackpot,
                                       bool winnerPlayerOpponent, bool showGlow) {
  dealerWonJackpot_ = dealerWonJackpot;
  winnerJackpotPlayerOpponent_ = winnerPlayerOpponent;
  HideTrumpIcon();
  jackpotAnimationData_.emplace(winnerPlayerOpponent, winnerPlayerPosition);
  if (parts_.animationController != nullptr)
    parts_.animationController->PlayCardViewTrumpAnimation(dealerWonJackpot);
  if (showGlow) ShowTrumpGlowAnimation(true);
  Logger::Debug("[TableView]::ShowTrumpCardAnimation: dealerWonJackpot = {0}", dealerWonJackpot);
}

void TableView::HandleTrumpCardAnimationFinished() {
  ShowTrumpIcon(true);
  // After a dealer jackpot, the timers wait for the end of the jackpot shake, whose callback
  // starts them instead.
  if (!dealerWonJackpot_) StartCheckOrFoldTimers();
  Logger::Debug("[TableView]::HandleTrumpCardAnimationFinished");
}

// Goes by place in the list, not by table position, and stops after RealCountDeckViews entries, so
// anything further back is not told.
void TableView::StartCheckOrFoldTimers() {
  const std::size_t count = std::min<std::size_t>(deckViews_.size(), RealCountDeckViews);
  for (std::size_t i = 0; i < count; ++i) {
    if (deckViews_[i]) deckViews_[i]->SetTrumpOnTable();
  }
  Logger::Debug("[TableView]::StartCheckOrFoldTimers");
}

void TableView::HandlePlayJackpotShakeAnimation() {
  if (jackpotView_ != nullptr && jackpotAnimationData_) {
    const platform::ObjectRef<TableView> self(this);
    jackpotView_->PlayShakeAndWinnerAnimation(*jackpotAnimationData_, [self] {
      TableView* table = self.Get();
      if (table == nullptr || !table->dealerWonJackpot_) return;
      table->StartCheckOrFoldTimers();
      // Clearing the flag stops a second shake callback from starting the timers again for the
      // same win.
      table->dealerWonJackpot_ = false;
    });
  }
  Logger::Debug("[TableView]::HandlePlayJackpotShakeAnimation");
}

void TableView::HandledShowsJackpotAceParticle() {
  // The sound is left out when the jackpot went to an opponent.
  if (!winnerJackpotPlayerOpponent_) AudioManager::Instance().PlaySfx(SoundType::JackpotPlayer, false);
}

void TableView::PlayEndTrumpIconAnimation() {
  if (parts_.animationController == nullptr) return;
  const platform::ObjectRef<TableView> self(this);
  // The icon is hidden only when the end animation reports back, so it is not cut off in the
  // middle.
  parts_.animationController->PlayEndTrumpCardAnimation([self] {
    if (TableView* table = self.Get()) table->HideTrumpIcon();
  });
}

// Lights the glow once per trump. The flag is set when the glow is requested, not when it starts,
// so a second request is ignored even while the first is still queued. ShowEndTrumpGlow opens the
// way for the next one. commandEnable chooses between waiting in the table's queue and running
// now.
void TableView::ShowTrumpGlowAnimation(bool commandEnable) {
  if (glowedTrumpHolder_) return;
  glowedTrumpHolder_ = true;
  const platform::ObjectRef<platform::SpriteRenderer> glow(parts_.trumpGlowSpriteRenderer);
  // The settings are copied into the action, so a queued glow uses the values from the time of the
  // request.
  const TrumpTableAnimationData data = parts_.trumpTableAnimationData;
  auto action = [glow, data] {
    platform::SpriteRenderer* renderer = glow.Get();
    if (renderer == nullptr || !data.GlowCurve) return;
    auto sequence = platform::Tweens::NewSequence();
    // ShowEndTrumpGlow names the same renderer when it kills the animation, so the sequence has to
    // carry it as its target.
    sequence->SetTarget(platform::TweenTarget(*renderer));
    // With a Duration of 1 s, the glow waits 2 s, rises for 1 s, falls for 0.5 s and rises again
    // for 0.5 s. It ends at full alpha and stays lit until ShowEndTrumpGlow fades it.
    sequence->Append(FadeTo(*renderer, 1.0f, data.Duration)->SetEase(data.GlowCurve).SetDelay(kGlowDelay));
    sequence->Append(FadeTo(*renderer, 0.0f, data.Duration * 0.5)->SetEase(platform::Ease::Linear));
    sequence->Append(FadeTo(*renderer, 1.0f, data.Duration * 0.5)->SetEase(data.GlowCurve));
  };
  auto command = std::make_shared<game::commands::QueueableActionCommand>(std::move(action));
  if (commandEnable) {
    EnqueueTableCommand(std::move(command));
  } else {
    command->Execute();
  }
}

void TableView::ShowEndTrumpGlow() {
  platform::SpriteRenderer* renderer = parts_.trumpGlowSpriteRenderer;
  if (renderer == nullptr) return;
  // The running sequence is ended first, because two animations on the same alpha would work
  // against each other.
  app::TweenExtensions::KillAnimation(renderer);
  FadeTo(*renderer, 0.0f, kGlowResetDuration)->SetEase(platform::Ease::Linear);
  glowedTrumpHolder_ = false;
}

// --- Status texts, waiting and the count-down --------------------------------------------------

void TableView::ShowStatusText(TableStatus status, bool dotAnimation, std::int64_t amount,
                               float autoCloseTime) {
  tableStatus_ = status;
  if (parts_.tableStatusTextController != nullptr)
    parts_.tableStatusTextController->ShowStatusText(status, dotAnimation, amount, autoCloseTime);
  const bool waits = status == TableStatus::WaitingForNextHand || status == TableStatus::WaitForDecision ||
                     status == TableStatus::TermWaiting;
  // The waiting animation does not depend on the text being accepted: it also starts when the
  // controller drops the request as a duplicate.
  if (waits && !disableWaiting_ && parts_.animationController != nullptr)
    parts_.animationController->OnWaitingAnimationStarted();
}

// The controller may refuse to hide the text, for example while its auto-close time runs, but the
// waiting animation stops in any case.
void TableView::HideStatusText() {
  if (parts_.tableStatusTextController != nullptr) parts_.tableStatusTextController->HideStatusText();
  if (parts_.animationController != nullptr) parts_.animationController->StopWaitingAnimation();
}

// Shows the waiting text once; waiting_ blocks repeats until SetCountDown or Clear resets it.
// After DisableStatusText, the first call only clears disableWaiting_ and returns. The text
// controller's own switch is not touched here.
void TableView::SetWaiting() {
  if (waiting_ || disableWaiting_) {
    disableWaiting_ = false;
    return;
  }
  waiting_ = true;
  ShowStatusText(TableStatus::TermWaiting, true, 3, 0.0f);
}

void TableView::EnableStatusText() {
  if (parts_.tableStatusTextController != nullptr) parts_.tableStatusTextController->EnableStatusText();
  disableWaiting_ = false;
}

void TableView::DisableStatusText() {
  if (parts_.tableStatusTextController != nullptr) parts_.tableStatusTextController->DisableStatusText();
  disableWaiting_ = true;
}

void TableView::ShowFoldCarOpenLogAnimation(bool disableText) {
  if (!disableText) {
    // Must come before ShowStatusText, since the controller ignores requests while it is disabled.
    // disableText skips only the text; the logo animation plays either way.
    if (parts_.tableStatusTextController != nullptr) parts_.tableStatusTextController->EnableStatusText();
    disableWaiting_ = false;
    ShowStatusText(TableStatus::WaitForDecision, true, 0, 0.0f);
  }
  PlayFoldOpenLogoAnimation();
}

void TableView::PlayFoldOpenLogoAnimation() {
  if (parts_.animationController != nullptr) parts_.animationController->PlayFoldOpenLogoAnimation();
}

// Ends the waiting phase and starts the count-down. A null timer ends the waiting only and leaves
// a count-down that is already running alone.
void TableView::SetCountDown(std::shared_ptr<app::util::Timer> countDownDurationTimer) {
  waiting_ = false;
  HideStatusText();
  if (countDownDurationTimer == nullptr) return;
  if (parts_.animationController != nullptr)
    parts_.animationController->OnNewRoundStartedAnimationStarted(countDownDurationTimer);
  // Two routines at once would both raise numbers, so the earlier one is stopped before the new
  // one starts.
  StopCountDown();
  // The duration is logged here because the next line moves the pointer away.
  Logger::Debug("[TableView]::SetCountDown={0}", countDownDurationTimer->Duration());
  countDownRoutine_ = StartCoroutine(CountDown(std::move(countDownDurationTimer)));
}

// Polls the timer twice a second and raises the whole seconds left, so listeners can get the same
// number twice: 3.0, 2.5, 2.0 and 1.5 s give 3, 2, 2 and 1, and at 1.0 s the loop ends. The
// routine holds its own share of the timer, which keeps it alive between steps.
platform::Enumerator TableView::CountDown(std::shared_ptr<app::util::Timer> timer) {
  while (timer->RemainingTime() >= kCountDownEnd) {
    roundCountDown_.Raise(static_cast<int>(timer->RemainingTime()));
    co_yield platform::WaitForSeconds{kCountDownStep};
  }
  HideStatusText();
}

void TableView::StopCountDown() {
  if (countDownRoutine_.IsRunning()) StopCoroutine(countDownRoutine_);
  countDownRoutine_ = {};
}

// Stops the count-down as well as the animation, so no further numbers are raised after this call.
void TableView::StopWaitingAnimation() {
  StopCountDown();
  if (parts_.animationController != nullptr) parts_.animationController->StopWaitingAnimation();
}

void TableView::StopNewRoundAnimation() {
  if (parts_.animationController != nullptr) parts_.animationController->StopNewRoundAnimation();
}

// --- Ante, pot and the pot limit ---------------------------------------------------------------

void TableView::SetAnte(std::int64_t ante) { SetText(parts_.anteText, app::Util::ChipFormat(ante, true)); }

void TableView::SetPot(std::int64_t pot) {
  Logger::Info("[TableView]::SetPot -- Pot : " + std::to_string(pot));
  SetText(parts_.potText, app::Util::ChipFormat(pot, true));
}

// Any other value leaves the title as it is.
void TableView::SetPotTitle(game::tables::PotTitle potTitle) {
  if (potTitle == game::tables::PotTitle::Pot) SetText(parts_.potTitleText, "POT");
  if (potTitle == game::tables::PotTitle::PotLimit) SetText(parts_.potTitleText, "POT LIMIT");
}

void TableView::ShowPotLimitOpenHoleAnimation(Action onCompleted) {
  if (parts_.animationController != nullptr)
    parts_.animationController->PlayPotLimitOpenHoleAnimation(std::move(onCompleted));
}

void TableView::ShowPotLimitCloseHoleAnimationForWinner(Action onCompleted) {
  if (parts_.animationController != nullptr)
    parts_.animationController->PlayPotLimitCloseHoleAnimationForWinner(std::move(onCompleted));
}

void TableView::ShowPotLimitCloseHoleAnimationForKavrik(Action onCompleted) {
  if (parts_.animationController != nullptr)
    parts_.animationController->PlayPotLimitCloseHoleAnimationForKavrik(std::move(onCompleted));
}

void TableView::PlayPotLimitBackgroundAnimation(Action onCompleted) {
  if (parts_.animationController != nullptr)
    parts_.animationController->PlayPotLimitBackgroundAnimation(std::move(onCompleted));
  AudioManager::Instance().PlaySfx(SoundType::PotReachesLimit, false);
}

void TableView::StopPotLimitBackgroundAnimation() {
  if (parts_.animationController != nullptr) parts_.animationController->StopPotLimitBackgroundAnimation();
}

// --- Chip flights and win amounts --------------------------------------------------------------

platform::Vector3 TableView::ChipPointOf(int deckIndex) const {
  const auto& points = parts_.deckTransformsForChipAnimation;
  if (deckIndex < 0 || deckIndex >= static_cast<int>(points.size()) || points[deckIndex] == nullptr) {
    Logger::Error("[TableView]: no chip point for seat {0}.", deckIndex);
    return Vector3::Zero();
  }
  return points[deckIndex]->Position();
}

// Builds and starts one flight of chips, in the jackpot's look if a status is given and in the
// default look otherwise. The two MoveChipSettings constructors take their last arguments in
// different orders, with the null pointer before the times in one and after them in the other.
void TableView::FlyChips(Vector3 from, Vector3 to, int chips, float duration, float delay,
                         std::optional<game::model::JackpotStatus> jackpotStatus,
                         game::commands::RotationSettings rotation, Action onCompleted) {
  std::shared_ptr<MoveChipsCommand> command;
  if (jackpotStatus) {
    MoveChipSettings chip(from, to, JackpotMoveChipSettings(*jackpotStatus), rotation, nullptr, duration,
                          delay);
    command =
        std::make_shared<MoveChipsCommand>(MoveChipsSettings(std::move(chip), std::move(onCompleted), chips));
  } else {
    MoveChipSettings chip(from, to, UiMoveChipSettings::GetDefault(), rotation, duration, delay, nullptr);
    command =
        std::make_shared<MoveChipsCommand>(MoveChipsSettings(std::move(chip), std::move(onCompleted), chips));
  }
  // Finished flights are dropped each time a new one starts, so the list does not grow over a
  // session. The new flight is listed before it runs, so that Clear can find and finish it.
  std::erase_if(chipFlights_, [](const auto& flight) { return flight->IsCompleted(); });
  chipFlights_.push_back(command);
  command->Execute();
}

static platform::Vector3 PotHole(const TableViewParts& parts) {
  return parts.potHoleTransformForChipAnimation != nullptr
             ? parts.potHoleTransformForChipAnimation->Position()
             : Vector3::Zero();
}

void TableView::PlayChipAnimationDeckToPotHole(int deckIndex, std::int64_t currentChips, int chipCount,
                                               Action onCompleted) {
  const std::shared_ptr<IPlayerUiView> hud = GetPlayerUiView(deckIndex);
  if (hud == nullptr) {
    Logger::Error(
        "[TableView]::PlayChipAnimationDeckToPotHole: PlayerUiView is null. Animation is not playing. "
        "OnCompleted is invoke.");
    // The completion runs even though nothing flies, so a sequence waiting on it does not stall.
    // The other flights do the same when they cannot start.
    Run(onCompleted);
    return;
  }
  // The player's amount changes as the chips leave. For wins it is the other way round:
  // PlayWinAmount sets it when its animation ends.
  hud->SetUserChips(currentChips);
  FlyChips(ChipPointOf(deckIndex), PotHole(parts_), chipCount, kChipFlight, kChipDelay, std::nullopt, {},
           std::move(onCompleted));
}

void TableView::PlayChipAnimationPotHoleToDeck(int deckIndex, Action onCompleted) {
  const std::shared_ptr<IPlayerUiView> hud = GetPlayerUiView(deckIndex);
  if (hud == nullptr) {
    Logger::Error(
        "[TableView]::PlayChipAnimationPotHoleToDeck: PlayerUiView is null. Animation is not playing. "
        "OnCompleted is invoke.");
    Run(onCompleted);
    return;
  }
  // The amount is not changed here; this shows only the shake and the flight.
  hud->PlayShakeAnimation();
  FlyChips(PotHole(parts_), ChipPointOf(deckIndex), kSeatChips, kChipFlight, kChipDelay, std::nullopt, {},
           std::move(onCompleted));
}

void TableView::PlayChipAnimationJackpotToDeck(int deckIndex, Action onCompleted) {
  // Only -1 is caught here. Any other index without a point goes on to ChipPointOf, which logs it
  // and gives the origin.
  if (deckIndex == -1) {
    Logger::Error(
        "[TableView]::PlayChipAnimationJackpotToDeck: DeckIndex is -1. Animation is not playing. "
        "OnCompleted is invoke.");
    Run(onCompleted);
    return;
  }
  // Both a missing jackpot view and a view without a transform end up as null, so one test covers
  // them.
  platform::Transform* jackpot = jackpotView_ ? jackpotView_->GetJackpotTransformForChips() : nullptr;
  if (jackpot == nullptr) {
    Logger::Error("[TableView]::PlayChipAnimationJackpotToDeck: no jackpot view, so no chips fly.");
    Run(onCompleted);
    return;
  }
  FlyChips(jackpot->Position(), ChipPointOf(deckIndex), kSeatChips, kChipFlight, kChipDelay,
           game::model::JackpotStatus::Default, {true, false}, std::move(onCompleted));
}

void TableView::PlayChipAnimationPotHoleToJackpot(game::model::JackpotStatus jackpotStatus,
                                                  Action onCompleted) {
  platform::Transform* jackpot = jackpotView_ ? jackpotView_->GetJackpotTransformForChips() : nullptr;
  if (jackpot == nullptr) {
    Logger::Error("[TableView]::PlayChipAnimationPotHoleToJackpot: no jackpot view, so no chips fly.");
    Run(onCompleted);
    return;
  }
  FlyChips(PotHole(parts_), jackpot->Position(), kJackpotChips, kJackpotChipFlight, kChipDelay, jackpotStatus,
           {true, true}, std::move(onCompleted));
}

// Shared by the two public win animations; operation only names the caller in the log.
// currentChips is the balance after the win, from which the view works out the amount to show.
void TableView::PlayWinAmount(const char* operation, int deckIndex, std::int64_t currentChips,
                              Action onCompleted) {
  const std::shared_ptr<IPlayerUiView> hud = GetPlayerUiView(deckIndex);
  if (hud == nullptr) {
    // Nothing to show the win on: its caller must still go on.
    Logger::Error(std::string("[TableView]::") + operation + ": PlayerUiView is null. DeckIndex: {0}",
                  deckIndex);
    Run(onCompleted);
    return;
  }
  hud->PlayChipsWinAnimation(hud->GetWinningChipAmount(currentChips), kWinTextDelay,
                             [hud, currentChips, onCompleted = std::move(onCompleted)] {
                               Run(onCompleted);
                               hud->SetUserChips(currentChips);
                             });
}

void TableView::PlayPotLimitWinTextAnimation(int deckIndex, std::int64_t currentChips, Action onCompleted) {
  PlayWinAmount("PlayPotLimitWinTextAnimation", deckIndex, currentChips, std::move(onCompleted));
}

void TableView::PlayWinChipsAnimation(int deckIndex, std::int64_t currentChips, Action onCompleted) {
  PlayWinAmount("PlayWinChipsAnimation", deckIndex, currentChips, std::move(onCompleted));
}

// --- Seat queries ------------------------------------------------------------------------------

std::shared_ptr<IPlayerUiView> TableView::GetPlayerUiView(int deckIndex) const {
  std::shared_ptr<IPlayerUiView> hud = FirstAt(playerViews_, deckIndex);
  if (hud == nullptr)
    Logger::Error("[TableView]::GetPlayerUiView: PlayerView is null. DeckIndex: {0}", deckIndex);
  return hud;
}

// None can mean either that the view reports no state or that the seat has no view.
PlayerGameState TableView::GetPlayerGameState(int deckIndex) const {
  const std::shared_ptr<IPlayerUiView> hud = GetPlayerUiView(deckIndex);
  return hud ? hud->GetPlayerGameState() : PlayerGameState::None;
}

bool TableView::HasWinnerPlayer() const {
  return std::any_of(playerViews_.begin(), playerViews_.end(), [](const auto& hud) {
    return hud && hud->GetPlayerGameState() == PlayerGameState::Winner;
  });
}

// An empty seat reports no state either, so HasUser is needed to count only seats with a player.
bool TableView::HasNonePlayer() const {
  return std::any_of(playerViews_.begin(), playerViews_.end(), [](const auto& hud) {
    return hud && hud->HasUser() && hud->GetPlayerGameState() == PlayerGameState::None;
  });
}

void TableView::SetPlayerUiViewHolders(bool isMyPlayerSitting) {
  for (const auto& hud : playerViews_) {
    if (hud) hud->SetCurrentHolder(isMyPlayerSitting);
  }
}

// --- Teardown ----------------------------------------------------------------------------------

void TableView::StopListeningToTheScreen() {
  if (registered_ && !unsubscribed_) {
    if (app::screens::ScreenHandler* screen = app::screens::ScreenHandler::Instance()) {
      screen->UnregisterForResolution(this);
      screen->UnregisterForPtoU(this);
    }
  }
  registered_ = false;
}

void TableView::Clear() {
  // Done first, so that a screen change cannot start a new layout while the table is being taken
  // down.
  StopListeningToTheScreen();
  waiting_ = false;
  Logger::Debug("[TableView]::StopWaitingTextAnim");
  HideStatusText();
  // Stopped before the event is cleared further down, so the routine raises nothing afterwards.
  StopCountDown();
  ReturnToPool(cardViews_);
  cardViews_.clear();
  // Chips still in the air land now, so that every chip goes back to its pool.
  std::vector<std::shared_ptr<game::commands::QueueableCommand>> flights = std::move(chipFlights_);
  // The flights were moved to a local list because finishing one runs its completion, which may
  // start another flight and change chipFlights_ during the loop. This call makes the moved-from
  // member surely empty.
  chipFlights_.clear();
  for (const auto& flight : flights) flight->ForceToFinish();
  if (parts_.tableStatusTextController != nullptr) parts_.tableStatusTextController->Clear();
  if (parts_.animationController != nullptr) parts_.animationController->Clear();
  roundCountDown_.Clear();
  // Comes last because it gives up the scene object this view belongs to; the steps above still
  // use the view and its parts.
  platform::AssetLoader::Instance().ReleaseInstance(GetSceneObject());
}

}  // namespace kavrik::views
