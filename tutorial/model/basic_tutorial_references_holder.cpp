/*
 * Gathers the offline table's objects once, at construction, and narrows the general deck, table
 * and seat types to the tutorial's own, so that the pages need no casts. A narrowing that fails is
 * logged and leaves a null pointer while construction goes on, so callers must check what they
 * get. Clear then passes the teardown on to the shared objects.
 */
#include "tutorial/model/basic_tutorial_references_holder.h"

#include <utility>

#include "app/reporting/logger.h"
#include "game/model/deck.h"

namespace kavrik::tutorial::model {

using app::reporting::Logger;

namespace {

// A null source and a source of another type end alike, as null with one log line, because
// dynamic_pointer_cast gives null for both.
template <typename T, typename Source>
std::shared_ptr<T> As(const std::shared_ptr<Source>& source, const char* what, int tablePosition) {
  auto cast = std::dynamic_pointer_cast<T>(source);
  if (!cast)
    Logger::Error(
        "[BasicTutorialReferencesHolder]::BasicTutorialReferencesHolder: {0} at table position {1} is "
        "missing or not the tutorial's.",
        what, tablePosition);
  return cast;
}

}  // namespace

BasicTutorialReferencesHolder::BasicTutorialReferencesHolder(
    std::shared_ptr<views::IBigWomanBubbleUiView> bigWomanBubble,
    std::shared_ptr<views::ISmallWomanUiView> smallWomanBubble,
    std::shared_ptr<game::tables::IHandView> handView, std::shared_ptr<game::model::DecksModel> decksModel,
    const std::shared_ptr<game::model::Table>& table, std::shared_ptr<game::model::Jackpot> jackpot,
    std::shared_ptr<IBasicTutorialAnimations> basicTutorialAnimations)
    : smallWomanView_(std::move(smallWomanBubble)),
      bigWomanView_(std::move(bigWomanBubble)),
      handView_(std::move(handView)),
      decksModel_(std::move(decksModel)),
      table_(std::dynamic_pointer_cast<BasicTutorialTable>(table)),
      jackpot_(std::move(jackpot)),
      animations_(std::move(basicTutorialAnimations)) {
  if (!table_)
    Logger::Error(
        "[BasicTutorialReferencesHolder]::BasicTutorialReferencesHolder: Table is not the tutorial's.");
  const auto deckAt = [this](int position) { return decksModel_ ? decksModel_->Get(position) : nullptr; };
  myPlayerDeck_ = As<BasicTutorialPlayerDeck>(deckAt(0), "the player deck", 0);
  if (myPlayerDeck_) myPlayerDeckView_ = myPlayerDeck_->BasicTutorialPlayerDeckView();
  // Without a table every seat lookup gives null, so the log shows all four seats missing as well
  // as the table.
  const auto tableView = table_ ? table_->TableView() : nullptr;
  const auto seatAt = [&tableView](int position) {
    return tableView ? tableView->GetPlayerUiView(position) : nullptr;
  };
  myPlayerUiView_ = As<views::IBasicTutorialPlayerUiView>(seatAt(0), "the seat view", 0);
  // Position 0 is the player's, so slot i holds position i + 1: remoteDecks_[2] is the deck at
  // position 3.
  for (int i = 0; i < 3; ++i)
    remoteDecks_[i] = As<BasicTutorialRemoteDeck>(deckAt(i + 1), "the remote deck", i + 1);
  for (int i = 0; i < 3; ++i)
    otherPlayerUiViews_[i] = As<views::IBasicTutorialPlayerUiView>(seatAt(i + 1), "the seat view", i + 1);
}

void BasicTutorialReferencesHolder::Clear() {
  // The views are released by the first Clear; a second must not reach them.
  if (std::exchange(cleared_, true)) return;
  // The flag is already set here, so a Clear reached again from inside one of these calls also
  // returns at once.
  if (decksModel_) decksModel_->Clear();
  if (table_) table_->Clear();
  if (jackpot_) jackpot_->Clear();
  if (smallWomanView_) smallWomanView_->Clear();
  if (bigWomanView_) bigWomanView_->Clear();
  if (handView_) handView_->Clear();
}

}  // namespace kavrik::tutorial::model
