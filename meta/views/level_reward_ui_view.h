// One level badge of the table's level panel: the level number, an icon that is full for levels
// reached and empty for levels to come, a claim button and a small reward panel listing the
// level's chips ("$1,500") and tickets ("3"). The panel drives it entirely through
// ILevelRewardUiView; the badge keeps no logic of its own beyond those operations.
//
// SetEmptyIcon leaves the claim button as it was; OpenRewardPanel toggles the reward panel;
// OpenAnimation scales the badge to one over 0.2 s (in-out back) after its delay.
//
// BuildLevelRewardSlot makes the badge's parts on a slot object of the panel's ladder (the
// builder views::SetLevelRewardSlotBuilder takes). Owned by its scene object; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/object_positioners.h"
#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "game/tables/profile_panels.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

// One row of the reward panel: index 0 chips, 1 tickets.
struct LevelRewardPanel {
  platform::ObjectRef<platform::Image> RewardImage;
  platform::ObjectRef<platform::TextLabel> AmountText;
  platform::ObjectRef<platform::SceneObject> LevelRewardHolder;
  bool Enabled = true;
};

struct LevelRewardSprites {
  std::shared_ptr<const platform::Sprite> EmptyIcon, EmptyIconHolder, FullIcon, FullIconHolder;
  platform::Color EmptyColorIcon = platform::Color::White();
  platform::Color FullColorIcon = platform::Color::White();
};

class LevelRewardUiView final : public app::views::MonoUiView, public game::tables::ILevelRewardUiView {
 public:
  static constexpr double kOpenSeconds = 0.2;

  struct Parts {
    platform::TextLabel* levelRewardText = nullptr;
    platform::TextLabel* levelRewardClassText = nullptr;
    platform::Image* levelRewardIconImage = nullptr;
    platform::Image* levelRewardIconHolderImage = nullptr;
    std::vector<LevelRewardPanel> rewardPanels;
    app::ScaleButton* ClaimButton = nullptr;
    app::screens::UiFitPositioner* PanelPositioner = nullptr;
    platform::RectTransform* rewardPanelRectTransform = nullptr;
    LevelRewardSprites levelSprites;
  };
  void SetParts(Parts parts);

  // ILevelRewardUiView
  platform::SceneObject& SlotObject() override { return GetSceneObject(); }
  void SetLevelText(const std::string& text) override;
  void SetLevelRankText(const std::string& text) override;
  void SetLevelChipsText(std::int64_t chips) override;
  void SetLevelTicketsText(int tickets) override;
  std::string GetLevelToParse() const override;
  std::string GetLevelRankText() const override;
  bool GetActive() const override { return rewardEnabled_; }
  void SetLevelIcon() override;
  void SetEmptyIcon() override;
  void OpenRewardPanelFromStart() override;
  void CloseRewardPanel() override;
  void EnableRewardPanel() override;
  void DisableRewardPanel() override;
  void OpenAnimation(float delay) override;
  void SetOpenedPosition() override {}
  std::shared_ptr<const platform::Sprite> IconSprite() const override;
  std::shared_ptr<const platform::Sprite> IconHolderSprite() const override;
  void SetIconSprites(std::shared_ptr<const platform::Sprite> icon,
                      std::shared_ptr<const platform::Sprite> holder) override;
  void SetIconsColor(platform::Color color) override;

  // The badge's controls.
  void OpenRewardPanel();
  void ActiveLevelRewards();

  platform::Vector3 LocalPosition() const { return GetSceneObject().GetTransform().LocalPosition(); }
  bool RewardPanelOpen() const;
  app::ScaleButton* ClaimButton() const { return ClaimButton_.Get(); }
  const std::vector<LevelRewardPanel>& RewardPanels() const { return rewardPanels_; }

 private:
  platform::SceneObject* RewardPanelObject() const;

  platform::ObjectRef<platform::TextLabel> levelRewardText_;
  platform::ObjectRef<platform::TextLabel> levelRewardClassText_;
  platform::ObjectRef<platform::Image> levelRewardIconImage_;
  platform::ObjectRef<platform::Image> levelRewardIconHolderImage_;
  std::vector<LevelRewardPanel> rewardPanels_;
  platform::ObjectRef<app::ScaleButton> ClaimButton_;
  platform::ObjectRef<app::screens::UiFitPositioner> PanelPositioner_;
  platform::ObjectRef<platform::RectTransform> rewardPanelRectTransform_;
  LevelRewardSprites levelSprites_;
  bool rewardEnabled_ = true;
};

// Builds a badge on `slot` and returns it.
game::tables::ILevelRewardUiView* BuildLevelRewardSlot(platform::SceneObject& slot);

}  // namespace kavrik::meta
