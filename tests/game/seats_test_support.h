// Test support for the seat and table models: views and services that write every call they get
// to one journal ("<view>.<call>(args)"), a socket that keeps the requests sent, and a fixture
// with a fresh engine, game timers, command executor, game service and game services that builds
// a table of eight decks (the local hand deck first, at table position 0; remote decks at 1 to 7).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/audio_manager.h"
#include "app/util/timer.h"
#include "core/util/time_util.h"
#include "game/commands/command_executor_impl.h"
#include "game/model/deck.h"
#include "game/model/game_data.h"
#include "game/model/game_events_handler.h"
#include "game/model/game_services.h"
#include "game/model/player_deck.h"
#include "game/model/table.h"
#include "net/socket/game_service.h"
#include "platform/engine/engine.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/game/debug_log_capture.h"
#include "tests/game/null_views.h"

namespace kavrik::game::model::testing {

using Journal = std::vector<std::string>;
using game::testing::DebugLogCapture;
using net::protocol::GameUser;
using net::protocol::List;
using net::protocol::Record;
using net::protocol::ServerCard;

// FakeUserData reports this id as the local user, so a record made with User(kMe) is the local
// player's, with 1007 chips at the table. Use another uid for an opponent.
inline constexpr std::int64_t kMe = 7;
// Server time of "now" in the fixture's clock, in ms.
inline constexpr std::int64_t kNowMs = 1'700'000'000'000;

// Joins the card ids with commas, in the order given: ids 3 and 12 become "3,12" and an empty list
// becomes an empty string. The emptiness test runs before the append, which is why the first id
// gets no comma. Expected journal lines depend on this exact form.
inline std::string Ids(const std::vector<Card>& cards) {
  std::string text;
  for (const Card& card : cards) text += (text.empty() ? "" : ",") + std::to_string(card.Id());
  return text;
}

// Keeps a reference to the journal, not a copy, so the journal must outlive each recorder. All
// fakes of a test share one journal, and so the order of its lines is the order of calls across
// objects. Write can be const because it changes the referenced journal and not the recorder,
// which lets const members record too.
class Recorder {
 public:
  Recorder(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
  void Write(const std::string& call) const { journal_.push_back(name_ + "." + call); }

 private:
  std::string name_;
  Journal& journal_;
};

// Unlike its null base, this HUD remembers its user flag, chips, turn and state, so the code under
// test can read back what it set. Recorder is a private base: a test reads the journal and can't
// write to it through the HUD.
class FakeHud final : public game::testing::NullPlayerUiView, Recorder {
 public:
  using Recorder::Recorder;
  void Clear() override { Write("Clear"); }
  // The record must not be null, since it is read at once. The chips come from ChipsInTable:
  // User(7) leaves chips at 1007 and writes "hud0.SetUser(7)" for the first HUD.
  void SetUser(Record<GameUser> user) override {
    hasUser_ = true;
    chips = user->ChipsInTable;
    Write("SetUser(" + std::to_string(user->Uid) + ")");
  }
  // Resets the user flag and the state but leaves chips, turn and timer as they were, so
  // GetCurrentChips still gives the last amount after the user has gone.
  void RemoveUser() override {
    hasUser_ = false;
    state_ = tables::PlayerGameState::None;
    Write("RemoveUser");
  }
  void SetUserChips(std::int64_t shown) override {
    chips = shown;
    Write("SetUserChips(" + std::to_string(shown) + ")");
  }
  // The timer stays in the public field even after EndTimer, so a test can inspect or drive the
  // last one given. The journal shows whether it was ended.
  void StartTimer(std::shared_ptr<app::util::Timer> timer) override {
    timer_ = timer;
    Write("StartTimer");
  }
  void EndTimer() override { Write("EndTimer"); }
  void SetTrickCount(int count) override { Write("SetTrickCount(" + std::to_string(count) + ")"); }
  // Kept for GetPlayerTurn but not written to the journal, so a test checks the stored turn
  // instead of looking for a line.
  void SetPlayerTurn(const PlayerTurn& turn) override { turn_ = turn; }
  // Records the call without touching state_ or turn_; RemoveUser is what puts the state back to
  // None.
  void ResetState() override { Write("ResetState"); }
  // RoundEnd is written to the journal but does not replace the stored state. A HUD that was
  // Winner before the round ended is therefore still Winner when HasWinnerPlayer or
  // GetPlayerGameState asks.
  void UpdatePlayerGameState(tables::PlayerGameState state) override {
    if (state != tables::PlayerGameState::RoundEnd) state_ = state;
    Write("State(" + std::to_string(static_cast<int>(state)) + ")");
  }
  tables::PlayerGameState GetPlayerGameState() const override { return state_; }
  bool HasUser() const override { return hasUser_; }
  PlayerTurn GetPlayerTurn() const override { return turn_; }
  void SetBlockGifts(bool block, bool) override {
    Write(std::string("SetBlockGifts(") + (block ? "on" : "off") + ")");
  }
  void ResetGiftButton() override { Write("ResetGiftButton"); }
  void EnableGiftButton() override { Write("EnableGiftButton"); }
  void DisableGiftButton() override { Write("DisableGiftButton"); }
  void DiscardEnded() override { Write("DiscardEnded"); }
  // Receivers are written as their table positions with no separator, so HUDs at 1, 3 and 5 give
  // "SendGifts(135)". This stays readable because the fixture's positions have one digit. The
  // pointers must not be null, and the gift itself is not recorded.
  void SendGifts(Record<net::protocol::GiftPrint>,
                 const std::vector<std::shared_ptr<IPlayerUiView>>& to) override {
    std::string seats;
    for (const auto& hud : to) seats += std::to_string(hud->TablePosition());
    Write("SendGifts(" + seats + ")");
  }
  std::int64_t GetCurrentChips() const override { return chips; }

  std::shared_ptr<app::util::Timer> timer_;
  // Public so that a test can preset an amount without a journal line. It is -1 until SetUser or
  // SetUserChips changes it.
  std::int64_t chips = -1;

 private:
  PlayerTurn turn_;
  tables::PlayerGameState state_ = tables::PlayerGameState::None;
  bool hasUser_ = false;
};

// A seat's card view; the hand deck's view also plays the hand's own part.
class FakeDeckView : public virtual tables::IPlayerDeckView, protected Recorder {
 public:
  // The HUD may be null; GetPlayerUiView then answers with the one given later through
  // SetPlayerView.
  FakeDeckView(std::string name, Journal& journal, std::shared_ptr<FakeHud> hud)
      : Recorder(std::move(name), journal), hud_(std::move(hud)) {}
  int TablePosition() const override { return position_; }
  void SetTablePosition(int position) override { position_ = position; }
  platform::Vector3 Position() const override { return worldPosition; }
  // One stored point serves Position, ThrowPosition and GetPosition, so moving the view also moves
  // the place its cards are thrown from. The move leaves no journal line.
  void SetPosition(platform::Vector3 position) override { worldPosition = position; }
  void Clear() override { Write("Clear"); }
  void SetDeckViews(const std::vector<std::shared_ptr<tables::IDeckView>>&) override {}
  void SetTableView(std::shared_ptr<tables::ITableView>) override {}
  void SetPlayerView(std::shared_ptr<tables::IPlayerUiView> hud) override { playerView = std::move(hud); }
  platform::Vector3 ThrowPosition() const override { return worldPosition; }
  void OnCardsDealtTo(const std::vector<Card>& cards, int deckPosition, bool withAnimation,
                      std::shared_ptr<commands::WaitForActionCommand> wait, bool isDealer) override {
    // Optional parts appear only when they apply: cards 3 and 12 dealt to deck 2 with animation
    // and a wait, not to the dealer, give "Deal(3,12->2,anim,wait)".
    Write("Deal(" + Ids(cards) + "->" + std::to_string(deckPosition) + (withAnimation ? ",anim" : "") +
          (wait ? ",wait" : "") + (isDealer ? ",dealer" : "") + ")");
    // Must come after the line is written, because the move empties wait and the ",wait" mark
    // would be lost. A deal without a wait replaces the earlier one with null. Nothing here
    // triggers it, so the dealing command goes on when the test does so.
    dealWait = std::move(wait);
  }
  void SetTrumpCard(const Card& card) override { Write("SetTrumpCard(" + std::to_string(card.Id()) + ")"); }
  void StartTimer(std::shared_ptr<app::util::Timer> timer) override {
    timer_ = timer;
    Write("StartTimer");
  }
  void EndTimer() override { Write("EndTimer"); }
  // The second mark tells the two kinds of fold apart: "Folded(3,12,noText)" when the text is
  // suppressed and "Folded(3,12)" otherwise.
  void OnCardsAreFolded(const std::vector<Card>& cards, bool disableText) override {
    Write("Folded(" + Ids(cards) + (disableText ? ",noText" : "") + ")");
  }
  void OnTurnEnded() override { Write("OnTurnEnded"); }
  void OnCardThrownToTable(const Card& card) override { Write("Thrown(" + std::to_string(card.Id()) + ")"); }
  void SetNumberOfDiscardedCards(int count) override { Write("Discarded(" + std::to_string(count) + ")"); }
  void SetChecked() override { Write("SetChecked"); }
  void SetFolded() override { Write("SetFolded"); }
  void OnCardsAreDiscarded(const std::vector<Card>& cards, const std::vector<int>& indexes,
                           std::function<void()>) override {
    // Hand indexes are joined without a separator: cards 3 and 12 from places 0 and 4 give
    // "CardsDiscarded(3,12@04)". The callback parameter has no name and is not run, so work that
    // waits for the end of the discard animation does not happen with this view.
    std::string at;
    for (int index : indexes) at += std::to_string(index);
    Write("CardsDiscarded(" + Ids(cards) + "@" + at + ")");
  }
  platform::Vector3 GetPosition() const override { return worldPosition; }
  // The HUD from the constructor wins over the one from SetPlayerView. In the fixture each view is
  // built with its HUD, so a later SetPlayerView changes the playerView field but not this answer.
  std::shared_ptr<tables::IPlayerUiView> GetPlayerUiView() const override { return hud_ ? hud_ : playerView; }
  void SetTrumpOnTable() override { Write("SetTrumpOnTable"); }
  // The pointers are read at once and not kept, so they have to be non-null during the call and
  // may go away after it.
  void AddTrick(const std::vector<model::ICardView*>& cardViews) override {
    std::string ids;
    for (const model::ICardView* view : cardViews) ids += (ids.empty() ? "" : ",") + model::CardIdText(*view);
    Write("AddTrick(" + ids + ")");
  }

  // Stores a plain pointer without ownership and without a journal line. It is good only as long
  // as the deck lives; a test uses it to act on the deck as the view would.
  void SetPlayerDeck(tables::IPlayerDeck* deck) override { playerDeck = deck; }
  void OnCardSelected(const Card& card) override { Write("Selected(" + std::to_string(card.Id()) + ")"); }
  void OnCardSelectionCanceled(const Card& card) override {
    Write("Unselected(" + std::to_string(card.Id()) + ")");
  }
  void OnCardsSelectionCanceled(const std::vector<Card>& cards) override {
    Write("AllUnselected(" + Ids(cards) + ")");
  }
  // Uses the same "cards@indexes" form as CardsDiscarded, so a discard and its replacement can be
  // compared by their places. The position the cards come from is left out.
  void OnNewCardsAdded(const std::vector<Card>& cards, const std::vector<int>& indexes,
                       platform::Vector3) override {
    std::string at;
    for (int index : indexes) at += std::to_string(index);
    Write("NewCards(" + Ids(cards) + "@" + at + ")");
  }
  std::shared_ptr<commands::AsyncCompositeCommand> OnTurnStarted(
      const std::optional<std::vector<Card>>& throwable, bool) override {
    // A missing list and an empty one differ. No value writes "OnTurnStarted(none)" and returns
    // null; an empty list writes "OnTurnStarted()" and returns a new command with nothing added to
    // it. The caller must handle the null.
    Write("OnTurnStarted(" + (throwable ? Ids(*throwable) : std::string("none")) + ")");
    return throwable ? std::make_shared<commands::AsyncCompositeCommand>() : nullptr;
  }
  void OnCheckOrFoldStarted() override { Write("CheckOrFoldStarted"); }
  void OnCheckOrFoldEnded() override { Write("CheckOrFoldEnded"); }
  void OnDiscardStarted() override { Write("DiscardStarted"); }
  void OnDiscardEnded() override { Write("DiscardEnded"); }
  void SetCardViewsDefaultColor() override {}
  void SetHandView(std::shared_ptr<tables::IHandView>) override {}
  void ShowHandView() override { Write("ShowHandView"); }
  void CheckOrFoldIsOpened() override { Write("CheckOrFoldIsOpened"); }
  void DisableCardViews() override { Write("DisableCardViews"); }
  void SetTrumpType(CardType type) override { Write("SetTrumpType(" + std::string(ToString(type)) + ")"); }
  void UpdateTrumpCardAnimationIsAvailable(bool enabled) override {
    Write(std::string("TrumpAnimation(") + (enabled ? "on" : "off") + ")");
  }
  void ShowTrumpGlow() override { Write("ShowTrumpGlow"); }
  void ResetTrumpCardAnimations() override { Write("ResetTrumpCardAnimations"); }

  // Public so that a test can place the view directly, with the same effect as SetPosition.
  platform::Vector3 worldPosition;
  tables::IPlayerDeck* playerDeck = nullptr;
  // The wait of the last deal: the real view triggers it when the cards are in place.
  std::shared_ptr<commands::WaitForActionCommand> dealWait;
  // Holds the last timer given to StartTimer; EndTimer does not clear it.
  std::shared_ptr<app::util::Timer> timer_;
  std::shared_ptr<tables::IPlayerUiView> playerView;  // the seat HUD it was given

 private:
  std::shared_ptr<FakeHud> hud_;
  int position_ = -1;
};

// Keeps no state: animations are journal lines, the decision views are ignored and the positions
// are default values. The fixture gives it to the hand deck alone, so each "skin" line comes from
// the local player's seat.
class FakeSkin final : public tables::IPlayerDeckSkinView, Recorder {
 public:
  using Recorder::Recorder;
  void PlayOpenAnimation() override { Write("Open"); }
  void PlayCloseAnimation() override { Write("Close"); }
  void PlayNeonOpenAnimation() override { Write("NeonOpen"); }
  void PlayNeonCloseAnimation() override { Write("NeonClose"); }
  void SetCheckOrFoldUiView(std::shared_ptr<tables::IDecisionUiView>) override {}
  void SetStandOrDiscardUiView(std::shared_ptr<tables::IDecisionUiView>) override {}
  void OnCheckOrFoldEnded() override { Write("CheckOrFoldEnded"); }
  void OnStandOrDiscardEnded() override { Write("StandOrDiscardEnded"); }
  platform::Vector3 GetInfoBarScreenPosition() const override { return {}; }
  platform::Vector3 GetInfoBarWorldPosition() const override { return {}; }
  void ChangeFgViewLayer(const std::string& layer) override { Write("ChangeFgViewLayer(" + layer + ")"); }
  void ResetFgViewLayer() override { Write("ResetFgViewLayer"); }
  void Clear() override { Write("Clear"); }
};

// Stands between the hand deck and the check or fold panel. Requests to fold or check are recorded
// and not passed on to the deck, so a test that wants the decision to take effect must call the
// deck itself through the stored pointer.
class FakeCheckOrFold final : public controllers::ICheckOrFoldController, Recorder {
 public:
  using Recorder::Recorder;
  void SetDeck(PlayerDeck* deck) override { this->deck = deck; }
  void Open(std::int64_t uid, std::function<void()> onOpened) override {
    Write("Open(" + std::to_string(uid) + ")");
    // The callback is kept and not run, which leaves the panel in its opening phase until the test
    // calls onOpened. Close and Clear do not drop it. The explicit this-> is needed because the
    // parameter has the same name as the field.
    this->onOpened = std::move(onOpened);
  }
  void OnFoldRequested() override { Write("Fold"); }
  void OnCheckRequested() override { Write("Check"); }
  void Close() override { Write("Close"); }
  void SetTimer(std::shared_ptr<app::util::Timer>) override { Write("SetTimer"); }
  platform::Vector3 GetCheckPosition() const override { return {}; }
  void Clear() override { Write("Clear"); }
  PlayerDeck* deck = nullptr;
  std::function<void()> onOpened;
};

// Works like the check or fold fake: it keeps the deck pointer and the callback for the test and
// records the rest. OnDiscardRequested and OnStandRequested do not run the callback.
class FakeStandOrDiscard final : public controllers::IStandOrDiscardController, Recorder {
 public:
  using Recorder::Recorder;
  void SetDeck(PlayerDeck* deck) override { this->deck = deck; }
  // The card list is not read, so it may be null. The test answers for the player by calling the
  // stored callback with true or false.
  void Open(const std::vector<Card>*, std::function<void(bool)> onDiscardRequested) override {
    Write("Open");
    this->onDiscardRequested = std::move(onDiscardRequested);
  }
  void OnDiscardRequested() override { Write("Discard"); }
  void OnStandRequested() override { Write("Stand"); }
  void Close() override { Write("Close"); }
  // Records the label the button would take: true gives "DiscardButton(pass)", false gives
  // "DiscardButton(discard)".
  void UpdateDiscardButton(bool pass) override {
    Write(std::string("DiscardButton(") + (pass ? "pass" : "discard") + ")");
  }
  void Clear() override { Write("Clear"); }
  PlayerDeck* deck = nullptr;
  std::function<void(bool)> onDiscardRequested;
};

// Calls fall into two groups. Plain ones are recorded and finished; those that take an end action
// go through Play, which decides when that action runs. The HUD questions are answered from the
// list given to SetPlayerViews, so they follow the live state of the HUDs.
class FakeTableView final : public game::testing::NullTableView, Recorder {
 public:
  using Recorder::Recorder;
  void DisableWaitingOpponentText() override { Write("DisableWaitingOpponentText"); }
  void ShowStatusText(tables::TableStatus status, bool dots, std::int64_t amount, float autoClose) override {
    // Kept for GetTableStatus. HideStatusText, DisableStatusText and Clear do not reset it, so the
    // last status shown is still reported after them.
    status_ = status;
    // The closing time is cut to whole seconds. Status value 3 with dots, amount 500 and time 2.5
    // gives "ShowStatus(3,dots,500,2)"; without dots it is "ShowStatus(3,500,2)".
    Write("ShowStatus(" + std::to_string(static_cast<int>(status)) + (dots ? ",dots," : ",") +
          std::to_string(amount) + "," + std::to_string(static_cast<int>(autoClose)) + ")");
  }
  void HideStatusText() override { Write("HideStatus"); }
  void Clear() override { Write("Clear"); }
  void SetWaiting() override { Write("SetWaiting"); }
  void SetCountDown(std::shared_ptr<app::util::Timer>) override { Write("SetCountDown"); }
  void SetAnte(std::int64_t ante) override { Write("SetAnte(" + std::to_string(ante) + ")"); }
  void SetPot(std::int64_t pot) override { Write("SetPot(" + std::to_string(pot) + ")"); }
  // The flag is not recorded, so a test can't tell from the journal which value was passed.
  void SetDealerPosition(int position, bool) override {
    Write("SetDealer(" + std::to_string(position) + ")");
  }
  void UpdateDealerPosition(int position) override {
    Write("UpdateDealer(" + std::to_string(position) + ")");
  }
  void SetWinnerCard(int id) override { Write("SetWinnerCard(" + std::to_string(id) + ")"); }
  // The colon parts the deck index from the cards: deck 2 taking 3 and 12 gives "Trick(2:3,12)".
  void TricksAddedToDeck(int deckIndex, const std::vector<Card>& cards) override {
    Write("Trick(" + std::to_string(deckIndex) + ":" + Ids(cards) + ")");
  }
  void SetTrump(CardType type) override { Write("SetTrump(" + std::string(ToString(type)) + ")"); }
  void SetForceTrump(CardType type) override { Write("SetForceTrump(" + std::string(ToString(type)) + ")"); }
  // Each flag adds its word only when true, in this fixed order: winner 4 with opponent and glow
  // gives "TrumpAnimation(4,opponent,glow)".
  void ShowTrumpCardAnimation(int winner, bool jackpot, bool opponent, bool glow) override {
    Write("TrumpAnimation(" + std::to_string(winner) + (jackpot ? ",jackpot" : "") +
          (opponent ? ",opponent" : "") + (glow ? ",glow" : "") + ")");
  }
  void UpdateViewsPosition() override { Write("UpdateViewsPosition"); }
  void SetPlayerUiViewHolders(bool sitting) override {
    Write(std::string("Holders(") + (sitting ? "sit" : "watch") + ")");
  }
  tables::TableStatus GetTableStatus() const override { return status_; }
  void EnableStatusText() override { Write("EnableStatus"); }
  void DisableStatusText() override { Write("DisableStatus"); }
  void StopWaitingAnimation() override { Write("StopWaiting"); }
  void ShowEndTrumpGlow() override { Write("EndTrumpGlow"); }
  void ShowTrumpGlowAnimation(bool) override { Write("TrumpGlow"); }

  // The round presentations' part: each animation is recorded and, like the real view at the end
  // of its clip or flight, reports its end (at once, unless `holdAnimations`).
  void SetPlayerViews(const std::vector<std::shared_ptr<tables::IPlayerUiView>>& views) override {
    // Stored without a journal line. The HUDs are shared, not copied, so changes made to them
    // later show up in the lookups below.
    huds_ = views;
  }
  // Searches by the HUD's own table position and not by its place in the list, so the result stays
  // right after seats are moved. Null entries are skipped, the first match wins when two HUDs
  // share a position, and an unknown index gives null.
  std::shared_ptr<tables::IPlayerUiView> GetPlayerUiView(int deckIndex) const override {
    for (const auto& hud : huds_) {
      if (hud && hud->TablePosition() == deckIndex) return hud;
    }
    return nullptr;
  }
  tables::PlayerGameState GetPlayerGameState(int deckIndex) const override {
    const auto hud = GetPlayerUiView(deckIndex);
    return hud ? hud->GetPlayerGameState() : tables::PlayerGameState::None;
  }
  // Looks at the state alone, so it relies on RemoveUser setting the state back to None for a seat
  // that was left.
  bool HasWinnerPlayer() const override {
    return std::any_of(huds_.begin(), huds_.end(), [](const auto& hud) {
      return hud && hud->GetPlayerGameState() == tables::PlayerGameState::Winner;
    });
  }
  bool HasNonePlayer() const override {
    return std::any_of(huds_.begin(), huds_.end(), [](const auto& hud) {
      // The HasUser test matters because an empty seat has state None as well; without it one free
      // chair would make the answer true.
      return hud && hud->HasUser() && hud->GetPlayerGameState() == tables::PlayerGameState::None;
    });
  }
  void PlayEndTrumpIconAnimation() override { Write("EndTrumpIcon"); }
  void HideDealerIcon() override { Write("HideDealerIcon"); }
  void ShowPotLimitOpenHoleAnimation(Action done) override { Play("OpenHole", std::move(done)); }
  void ShowPotLimitCloseHoleAnimationForWinner(Action done) override {
    Play("CloseHoleWinner", std::move(done));
  }
  // Like the real view, a close asked for again while one plays restarts it and keeps one pending
  // end, the last one given.
  void ShowPotLimitCloseHoleAnimationForKavrik(Action done) override {
    // Applies while an earlier close is held and its end has not run. Asking with end A and then
    // with end B writes two journal lines but leaves one entry in held, and running that entry
    // calls B and not A.
    if (holdAnimations && kavrikHole_ && *kavrikHole_) {
      Write("CloseHoleKavrik");
      *kavrikHole_ = std::move(done);
      return;
    }
    // A new slot for each fresh close keeps an older held entry tied to its own slot, so running
    // it late can't use up the end of a newer one.
    kavrikHole_ = std::make_shared<Action>(std::move(done));
    const auto slot = kavrikHole_;
    Play("CloseHoleKavrik", [slot] {
      // The slot is emptied before the end runs. If that end asks for another close, the call
      // finds no pending one and starts afresh, and running the same held entry twice does nothing
      // the second time.
      const Action end = std::exchange(*slot, nullptr);
      if (end) end();
    });
  }
  // Records deck, chips and chip count before the end is reported: 500 chips from deck 2 in 5
  // pieces give "DeckToHole(2,500,5)".
  void PlayChipAnimationDeckToPotHole(int deckIndex, std::int64_t chips, int count, Action done) override {
    Play("DeckToHole(" + std::to_string(deckIndex) + "," + std::to_string(chips) + "," +
             std::to_string(count) + ")",
         std::move(done));
  }
  void PlayChipAnimationPotHoleToDeck(int deckIndex, Action done) override {
    Play("HoleToDeck(" + std::to_string(deckIndex) + ")", std::move(done));
  }
  void PlayChipAnimationPotHoleToJackpot(model::JackpotStatus status, Action done) override {
    Play("HoleToJackpot(" + std::string(ToString(status)) + ")", std::move(done));
  }
  void PlayPotLimitWinTextAnimation(int deckIndex, std::int64_t chips, Action done) override {
    Play("WinText(" + std::to_string(deckIndex) + "," + std::to_string(chips) + ")", std::move(done));
  }
  void PlayPotLimitBackgroundAnimation(Action done) override { Play("PotLimitBackground", std::move(done)); }
  void StopPotLimitBackgroundAnimation() override { Write("StopPotLimitBackground"); }
  void SetPotTitle(tables::PotTitle title) override {
    // Any title other than Pot is written as PotLimit.
    Write(title == tables::PotTitle::Pot ? "PotTitle(Pot)" : "PotTitle(PotLimit)");
  }

  // Set to true to stop a presentation in the middle of an animation. Setting it back to false
  // does not run the ends already held; the test has to call those itself.
  bool holdAnimations = false;
  // The ends of the animations held back, oldest first.
  std::vector<Action> held;

 private:
  // The line is written before the end runs, so an animation always stands in the journal ahead of
  // what its end causes. Without holding, the end runs inside this call and may start the next
  // animation before this one returns. A null end is neither held nor called.
  void Play(const std::string& call, Action done) {
    Write(call);
    if (!done) return;
    if (holdAnimations) {
      held.push_back(std::move(done));
    } else {
      done();
    }
  }

  tables::TableStatus status_ = tables::TableStatus::Unknown;
  std::vector<std::shared_ptr<tables::IPlayerUiView>> huds_;
  // Shared with the function passed to Play, so a second close can change which end that function
  // will run.
  std::shared_ptr<Action> kavrikHole_;
};

// Connection calls do nothing and the response listener is not kept. Server messages reach the
// tests through SeatsTest::Receive instead.
class FakeSocket final : public net::socket::ISocketService {
 public:
  void SetResponseListener(net::socket::IResponseListener*) override {}
  void Send(const net::protocol::GameRequest& request) override {
    // Keeps the card id of throw requests, in the order sent. Other request types are dropped
    // without a trace, so a test can't check them here.
    if (const auto* thrown = dynamic_cast<const net::protocol::ThrowCardRequest*>(&request))
      thrownCardIds.push_back(thrown->CardId);
  }
  void UpdateAvailableServers(const std::vector<net::socket::GameServer>&) override {}
  void Connect() override {}
  void Disconnect() override {}
  void ForceDisconnect() override {}
  void OnApplicationPause(bool) override {}
  std::vector<int> thrownCardIds;
};

// Writes nothing to the journal; a test reads or sets its public fields instead.
class FakeUserData final : public IUserDataService {
 public:
  std::int64_t UserId() const override { return kMe; }
  std::string CreateDate() const override { return "2026-01-02"; }
  std::int64_t ChipsForTotal() const override { return chipsForTotal; }
  void UpdateUserData(const net::protocol::User* user) override {
    // A null user is skipped, so the list grows only by real records. The same uid appears again
    // for each further update.
    if (user != nullptr) updatedUserIds.push_back(user->Uid);
  }
  std::int64_t chipsForTotal = 0;
  // The uid of every user record taken, in order.
  std::vector<std::int64_t> updatedUserIds;
};

// Records the events listed here; the other tracker calls fall through to EventTrackerStub. The
// string arguments of the join, sit and game start events are left out, so their lines show that
// the event was sent but not with what.
class FakeTracker final : public tests::EventTrackerStub, Recorder {
 public:
  using Recorder::Recorder;
  void TriggerJoinTableEvent(const std::string&) override { Write("JoinTable"); }
  void TriggerSitTableEvent(const std::string&) override { Write("SitTable"); }
  void TriggerStandUpTableEvent() override { Write("StandUpTable"); }
  void TriggerExitTableEvent(const std::string& family) override { Write("ExitTable(" + family + ")"); }
  void TriggerPracticeStart(const net::protocol::PracticeInfo& info, DirectoryPage page) override {
    Write("PracticeStart(" + std::to_string(info.FirstTimeUserTrialNo()) + "," +
          std::to_string(static_cast<int>(page)) + ")");
  }
  void TriggerGameStartEvent(const std::string&) override { Write("GameStart"); }
  void TriggerGameEndEvent() override { Write("GameEnd"); }
  void TriggerJackpotWinnerEvent(JackpotWinType type, const net::protocol::JackpotWinnerResponse*) override {
    // Writes the win type alone. The response is not read and may be null.
    Write("Jackpot(" + std::to_string(static_cast<int>(type)) + ")");
  }
  void TriggerPracticeTurnResultEvent(bool mine) override {
    Write(std::string("TurnResult(") + (mine ? "mine" : "other") + ")");
  }
  void TriggerSendGiftEvent(const std::string& receiver, const std::string&, const std::string&,
                            const std::string&, int rule) override {
    // Only the receiver and the rule are recorded, as in "Gift(9,rule2)"; the three strings
    // between them are ignored.
    Write("Gift(" + receiver + ",rule" + std::to_string(rule) + ")");
  }
  void TriggerPracticeCardThrowEvent(const Card* card, bool user, std::int64_t seconds) override {
    // A null card is written as "none". Card 12 thrown by the user after 4 seconds gives
    // "CardThrow(12,user,4s)", and a throw not made by the user has "server" in its place.
    Write("CardThrow(" + (card ? std::to_string(card->Id()) : std::string("none")) +
          (user ? ",user," : ",server,") + std::to_string(seconds) + "s)");
  }
  void TriggerPracticeDecisionEvent(DecisionType type, bool user, std::int64_t,
                                    const std::vector<Card>* cards) override {
    // A decision that was not the user's is marked "timeout". With no card list the line ends in a
    // bare comma, as in "Decision(1,user,)", which looks the same as an empty list. The seconds
    // are not recorded.
    Write("Decision(" + std::to_string(static_cast<int>(type)) + (user ? ",user," : ",timeout,") +
          (cards ? Ids(*cards) : std::string()) + ")");
  }
};

class FakeJackpotView final : public game::testing::NullJackpotView, Recorder {
 public:
  using Recorder::Recorder;
  void SetAmountAndRatio(std::int64_t amount, float ratio, bool after) override {
    // The ratio is cut to its first four characters, not rounded: 0.75 becomes "0.75", 0.129
    // becomes "0.12" and 12.5 becomes "12.5". Amount 500 with ratio 0.75 gives "Amount(500,0.75)".
    Write("Amount(" + std::to_string(amount) + "," + std::to_string(ratio).substr(0, 4) +
          (after ? ",after" : "") + ")");
  }
  void SetRemainingTime(int seconds) override { Write("RemainingTime(" + std::to_string(seconds) + ")"); }
  void Clear() override { Write("Clear"); }
  void TestJackpotAnimation() override { Write("Test"); }
  void PlayFiveTrickWithShakeAndWinnerAnimation(const JackpotAnimationData& data) override {
    // Side and position of the winner are recorded, so an opponent at position 3 gives
    // "FiveTrick(opponent,3)".
    Write("FiveTrick(" + std::string(data.WinnerPlayerOpponent ? "opponent," : "mine,") +
          std::to_string(data.WinnerPlayerPosition) + ")");
  }
  void PlayShakeAndAmountUpdateAnimation(JackpotStatus status) override {
    Write("Shake(" + std::string(ToString(status)) + ")");
  }
};

// The local player's statistics: seated and playing the round unless told otherwise.
class FakeGameStats final : public IMyPlayerGameStats, Recorder {
 public:
  using Recorder::Recorder;
  // Follows the public field alone. The Stand and Sit updates are recorded but do not change it,
  // so a test that stands the player up must also set onPosition to false.
  bool IsOnPosition() const override { return onPosition; }
  bool IsWaitingForNextRoundToJoinGame() const override { return false; }
  CheckOrFoldType CheckOrFold() const override { return CheckOrFoldType::Check; }
  void Update(const net::protocol::StandFromPositionResponse&) override { Write("Stand"); }
  void Update(const net::protocol::SitToPositionResponse&) override { Write("Sit"); }
  bool onPosition = true;
};

// Records the updates that tests look for and keeps the game data it is handed. It does not apply
// an update to that data, so gameData stays as it was given.
class FakeGameData final : public IGameDataService, Recorder {
 public:
  using Recorder::Recorder;
  void SetGameData(std::shared_ptr<const GameData> data) override {
    gameData = std::move(data);
    Write("SetGameData");
  }
  void Update(const net::protocol::TableInfo&) override { Write("Update(TableInfo)"); }
  void Update(const net::protocol::GameUser& user) override {
    Write("Update(User" + std::to_string(user.Uid) + ")");
  }
  // The plain int overload means a new dealer: Update(3) writes "Update(Dealer3)".
  void Update(int dealer) override { Write("Update(Dealer" + std::to_string(dealer) + ")"); }
  // This overload and the other empty ones below leave no journal line, so a missing line is no
  // proof that the call was not made.
  void Update(const net::protocol::TurnResultResponse&) override {}
  void Update(const net::protocol::UserInfoUpdateResponse&) override {}
  void Update(const net::protocol::RoundEndResponse&) override {}
  void Update(const net::protocol::JackpotWinnerResponse&) override {}
  void Update(const net::protocol::JackpotWinnerAsADealerOutputResponse&) override {}
  void Update(CardType) override {}
  void Update(const net::protocol::HighLowBetPlayResponse& response) override {
    Write(std::string("Update(HighLow,") + (response.Win ? "win)" : "loss)"));
  }
  void Update(CheckOrFoldType type, bool user) override {
    Write("Update(CheckOrFold" + std::to_string(static_cast<int>(type)) + (user ? ",user)" : ",server)"));
  }
  void Reset() override {}
  void Clear() override {}
  std::shared_ptr<IMyPlayerGameStats> CurrentMyPlayerGameStats() const override { return stats; }
  // Null until a test assigns it, and CurrentMyPlayerGameStats then returns null too.
  std::shared_ptr<IMyPlayerGameStats> stats;
  std::shared_ptr<const GameData> gameData;
};

// Builds a response of any type that has ErrorCode and Time. The time equals the fixture's clock,
// so no delay lies between server and client unless a test changes it; the default code 0 can be
// replaced to try the error paths.
template <typename T>
std::shared_ptr<T> Response(std::int32_t errorCode = 0) {
  auto response = std::make_shared<T>();
  response->ErrorCode = errorCode;
  response->Time = kNowMs;
  return response;
}

// Makes a seated user whose chips depend on the uid, so amounts in the journal show whose they
// are: uid 9 has 1009. The waiting flag makes a user who sits but joins with the next round.
inline Record<GameUser> User(std::int64_t uid, int position = 0, bool waiting = false) {
  auto user = std::make_shared<GameUser>();
  user->Uid = uid;
  user->Position = position;
  user->IsOnPosition = true;
  user->IsWaitingForNextRoundToJoinGame = waiting;
  user->ChipsInTable = 1000 + uid;
  return user;
}

// Takes the items by value and moves them into the shared list, so a caller can pass a temporary
// or move its own vector in.
template <typename T>
List<T> ListOf(std::vector<T> items) {
  return std::make_shared<std::vector<T>>(std::move(items));
}

// Sets nothing but the id on each card and keeps the order and any duplicates. ServerCards({3,
// 12}) gives two records and an empty input gives an empty list, not null.
inline List<Record<ServerCard>> ServerCards(const std::vector<int>& ids) {
  std::vector<Record<ServerCard>> cards;
  for (int id : ids) {
    auto card = std::make_shared<ServerCard>();
    card->Id = id;
    cards.push_back(card);
  }
  return ListOf(std::move(cards));
}

class SeatsTest : public ::testing::Test {
 protected:
  // The shared singletons are reset first, as they outlive a single test, then the services are
  // put in place and the table is built last on top of them.
  void SetUp() override {
    platform::Engine::Instance().ResetForTests();
    // Fixes the clock at kNowMs, passed here in seconds, so time differences computed from server
    // times do not depend on when the test runs.
    core::TimeUtil::SetOverrideDateTimeUtc(core::TimeUtil::TimestampToDateTime(kNowMs / 1000));
    app::audio::AudioManager::ResetInstance();
    GameEventsHandler::ResetInstance();
    timers_ = std::make_unique<app::util::TimerHandlerImpl>();
    executor_ = std::make_unique<commands::CommandExecutorImpl>();
    net::socket::GameService::ResetInstance();
    net::socket::GameService::Instance().SetSocketService(socket_, nullptr);
    // Reported by hand, because FakeSocket::Connect does nothing and so no connection event would
    // come from it.
    net::socket::GameService::Instance().OnServiceConnected();
    GameServices::Instance() = {};
    GameServices::Instance().userData = std::make_shared<FakeUserData>();
    GameServices::Instance().eventTracker = tracker_;
    BuildTable();
  }
  void TearDown() override {
    // Clears the models while the services still exist, then takes things down roughly in the
    // reverse of their creation. The null checks cover a SetUp that stopped before the table was
    // built.
    if (decks_) decks_->Clear();
    if (table_) table_->Clear();
    table_.reset();
    decks_.reset();
    GameServices::Instance() = {};
    net::socket::GameService::ResetInstance();
    executor_.reset();
    timers_.reset();
    GameEventsHandler::ResetInstance();
    core::TimeUtil::ClearOverrideDateTimeUtc();
    // Returns the shared engine to its initial state so that nothing from this test is stepped in
    // the next one.
    platform::Engine::Instance().ResetForTests();
  }

  // Works in two passes. The first creates the decks, the second links them to decks_ and table_,
  // because the deck model needs the complete list before it can be made. Index i names the fakes,
  // so the journal shows "hud3" and "view3" for the deck at list index 3.
  void BuildTable() {
    tableView_ = std::make_shared<FakeTableView>("table", journal_);
    table_ = std::make_shared<Table>(tableView_);
    auto list = std::make_shared<std::vector<std::shared_ptr<Deck>>>();
    for (int i = 0; i < 8; ++i) {
      huds_.push_back(std::make_shared<FakeHud>("hud" + std::to_string(i), journal_));
      views_.push_back(std::make_shared<FakeDeckView>("view" + std::to_string(i), journal_, huds_.back()));
      auto player = std::make_unique<Player>(huds_.back());
      if (i == 0) {
        // The hand deck is kept in hand_ as well, with its own type, so that tests can call what a
        // plain Deck does not offer. It is the same object as entry 0 of the list.
        hand_ =
            std::make_shared<PlayerDeck>(views_[0], skin_, std::move(player), checkOrFold_, standOrDiscard_);
        list->push_back(hand_);
      } else {
        list->push_back(std::make_shared<RemoteDeck>(views_.back(), std::move(player)));
      }
    }
    // The range builds a new vector because a vector of FakeHud pointers does not convert to one
    // of interface pointers. Both vectors share the same HUD objects.
    tableView_->SetPlayerViews({huds_.begin(), huds_.end()});
    decks_ = std::make_shared<DecksModel>(list);
    for (int i = 0; i < 8; ++i) {
      Deck& deck = *(*list)[static_cast<std::size_t>(i)];
      deck.SetTablePosition(i);
      deck.SetDecks(decks_);
      deck.SetTable(table_);
    }
    table_->SetDecks(decks_);
  }

  // Takes the index in the list, which equals the table position just after BuildTable but need
  // not after seats are moved. The index is not checked, so it must be 0 to 7.
  Deck& DeckAt(int index) const { return *(*decks_->GetAll())[static_cast<std::size_t>(index)]; }
  // Seats users on the decks of the list at these indexes.
  void Seat(const std::map<int, Record<GameUser>>& seats) {
    // The map is walked in ascending order of index, whatever order the test wrote the seats in.
    for (const auto& [index, user] : seats) DeckAt(index).SetUser(user);
    // Drops the lines written by seating, and any earlier ones, so that a test's expectations
    // start from an empty journal.
    journal_.clear();
  }
  static void Receive(const std::shared_ptr<net::protocol::GameResponse>& response) {
    // Takes the same entry point as a message from the server, so the listeners registered with
    // the game service are the ones that react.
    net::socket::GameService::Instance().OnResponseReceived(response);
  }
  // Advances the engine by exactly one step, however long the given time is. Use Frames to spread
  // a longer time over several steps.
  void Frame(double seconds = 1.0 / 60) { platform::Engine::Instance().Step(seconds); }
  void Frames(double seconds) {
    // Steps are 0.05 seconds and the last is not shortened: 1 second takes 20 steps, while 0.12
    // takes 3 and advances 0.15. The small tolerance keeps the rounding error of repeated
    // subtraction from adding one more step. Zero or less takes none.
    for (double left = seconds; left > 1e-9; left -= 0.05) Frame(0.05);
  }
  // The journal's lines that start with `prefix`.
  Journal Calls(const std::string& prefix) const {
    Journal calls;
    for (const auto& line : journal_) {
      // True only when the prefix is found at the very start, so "hud1.Set" matches
      // "hud1.SetUser(7)" but not a line that contains it further on. An empty prefix matches
      // every line.
      if (line.rfind(prefix, 0) == 0) calls.push_back(line);
    }
    return calls;
  }

  DebugLogCapture log_;
  // Declared before the fakes because they hold a reference to it: members are built in this order
  // and destroyed in the reverse, so the journal is there first and goes last.
  Journal journal_;
  std::shared_ptr<FakeSocket> socket_ = std::make_shared<FakeSocket>();
  std::shared_ptr<FakeTracker> tracker_ = std::make_shared<FakeTracker>("tracker", journal_);
  std::shared_ptr<FakeSkin> skin_ = std::make_shared<FakeSkin>("skin", journal_);
  std::shared_ptr<FakeCheckOrFold> checkOrFold_ = std::make_shared<FakeCheckOrFold>("checkOrFold", journal_);
  std::shared_ptr<FakeStandOrDiscard> standOrDiscard_ =
      std::make_shared<FakeStandOrDiscard>("standOrDiscard", journal_);
  // Holds the HUDs by list index, in step with views_, so huds_[3] belongs to views_[3]. Both keep
  // the fakes alive after the table is gone, so a test object can still be inspected during
  // teardown.
  std::vector<std::shared_ptr<FakeHud>> huds_;
  std::vector<std::shared_ptr<FakeDeckView>> views_;
  std::shared_ptr<FakeTableView> tableView_;
  std::shared_ptr<Table> table_;
  std::shared_ptr<PlayerDeck> hand_;
  std::shared_ptr<DecksModel> decks_;
  std::unique_ptr<app::util::TimerHandlerImpl> timers_;
  std::unique_ptr<commands::CommandExecutorImpl> executor_;
};

}  // namespace kavrik::game::model::testing
