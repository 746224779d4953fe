/*
 * Runs the table selection screen and its two information screens. Opening is a chain: LoadView
 * asks for the table types once the view arrives, their answer fills and sorts the list and asks
 * for the user's own profile, and that profile's wallet completes the data the view is given. The
 * composite open is reported as succeeded at the end of that chain, or as failed by the step that
 * breaks it. The two buy-in toggles are seeded from the game constants, read back from the view by
 * ReadToggles, and sent with a join or an options update.
 */
#include "meta/select_table/select_table_controller.h"

#include <utility>

#include "app/controllers/controller_services.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/util/util.h"
#include "app/views/ui_view_factory.h"
#include "core/logging/log.h"
#include "core/util/weak_self.h"
#include "game/model/constants.h"
#include "game/model/game_services.h"
#include "meta/controllers/meta_controller_factory.h"
#include "net/protocol/session_messages.h"
#include "net/socket/game_service.h"

namespace kavrik::meta {

namespace {

using app::controllers::ControllerServices;
using Log = core::Log<SelectTableController>;
using net::socket::GameService;

// Without a localizer the term itself is returned, so texts show their key instead of staying
// empty.
std::string Localized(const std::string& term) {
  const auto& localizer = ControllerServices::Instance().localizer;
  return localizer != nullptr ? localizer->Localized(term) : term;
}

// A localized format with one argument in "{0}".
std::string LocalizedFormat(const std::string& term, const std::string& value) {
  // Replaces the first "{0}" and no later one: "Top {0} of {0}" with "5" becomes "Top 5 of {0}". A
  // text without the placeholder comes back unchanged.
  std::string text = Localized(term);
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// Asks the view factory for a view of `T` and hands it to `onArrived` (nothing once `owner` is gone).
template <typename T, typename Owner, typename OnArrived>
void LoadInto(Owner& owner, app::views::UiViewOperation operation, OnArrived onArrived) {
  app::views::UiViewFactory* factory = app::views::UiViewFactory::Instance();
  if (factory == nullptr) {
    core::Log<Owner>::Error("{0} LoadView: there is no UiViewFactory", owner.ClassName());
    return;
  }
  // The view may arrive after the owner has been destroyed, so the callback holds a weak
  // reference. If the owner is gone, the view is released here, since nobody else would take it.
  const std::weak_ptr<Owner> weak = core::WeakSelf(owner);
  factory->template Create<T>(operation, [weak, onArrived = std::move(onArrived)](T* view) {
    const auto self = weak.lock();
    if (self == nullptr) {
      view->Release();
      return;
    }
    // The view gets its controller before onArrived runs, because the handlers below fill the view
    // and then announce it with OnViewCreated.
    view->SetController(weak);
    onArrived(*self, *view);
  });
}

}  // namespace

// ---- Information screens ----

void TableFaqController::LoadView() {
  LoadInto<ITableFaqUiView>(*this, app::views::UiViewOperation::CreateTableFaqUiView,
                            [](TableFaqController& self, ITableFaqUiView& view) {
                              self.tableFaqUiView_ = &view;
                              std::vector<TextArea> areas;
                              // Each topic yields two terms: "ante" gives "table_faq_ante_header"
                              // and "table_faq_ante_info". The areas are passed on in the order
                              // listed here.
                              for (const char* topic : {"ante", "pot", "minmax", "autobuy", "buymax"}) {
                                const std::string key = std::string("table_faq_") + topic;
                                areas.push_back({Localized(key + "_header"), Localized(key + "_info")});
                              }
                              view.SetLocalizedTextAreas(Localized("table_faq_header"), areas);
                              self.OnViewCreated(view);
                            });
}

void JackpotFaqController::LoadView() {
  LoadInto<IJackpotFaqUiView>(
      *this, app::views::UiViewOperation::CreateJackpotFaqUiView,
      [](JackpotFaqController& self, IJackpotFaqUiView& view) {
        self.jackpotFaqUiView_ = &view;
        const std::vector<TextArea> areas = {
            {Localized("jackpot_faq_jackpot_header"), Localized("jackpot_faq_jackpot_info")},
            {Localized("jackpot_faq_win_header"),
             LocalizedFormat("jackpot_faq_win_info",
                             std::to_string(game::model::Constants::NumberOfCheckedUsersToGiveJackpot()))},
            {Localized("jackpot_faq_reset_header"),
             LocalizedFormat("jackpot_faq_reset_info",
                             std::to_string(game::model::Constants::JackpotResetTime() / 60))},
        };
        view.SetLocalizedTextAreas(Localized("jackpot_faq_header"), areas);
        view.SetTableProperties(self.tablePropertiesPrints_);
        self.OnViewCreated(view);
      });
}

// ---- Table selection ----

SelectTableController::SelectTableController(app::controllers::IControllerListener* listener)
    : CompositeController(listener) {
  // The factory may return null for either information screen, which is why the two FAQ handlers
  // test their pointer before opening.
  tableFaqController_ = MetaControllerFactory::CreateTableFaqController();
  jackpotFaqController_ = MetaControllerFactory::CreateJackpotFaqController();
  buyInAtMaxRuleChecker_ = std::make_unique<game::model::BuyInAtMaxRuleChecker>();
  // Listening starts with the controller, not with its screen, so answers can come in before a
  // view exists; OnFetchUserProfile drops those.
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &SelectTableController::OnFetchUserProfile);
  service.RegisterForResponse(this, &SelectTableController::OnTableTypesOutputInfo);
  registered_ = true;
}

SelectTableController::~SelectTableController() { Unregister(); }

// Reached from both Clear and the destructor; the flag makes the second call do nothing. The
// constructor alone registers, so after Clear this controller gets no more of these answers.
void SelectTableController::Unregister() {
  if (!registered_) return;
  registered_ = false;
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &SelectTableController::OnFetchUserProfile);
  service.UnregisterForResponse(this, &SelectTableController::OnTableTypesOutputInfo);
}

void SelectTableController::Clear() {
  CompositeController::Clear();
  Unregister();
}

void SelectTableController::LoadView() {
  LoadInto<ISelectTableUiView>(
      *this, app::views::UiViewOperation::CreateSelectTableUiView,
      [](SelectTableController& self, ISelectTableUiView& view) {
        self.selectTableUiView_ = &view;
        self.autoBuyIn_ = game::model::Constants::AutoBuyIn();
        self.buyAtMax_ = game::model::Constants::BuyInAtMax();
        // Marked before the request goes out, so a profile answer that comes in ahead of the table
        // types is recognised as belonging to someone else.
        self.tableTypesPending_ = true;
        GameService::Instance().SendRequest(net::protocol::TableTypesOutputRequest{});
        self.OnViewCreated(view);
      });
}

// Sorts by ascending ante, which lets OnFetchUserProfile take the first and last entries as the
// lowest and highest. Equal antes may change places: 30a, 30b, 10 becomes 10, 30b, 30a, because 10
// is exchanged with 30a. A stable sort would give 10, 30a, 30b and so alter the order on screen.
// Writing the bound as i + 1 < size keeps an empty list from wrapping below zero.
void SelectTableController::ArrangeByAnte(TableList& tables) {
  // The exchange rule as the screen has always ordered equal antes.
  for (std::size_t i = 0; i + 1 < tables.size(); ++i) {
    for (std::size_t j = i; j < tables.size(); ++j) {
      if (tables[j] != nullptr && tables[i] != nullptr && tables[j]->Ante < tables[i]->Ante)
        std::swap(tables[i], tables[j]);
    }
  }
}

void SelectTableController::OnTableTypesOutputInfo(
    const std::shared_ptr<net::protocol::TableTypesOutputInfoResponse>& response) {
  // Cleared before the checks, so a failed answer ends the wait too.
  tableTypesPending_ = false;
  if (response == nullptr || !response->Success()) {
    Log::Error("[SelectTableController] :OnSelectTableOutputInfo: TableTypesOutputInfoResponse is null");
    SetCompositeOpenedResult(false);
    return;
  }
  tablePropertiesPrints_->clear();
  const auto& prints = response->TablePropertiesPrints;
  // An empty list does not end the opening here. The profile is still requested, and
  // OnFetchUserProfile then finds the list empty, hides the view and reports the failure.
  if (prints == nullptr || prints->empty()) {
    Log::Error(
        "[SelectTableController]:: ArrangeTablePropertiesList : tablePropertiesPrints is null or Count zero");
  } else {
    for (const auto& print : *prints) {
      // Dropping null entries here lets the later front() and back() be dereferenced without a
      // test.
      if (print != nullptr) tablePropertiesPrints_->push_back(print);
    }
    ArrangeByAnte(*tablePropertiesPrints_);
  }
  net::protocol::FetchUserProfileRequest request;
  request.userId = game::model::GameServices::Instance().MyUserId();
  GameService::Instance().SendRequest(request);
}

// The last step of the opening. With no view or a null answer it returns without reporting a
// result; after the table types are in, each other path reports success or failure.
void SelectTableController::OnFetchUserProfile(
    const std::shared_ptr<net::protocol::FetchUserProfileResponse>& response) {
  if (selectTableUiView_ == nullptr || response == nullptr) return;
  if (tableTypesPending_) {
    Log::Debug(
        "[SelectTableController]::OnFetchUserProfile: a profile answer before the table types is "
        "not this screen's; it is left to its asker.");
    return;
  }
  if (!response->Success()) {
    Log::Error("[SelectTableController]:: fetchUserProfile is null or empty! {0}", response->ErrorCode);
    SetCompositeOpenedResult(false);
    return;
  }
  const auto& profile = response->UserProfile;
  // A profile without a user, or one of another user, must not supply the wallet shown here.
  const bool mine = profile != nullptr && profile->User != nullptr &&
                    profile->User->Uid == game::model::GameServices::Instance().MyUserId();
  if (!mine) {
    SetCompositeOpenedResult(false);
    return;
  }
  if (tablePropertiesPrints_->empty()) {
    Log::Error("[SelectTableController]:: TablePropertiesPrint + is null");
    HideView();
    SetCompositeOpenedResult(false);
    return;
  }
  wallet_ = profile->User->ChipsForWallet;
  selectTableUiView_->OnSelectTableUpdated(wallet_, tablePropertiesPrints_,
                                           tablePropertiesPrints_->front()->Ante,
                                           tablePropertiesPrints_->back()->Ante, autoBuyIn_, buyAtMax_);
  SetCompositeOpenedResult(true);
}

// Without a view the fields keep their last values, and those are written back to the constants.
// With a view, its toggles win.
void SelectTableController::ReadToggles() {
  if (selectTableUiView_ != nullptr) {
    autoBuyIn_ = selectTableUiView_->GetBuyInToggleValue();
    buyAtMax_ = selectTableUiView_->GetBuyAtMaxToggleValue();
  }
  game::model::Constants::SetAutoBuyIn(autoBuyIn_);
  game::model::Constants::SetBuyInAtMax(buyAtMax_);
}

void SelectTableController::OnBuyInButtonPressed() {
  if (const auto& overlay = ControllerServices::Instance().loadingOverlay)
    overlay->Show(kLoadingTimeoutSeconds);
  ReadToggles();
  net::protocol::JoinTableRequest request;
  // The request counts table types one higher than tableId_: a tableId_ of 0 asks for type 1.
  request.TableTypeId = tableId_ + 1;
  request.AutoBuyIn = autoBuyIn_;
  request.BuyInAtMax = buyAtMax_;
  GameService::Instance().SendRequest(request);
}

void SelectTableController::OnBuyChipsButtonPressed() {
  if (storeController_ == nullptr) return;
  // The store may call back after this controller is gone, so the callback holds it weakly.
  const auto weak = core::WeakSelf(*this);
  storeController_->Open(app::tracking::DirectoryPage::SelectTable,
                         app::tracking::DirectoryPage::BuyChipsButton,
                         app::controllers::NavigationType::Chips, false, [weak] {
                           if (const auto self = weak.lock()) {
                             self->CloseSelectTable();
                           }
                         });
}

// Without a controller factory there are no information screens (the factory logged it).
void SelectTableController::OnTableFAQPressed() {
  if (tableFaqController_ != nullptr) tableFaqController_->Open();
}

void SelectTableController::OnJackpotFAQPressed() {
  if (jackpotFaqController_ == nullptr) return;
  // The screen is opened first and handed the current table list afterwards.
  jackpotFaqController_->Open();
  jackpotFaqController_->SetTablePropertiesPrint(tablePropertiesPrints_);
}

// The store's callback can come when the screen is already closed; the test makes that call do
// nothing.
void SelectTableController::CloseSelectTable() {
  if (IsActive()) Close();
}

void SelectTableController::SetBuyInOnClosed() {
  // Reads the view's toggles first, so the local constants and the request sent to the server
  // carry the same two values.
  ReadToggles();
  net::protocol::UpdateGameOptionsRequest request;
  request.AutoBuyIn = autoBuyIn_;
  request.BuyInAtMax = buyAtMax_;
  GameService::Instance().SendRequest(request);
}

// Raises a persistent message, which CloseDisableTopPopUp takes down again. Both do nothing while
// there is no top popup controller.
void SelectTableController::ShowDisableTopPopUp() {
  if (const auto top = app::controllers::TopPopupController::Instance()) {
    top->TriggerPersistentMessage(Localized(kNoPlayersTerm), false);
  }
}

void SelectTableController::CloseDisableTopPopUp() {
  if (const auto top = app::controllers::TopPopupController::Instance()) top->HidePersistentMessage();
}

// Shows a hint when the rule checker reports Available; the toggle itself is not touched.
void SelectTableController::ShouldBuyInAtMaxToggleShow() {
  if (buyInAtMaxRuleChecker_->GetStatus() != game::model::RuleStatus::Available) return;
  if (const auto& top = ControllerServices::Instance().topMessages)
    top->TriggerMessage(Localized(kEnableAutoBuyInTerm), false);
}

// Drops the table list and the pending mark before the base class finishes closing. LoadView sets
// the mark again when it sends a new table types request.
void SelectTableController::OnClosed() {
  tablePropertiesPrints_->clear();
  tableTypesPending_ = false;
  CompositeController::OnClosed();
}

}  // namespace kavrik::meta
