// Table selection: the player picks a table type by its stakes, sets the auto buy-in and the
// buy-in-at-maximum options and joins, or goes to the store; two information screens explain the
// table values and the jackpot.
//
// SelectTableController (queue priority 1009) opens behind its data: the table types (shown in
// ascending ante) and then the player's wallet; either answer failing, or no table type, reports
// the opening as failed. Joining sends JoinTableRequest (the lobby opens the table and closes this
// screen); closing the screen sends UpdateGameOptionsRequest with the toggles, changed or not.
// Both toggles are also stored in Constants, where the next opening and the in-game options start
// from. It listens to its two answers from its creation until Clear.
//
// TableFaqController / JackpotFaqController fill their screens with localized texts; the jackpot
// screen also shows one row per table type from the selection's own list.
//
// Services: the game service, ControllerServices (overlay, localizer), the top popup, the store
// given by the lobby. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/queueable_controller.h"
#include "game/model/rule_checkers.h"
#include "meta/lobby/lobby_seams.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::meta {

using TableList = std::vector<net::protocol::Record<net::protocol::TablePropertiesPrint>>;

// One localized header and text of an information screen.
struct TextArea {
  std::string Header;
  std::string Info;
};

class ISelectTableUiView : public virtual app::views::IUiView {
 public:
  virtual void OnSelectTableUpdated(std::int64_t wallet, const std::shared_ptr<TableList>& tables,
                                    std::int64_t min, std::int64_t max, bool autoBuyIn, bool buyAtMax) = 0;
  virtual bool GetBuyInToggleValue() const = 0;
  virtual bool GetBuyAtMaxToggleValue() const = 0;
};

class ITableFaqUiView : public virtual app::views::IUiView {
 public:
  virtual void SetLocalizedTextAreas(const std::string& header, const std::vector<TextArea>& areas) = 0;
};

class IJackpotFaqUiView : public virtual app::views::IUiView {
 public:
  virtual void SetLocalizedTextAreas(const std::string& header, const std::vector<TextArea>& areas) = 0;
  virtual void SetTableProperties(const std::shared_ptr<TableList>& tables) = 0;
};

class TableFaqController final : public app::controllers::Controller {
 public:
  explicit TableFaqController(app::controllers::IControllerListener* listener) : Controller(listener) {}

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { tableFaqUiView_ = nullptr; }

 private:
  ITableFaqUiView* tableFaqUiView_ = nullptr;
};

class JackpotFaqController final : public app::controllers::Controller {
 public:
  explicit JackpotFaqController(app::controllers::IControllerListener* listener) : Controller(listener) {}
  void SetTablePropertiesPrint(std::shared_ptr<TableList> tables) {
    tablePropertiesPrints_ = std::move(tables);
  }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { jackpotFaqUiView_ = nullptr; }

 private:
  IJackpotFaqUiView* jackpotFaqUiView_ = nullptr;
  std::shared_ptr<TableList> tablePropertiesPrints_;
};

class SelectTableController final : public net::socket::ResponseReceiver,
                                    public app::controllers::CompositeController,
                                    public ISelectTableController {
 public:
  static constexpr int kPriority = 1009;
  static constexpr int kLoadingTimeoutSeconds = 30;
  static constexpr const char* kNoPlayersTerm = "toppopup_noplayersinselecttable";
  static constexpr const char* kEnableAutoBuyInTerm = "toppopup_enableautobuyin";

  explicit SelectTableController(app::controllers::IControllerListener* listener);
  ~SelectTableController() override;

  int Priority() const override { return kPriority; }
  void CompositeOpen() override { CompositeController::CompositeOpen(); }
  using CompositeController::CompositeOpen;

  void OnBuyInButtonPressed() override;
  void OnBuyChipsButtonPressed() override;
  void SetStoreController(std::shared_ptr<app::controllers::IStoreController> storeController) override {
    storeController_ = std::move(storeController);
  }
  void SetTableId(int tableId) override { tableId_ = tableId; }
  void OnTableFAQPressed() override;
  void OnJackpotFAQPressed() override;
  void CloseSelectTable() override;
  void SetBuyInOnClosed() override;
  void ShowDisableTopPopUp() override;
  void CloseDisableTopPopUp() override;
  void ShouldBuyInAtMaxToggleShow() override;
  void Clear() override;

  // The exchange sort of the table types by ante, in place.
  static void ArrangeByAnte(TableList& tables);

  const std::shared_ptr<TableList>& Tables() const { return tablePropertiesPrints_; }
  int TableId() const { return tableId_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { selectTableUiView_ = nullptr; }
  void OnClosed() override;

 private:
  void OnTableTypesOutputInfo(const std::shared_ptr<net::protocol::TableTypesOutputInfoResponse>& response);
  void OnFetchUserProfile(const std::shared_ptr<net::protocol::FetchUserProfileResponse>& response);
  void ReadToggles();
  void Unregister();

  ISelectTableUiView* selectTableUiView_ = nullptr;
  std::shared_ptr<app::controllers::IStoreController> storeController_;
  std::shared_ptr<TableFaqController> tableFaqController_;
  std::shared_ptr<JackpotFaqController> jackpotFaqController_;
  std::shared_ptr<TableList> tablePropertiesPrints_ = std::make_shared<TableList>();
  bool autoBuyIn_ = false;
  bool buyAtMax_ = false;
  int tableId_ = 0;
  std::int64_t wallet_ = 0;
  std::unique_ptr<game::model::BuyInAtMaxRuleChecker> buyInAtMaxRuleChecker_;
  bool registered_ = false;
  // Between the table-types request and its answer: a profile answer then is another screen's (this
  // one asks for the profile only once the types are in) and must not end the opening.
  bool tableTypesPending_ = false;
};

}  // namespace kavrik::meta
