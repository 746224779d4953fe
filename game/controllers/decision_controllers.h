// The two decision controllers of the local player's round as the local deck drives them:
// ICheckOrFoldController (play the round or fold) and IStandOrDiscardController (keep the hand or
// change cards). The controllers own their panels and send the player's answer to the server; the
// deck opens and closes them and reacts to their callbacks. Only the operations the deck calls are
// declared. Main thread only.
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

class ICheckOrFoldController {
 public:
  virtual ~ICheckOrFoldController() = default;
  // The deck is a back-link: it clears the controller before it goes.
  virtual void SetDeck(model::PlayerDeck* playerDeck) = 0;
  // Opens the panel for the user; `onOpened` runs once the panel is open.
  virtual void Open(std::int64_t uid, std::function<void()> onOpened) = 0;
  virtual void Close() = 0;
  virtual void SetTimer(std::shared_ptr<app::util::Timer> timer) = 0;
  virtual platform::Vector3 GetCheckPosition() const = 0;
  virtual void Clear() = 0;
};

class IStandOrDiscardController {
 public:
  virtual ~IStandOrDiscardController() = default;
  virtual void SetDeck(model::PlayerDeck* playerDeck) = 0;
  // `selectedCards` is the deck's live selection; `onDiscardRequested(stand)` runs right after the
  // answer was sent.
  virtual void Open(const std::vector<model::Card>* selectedCards,
                    std::function<void(bool stand)> onDiscardRequested) = 0;
  virtual void Close() = 0;
  // `pass` true: nothing is selected, the discard button stands for "stand".
  virtual void UpdateDiscardButton(bool pass) = 0;
  virtual void Clear() = 0;
};

}  // namespace kavrik::game::controllers
