#include "meta/lobby/lobby_seams.h"

#include <string_view>

#include "core/logging/log.h"
#include "meta/controllers/meta_controller_factory.h"

namespace kavrik::meta {

namespace {

using Log = core::Log<LobbyParts>;

// Stand-ins for the screens the controller factory could not build: each says what was asked.
class AbsentSelectTable final : public ISelectTableController {
 public:
  void CompositeOpen() override {
    Log::Warn("[LobbyParts]::SelectTable: there is no table selection to open.");
  }
  void SetStoreController(std::shared_ptr<app::controllers::IStoreController>) override {}
  void CloseSelectTable() override {}
};

class AbsentStore final : public app::controllers::IStoreController {
 public:
  // The completion callback is dropped without being called, so a caller must not wait for it to
  // learn that no store opened.
  void Open(app::controllers::DirectoryPage page, app::controllers::DirectoryPage placement,
            app::controllers::NavigationType navigationType, bool freeTab,
            app::controllers::Action) override {
    Log::Warn("[LobbyParts]::Store: there is no store to open. Page={0} Placement={1} Tab={2} FreeTab={3}",
              static_cast<int>(page), static_cast<int>(placement), static_cast<int>(navigationType), freeTab);
  }
  void SetReadyToOpen(app::controllers::DirectoryPage page, app::controllers::DirectoryPage placement,
                      app::controllers::NavigationType navigationType, bool freeTab) override {
    // Nothing is queued: the same Warn line is written at once, with an empty callback.
    Open(page, placement, navigationType, freeTab, {});
  }
};

class AbsentRewardCenter final : public IRewardCenterController {
 public:
  void CompositeOpen() override {
    Log::Warn("[LobbyParts]::RewardCenter: there is no reward center to open.");
  }
  void SetReadyToOpen() override { CompositeOpen(); }
};

// The link of `controller`, or none, named in the log either way it is missing.
template <typename Link, typename Controller>
std::shared_ptr<Link> LinkOf(const std::shared_ptr<Controller>& controller, std::string_view name) {
  if (controller == nullptr) {
    core::Log<LobbyLinks>::Info("[LobbyLinks]:: no {0} controller; the lobby goes without its {0} steps.",
                                name);
    return nullptr;
  }
  // The contract and the link are separate interfaces of one object, so only a runtime cast can
  // get from one to the other. The cast pointer shares ownership, so holding the link also keeps
  // the controller alive.
  auto link = std::dynamic_pointer_cast<Link>(controller);
  if (link == nullptr) {
    core::Log<LobbyLinks>::Warn(
        "[LobbyLinks]:: the {0} controller has no lobby link; the lobby goes without its {0} "
        "steps.",
        name);
  }
  return link;
}

}  // namespace

LobbyLinks LobbyLinks::Of(const std::shared_ptr<login::IFreeSpinController>& freeSpin,
                          const std::shared_ptr<login::IDailyBonusController>& dailyBonus,
                          const std::shared_ptr<app::controllers::IWelcomeEventController>& welcomeEvent) {
  return LobbyLinks{.freeSpin = LinkOf<IFreeSpinLobbyLink>(freeSpin, "free spin"),
                    .dailyBonus = LinkOf<IDailyBonusLobbyLink>(dailyBonus, "daily bonus"),
                    .welcomeEvent = LinkOf<IWelcomeEventLobbyLink>(welcomeEvent, "welcome challenge")};
}

std::shared_ptr<ISelectTableController> LobbyParts::MakeSelectTable(Listener listener) const {
  auto made = selectTable ? selectTable(listener) : MetaControllerFactory::CreateSelectTableController();
  if (made != nullptr) return made;
  return std::make_shared<AbsentSelectTable>();
}

std::shared_ptr<app::controllers::IStoreController> LobbyParts::MakeStore(Listener listener) const {
  auto made = store ? store(listener) : MetaControllerFactory::CreateStoreController();
  if (made != nullptr) return made;
  return std::make_shared<AbsentStore>();
}

std::shared_ptr<IRewardCenterController> LobbyParts::MakeRewardCenter(Listener listener) const {
  auto made = rewardCenter ? rewardCenter(listener) : MetaControllerFactory::CreateRewardCenterController();
  if (made != nullptr) return made;
  return std::make_shared<AbsentRewardCenter>();
}

}  // namespace kavrik::meta
