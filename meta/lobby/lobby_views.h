// What the lobby controller drives of its screen, and the promotion carousel's contracts.
//
// - IPromoView: the swipeable row of promotion cards; a card type is shown at most once. Active
//   shows the row only while it has a card; auto-scroll runs only while it is active.
// - IPromoViewController: the same operations for callers that do not hold the view; each is
//   forwarded to the view once one is set and does nothing before.
// - ILobbyView: the lobby screen: chips, level, avatar, free-spin button, the chip and ticket
//   flights and the play-now hint, plus the carousel.
//
// Callbacks may be empty. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/views/i_ui_view.h"
#include "meta/free_spin/free_spin_data.h"

namespace kavrik::meta {

using Action = std::function<void()>;

enum class PromoItemType { WelcomeChallenge = 0, Invite = 1 };

constexpr std::string_view ToString(PromoItemType type) {
  switch (type) {
    case PromoItemType::WelcomeChallenge: return "WelcomeChallenge";
    case PromoItemType::Invite: return "Invite";
  }
  return "Unknown";
}

class IPromoView {
 public:
  virtual ~IPromoView() = default;
  virtual bool IsActive() const = 0;
  virtual void Active() = 0;
  virtual void DeActive() = 0;
  virtual void Add(PromoItemType type, int index, Action onClick) = 0;
  virtual void Remove(PromoItemType type) = 0;
  virtual void EnableAutoScroll() = 0;
  virtual void DisableAutoScroll() = 0;
};

class IPromoViewController {
 public:
  virtual ~IPromoViewController() = default;
  virtual void SetPromoView(IPromoView* promoView) = 0;
  virtual void ActivePromoView() = 0;
  virtual void DeActivePromoView() = 0;
  virtual void AddPromo(PromoItemType type, int index, Action onClick) = 0;
  virtual void RemovePromo(PromoItemType type) = 0;
  virtual void EnablePromoViewAutoScroll() = 0;
  virtual void DisablePromoViewAutoScroll() = 0;
};

class ILobbyView : public virtual app::views::IUiView, public virtual IPromoView {
 public:
  virtual void SetLevel(int levelAmount, float levelProgress) = 0;
  virtual void SetChips(std::int64_t chipsAmount) = 0;
  virtual void PlayProfileChipAnimation(std::int64_t newChipAmount, Action onCompleted) = 0;
  virtual void PlayProfileNewChipAnimation(std::int64_t additionalChipAmount, Action onCompleted) = 0;
  virtual void PlayTicketAnimationToRewardCenter(Action onCompleted) = 0;
  virtual void OnFreeSpinButtonAvailable() = 0;
  virtual void OnFreeSpinButtonNotAvailable(const FreeSpinData& data) = 0;
  virtual void SetPlayerProfileImage(std::int64_t userFacebookId, const std::string& userAvatarName) = 0;
  virtual void ShowPlayNowAnimation() = 0;
};

// Forwards the carousel's operations to the view set last (none: nothing happens).
class PromoViewController final : public IPromoViewController {
 public:
  void SetPromoView(IPromoView* promoView) override { promoView_ = promoView; }
  bool CheckPromoView() const { return promoView_ != nullptr; }
  void ActivePromoView() override {
    if (CheckPromoView()) promoView_->Active();
  }
  void DeActivePromoView() override {
    if (CheckPromoView()) promoView_->DeActive();
  }
  void AddPromo(PromoItemType type, int index, Action onClick) override {
    if (CheckPromoView()) promoView_->Add(type, index, std::move(onClick));
  }
  void RemovePromo(PromoItemType type) override {
    if (CheckPromoView()) promoView_->Remove(type);
  }
  void EnablePromoViewAutoScroll() override {
    if (CheckPromoView()) promoView_->EnableAutoScroll();
  }
  void DisablePromoViewAutoScroll() override {
    if (CheckPromoView()) promoView_->DisableAutoScroll();
  }

 private:
  IPromoView* promoView_ = nullptr;
};

}  // namespace kavrik::meta
