/*
 * Runs the opening of the tutorial: the stakes and the welcome question, one explanation screen,
 * then the seating. Pages 1 and 2 fill the shared big bubble, wait for a button and finish by
 * closing it; the close callback calls the base OnContinue and then restores what the page changed
 * on the bubble. Page 1 continues at once when there is nothing to ask, and page 3 is a timed
 * chain that ends itself. Pages 1 and 2 must be owned by a shared_ptr, because they hand out weak
 * pointers to themselves, and a callback that comes after the page is gone does nothing.
 */
#include "tutorial/pages/pages_01_03.h"

#include <string>
#include <utility>

#include "app/prefs/prefs.h"
#include "app/reporting/logger.h"
#include "game/model/constants.h"
#include "game/model/deck.h"
#include "game/model/game_services.h"
#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/pages/page_steps.h"
#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

namespace {

using app::reporting::Logger;
using app::tracking::ConsentStatus;
using app::tracking::DirectoryPage;
using game::model::LeaveTableReason;

// The tracker is looked up afresh on each call and may be null, so both callers test it and drop
// the event without one.
app::tracking::IEventTracker* Tracker() { return game::model::GameServices::Instance().eventTracker.get(); }

void TrackInitialPopup(ConsentStatus status) {
  if (auto* tracker = Tracker()) tracker->TriggerTutorialInitialPopupEvent(status);
}

void TrackTutorialStart(DirectoryPage page) {
  if (auto* tracker = Tracker()) tracker->TriggerTutorialStartEvent(page);
}

// The player has been offered the tutorial: the next start of the app is no first install.
void StoreTutorialShowed() {
  // Without preferences the flag is only logged as not stored, and the page carries on. Save
  // follows SetBool so that the flag is written out now and does not wait for a later save.
  auto* prefs = app::prefs::Prefs::Instance();
  if (prefs == nullptr) {
    Logger::Error("[Page1]::Execute: there are no preferences; \"TutorialShowed\" is not stored.");
    return;
  }
  prefs->SetBool(std::string(game::model::Constants::PrefsKeyTutorialShowed), true);
  prefs->Save();
}

// The stakes must agree with the amounts page 4 shows: three seats paying 25000 make its pot of
// 75000, and 400000 less 25000 leaves its 375000 chips per seat.
constexpr std::int64_t kAnte = 25000;
constexpr std::int64_t kJackpotAmount = 25000;
constexpr std::int64_t kJackpotLimit = 1000000;
constexpr int kJackpotRemainingSeconds = 7200;
constexpr std::int64_t kSeatChips = 400000;
constexpr int kDealerPosition = 3;

// Each call builds a new record, so seats never share one. The chips equal Page4::ChipsBeforeAnte,
// the amount that page's undo puts back.
game::model::Deck::GameUserRecord TutorialUser(const char* avatar) {
  auto user = std::make_shared<net::protocol::GameUser>();
  user->Name = "Pelto";
  user->ChipsInTable = kSeatChips;
  user->AvatarName = avatar;
  return user;
}

}  // namespace

// --- Page 1 ------------------------------------------------------------------------------------

std::shared_ptr<game::commands::ReusableCommand> Page1::SetTutorialReferencesHolder(
    std::shared_ptr<model::BasicTutorialReferencesHolder> holder) {
  // The page has to be held by a shared_ptr before this call, as shared_from_this throws
  // otherwise. Returning the page lets a factory create it and set its holder in one expression.
  referencesHolder_ = std::move(holder);
  return shared_from_this();
}

void Page1::Execute() {
  // Without a holder the page stops here and does not continue by itself.
  if (!referencesHolder_) {
    Logger::Error("[Page1]::Execute: ReferencesHolder is null.");
    return;
  }
  if (const auto& table = referencesHolder_->Table()) {
    table->SetAnte(kAnte);
    table->SetPot(0);
  }
  if (const auto& jackpot = referencesHolder_->Jackpot()) {
    jackpot->SetAmountAndLimit(kJackpotAmount, kJackpotLimit, false);
    jackpot->SetRemainingTime(kJackpotRemainingSeconds);
  }
  const auto& bubble = referencesHolder_->BigWomanView();
  // The question needs both a first install and a bubble to ask it in. In any other case the
  // tutorial counts as started from the lobby and the page moves on without a click.
  if (game::model::Constants::IsFirstInstall() && bubble) {
    const std::weak_ptr<Page1> weak = weak_from_this();
    // The first action belongs to the left button, which refuses, and the second to the right one,
    // which accepts; SetButtonName takes its texts in the same order. The labels and the left
    // colour come from virtual methods, so Page1Variant changes only those.
    bubble->SetButtonsAction(
        [weak] {
          if (const auto page = weak.lock()) page->OnRefuse();
        },
        [weak] {
          if (const auto page = weak.lock()) page->OnAccept();
        });
    bubble->SetButtonColor(views::ButtonType::Left, ColorLeftButton());
    bubble->SetButtonName(TextLeftButton(), "YES");
    bubble->Open(TextBubble(), nullptr);
    TrackInitialPopup(ConsentStatus::Seen);
  } else {
    TrackTutorialStart(DirectoryPage::Lobby);
    // The qualified call goes past Page1's own OnContinue, which would close a bubble that this
    // branch never opened.
    ReusableCommand::OnContinue(UserActionType::NonClick);
  }
  // This runs on both branches, and only after IsFirstInstall has been read for this start.
  StoreTutorialShowed();
}

void Page1::OnRefuse() {
  // Refusing does not continue the page: leaving the table is handed to the controller, and no
  // tutorial start is tracked.
  if (auto* controller = referencesHolder_ ? referencesHolder_->BasicTutorialController() : nullptr)
    controller->OnPressedYesButtonForExit(LeaveTableReason::TutorialToGame);
  TrackInitialPopup(ConsentStatus::Reject);
}

void Page1::OnAccept() {
  // OnContinue closes the bubble first; the two events are then sent whether or not the close
  // callback has already run.
  OnContinue(UserActionType::Click);
  TrackInitialPopup(ConsentStatus::Accept);
  TrackTutorialStart(DirectoryPage::Ftue_Popup);
}

void Page1::OnContinue(UserActionType userAction) {
  const std::shared_ptr<views::IBigWomanBubbleUiView> bubble =
      referencesHolder_ ? referencesHolder_->BigWomanView() : nullptr;
  if (!bubble) {
    ReusableCommand::OnContinue(userAction);
    return;
  }
  const std::weak_ptr<Page1> weak = weak_from_this();
  // The callback holds the bubble strongly, because it still uses it after the page has continued,
  // but the page only weakly. The base class is named in the call, since a plain OnContinue would
  // land here again and close the bubble a second time.
  bubble->Close([weak, bubble, userAction] {
    const auto page = weak.lock();
    if (!page) return;
    page->ReusableCommand::OnContinue(userAction);
    // The bubble is shared, so the left button goes back to red; after Page1Variant it would
    // otherwise stay gray.
    bubble->SetButtonColor(views::ButtonType::Left, views::ButtonColor::Red);
  });
}

// --- Page 2 ------------------------------------------------------------------------------------

std::shared_ptr<game::commands::ReusableCommand> Page2::SetTutorialReferencesHolder(
    std::shared_ptr<model::BasicTutorialReferencesHolder> holder) {
  referencesHolder_ = std::move(holder);
  return shared_from_this();
}

std::function<void()> Page2::Guarded(void (Page2::*step)()) {
  // Binds a step of this page to a weak pointer, so the bubble and the controller can keep the
  // callback without keeping the page alive.
  return [weak = weak_from_this(), step] {
    if (const auto page = weak.lock()) ((*page).*step)();
  };
}

void Page2::ShowContinueScreen() {
  const auto bubble = referencesHolder_ ? referencesHolder_->BigWomanView() : nullptr;
  if (!bubble) {
    Logger::Error("[Page2]::ShowContinueScreen: BigWomanView is null.");
    return;
  }
  // ShowExitButton uses the holder without a test, so it must come after the check above.
  ShowExitButton();
  bubble->SetButtonName("", "CONTINUE");
  bubble->SetPosition(views::Position::Right, views::Emotion::Happy);
  // Only the right button is left, which is why the left one gets an empty name and no action.
  bubble->HideButtons(views::ButtonType::Left);
  const std::weak_ptr<Page2> weak = weak_from_this();
  bubble->SetButtonsAction(nullptr, [weak] {
    if (const auto page = weak.lock()) page->OnContinue(UserActionType::Click);
  });
  bubble->Open(Text, nullptr);
}

void Page2::ShowExitButton() {
  if (const auto& bubble = referencesHolder_->BigWomanView())
    bubble->SetExitButton(Guarded(&Page2::OnExit), true);
}

void Page2::OnExit() {
  // The exit button is taken off before the controller is asked, so it cannot be pressed again
  // while that runs.
  if (const auto& bubble = referencesHolder_->BigWomanView()) bubble->SetExitButton(nullptr, false);
  // Staying shows this page's screen again, exit button included.
  if (auto* controller = referencesHolder_->BasicTutorialController())
    controller->OnPressedExitButton(Guarded(&Page2::ShowContinueScreen));
}

void Page2::OnContinue(UserActionType userAction) {
  const std::shared_ptr<views::IBigWomanBubbleUiView> bubble =
      referencesHolder_ ? referencesHolder_->BigWomanView() : nullptr;
  if (!bubble) {
    ReusableCommand::OnContinue(userAction);
    return;
  }
  const std::weak_ptr<Page2> weak = weak_from_this();
  bubble->Close([weak, bubble, userAction] {
    const auto page = weak.lock();
    if (!page) return;
    page->ReusableCommand::OnContinue(userAction);
    // The exit action belongs to this page, so it is removed once the page has continued.
    bubble->SetExitButton(nullptr, false);
  });
}

// --- Page 3 ------------------------------------------------------------------------------------

void Page3::Execute() {
  TutorialPageCommand::Execute();
  const std::shared_ptr<model::BasicTutorialReferencesHolder> holder = ReferencesHolder();
  if (!holder) return;
  // The holder is captured by value, here and in the steps, so it stays alive until the chain has
  // run, after Execute has returned.
  const auto seat = [holder](int position, const char* avatar) {
    if (const auto deck = PageSteps::Seat(*holder, position)) deck->SetUser(TutorialUser(avatar));
  };
  PageChain chain;
  // The waits add up to 1.8 s: four of 0.2 s between the seatings and 1.0 s after the dealer
  // button is placed. Only the last step uses the page itself, so only that one goes through
  // Guarded.
  chain
      .Do([holder] {
        if (auto* controller = holder->BasicTutorialController()) controller->ShowExitButton();
      })
      .Wait(0.2F)
      .Do([holder, seat] {
        seat(0, "Tutorial_Avatar_0");
        if (const auto view = PageSteps::SeatView(*holder, 0))
          view->ForceProfileTheme(kavrik::views::ProfileType::BasicMyUser);
        if (const auto& deck = holder->MyPlayerDeck()) deck->OpenSkinView();
      })
      .Wait(0.2F)
      .Do([seat] { seat(2, "Tutorial_Avatar_3"); })
      .Wait(0.2F)
      .Do([seat] { seat(3, "Tutorial_Avatar_2"); })
      .Wait(0.2F)
      .Do([holder] {
        if (const auto& table = holder->Table()) table->SetDealerPosition(kDealerPosition, false);
      })
      .Wait(1.0F)
      .Do(Guarded([this] { DirectContinue(UserActionType::NonClick); }));
  Run(chain);
}

void Page3::Undo() {
  const std::shared_ptr<model::BasicTutorialReferencesHolder> holder = ReferencesHolder();
  if (holder) {
    // Takes the three users off again, closes the player's skin view and hides the dealer icon.
    // The undo is reported as completed even without a holder, so that stepping back does not
    // stall.
    if (const auto deck = PageSteps::Seat(*holder, 0)) deck->RemoveUser();
    if (const auto& deck = holder->MyPlayerDeck()) deck->CloseSkinView();
    for (const int position : {2, 3})
      if (const auto deck = PageSteps::Seat(*holder, position)) deck->RemoveUser();
    if (const auto& table = holder->Table()) {
      if (const auto& view = table->TableView()) view->SetPlayerUiViewHolders(true);
      table->SetForceHideDealerIcon();
    }
  }
  OnUndoCompleted();
}

// --- The group's rows --------------------------------------------------------------------------

void AddPages1To3(TutorialPageTable& table) {
  // Each call of a factory makes a new page, so no state carries over from an earlier run.
  // Page2Variant ignores the holder because all it does is continue.
  table.push_back(
      {1, [](const auto& holder) { return std::make_shared<Page1>()->SetTutorialReferencesHolder(holder); },
       [](const auto& holder) {
         return std::make_shared<Page1Variant>()->SetTutorialReferencesHolder(holder);
       }});
  table.push_back(
      {2, [](const auto& holder) { return std::make_shared<Page2>()->SetTutorialReferencesHolder(holder); },
       [](const auto&) -> std::shared_ptr<game::commands::ReusableCommand> {
         return std::make_shared<Page2Variant>();
       }});
  table.push_back(PageRow<Page3>(3));
}

}  // namespace kavrik::tutorial::pages
