// The in-game profile panels as the profile controller drives them.
//
// - IInGameUserProfileUIView: the player card. It gets the controller right after it is made and
//   hands its two sub-panels over to it; SetUserProfile fills the card and slides it in, and one
//   of SetActivePlayerProfile / SetOtherPlayerProfile picks the own or another player's buttons.
// - IInGameUserLevelUiView: the level bar with its ladder of level-reward slots and the claim.
// - IInGameStatisticsUiView: the statistics frame, showing one player's statistics alone or two
//   players' side by side; IsShowing blocks a second request while it shows.
// - IInGameUserStatisticsUiView / IInGameComparedStatisticsUiView: the two statistics views the
//   frame holds.
// - ILevelRewardUiView: one slot of the level-reward ladder (the lobby's level screen shows the same
//   slots): its level and rank texts, the reward amounts, its icons, its claim button and its reward
//   panel, and the scene object the level panel animates.
//
// Statistics are the server's records; a null one is reported by the panel and shows nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/views/i_ui_view.h"
#include "game/controllers/table_controllers.h"
#include "game/model/game_user_profile.h"
#include "net/protocol/profile_messages.h"
#include "platform/engine/math.h"

namespace kavrik::platform {
class SceneObject;
class Sprite;
}  // namespace kavrik::platform

namespace kavrik::game::tables {

class IInGameUserProfileUIView : public virtual app::views::IUiView {
 public:
  using app::views::IUiView::SetController;
  virtual void SetController(std::shared_ptr<controllers::IInGameUserProfileController> controller) = 0;
  virtual void SetUserProfile(const model::GameUserProfile& profile) = 0;
  virtual void SetActivePlayerProfile() = 0;
  virtual void SetOtherPlayerProfile() = 0;
};

class IInGameUserLevelUiView : public virtual app::views::IUiView {
 public:
  using app::views::IUiView::SetController;
  virtual void SetController(std::shared_ptr<controllers::IInGameUserProfileController> controller) = 0;
  virtual void SetUserLevelInfo(const std::shared_ptr<net::protocol::UserLevelInfoResponse>& response) = 0;
  virtual void ActiveClaimButton() = 0;
  virtual void ShowResponseHolder() = 0;
};

class IInGameStatisticsUiView : public virtual app::views::IUiView {
 public:
  using app::views::IUiView::SetController;
  virtual void SetController(std::shared_ptr<controllers::IInGameUserProfileController> controller) = 0;
  virtual void SetComparedStatistics(
      const net::protocol::Record<net::protocol::GameStatistics>& myStatistics,
      const net::protocol::Record<net::protocol::GameStatistics>& otherStatistics,
      const model::ProfileImageInfo& myImage, const model::ProfileImageInfo& otherImage) = 0;
  virtual void SetUserStatistics(
      const net::protocol::Record<net::protocol::GameStatistics>& myStatistics) = 0;
  virtual void ShowStatistics() = 0;
  virtual void ShowResponseHolder() = 0;
  virtual bool IsShowing() const = 0;
};

class IInGameUserStatisticsUiView {
 public:
  virtual ~IInGameUserStatisticsUiView() = default;
  virtual void SetUserStatistics(
      const net::protocol::Record<net::protocol::GameStatistics>& gameStatistics) = 0;
};

class IInGameComparedStatisticsUiView {
 public:
  virtual ~IInGameComparedStatisticsUiView() = default;
  virtual void SetComparedStatistics(
      const net::protocol::Record<net::protocol::GameStatistics>& myStatistics,
      const net::protocol::Record<net::protocol::GameStatistics>& otherStatistics,
      const model::ProfileImageInfo& myImage, const model::ProfileImageInfo& otherImage) = 0;
};

class ILevelRewardUiView {
 public:
  virtual ~ILevelRewardUiView() = default;
  // The slot's scene object: the level panel shows, scales and moves it.
  virtual platform::SceneObject& SlotObject() = 0;

  virtual void SetLevelText(const std::string& text) = 0;
  virtual void SetLevelRankText(const std::string& text) = 0;
  // The chip amount with its dollar sign, in full, in the first reward panel.
  virtual void SetLevelChipsText(std::int64_t chips) = 0;
  // Plain digits in the second reward panel.
  virtual void SetLevelTicketsText(int tickets) = 0;
  // The level text as shown.
  virtual std::string GetLevelToParse() const = 0;
  virtual std::string GetLevelRankText() const = 0;
  // Whether the slot's reward is enabled (its level is reached).
  virtual bool GetActive() const = 0;
  // Reward enabled: the full icon, its colour and holder, the claim button enabled.
  virtual void SetLevelIcon() = 0;
  // Reward disabled: the empty icon, its colour and holder.
  virtual void SetEmptyIcon() = 0;
  virtual void OpenRewardPanelFromStart() = 0;
  virtual void CloseRewardPanel() = 0;
  // Shows / hides the claim button and places the reward panel for it.
  virtual void EnableRewardPanel() = 0;
  virtual void DisableRewardPanel() = 0;
  // Scales the slot to 1 over 0.2 s after `delay` seconds.
  virtual void OpenAnimation(float delay) = 0;
  virtual void SetOpenedPosition() = 0;

  // What a clone copies of the slot for the claim animation, and the fade of its icons.
  virtual std::shared_ptr<const platform::Sprite> IconSprite() const = 0;
  virtual std::shared_ptr<const platform::Sprite> IconHolderSprite() const = 0;
  virtual void SetIconSprites(std::shared_ptr<const platform::Sprite> icon,
                              std::shared_ptr<const platform::Sprite> holder) = 0;
  virtual void SetIconsColor(platform::Color color) = 0;
};

}  // namespace kavrik::game::tables
