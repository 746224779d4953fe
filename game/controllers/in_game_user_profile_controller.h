// InGameUserProfileController: a player's profile card, from the lobby's profile button (the own
// profile) or a tap on a seat at the table; behind the card, the player's level with its reward
// ladder and claim, and the game statistics (the own ones alone, another player's beside the own).
//
// Profile cache: every successful profile fetch lands in a cache by user id, whoever asked for it
// (the seat HUDs fetch each seated player, the lobby the local player), so a tap on a seat opens
// the card at once. A fetch of a cached user with the same name changes nothing; with another name
// the entry is replaced; a new profile becomes the one to show, except while the card is open on
// another player. A successful leave (any player's) prunes the cache to the local player's
// own entry; another player standing up removes him and slides the open card out; ClearCachedProfiles
// (the lobby, when a game closes) empties it.
//
// Level: the last successful level information is kept and shown on the level panel; it is asked
// for again after each round end, after a claim and whenever the local player's profile arrives.
// A claim takes the first reward of the kept information.
//
// Statistics are matched to players by user name (the statistics carry no user id): the first
// cached profile with that name. Another player's statistics are held while the own ones are
// fetched, then both are shown side by side.
//
// Created once by the lobby and kept for its life, across games; it listens to its nine responses
// from creation on and drops them when destroyed. The panels are held only while the card is
// loaded. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller.h"
#include "game/controllers/table_controllers.h"
#include "game/model/game_user_profile.h"
#include "game/tables/profile_panels.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::controllers {

class InGameUserProfileController final : public net::socket::ResponseReceiver,
                                          public app::controllers::Controller,
                                          public IInGameUserProfileController {
 public:
  static constexpr const char* kLevelRewardTopPopupKey = "level_reward_toppopup";

  explicit InGameUserProfileController(app::controllers::IControllerListener* listener);
  ~InGameUserProfileController() override;

  using Controller::Close;
  using Controller::Open;

  // IInGameUserProfileController.
  void SetUserProfileId(std::int64_t userId, std::function<void()> onComplete) override;
  void SetInGameUserProfileUIView(tables::IInGameUserProfileUIView* view) override;
  void SetInGameStatisticsUIView(tables::IInGameStatisticsUiView* view) override;
  void SetInGameUserLevelUiView(tables::IInGameUserLevelUiView* view) override;
  void OnBuddiesButtonPressed() override;
  void OnLikesButtonPressed() override {}
  void OnReportAbuseButtonPressed() override {}
  void OnUserLevelButtonPressed() override;
  void OnGameStatisticsButtonPressed() override;
  void OnCustomizationsButtonPressed() override;
  void SetUserStatisticsUiView(tables::IInGameStatisticsUiView* view) override;
  void SetUserNewLevel() override;
  void SendLevelRequest() override;
  void ClearCachedProfiles() override;

  // The cache, in the order the profiles arrived.
  const std::vector<model::GameUserProfile>& CachedUserInfos() const { return cachedUserInfos_; }
  const std::optional<model::GameUserProfile>& LastCachedUserProfile() const {
    return lastCachedUserProfile_;
  }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override;
  void OnClosed() override;

 private:
  void OpenCachedProfile();
  void OnFetchUserProfile(const std::shared_ptr<net::protocol::FetchUserProfileResponse>& response);
  void OnUserLevelInfo(const std::shared_ptr<net::protocol::UserLevelInfoResponse>& response);
  void OnLevelRewardIsTaken(const std::shared_ptr<net::protocol::LevelRewardIsTakenResponse>& response);
  void OnUserGameStatistics(const std::shared_ptr<net::protocol::UserGameStatisticsResponse>& response);
  void OnLevelUp(const std::shared_ptr<net::protocol::LevelUpResponse>& response);
  void OnLeaveTable(const std::shared_ptr<net::protocol::LeaveTableResponse>& response);
  void OnLeaveTableToJoinSimilarOne(
      const std::shared_ptr<net::protocol::LeaveTableToJoinSimilarOneResponse>& response);
  void OnStandFromPosition(const std::shared_ptr<net::protocol::StandFromPositionResponse>& response);
  void OnRoundEnd(const std::shared_ptr<net::protocol::RoundEndResponse>& response);
  void RemoveOtherPlayers();
  void RemoveUser(std::int64_t userId);
  void GetStatisticsResponse(const net::protocol::Record<net::protocol::GameStatistics>& myStatistics,
                             const net::protocol::Record<net::protocol::GameStatistics>& otherStatistics);
  void HideProfilePanel();
  const model::GameUserProfile* Cached(std::int64_t userId) const;
  const model::GameUserProfile* CachedByName(const std::string& userName) const;
  void TrackView(app::tracking::DirectoryPage page) const;
  static std::int64_t MyUserId();

  // The panels, while the card is loaded.
  tables::IInGameUserProfileUIView* ProfileView() const;
  tables::IInGameUserLevelUiView* LevelView() const;
  tables::IInGameStatisticsUiView* StatisticsView() const;

  tables::IInGameUserProfileUIView* inGameUserProfileView_ = nullptr;
  tables::IInGameUserLevelUiView* inGameUserLevelUiView_ = nullptr;
  tables::IInGameStatisticsUiView* inGameStatisticsUiView_ = nullptr;
  // By user id, one entry each, kept in arrival order: "the first cached match" of a name is the
  // earliest arrival still cached.
  std::vector<model::GameUserProfile> cachedUserInfos_;
  std::optional<model::GameUserProfile> lastCachedUserProfile_;
  net::protocol::Record<net::protocol::GameStatistics> lastUserGameStatistics_;
  std::shared_ptr<net::protocol::UserLevelInfoResponse> userLevelInfoResponse_;
  bool isMyUser_ = false;
};

}  // namespace kavrik::game::controllers
