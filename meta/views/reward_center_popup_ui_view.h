// The reward center's reward popup: a title, a chips item and a tickets item that jump into place,
// and a claim button that grows in once they landed. Claiming sends 20 chips (and, from the
// tickets item, 5 tickets) flying to the screen's counters, which first drop by the reward and
// then count up to the balance the server stated; the popup closes 1.5 s after the chips claim.
//
// The items jump after 0.15 s, growing from zero and arcing 250 high onto their resting places
// over 0.5 s; a lone chips item lands in the popup's centre. A count-up lasts one second, each
// frame closing the remaining gap by the share of the second gone, and ends exactly on its target
// (64-bit all the way, so balances above 2^31 neither wrap nor clamp).
//
// CloseWithoutReward (a refused claim): stops the flights, the count-ups and the close routine,
// puts the counters back on the balances the screen showed, and closes the popup; nothing when
// it is closed already.
//
// The count of a claim runs from the balance the screen showed when the popup opened (the one
// before the reward) to the balance the server states in its answer (SetClaimedBalances), whichever
// comes first, the tap or the answer: until the answer has come the counter stays on the balance
// before the claim, and the count starts once both the flight has landed and the answer is in.
//
// Part of the reward center screen's asset; owned by its scene object. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/ui_event.h"
#include "game/commands/queueable_command.h"
#include "meta/reward_center/reward_center_controller.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

class RewardCenterPopUpUiView final : public app::views::MonoUiView, public IRewardCenterPopUpUiView {
 public:
  static constexpr double kJumpDelaySeconds = 0.15;
  static constexpr double kJumpSeconds = 0.5;
  static constexpr float kJumpPower = 250.0f;
  static constexpr double kClaimButtonSeconds = 0.5;
  static constexpr double kCloseAfterSeconds = 1.5;
  static constexpr double kCountUpSeconds = 1.0;
  static constexpr int kChipItems = 20;
  static constexpr int kTicketItems = 5;
  static constexpr float kFlightSeconds = 1.1f;
  static constexpr float kFlightStagger = 0.05f;
  static constexpr float kChipScale = 10.0f;
  static constexpr float kTicketScale = 14.0f;
  static constexpr int kFlightOrder = 50;
  static constexpr const char* kChipsTerm = "rewardcenter_rewardpopup_chips";
  static constexpr const char* kTicketsTerm = "rewardcenter_rewardpopup_tickets";

  struct Parts {
    platform::TextLabel* rewardTitleText = nullptr;
    platform::TextLabel* rewardChipText = nullptr;
    platform::TextLabel* rewardTicketText = nullptr;
    // Index 0 chips, 1 tickets, and their resting places.
    std::vector<platform::RectTransform*> rewardRectTransforms;
    std::vector<platform::RectTransform*> rewardRectTargetTransforms;
    platform::RectTransform* claimButtonRectTransform = nullptr;
    platform::RectTransform* chipMoveTransform = nullptr;
    platform::RectTransform* ticketMoveTransform = nullptr;
  };
  void SetParts(const Parts& parts);

  // Raised when the items start to jump.
  app::UiEvent<> claimCallback;

  // IRewardCenterPopUpUiView
  void SetRewardCenterController(std::weak_ptr<IRewardCenterController> controller) override;
  void SetRewardTitleText(const std::string& text) override;
  void SetChipsRewardCount(std::int64_t chips) override;
  void SetUserTickets(std::int64_t tickets) override { currentUserTicket_ = tickets; }
  void SetUserChips(std::int64_t chips) override { currentUserChip_ = chips; }
  void SetTicketRewardCount(std::int64_t tickets) override;
  void Active() override;
  void DeActive() override;
  void CloseWithoutReward() override;
  void SetClaimedBalances(std::int64_t chips, std::int64_t tickets) override;
  void Release() override;

  // The asset's claim button, animation events and hooks.
  void PlayChipMoveCommand();
  void PlayTicketMoveCommand();
  void ActiveChips() { PlayRewardAnimation(0); }
  void ActiveTickets() { PlayRewardAnimation(1); }
  void CloseRewardItemPopUpView(int index);
  void OpenRewardItemPopUpView(int index);
  void PlayUserChipUpdateAnimation(std::int64_t target);
  void PlayUserTicketUpdateAnimation(std::int64_t target);
  void EnableClaimButton();
  void DestroyRewardPopUp();

  bool IsOpen() const { return open_; }
  std::string TitleText() const;
  bool Closing() const { return closeRoutine_.IsRunning(); }
  std::int64_t CurrentUserChip() const { return currentUserChip_; }
  std::int64_t CurrentUserTicket() const { return currentUserTicket_; }
  std::int64_t RewardChips() const { return rewardChips_; }
  std::int64_t RewardTickets() const { return rewardTickets_; }

 private:
  enum class Counter { Chips, Tickets };

  void PlayRewardAnimation(int index);
  void SetItemShown(int index, bool shown);
  platform::RectTransform* Item(int index) const;
  void Fly(Counter counter);
  // Starts the count-up of `counter` once its flight has landed and the server's balance is in.
  void CountUpWhenReady(Counter counter);
  void ShowCounter(Counter counter, std::int64_t value);
  platform::Enumerator CountUp(Counter counter, std::int64_t target, double duration);
  platform::Enumerator CloseAfter(double seconds);
  void StopClaim();

  platform::ObjectRef<platform::TextLabel> rewardTitleText_;
  platform::ObjectRef<platform::TextLabel> rewardChipText_;
  platform::ObjectRef<platform::TextLabel> rewardTicketText_;
  std::vector<platform::ObjectRef<platform::RectTransform>> rewardRectTransforms_;
  std::vector<platform::ObjectRef<platform::RectTransform>> rewardRectTargetTransforms_;
  platform::ObjectRef<platform::RectTransform> claimButtonRectTransform_;
  platform::ObjectRef<platform::RectTransform> chipMoveTransform_;
  platform::ObjectRef<platform::RectTransform> ticketMoveTransform_;

  std::weak_ptr<IRewardCenterController> rewardCenterController_;
  platform::RoutineHandle closeRoutine_;
  std::vector<platform::RoutineHandle> countUps_;
  std::vector<std::shared_ptr<game::commands::QueueableCommand>> flights_;
  std::int64_t currentUserChip_ = 0;
  std::int64_t rewardChips_ = 0;
  std::int64_t rewardTickets_ = 0;
  std::int64_t currentUserTicket_ = 0;
  // The balances before the claim under way (a refusal puts the counters back on them), and the
  // server's balances after it, once its answer has come.
  std::int64_t chipsBefore_ = 0;
  std::int64_t ticketsBefore_ = 0;
  std::optional<std::int64_t> chipTarget_;
  std::optional<std::int64_t> ticketTarget_;
  bool chipsClaimed_ = false;
  bool ticketsClaimed_ = false;
  bool chipsLanded_ = false;
  bool ticketsLanded_ = false;
  bool open_ = false;
};

}  // namespace kavrik::meta
