// Jackpot: the table jackpot's amount, limit and status. It drives the jackpot display through
// IJackpotView and follows the server's jackpot reset, dealer-win and five-trick-win responses.
//
// At creation it registers, at the end of each list, for JackpotResetResponse,
// JackpotWinnerAsADealerOutputResponse and JackpotWinnerResponse; Clear (and destruction)
// unregisters them. A reset is applied whatever its Success flag and a dealer win waits for its
// turn in the command queue; a five-trick win is applied at once, even while round commands still
// play, so its animation starts with the server's word. Unsuccessful wins change nothing.
//
// The amount is -1 until the first one arrives; the first leaves the status as it was (Default).
// Shared-owned (queued work holds it weakly). Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "game/model/decks_model.h"
#include "game/model/jackpot_types.h"
#include "game/tables/jackpot_view.h"
#include "net/protocol/jackpot_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::model {

class Jackpot : public net::socket::ResponseReceiver, public std::enable_shared_from_this<Jackpot> {
 public:
  explicit Jackpot(std::shared_ptr<tables::IJackpotView> jackpotView);
  ~Jackpot();
  Jackpot(const Jackpot&) = delete;
  Jackpot& operator=(const Jackpot&) = delete;

  model::JackpotStatus JackpotStatus() const { return jackpotStatus_; }
  std::int64_t Amount() const { return amount_; }
  std::int64_t Limit() const { return limit_; }

  void SetAmountAndLimit(std::int64_t amount, std::int64_t limit, bool updateAfterAnimation);
  void SetAmountAndLimit(std::int64_t amount, bool updateAfterAnimation);
  // The status a change to `updatedAmount` gives, against the current amount and limit.
  model::JackpotStatus SetStatus(std::int64_t updatedAmount) const;
  bool AmountIsInitValue() const { return amount_ == kInitAmount; }
  void SetRemainingTime(int remainingTime);
  void PlayShakeAndAmountUpdateAnimation();
  platform::Transform* GetJackpotTransformForChips();
  void TestJackpotAnimation();
  void SetDecks(std::shared_ptr<DecksModel> decks) { decks_ = std::move(decks); }
  void Clear();

 private:
  static constexpr std::int64_t kInitAmount = -1;

  void OnJackpotResetResponse(const std::shared_ptr<net::protocol::JackpotResetResponse>& response);
  void OnJackpotWinnerAsADealerOutputResponse(
      const std::shared_ptr<net::protocol::JackpotWinnerAsADealerOutputResponse>& response);
  void OnJackpotWinnerResponse(const std::shared_ptr<net::protocol::JackpotWinnerResponse>& response);
  void PlayFiveTrickAnimationFor(const net::protocol::JackpotWinnerResponse& response);
  void Unregister();

  model::JackpotStatus jackpotStatus_ = model::JackpotStatus::Default;
  std::shared_ptr<tables::IJackpotView> jackpotView_;
  std::int64_t limit_ = 0;
  std::int64_t amount_ = kInitAmount;
  std::shared_ptr<DecksModel> decks_;
};

}  // namespace kavrik::game::model
