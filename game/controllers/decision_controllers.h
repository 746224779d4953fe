// The two decision controllers of the local player's round as the local deck drives them:
// ICheckOrFoldController (play the round or fold) and IStandOrDiscardController (keep the hand or
// change cards). The controllers own their panels and send the player's answer to the server; the
// deck opens and closes them and reacts to their callbacks; their panels report the presses. Only
// the operations the deck and the panels call are declared. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/util/timer.h"
#include "game/model/card.h"
#include "platform/engine/math.h"

namespace kavrik::game::model {
class PlayerDeck;
}

namespace kavrik::game::controllers {

// What the deck gives both controllers. The deck is a back-link: it clears the controller before
// it goes.
class IDecisionController {
 public:
  virtual ~IDecisionController() = default;
  virtual void SetDeck(model::PlayerDeck* playerDeck) = 0;
};

class ICheckOrFoldController : public virtual IDecisionController {
 public:
  // The panel's presses.
  virtual void OnFoldRequested() = 0;
  virtual void OnCheckRequested() = 0;
  // Opens the panel for the user; `onOpened` runs once the panel is open.
  virtual void Open(std::int64_t uid, std::function<void()> onOpened) = 0;
  virtual void Close() = 0;
  virtual void SetTimer(std::shared_ptr<app::util::Timer> timer) = 0;
  virtual platform::Vector3 GetCheckPosition() const = 0;
  virtual void Clear() = 0;
};

class IStandOrDiscardController : public virtual IDecisionController {
 public:
  // The panel's presses.
  virtual void OnDiscardRequested() = 0;
  virtual void OnStandRequested() = 0;
  // `selectedCards` is the deck's live selection; `onDiscardRequested(stand)` runs right after the
  // answer was sent.
  virtual void Open(const std::vector<model::Card>* selectedCards,
                    std::function<void(bool stand)> onDiscardRequested) = 0;
  virtual void Close() = 0;
  // `pass` true: nothing is selected, the discard button stands for "stand".
  virtual void UpdateDiscardButton(bool pass) = 0;
  virtual void Clear() = 0;
};

// The variant table's stand-or-discard controller: its panel's glowing buttons, for the practice
// hints that point at them.
class IVariantStandOrDiscardController : public virtual IStandOrDiscardController {
 public:
  virtual void PlayGlowEffects(bool infinityLoop, std::function<void()> onCompleted) = 0;
  virtual void StopGlowEffects() = 0;
  // (0, -9999, 0) while no panel is loaded.
  virtual platform::Vector3 GetRightButtonPos() const = 0;
  virtual platform::Vector3 GetLeftButtonPos() const = 0;
};

// The practice-variant game's local deck: the pointing hand over the cards it recommends.
class IVariantPracticeGamePlayerDeck {
 public:
  virtual ~IVariantPracticeGamePlayerDeck() = default;
  virtual void ShowHandOnRecommendedCards() = 0;
  virtual void HideHandOnRecommendedCards() = 0;
};

}  // namespace kavrik::game::controllers
