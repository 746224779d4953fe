// No-op versions of the table, jackpot, seat HUD, game screen controller and game events
// listener contracts: each test fake derives from one and overrides only the calls it records or
// answers. A null HUD keeps its table position and reports no user, unknown chips (-1) and the None
// state; a null table view reports no HUD.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/commands/queueable_command.h"
#include "game/model/game.h"
#include "game/model/game_events_handler.h"
#include "game/tables/jackpot_view.h"
#include "game/tables/player_ui_view.h"
#include "game/tables/table_view.h"

namespace kavrik::game::testing {

using net::protocol::GameUser;
using net::protocol::GiftPrint;
using net::protocol::Record;

// An online game with nobody seated: server positions equal table positions, no HUDs.
class NullBasicGame : public virtual model::IBasicGame {
 public:
  // Every member here is either an empty body or a fixed answer, so the object holds no state and
  // calls on it can come in any order.
  void Clear() override {}
  void TestJackpotAnimation() override {}
  // The identity mapping means no seat rotation: table position 3 is server position 3. A test
  // whose local player sits elsewhere has to override this, or the two numberings will agree by
  // accident.
  int GetServerPosition(int tablePosition) override { return tablePosition; }
  int GetUserCount() override { return 0; }
  bool GetMyUserBlockGifts() override { return false; }
  // The completion callback is dropped without being run. Code that continues its work in that
  // callback stops here, so a test that follows such a chain must override this and call the
  // function itself.
  void PlayWinChipsAnimation(int, std::int64_t, std::function<void()>) override {}
  // Null is the answer for every position, in or out of range, so the code under test must be able
  // to go on without a seat HUD when it is given this game.
  std::shared_ptr<tables::IPlayerUiView> GetPlayerUiView(int) override { return nullptr; }
};

// Virtual, so that a test can add the practice forms of the contract beside it.
class NullBasicGameController : public virtual model::IBasicGameController {
 public:
  // IController.
  void OnOpenAnimationEnded() override {}
  void OnCloseAnimationEnded() override {}
  // The action is discarded, as it is in Close and in the three-way pairing with a view below. An
  // override of one Open hides the other overload for calls made through the derived type, though
  // calls through the interface still reach both.
  void Open(app::controllers::Action) override {}
  void Close(app::controllers::Action) override {}
  void OnSubControllerClosed(app::controllers::Controller&) override {}
  void ForceToClose() override {}
  void Clear() override {}
  // Stays false even after Open, because nothing here remembers that the controller was opened. A
  // test that depends on the open state has to keep it in its own fake.
  bool IsActive() const override { return false; }
  bool IsAutoClear() const override { return false; }
  // IGameController.
  void OnTimeOver() override {}
  void OnEventCompleted(std::int64_t) override {}
  void SetGameResultListener(std::shared_ptr<model::IGameResultListener>) override {}
  void SetStoreController(std::shared_ptr<app::controllers::IStoreController>) override {}
  void SetProfileController(std::shared_ptr<controllers::IInGameUserProfileController>) override {}
  void SetWelcomeEventController(std::shared_ptr<app::controllers::IWelcomeEventController>) override {}
  // IBasicGameController.
  void OnUpdateInfo(const app::controllers::WelcomeEventInfo&) override {}
  void OnOptionsRequested() override {}
  void Open(tables::IBasicGameUiView*, app::controllers::Action) override {}
  void OnFillRequested() override {}
  void OnDestroyRequested() override {}
  void OnTestHandButtonPressed() override {}
  void OnLeaveGameButtonPressed() override {}
  void OnJackpotAnimationButtonPressed() override {}
  void OnJackpotInfoButtonPressed(bool) override {}
  void OnStoreButtonPressed() override {}
  // Neither the user record nor the callback is kept, so the callback will not run and a null
  // record does no harm here.
  void OnUserProfileRequested(Record<GameUser>, std::function<void()>) override {}
  void OnSitButtonPressed(int) override {}
  void OnInviteButtonPressed() override {}
  void OnSitToPosition(std::int64_t, bool, bool) override {}
  void OnUserProfilePressed() override {}
  void OnPressedHighLowMiniGameButton() override {}
  void OnPressedHighLowMiniGameButtonWhileNotInteractable() override {}
  void OpenGifts(Record<GameUser>) override {}
  void OnChatButtonPressed() override {}
  void SetInGameChatController(std::shared_ptr<model::InGameChatController>) override {}
  void UpdateChat(bool) override {}
};

// The two positions are the whole state. All other setters forget their argument and the getters
// answer with constants, so a fake that overrides a setter must also override the matching getter
// if the code under test reads the value back.
class NullPlayerUiView : public tables::IPlayerUiView {
 public:
  void SetController(std::weak_ptr<app::controllers::IController>) override {}
  void Initialize() override {}
  void Show() override {}
  void Hide() override {}
  void Highlight() override {}
  void BringToBack() override {}
  void Release() override {}
  int TablePosition() const override { return position_; }
  // Any number is accepted, without a range check. The position is worth keeping even in a null
  // view because FakeTableView finds a HUD by comparing it with the requested deck index.
  void SetTablePosition(int position) override { position_ = position; }
  platform::Vector3 Position() const override { return anchoredPosition_; }
  void SetPosition(platform::Vector3 position) override { anchoredPosition_ = position; }
  void Clear() override {}
  // The record is not read, so HasUser stays false and the user id and chips stay at -1 after this
  // call. FakeHud overrides the seat and chip members together to make them agree.
  void SetUser(Record<GameUser>) override {}
  void SetUserChips(std::int64_t) override {}
  void SetBasicGameController(std::shared_ptr<model::IBasicGameController>) override {}
  void RemoveUser() override {}
  void StartTimer(std::shared_ptr<app::util::Timer>) override {}
  void EndTimer() override {}
  void SetTrickCount(int) override {}
  void SetPlayerTurn(const model::PlayerTurn&) override {}
  void ResetState() override {}
  void PlayShakeAnimation() override {}
  void PlayPunchAnimation(float, float, float) override {}
  void PlayJackpotOpponentAnimation() override {}
  void SetUpdatedChips(std::int64_t, bool) override {}
  void UpdateChip(bool) override {}
  // The three null members leave no object to animate, so a caller must test them before use.
  model::FiveTrickAnimationData GetFiveTrickAnimationData() const override {
    return {nullptr, nullptr, nullptr};
  }
  // The amount is ignored: the text is empty and the numeric form below is 0 for any input,
  // including a real win.
  std::string GetWinningChipAmountTxt(std::int64_t) const override { return {}; }
  std::int64_t GetWinningChipAmount(std::int64_t) const override { return 0; }
  void UpdatePlayerGameState(tables::PlayerGameState) override {}
  bool HasUser() const override { return false; }
  // With -1 a reader can tell an unknown amount from a seated player who has 0 chips left.
  std::int64_t GetCurrentChips() const override { return -1; }
  void SetCurrentHolder(bool) override {}
  tables::PlayerGameState GetPlayerGameState() const override { return tables::PlayerGameState::None; }
  // The end action is dropped, so a sequence that waits for the chips to land does not move on
  // with this view.
  void PlayChipsWinAnimation(std::int64_t, float, Action) override {}
  void SetJackpotLayer() override {}
  void SetFolded() override {}
  void SetChecked() override {}
  // Null stands for no command, as it does in the two profile resizing calls below. Code that
  // queues the result has to check it first.
  std::shared_ptr<commands::QueueableCommand> SetNumberOfDiscardedCards(int) override { return nullptr; }
  model::PlayerTurn GetPlayerTurn() const override { return {}; }
  std::shared_ptr<commands::QueueableCommand> ExpandProfileUiView() override { return nullptr; }
  std::shared_ptr<commands::QueueableCommand> ShrinkProfileUiView() override { return nullptr; }
  void SendGifts(Record<GiftPrint>, const std::vector<std::shared_ptr<IPlayerUiView>>&) override {}
  void SetGiftsAfterAnimation(Record<GiftPrint>, bool) override {}
  platform::Vector3 GetGiftHolderPosition() const override { return {}; }
  platform::Vector3 GetTrickBoxPosition() const override { return {}; }
  std::int64_t GetUserId() const override { return -1; }
  void ShrinkGiftButton(Action) override {}
  void SetBlockGifts(bool, bool) override {}
  bool HasFolded() const override { return false; }
  void ResetGiftButton() override {}
  void EnableGiftButton() override {}
  void DisableGiftButton() override {}
  platform::Transform* GetProfileHolderTransform() const override { return nullptr; }
  void DiscardEnded() override {}
  platform::RectTransform* GetPlayerUiViewChatSnapParent() const override { return nullptr; }
  platform::Vector2 GetGiftHolderLocalPosition() const override { return {}; }
  void SetGiftHolderIsEmpty() override {}

 private:
  // No seat has position -1, so a HUD that has not been placed is not found by a lookup for decks
  // 0 to 7.
  int position_ = -1;
  platform::Vector3 anchoredPosition_;
};

// The virtual base lets a test class join this implementation with another one that also derives
// virtually from the same interface, and still hold a single interface object.
class NullTableView : public virtual tables::ITableView {
 public:
  void ShowStatusText(tables::TableStatus, bool, std::int64_t, float) override {}
  void HideStatusText() override {}
  void Clear() override {}
  void SetPlayerViews(const std::vector<std::shared_ptr<tables::IPlayerUiView>>&) override {}
  void SetJackpotView(std::shared_ptr<tables::IJackpotView>) override {}
  void SetDeckViews(const std::vector<std::shared_ptr<tables::IDeckView>>&) override {}
  void SetWaiting() override {}
  void SetCountDown(std::shared_ptr<app::util::Timer>) override {}
  void SetAnte(std::int64_t) override {}
  void SetPot(std::int64_t) override {}
  void SetDealerPosition(int, bool) override {}
  void UpdateDealerPosition(int) override {}
  void SetWinnerCard(int) override {}
  void TricksAddedToDeck(int, const std::vector<model::Card>&) override {}
  void ResetState() override {}
  void PlayEndTrumpIconAnimation() override {}
  void HideDealerIcon() override {}
  void SetTrump(model::CardType) override {}
  void SetForceTrump(model::CardType) override {}
  void ShowFoldCarOpenLogAnimation(bool) override {}
  void ShowTrumpCardAnimation(int, bool, bool, bool) override {}
  // Returns a reference to the public field, so a handler that the code under test adds through
  // the interface sits on the same event that a test reaches through the field.
  core::Event<int>& RoundCountDown() override { return roundCountDown; }
  // This and the other animations that take an action drop it, so their end is not reported.
  // FakeTableView overrides those that the round presentations wait for and runs or holds the
  // action.
  void ShowPotLimitOpenHoleAnimation(Action) override {}
  void ShowPotLimitCloseHoleAnimationForWinner(Action) override {}
  void ShowPotLimitCloseHoleAnimationForKavrik(Action) override {}
  void PlayChipAnimationDeckToPotHole(int, std::int64_t, int, Action) override {}
  void PlayChipAnimationPotHoleToDeck(int, Action) override {}
  void PlayChipAnimationJackpotToDeck(int, Action) override {}
  void PlayChipAnimationPotHoleToJackpot(model::JackpotStatus, Action) override {}
  void PlayPotLimitWinTextAnimation(int, std::int64_t, Action) override {}
  void PlayWinChipsAnimation(int, std::int64_t, Action) override {}
  // The answer does not depend on the deck index, and it agrees with GetPlayerUiView, which has no
  // HUD to ask for a state.
  tables::PlayerGameState GetPlayerGameState(int) const override { return tables::PlayerGameState::None; }
  bool HasWinnerPlayer() const override { return false; }
  bool HasNonePlayer() const override { return false; }
  void PlayPotLimitBackgroundAnimation(Action) override {}
  void StopPotLimitBackgroundAnimation() override {}
  void SetPotTitle(tables::PotTitle) override {}
  std::shared_ptr<tables::IPlayerUiView> GetPlayerUiView(int) const override { return nullptr; }
  void UpdateViewsPosition() override {}
  void SetPlayerUiViewHolders(bool) override {}
  void SetMiddleDeck(const tables::MiddleDeckCards&, int) override {}
  tables::TableStatus GetTableStatus() const override { return tables::TableStatus::Unknown; }
  platform::Vector3 GetPlayerUiViewPosition(int) const override { return {}; }
  void DisableWaitingOpponentText() override {}
  void EnableStatusText() override {}
  void DisableStatusText() override {}
  void StopWaitingAnimation() override {}
  void StopNewRoundAnimation() override {}
  void ShowEndTrumpGlow() override {}
  void ShowTrumpGlowAnimation(bool) override {}

  // Public so that a test can raise the countdown itself; nothing in this class raises it.
  core::Event<int> roundCountDown;
};

// Keeps neither the table view nor the player views it is given, so it adds no ownership links
// between the views of a test.
class NullJackpotView : public tables::IJackpotView {
 public:
  void SetTableView(std::shared_ptr<tables::ITableView>) override {}
  void SetAmountAndRatio(std::int64_t, float, bool) override {}
  void SetRemainingTime(int) override {}
  void Clear() override {}
  void TestJackpotAnimation() override {}
  // The action is dropped here, while the five-trick variant below takes none; a test that waits
  // for the winner animation to end must override this one.
  void PlayShakeAndWinnerAnimation(const model::JackpotAnimationData&, Action) override {}
  void PlayFiveTrickWithShakeAndWinnerAnimation(const model::JackpotAnimationData&) override {}
  void PlayShakeAndAmountUpdateAnimation(model::JackpotStatus) override {}
  void SetBasicGameUiView(std::shared_ptr<tables::IBasicGameUiView>) override {}
  void SetPlayerViews(const std::vector<std::shared_ptr<tables::IPlayerUiView>>&) override {}
  // There is no transform to fly chips from, so a caller has to accept null.
  platform::Transform* GetJackpotTransformForChips() override { return nullptr; }
};

// Hears every game moment of my player and does nothing; tests override what they watch.
class NullGameEventsListener : public model::IGameEventsListener {
 public:
  // All handlers are empty, so a derived listener can override a single one without calling the
  // base version.
  void OnMyPlayerShowTrumpCard(int) override {}
  void OnMyPlayerCheckStarted() override {}
  void OnMyPlayerDiscardStarted(const std::vector<model::Card>&) override {}
  void OnMyPlayerShowRecommendedCards(const std::vector<model::Card>&) override {}
  void OnMyPlayerTurnStarted(const std::vector<model::Card>&, int) override {}
  void OnMyPlayerThrowCard(const model::Card&, const std::vector<model::Card>&) override {}
  void OnAddedTrick(int) override {}
  void OnStartedKavrikAnimation() override {}
  void OnFinishedJackpotWinAnimation(const model::JackpotAnimationData&) override {}
  void OnPressedKeepMyCardsButton(bool) override {}
  void OnPressedChangeCardsButton(bool) override {}
  void OnPressedFoldButton(bool) override {}
  void OnUpdateSelectedCards(const std::vector<model::Card>&) override {}
  void OnTableThrownCardsCount(int) override {}
  // Disposing does nothing, so it does not remove the listener from any place where it was
  // registered.
  void Dispose() override {}
};

}  // namespace kavrik::game::testing
