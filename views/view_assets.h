// The table views' assets and their registration for the running client. RegisterViews, called
// once by the start-up where it builds the pools:
//   - registers the prefabs "Card" (CardView: shadow, back, front and glow sprites, a touch box),
//     "Chip" (ChipView with its spinning animator), "RewardItem" (CollectItemView: chip and ticket
//     sprites, a frame animator, an effect and trail per item type), "Gift" (GiftView: the
//     flying image and its trail), "RemoteDeck" (RemoteDeckView with its reveal controller, whose
//     "RemoteTrumpCardAnimation" clip ends on the OnTrumpAnimationCompleted cue), "PlayerDeck"
//     (PlayerDeckView with the discard poses and its fold controller, whose "FoldCardsAnim" clip
//     ends on the OnFoldCardsAnimationFinished cue), "Table" (TableView with its animation and
//     status-text controllers, table_assets.h), "Hand" (HandView, the pointing hand), "Jackpot" (JackpotView
//     with its animation controller), "InGameProfile" (PlayerUiView, the seat HUD: frame, avatar, chips, turn
//     ring, trick box, badges, gift button and holder, chat anchors, the speech balloon) and
//     "HandProfileEditor" (the editor's screen), and the decision panels "CheckOrFold",
//     "VariantCheckOrFold", "VariantPracticeGameCheckOrFold", "DiscardCard" and
//     "VariantDiscardCard" (decisions/decision_ui_views.h) and the game screen's panels
//     (game_screen/game_screen_assets.h), the in-game profile panel "InGameUserProfile"
//     (profile/profile_assets.h) and the shell's popups "BasicPopup", "AdsPopup", "DecisionPopup",
//     "TopPopup", "TipsTopPopup", "LevelTopPopUp", "WelcomePopUp" and "InvitePopup"
//     (popups/popup_ui_views.h), the high-low panel "MiniGameHighLow" (high_low/high_low_ui_view.h)
//     and the coached practice table's views (practice/practice_view_assets.h)
//     with the asset loader; the card faces (CardSpriteHolder) and the hand profile are data
//     assets the prefabs share, as a scene would reference them (the hand profile lays the hand
//     along the bottom of the table; the discard poses fan out beside the trump place);
//   - lists "Card", "Chip", "RewardItem", "Gift", "RemoteDeck", "PlayerDeck", "Table" and "Jackpot" with the
//   view loader and "InGameProfile", "HandProfileEditor", the decision panels, the game screen's panels and
//   the popups with the UI view loader
//     (each loader is made from its template; a build without one gets a bare template first);
//   - creates the card, chip, collect item, gift and chat pool handlers, which become the game's handler
//     instances (the chat bubbles: "ChatMessage", listed with the view loader).
// The returned object keeps the handlers alive; dropping it ends their registration.
//
// The sprites are the headless engine's: solid colours, distinct per part (a dark shadow, a blue
// back, a face tinted by suit, a gold glow), so that a captured screen reads. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "game/model/hand_profile.h"
#include "platform/engine/math.h"
#include "platform/ui/sprite.h"
#include "views/cards/card_sprite_holder.h"
#include "views/seats/discard_target_card_transforms.h"
#include "views/seats/player_ui_view.h"

namespace kavrik::platform {
class RectTransform;
class SceneObject;
class Texture2D;
}  // namespace kavrik::platform

namespace kavrik::views {

class CheckOrFoldUiView;
class PlayerDeckView;
class RemoteDeckView;
class StandOrDiscardUiView;

// Adds a prefab's view component to its root; the builders below take one so that a screen above
// the table views (the tutorial) builds the same prefab around its own subclass. Empty: the
// builder adds its own class.
template <typename View>
using ViewMaker = std::function<View*(platform::SceneObject&)>;

class ViewRegistration {
 public:
  virtual ~ViewRegistration() = default;
};

std::shared_ptr<ViewRegistration> RegisterViews();

// The building blocks of every UI prefab (app/views/parts/ui_parts.h) and the popups' parts, for the
// builders here and above.
using app::views::parts::FillParent;
using app::views::parts::PlaceRect;
using app::views::parts::SolidSprite;
namespace popup_parts = app::views::popup_parts;

// A sprite of `pixels` showing `picture`; without a picture (no font drew it), a plain one of `tint`.
std::shared_ptr<const platform::Sprite> PictureSprite(std::string name, platform::Vector2 pixels,
                                                      std::shared_ptr<const platform::Texture2D> picture,
                                                      platform::Color tint);

// The parts, for the registration and for tests that build the assets themselves.
std::shared_ptr<const CardSpriteHolder> MakeCardSpriteHolder();
std::shared_ptr<const game::model::HandProfile> MakeHandProfile();
void BuildCardView(platform::SceneObject& root, std::shared_ptr<const CardSpriteHolder> holder);
void BuildChipView(platform::SceneObject& root);
void BuildCollectItemView(platform::SceneObject& root);
void BuildGiftView(platform::SceneObject& root);
void BuildRemoteDeckView(platform::SceneObject& root, std::shared_ptr<const game::model::HandProfile> profile,
                         const ViewMaker<RemoteDeckView>& makeView = {});
std::shared_ptr<const DiscardTargetCardTransformsProfile> MakeDiscardTargetCardTransforms();
// The pointing hand ("Hand"): a skin-coloured figure on the "UI" layer with its animator.
void BuildHandView(platform::SceneObject& root);
// The chat bubble ("ChatMessage"), laid out in the seats' canvas units from the seat's chat
// anchor: a white bubble as wide as its phrase, or a square one showing one emoji per number.
void BuildChatMessageView(platform::SceneObject& root);
void BuildPlayerDeckView(platform::SceneObject& root, std::shared_ptr<const game::model::HandProfile> profile,
                         std::shared_ptr<const DiscardTargetCardTransformsProfile> discardTargets,
                         const ViewMaker<PlayerDeckView>& makeView = {});
// The hand's frame ("PlayerDeckSkinView"): holder, neon outline, slide bar, two buttons and the
// info bar, all transparent until the frame opens.
void BuildPlayerDeckSkinView(platform::SceneObject& root);
void BuildHandProfileEditor(platform::SceneObject& root,
                            std::shared_ptr<const game::model::HandProfile> profile);
// The seat HUD ("InGameProfile"): the frame themes and the gift sprites (indexed by gift id) are
// data assets every HUD shares.
std::shared_ptr<const PlayerThemeProfiles> MakePlayerThemeProfiles();
std::vector<std::shared_ptr<const platform::Sprite>> MakeGiftSprites();
void BuildPlayerUiView(platform::SceneObject& root, std::shared_ptr<const PlayerThemeProfiles> themes,
                       std::vector<std::shared_ptr<const platform::Sprite>> giftSprites,
                       const ViewMaker<PlayerUiView>& makeView = {});
// The decision panels: "CheckOrFold", "VariantCheckOrFold" and "VariantPracticeGameCheckOrFold"
// (fold left, check right), "DiscardCard" and "VariantDiscardCard" (stand left, discard right,
// with the info bar). Each button has a default, a disabled and a decision sprite of its own
// colour; a glow image lies behind each button, transparent until it pulses.
enum class DecisionPanel {
  CheckOrFold,
  VariantCheckOrFold,
  VariantPracticeGameCheckOrFold,
  DiscardCard,
  VariantDiscardCard
};
void BuildDecisionPanel(platform::SceneObject& root, DecisionPanel panel);
// The check-or-fold and stand-or-discard panels' parts around a panel component already added.
void BuildCheckOrFoldPanel(platform::SceneObject& root, CheckOrFoldUiView* view);
void BuildStandOrDiscardPanel(platform::SceneObject& root, StandOrDiscardUiView* view);

}  // namespace kavrik::views
