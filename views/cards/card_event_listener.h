// ICardEventListener: where a card view reports the player's touches (the local hand's view). The
// world positions are the touch points the card view computes. Main thread only.
#pragma once

#include "platform/engine/math.h"

namespace kavrik::views {

class CardView;

class ICardEventListener {
 public:
  virtual ~ICardEventListener() = default;
  virtual void OnCardViewClicked(CardView* cardView) = 0;
  virtual void OnBeginDrag(CardView* cardView, platform::Vector3 worldPosition) = 0;
  virtual void OnDrag(CardView* cardView, platform::Vector3 worldPosition) = 0;
  virtual void OnEndDrag(CardView* cardView, platform::Vector3 worldPosition) = 0;
  virtual void OnDoubleTap(CardView* cardView) = 0;
  virtual void OnDown(CardView* cardView, platform::Vector3 worldPosition) = 0;
  virtual void OnUp(CardView* cardView) = 0;
  virtual void OnTouch(CardView* cardView, platform::Vector3 getWorldPosition) = 0;
};

}  // namespace kavrik::views
