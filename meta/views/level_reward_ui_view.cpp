/*
 * Shows a player's level badge with its icon, texts, claim button and a small panel of chip and
 * ticket rewards. BuildLevelRewardSlot creates the objects under a slot, collects them in Parts
 * and hands them over through SetParts; until then the view's methods find no objects to change.
 * The full or empty look, the panel's open state and the claim button's visibility are switched by
 * separate methods, so a caller combines them. Each access resolves its reference first and does
 * nothing, or returns an empty result, when the object is gone.
 */
#include "meta/views/level_reward_ui_view.h"

#include <utility>

#include "app/util/util.h"
#include "app/views/parts/captions.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "views/view_assets.h"

namespace kavrik::meta {

namespace {

void Write(const platform::ObjectRef<platform::TextLabel>& label, const std::string& text) {
  if (platform::TextLabel* l = label.Get()) l->SetText(text);
}

}  // namespace

// The order of rewardPanels carries meaning: the text setters take index 0 as chips and index 1 as
// tickets, the order in which the builder adds its rows.
void LevelRewardUiView::SetParts(Parts parts) {
  levelRewardText_ = parts.levelRewardText;
  levelRewardClassText_ = parts.levelRewardClassText;
  levelRewardIconImage_ = parts.levelRewardIconImage;
  levelRewardIconHolderImage_ = parts.levelRewardIconHolderImage;
  rewardPanels_ = std::move(parts.rewardPanels);
  ClaimButton_ = parts.ClaimButton;
  PanelPositioner_ = parts.PanelPositioner;
  rewardPanelRectTransform_ = parts.rewardPanelRectTransform;
  levelSprites_ = std::move(parts.levelSprites);
}

void LevelRewardUiView::SetLevelText(const std::string& text) { Write(levelRewardText_, text); }

void LevelRewardUiView::SetLevelRankText(const std::string& text) { Write(levelRewardClassText_, text); }

void LevelRewardUiView::SetLevelChipsText(std::int64_t chips) {
  if (!rewardPanels_.empty()) Write(rewardPanels_[0].AmountText, app::Util::ChipFormat(chips, true, true));
}

// Needs at least two rows; with only the chips row the ticket count is silently ignored.
void LevelRewardUiView::SetLevelTicketsText(int tickets) {
  if (rewardPanels_.size() > 1) Write(rewardPanels_[1].AmountText, std::to_string(tickets));
}

// The label is where the level text is kept, so this returns exactly what was last written to it.
// A missing label gives an empty string, which whoever parses the result must expect.
std::string LevelRewardUiView::GetLevelToParse() const {
  const platform::TextLabel* label = levelRewardText_.Get();
  return label != nullptr ? label->Text() : std::string();
}

std::string LevelRewardUiView::GetLevelRankText() const {
  const platform::TextLabel* label = levelRewardClassText_.Get();
  return label != nullptr ? label->Text() : std::string();
}

// Switches to the full look and makes the claim button usable. It does not make a hidden button
// visible; that is EnableRewardPanel's part.
void LevelRewardUiView::SetLevelIcon() {
  rewardEnabled_ = true;
  if (app::ScaleButton* button = ClaimButton_.Get()) {
    button->SetEnabled(true);
    button->SetInteractable(true);
  }
  if (platform::Image* icon = levelRewardIconImage_.Get()) {
    icon->SetSprite(levelSprites_.FullIcon);
    icon->SetColor(levelSprites_.FullColorIcon);
  }
  if (platform::Image* holder = levelRewardIconHolderImage_.Get())
    holder->SetSprite(levelSprites_.FullIconHolder);
}

// The claim button keeps its state here; DisableRewardPanel is what hides it.
void LevelRewardUiView::SetEmptyIcon() {
  rewardEnabled_ = false;
  if (platform::Image* icon = levelRewardIconImage_.Get()) {
    icon->SetSprite(levelSprites_.EmptyIcon);
    icon->SetColor(levelSprites_.EmptyColorIcon);
  }
  if (platform::Image* holder = levelRewardIconHolderImage_.Get())
    holder->SetSprite(levelSprites_.EmptyIconHolder);
}

platform::SceneObject* LevelRewardUiView::RewardPanelObject() const {
  platform::RectTransform* panel = rewardPanelRectTransform_.Get();
  return panel != nullptr ? &panel->GetSceneObject() : nullptr;
}

// Reads the panel's own active flag, so a panel left open still counts as open while a parent of
// it is switched off.
bool LevelRewardUiView::RewardPanelOpen() const {
  const platform::SceneObject* panel = RewardPanelObject();
  return panel != nullptr && panel->ActiveSelf();
}

// A toggle despite its name: a second call closes the panel again. Use OpenRewardPanelFromStart
// where the panel must end up open, whatever its state before.
void LevelRewardUiView::OpenRewardPanel() {
  if (platform::SceneObject* panel = RewardPanelObject()) panel->SetActive(!panel->ActiveSelf());
}

void LevelRewardUiView::OpenRewardPanelFromStart() {
  if (platform::SceneObject* panel = RewardPanelObject(); panel != nullptr && !panel->ActiveSelf())
    panel->SetActive(true);
}

void LevelRewardUiView::CloseRewardPanel() {
  if (platform::SceneObject* panel = RewardPanelObject()) panel->SetActive(false);
}

// Leaves the panel's open state alone: it shows the claim button and has the positioner move to
// its fit position. DisableRewardPanel is the reverse, with the reference position.
void LevelRewardUiView::EnableRewardPanel() {
  if (app::ScaleButton* button = ClaimButton_.Get()) button->GetSceneObject().SetActive(true);
  if (app::screens::UiFitPositioner* positioner = PanelPositioner_.Get()) positioner->SetFitPosition();
}

void LevelRewardUiView::DisableRewardPanel() {
  if (app::ScaleButton* button = ClaimButton_.Get()) button->GetSceneObject().SetActive(false);
  if (app::screens::UiFitPositioner* positioner = PanelPositioner_.Get()) positioner->SetReferencePosition();
}

// Scales the whole badge to 1 from the scale it has, so the caller must shrink it beforehand for
// the opening to be seen. The InOutBack ease runs slightly past both ends of the range on the way.
void LevelRewardUiView::OpenAnimation(float delay) {
  platform::Transform& transform = GetSceneObject().GetTransform();
  platform::Tweens::Scale(transform, 1.0f, kOpenSeconds)->SetDelay(delay).SetEase(platform::Ease::InOutBack);
}

// Applies each row's Enabled flag in both directions, so a row whose flag is false is hidden, not
// just left as it was.
void LevelRewardUiView::ActiveLevelRewards() {
  for (const LevelRewardPanel& panel : rewardPanels_) {
    if (platform::SceneObject* holder = panel.LevelRewardHolder.Get()) holder->SetActive(panel.Enabled);
  }
}

std::shared_ptr<const platform::Sprite> LevelRewardUiView::IconSprite() const {
  const platform::Image* icon = levelRewardIconImage_.Get();
  return icon != nullptr ? icon->GetSprite() : nullptr;
}

std::shared_ptr<const platform::Sprite> LevelRewardUiView::IconHolderSprite() const {
  const platform::Image* holder = levelRewardIconHolderImage_.Get();
  return holder != nullptr ? holder->GetSprite() : nullptr;
}

// Replaces only what is on screen; levelSprites_ stays the same, so the next SetLevelIcon or
// SetEmptyIcon puts the stored sprites back.
void LevelRewardUiView::SetIconSprites(std::shared_ptr<const platform::Sprite> icon,
                                       std::shared_ptr<const platform::Sprite> holder) {
  if (platform::Image* image = levelRewardIconImage_.Get()) image->SetSprite(std::move(icon));
  if (platform::Image* image = levelRewardIconHolderImage_.Get()) image->SetSprite(std::move(holder));
}

// Tints both images, but SetLevelIcon and SetEmptyIcon recolour only the icon, so a tint on the
// holder stays until this is called again.
void LevelRewardUiView::SetIconsColor(platform::Color color) {
  if (platform::Image* image = levelRewardIconImage_.Get()) image->SetColor(color);
  if (platform::Image* image = levelRewardIconHolderImage_.Get()) image->SetColor(color);
}

// ---- The badge's parts ----

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

SceneObject& Place(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  return app::views::parts::Area(parent, name, app::views::parts::kCentre, position, size);
}

platform::TextLabel* Label(SceneObject& parent, const char* name, Vector2 position, Vector2 size) {
  return app::views::popup_parts::CentredText(parent, name, position, size, 14.0f);
}

}  // namespace

// The returned view is a component of the slot, so the pointer is good only as long as the slot
// keeps it.
game::tables::ILevelRewardUiView* BuildLevelRewardSlot(SceneObject& slot) {
  constexpr Vector2 kIcon{64.0f, 64.0f};
  LevelRewardSprites sprites;
  sprites.EmptyIcon = views::SolidSprite("LevelEmptyIcon", kIcon, {0.4f, 0.4f, 0.45f, 1.0f});
  sprites.EmptyIconHolder =
      views::SolidSprite("LevelEmptyIconHolder", {80.0f, 80.0f}, {0.25f, 0.25f, 0.3f, 1.0f});
  sprites.FullIcon = views::SolidSprite("LevelFullIcon", kIcon, {1.0f, 0.8f, 0.2f, 1.0f});
  sprites.FullIconHolder =
      views::SolidSprite("LevelFullIconHolder", {80.0f, 80.0f}, {0.9f, 0.55f, 0.1f, 1.0f});
  sprites.EmptyColorIcon = {0.6f, 0.6f, 0.6f, 1.0f};
  sprites.FullColorIcon = Color::White();

  LevelRewardUiView::Parts parts;
  // The badge starts with the full sprites, before either icon method has run. The 64-unit icon is
  // a child centred in the 80-unit holder, which leaves an 8-unit rim on each side.
  auto* holder = Place(slot, "IconHolder", {0.0f, 30.0f}, {80.0f, 80.0f}).AddComponent<platform::Image>();
  holder->SetSprite(sprites.FullIconHolder);
  auto* icon = Place(holder->GetSceneObject(), "Icon", {0.0f, 0.0f}, kIcon).AddComponent<platform::Image>();
  icon->SetSprite(sprites.FullIcon);
  parts.levelRewardIconHolderImage = holder;
  parts.levelRewardIconImage = icon;
  // Has the same position as the holder, so the level number lies on the icon, while the class
  // text sits below it.
  parts.levelRewardText = Label(slot, "LevelText", {0.0f, 30.0f}, {60.0f, 30.0f});
  parts.levelRewardClassText = Label(slot, "LevelClassText", {0.0f, -20.0f}, {80.0f, 20.0f});

  SceneObject& claim = Place(slot, "ClaimButton", {0.0f, -50.0f}, {80.0f, 30.0f});
  claim.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("LevelClaimButton", {80.0f, 30.0f}, {0.2f, 0.7f, 0.3f, 1.0f}));
  parts.ClaimButton = claim.AddComponent<app::ScaleButton>();
  app::views::parts::TranslatedCaption(claim, "Caption", "button_claim", 14.0f);

  SceneObject& panel = Place(slot, "RewardPanel", {0.0f, 110.0f}, {140.0f, 70.0f});
  panel.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("LevelRewardPanel", {140.0f, 70.0f}, {0.1f, 0.1f, 0.15f, 0.9f}));
  parts.rewardPanelRectTransform = &platform::RectTransform::Of(panel);
  auto* positioner = panel.AddComponent<app::screens::UiFitPositioner>();
  // The reference position repeats the one given to Place above, so keep the two equal; the fit
  // position is 30 units higher, at 140 against 110.
  positioner->ScreenReferencePosition.Position = {0.0f, 110.0f, 0.0f};
  positioner->screenFitPosition.Position = {0.0f, 140.0f, 0.0f};
  parts.PanelPositioner = positioner;
  const char* rows[] = {"Chips", "Tickets"};
  // Row 0 sits at y 16 and row 1 at 16 - 32 = -16. At 30 units high they cover 1 to 31 and -31 to
  // -1, leaving a 2-unit gap and fitting the panel's 70 units. The order of the names fixes the
  // indexes the text setters use.
  for (int i = 0; i < 2; ++i) {
    SceneObject& row = Place(panel, std::string(rows[i]) + "Row",
                             {0.0f, 16.0f - 32.0f * static_cast<float>(i)}, {130.0f, 30.0f});
    LevelRewardPanel reward;
    auto* image = Place(row, "RewardImage", {-45.0f, 0.0f}, {26.0f, 26.0f}).AddComponent<platform::Image>();
    image->SetSprite(
        views::SolidSprite(std::string("Level") + rows[i] + "Image", {26.0f, 26.0f},
                           i == 0 ? Color{0.9f, 0.75f, 0.2f, 1.0f} : Color{0.5f, 0.3f, 0.9f, 1.0f}));
    reward.RewardImage = image;
    reward.AmountText = Label(row, "AmountText", {15.0f, 0.0f}, {90.0f, 26.0f});
    reward.LevelRewardHolder = &row;
    reward.Enabled = true;
    parts.rewardPanels.push_back(reward);
  }
  // Starts closed, so the first OpenRewardPanel call, being a toggle, opens it.
  panel.SetActive(false);
  parts.levelSprites = sprites;

  auto* view = slot.AddComponent<LevelRewardUiView>();
  view->SetParts(std::move(parts));
  return view;
}

}  // namespace kavrik::meta
