/*
 * Prepares the effect components by writing into the fields they read when their own cue fires.
 * Each stage records where its chips start in Awake; a chip cue then rewinds them, looks up the
 * current seats or jackpot and, for chips that fly to a target, schedules the fade that hides them
 * on landing. A staging cue has to run before the effect's cue: run after it, the rewind would
 * kill the flight just started. The landing fades are timed from the effect's own duration_ and
 * durationDelay_, so the two cues must also fire at the same moment.
 */
#include "meta/effects/effect_stage.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>

#include "game/tables/jackpot_view.h"
#include "game/tables/player_ui_view.h"
#include "game/tables/table_view.h"
#include "meta/effects/jackpot_effects.h"
#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/sprite_renderer.h"
#include "views/jackpot/jackpot_view.h"
#include "views/seats/player_ui_view.h"
#include "views/table/table_view.h"
#include "views/view_tweens.h"

namespace kavrik::meta {

namespace {

using platform::Transform;

constexpr double kAbsorbSeconds = 0.1;
constexpr const char* kJackpotFrame = "JackpotFrame";

// The registered function captures the component's address, so each instance has to bind its own
// methods, which is why this is called from Awake.
template <typename Component>
void Bind(Component& component, const char* name, void (Component::*operation)()) {
  Component* self = &component;
  component.RegisterMethod(name, std::function<void()>([self, operation] { (self->*operation)(); }));
}

void Show(const ChipList& chips) {
  for (platform::SpriteRenderer* chip : chips) views::SetAlpha(chip, 1.0f);
}

// The avatar of a seat's HUD: the drawn picture inside its frame.
Transform* AvatarOf(const game::tables::IPlayerUiView* hud) {
  // The cast gives nullptr both for a null HUD and for another implementation of the interface, so
  // one test covers both.
  const auto* view = dynamic_cast<const views::PlayerUiView*>(hud);
  if (view == nullptr || view->GetParts().playerAvatarImage == nullptr) return nullptr;
  return &view->GetParts().playerAvatarImage->GetTransform();
}

}  // namespace

// ---- ChipStarts ----

void ChipStarts::Take(const ChipList& chips) {
  // Starts are kept by index, with a zero placeholder for a missing chip, so entry i here stays
  // matched to chip i in the list. The positions are local, so they still hold after the parent
  // moves.
  starts_.clear();
  for (const platform::SpriteRenderer* chip : chips)
    starts_.push_back(chip != nullptr ? chip->GetTransform().LocalPosition() : platform::Vector3{});
}

void ChipStarts::Rewind(const ChipList& chips) const {
  auto& tweens = platform::TweenManager::Instance();
  // The loop ends at the shorter list, so a chip without a recorded start is left alone, and
  // before Take nothing is rewound.
  for (std::size_t i = 0; i < chips.size() && i < starts_.size(); ++i) {
    platform::SpriteRenderer* chip = chips[i];
    if (chip == nullptr) continue;
    // Killing comes first: a move or fade still running would overwrite the restored position and
    // alpha on its next update. Moves are killed through the transform, fades through the sprite.
    tweens.Kill(platform::TweenTarget(chip->GetTransform()));
    tweens.Kill(platform::TweenTarget(*chip));
    chip->GetTransform().SetLocalPosition(starts_[i]);
    views::SetAlpha(chip, 0.0f);
  }
}

// Must follow Rewind, which would kill these fades too. With a duration of 0.5 and a stagger of
// 0.05, chip 2 lands at 0.6 s, is hidden by 0.7 s and then jumps back unseen. FlyToTarget's
// fade-in takes the first 0.1 s of each flight, so the two fades stay apart only while the
// duration is at least 0.1 s.
void ChipStarts::AbsorbOnLanding(const ChipList& chips, double duration, double stagger) const {
  for (std::size_t i = 0; i < chips.size() && i < starts_.size(); ++i) {
    platform::SpriteRenderer* chip = chips[i];
    if (chip == nullptr) continue;
    const platform::Vector3 start = starts_[i];
    views::FadeTo(*chip, 0.0f, kAbsorbSeconds)
        ->SetDelay(static_cast<double>(i) * stagger + duration)
        .OnComplete([chip, start] { chip->GetTransform().SetLocalPosition(start); });
  }
}

// ---- TableEffectsStage ----

void TableEffectsStage::Awake() {
  // The starts are taken once, so the chips must still be where the prefab put them. Without an
  // effect the lists stay empty, but the cues are bound all the same and return early.
  if (potLimit != nullptr) {
    jackpotChips_.Take(potLimit->jackpotChipsItems_);
    kavrikUser01Chips_.Take(potLimit->kavrikUser01ChipsItems_);
    kavrikUser02Chips_.Take(potLimit->kavrikUser02ChipsItems_);
  }
  Bind(*this, kStagePotLimitJackpotGo, &TableEffectsStage::StagePotLimitJackpotGo);
  Bind(*this, kStagePotLimitKavrikChipAnim, &TableEffectsStage::StagePotLimitKavrikChipAnim);
  Bind(*this, kStageJackpotShakeAnim, &TableEffectsStage::StageJackpotShakeAnim);
}

// Searched afresh on each call, so the result follows the table's current jackpot view. The cast
// is needed because the table hands out the view as an interface, while the search needs its
// transform.
Transform* TableEffectsStage::LiveJackpotFrame() const {
  const auto* table = GetSceneObject().GetComponent<views::TableView>();
  const auto* jackpot =
      table != nullptr ? dynamic_cast<views::JackpotView*>(table->GetJackpotView().get()) : nullptr;
  return jackpot != nullptr ? effects::FindNamed(jackpot->GetTransform(), kJackpotFrame) : nullptr;
}

void TableEffectsStage::StagePotLimitJackpotGo() {
  if (potLimit == nullptr) return;
  jackpotChips_.Rewind(potLimit->jackpotChipsItems_);
  const auto* table = GetSceneObject().GetComponent<views::TableView>();
  Transform* chips = nullptr;
  if (table != nullptr && table->GetJackpotView() != nullptr)
    chips = table->GetJackpotView()->GetJackpotTransformForChips();
  // JackpotGo reads jackpotPos when it fires, so replacing the pointer here is enough to redirect
  // the whole flight.
  potLimit->jackpotPos = chips != nullptr ? chips : jackpotPoint;
  potLimit->jackpotArea_ = LiveJackpotFrame();
  jackpotChips_.AbsorbOnLanding(potLimit->jackpotChipsItems_, potLimit->duration_, potLimit->durationDelay_);
}

std::vector<int> TableEffectsStage::KavrikSeats() const {
  std::vector<int> seats;
  const auto* table = GetSceneObject().GetComponent<views::TableView>();
  if (table == nullptr) return seats;
  for (const auto& hud : table->GetPlayerViews()) {
    if (hud != nullptr && hud->GetPlayerGameState() == game::tables::PlayerGameState::Kavrik)
      seats.push_back(hud->TablePosition());
  }
  // HUD order need not be seat order: Kavrik seats met as 3, 0, 2 become 0, 2, 3, and the caller's
  // two chip lists then go to seats 0 and 2.
  std::sort(seats.begin(), seats.end());
  return seats;
}

void TableEffectsStage::StagePotLimitKavrikChipAnim() {
  if (potLimit == nullptr) return;
  // Both lists are hidden and both profiles cleared before any seat is looked up, so a list that
  // gets no seat this time keeps nothing from the previous cue.
  kavrikUser01Chips_.Rewind(potLimit->kavrikUser01ChipsItems_);
  kavrikUser02Chips_.Rewind(potLimit->kavrikUser02ChipsItems_);
  potLimit->profile01_ = nullptr;
  potLimit->profile02_ = nullptr;
  const auto* table = GetSceneObject().GetComponent<views::TableView>();
  if (table == nullptr) return;
  const std::vector<int> seats = KavrikSeats();
  const struct {
    ChipList* chips;
    Transform** profile;
  } lists[] = {{&potLimit->kavrikUser01ChipsItems_, &potLimit->profile01_},
               {&potLimit->kavrikUser02ChipsItems_, &potLimit->profile02_}};
  // List k belongs to the k-th Kavrik seat; further seats get no chips.
  for (std::size_t k = 0; k < std::size(lists) && k < seats.size(); ++k) {
    const int seat = seats[k];
    // A seat without a chip point leaves its list hidden; the list is not passed on to the next
    // seat.
    if (seat < 0 || seat >= static_cast<int>(seatChipPoints.size()) || seatChipPoints[seat] == nullptr)
      continue;
    // The chips are moved in world space because the seat's point may have a different parent.
    for (platform::SpriteRenderer* chip : *lists[k].chips) {
      if (chip != nullptr) chip->GetTransform().SetPosition(seatChipPoints[seat]->Position());
    }
    // FlyIntoHole only fades out, so the chips have to be visible before the effect's cue.
    Show(*lists[k].chips);
    *lists[k].profile = AvatarOf(table->GetPlayerUiView(seat).get());
  }
}

void TableEffectsStage::StageJackpotShakeAnim() {
  if (jackpotShake != nullptr) jackpotShake->jackpotArea_ = LiveJackpotFrame();
}

// Pointers are remapped in place, the seat points through a reference to each element. A new
// pointer field needs its own line here; the recorded starts are plain positions and need none.
void TableEffectsStage::RemapReferences(const platform::CloneMap& map) {
  map.Remap(potLimit);
  map.Remap(jackpotShake);
  map.Remap(jackpotPoint);
  for (Transform*& point : seatChipPoints) map.Remap(point);
}

// ---- JackpotEffectsStage ----

void JackpotEffectsStage::Awake() {
  if (winChips != nullptr) {
    profileChips_.Take(winChips->profileChipsItems_);
    jackpotChips_.Take(winChips->jackpotChipsItems_);
  }
  Bind(*this, kStageWinnerChipAnim, &JackpotEffectsStage::StageWinnerChipAnim);
}

void JackpotEffectsStage::StageWinnerChipAnim() {
  if (winChips == nullptr) return;
  profileChips_.Rewind(winChips->profileChipsItems_);
  jackpotChips_.Rewind(winChips->jackpotChipsItems_);
  const auto* jackpot = GetSceneObject().GetComponent<views::JackpotView>();
  const auto& table = jackpot != nullptr ? jackpot->GetTableView() : nullptr;
  // A non-null table implies a non-null jackpot, so the later tests may dereference it.
  if (table == nullptr || !jackpot->WinAnimationData() || winChips->profilePos == nullptr) {
    platform::Console::Instance().LogWarning(
        "The winner's chips have no winning seat to fly to, so they keep the prefab's target");
  } else {
    const int seat = jackpot->WinAnimationData()->WinnerPlayerPosition;
    // The prefab's own target object is moved to the seat, and WinnerChipAnim then reads its
    // position.
    winChips->profilePos->SetPosition(table->GetPlayerUiViewPosition(seat));
    winChips->profile01_ = AvatarOf(table->GetPlayerUiView(seat).get());
  }
  // Both lists are absorbed with or without a win, since the effect flies both either way.
  profileChips_.AbsorbOnLanding(winChips->profileChipsItems_, winChips->duration_, winChips->durationDelay_);
  jackpotChips_.AbsorbOnLanding(winChips->jackpotChipsItems_, winChips->duration_, winChips->durationDelay_);
}

void JackpotEffectsStage::RemapReferences(const platform::CloneMap& map) { map.Remap(winChips); }

// ---- Helpers ----

namespace effects {

// A node is tested before its children, and a child's whole branch before the next sibling, so
// among duplicate names the first in that order wins.
Transform* FindNamed(Transform& root, const char* name) {
  if (root.GetSceneObject().Name() == name) return &root;
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    if (Transform* found = FindNamed(*root.GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace effects
}  // namespace kavrik::meta
