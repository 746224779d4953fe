/*
 * Builds the views' prefabs in code and makes them known to the asset loader and the two view
 * loaders. RegisterViews first creates the shared sprites and profiles, then registers one builder
 * per key whose closure keeps what it needs of them. It then lists the same keys with the loaders,
 * so a view name leads to a key and the key to a builder. Each builder receives an empty root,
 * creates the child objects, adds the view component and hands it the parts through setters or
 * public fields. The HUD builder depends on the order of its steps, because later helpers read
 * parts that earlier ones stored. The object RegisterViews returns owns the pool handlers, so the
 * caller keeps it for as long as the views are in use.
 */
#include "views/view_assets.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/views/parts/captions.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_loader.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/remote_image.h"
#include "game/model/constants.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/engine/scene_object.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "views/cards/card_faces.h"
#include "views/cards/card_view.h"
#include "views/cards/card_view_pool.h"
#include "views/chat/chat_view_pool.h"
#include "views/chips/chip_picture.h"
#include "views/chips/chip_view.h"
#include "views/decisions/decision_ui_views.h"
#include "views/game_screen/game_screen_assets.h"
#include "views/gifts/gift_chat_assets.h"
#include "views/gifts/gift_view.h"
#include "views/high_low/high_low_ui_view.h"
#include "views/items/collect_item_view.h"
#include "views/popups/popup_ui_views.h"
#include "views/practice/practice_view_assets.h"
#include "views/profile/profile_assets.h"
#include "views/seats/hand_profile_editor.h"
#include "views/seats/hand_view.h"
#include "views/seats/player_deck_skin_view.h"
#include "views/seats/player_deck_view.h"
#include "views/seats/player_speech_balloon.h"
#include "views/seats/player_ui_view.h"
#include "views/seats/remote_deck_view.h"
#include "views/table_assets.h"

namespace kavrik::views {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// Each key is used twice in RegisterViews, once to register the builder and once in the loader's
// asset reference. Both uses go through the constant, so a key can be changed here alone.
constexpr const char* kCardKey = "Card";
constexpr const char* kChipKey = "Chip";
constexpr const char* kRewardItemKey = "RewardItem";
constexpr const char* kGiftKey = "Gift";
constexpr const char* kRemoteDeckKey = "RemoteDeck";
constexpr const char* kPlayerDeckKey = "PlayerDeck";
constexpr const char* kPlayerDeckSkinKey = "PlayerDeckSkinView";
// This is both the length of the fold clip and the time of its end cue, so the cue falls on the
// clip's last moment. The reveal time below serves the remote deck's clip in the same way.
constexpr double kFoldCardsSeconds = 0.9;
constexpr double kRemoteTrumpRevealSeconds = 1.5;
constexpr const char* kHandProfileEditorKey = "HandProfileEditor";
constexpr const char* kPlayerUiViewKey = "InGameProfile";
constexpr int kGiftSpriteCount = 40;  // 0 the block icon, 1..38 the gifts, 39 the unblock icon
constexpr const char* kTableKey = "Table";
constexpr const char* kJackpotKey = "Jackpot";
constexpr const char* kHandKey = "Hand";
constexpr const char* kHandSortingLayer = "Tutorial";
constexpr int kHandSortingOrder = 50;
constexpr const char* kChatMessageKey = "ChatMessage";
constexpr int kChatEmojiCount = 12;
// The chat bubble, in canvas units from the seat's chat anchor: a phrase ends 40 right of it (the
// view's rule) plus the padding, centred on the anchor's height; an emoji's bubble sits on it.
constexpr float kChatFontSize = 18.0f;
constexpr Vector2 kChatBubblePadding{10.0f, 8.0f};
constexpr Vector2 kChatEmojiCentre{16.0f, 0.0f};
constexpr Vector2 kChatEmojiBubble{64.0f, 64.0f};
// The card's touch box is derived from this size too, so a change here alters the pictures and the
// area that takes touches together.
constexpr Vector2 kCardPixels{70.0f, 100.0f};   // 0.7 x 1.0 world units at 100 pixels per unit
constexpr Vector2 kSeatGiftSize{48.0f, 48.0f};  // canvas units

// Plain faces, when no font could draw the card pictures: by suit (13 cards each) ivory, rose,
// pale green and sky, lighter towards the king so that neighbouring cards of one suit still differ.
Color FaceTint(int id) {
  // Indexed by id / 13, so the rows follow the order of the suits in the card ids.
  static constexpr Color kSuits[] = {{0.95f, 0.92f, 0.80f, 1.0f},
                                     {0.95f, 0.70f, 0.72f, 1.0f},
                                     {0.72f, 0.92f, 0.72f, 1.0f},
                                     {0.70f, 0.82f, 0.97f, 1.0f}};
  // Card 27 gives 27 / 13 = 2, the pale green row, and 27 % 13 = 1, a lift of 0.01, so its tint is
  // {0.73, 0.93, 0.73}. The % 4 keeps ids past the deck inside the table, but an id must not be
  // negative, since -13 / 13 would index row -1.
  Color tint = kSuits[(id / 13) % 4];
  const float lift = static_cast<float>(id % 13) * 0.01f;
  // The lift reaches 0.12 for the last card of a suit, so a bright channel would pass 1 without
  // the clamp: sky's blue is 0.97 + 0.12 = 1.09. A clamped channel stops changing, but the darker
  // channels still tell neighbours apart.
  tint.r = std::min(1.0f, tint.r + lift);
  tint.g = std::min(1.0f, tint.g + lift);
  tint.b = std::min(1.0f, tint.b + lift);
  return tint;
}

// Adds one sprite layer as a child of `root`, at the cards' sorting order. The sprite brings its
// own tint, so the renderer's colour stays white and the caller chooses just its alpha. SkinPart
// builds on this and then replaces both the colour and the order.
platform::SpriteRenderer* AddPart(SceneObject& root, std::string name,
                                  std::shared_ptr<const platform::Sprite> sprite, Vector3 localPosition,
                                  float alpha) {
  SceneObject& part = platform::CreateChild(root, std::move(name));
  part.GetTransform().SetLocalPosition(localPosition);
  auto* renderer = part.AddComponent<platform::SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetColor({1.0f, 1.0f, 1.0f, alpha});
  renderer->SetSortingOrder(CardView::SortingOrder);
  return renderer;
}

// Returns the object rather than its image, so callers can add a button, a slider or children to
// it. The image is there from the start, and ImageAt and the button builders count on finding it
// with GetComponent.
SceneObject& Panel(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color) {
  SceneObject& object = app::views::parts::Area(parent, name, anchor, position, size);
  object.AddComponent<platform::Image>()->SetColor(color);
  return object;
}

// The anchor is the parent's bottom left corner, so `position` counts right and up from there to
// the button's centre. The width of 120 fits the 125 step at which the profile editor lays its
// buttons out.
void Button(SceneObject& parent, const std::string& name, Vector2 position, const char* caption,
            std::function<void()> onClick) {
  SceneObject& object =
      Panel(parent, name, {0.0f, 0.0f}, position, {120.0f, 40.0f}, {0.25f, 0.25f, 0.3f, 1.0f});
  object.AddComponent<app::ScaleButton>()->SetOnClickEvent(std::move(onClick));
  app::views::parts::TranslatedCaption(object, "Caption", caption, 14.0f);
}

// Ensures the loader T exists (from its template, or a bare one registered first) and returns it.
template <typename T>
T* EnsureLoader() {
  // The bare template is registered only when no prefab is found under the loader's name, so a
  // template that brings its own set-up is not replaced by an empty one.
  if (!platform::Resources::Instance().LoadPrefab(T::kTemplateName)) {
    platform::Resources::Instance().RegisterPrefab(std::string(T::kTemplateName),
                                                   [](SceneObject& root) { root.AddComponent<T>(); });
  }
  return T::Instance();
}

// Carries the pool handlers as plain members, so they live exactly as long as the pointer
// RegisterViews returns and go in the reverse of the order below. That pointer is typed as the
// base, but a shared_ptr made by make_shared still destroys the full object.
class Registration final : public ViewRegistration {
 public:
  CardViewPoolHandlerImp cardViewPoolHandler;
  ChipViewPoolHandlerImp chipViewPoolHandler;
  CollectItemViewPoolHandlerImp collectItemViewPoolHandler;
  GiftViewPoolHandlerImp giftViewPoolHandler;
  ChatViewPoolHandlerImp chatViewPoolHandler;
};

}  // namespace

// Gives a sprite of `pixels` size whether or not a picture could be drawn. With a picture the tint
// is unused; with a null one the result is a plain block of that tint, so a chip without its
// picture is a 40 x 40 red square and the layout stays as it was.
std::shared_ptr<const platform::Sprite> PictureSprite(std::string name, Vector2 pixels,
                                                      std::shared_ptr<const platform::Texture2D> picture,
                                                      Color tint) {
  if (picture == nullptr) return SolidSprite(std::move(name), pixels, tint);
  platform::Sprite::Settings settings;
  // The name is moved here and in the early return above, which is fine because just one of the
  // two paths runs.
  settings.name = std::move(name);
  settings.size = pixels;
  settings.texture = std::move(picture);
  return platform::Sprite::Create(std::move(settings));
}

// Draws every face once, and the card prefab's closure then shares the one holder among all the
// cards it builds. The sprites are pushed in id order, so a sprite's index in the list is its
// card's id; nothing may be skipped or inserted between them.
std::shared_ptr<const CardSpriteHolder> MakeCardSpriteHolder() {
  auto holder = std::make_shared<CardSpriteHolder>();
  for (int id = 0; id < game::model::Card::kDeckSize; ++id) {
    holder->cardSprites.push_back(
        PictureSprite("Card" + std::to_string(id), kCardPixels, CardFacePicture(id), FaceTint(id)));
  }
  holder->cardBackSprite =
      PictureSprite("CardBack", kCardPixels, CardBackPicture(), {0.15f, 0.30f, 0.75f, 1.0f});
  return holder;
}

// Fields not set here keep HandProfile's defaults. The remote deck, the player's deck, the table
// and the profile editor are all given this one object. The hand's frame does not read it:
// BuildPlayerDeckSkinView repeats the resulting place as constants, so a new offset here needs new
// numbers there.
std::shared_ptr<const game::model::HandProfile> MakeHandProfile() {
  auto profile = std::make_shared<game::model::HandProfile>();
  // The hand along the bottom of the table, its cards' bottom edges 0.67 world units clear of the
  // screen's (the camera shows at least 3.75 units below the centre on every screen).
  profile->ScreenOffsetY = -2.3f;
  return profile;
}

std::shared_ptr<const DiscardTargetCardTransformsProfile> MakeDiscardTargetCardTransforms() {
  // Hand index i leaves up and to the left of the hand, then lands small in a fan beside the
  // table's trump place, so the five discards of a hand lie side by side.
  auto profile = std::make_shared<DiscardTargetCardTransformsProfile>();
  // One entry for each of the five cards of a hand. Card 0 rises to (-1.6, -0.9) turned 12 and
  // lands at (-2.2, 0.4) turned 30; card 2 passes (-1.2, -0.9) and lands at (-1.7, 0.4), both
  // upright; card 4 passes (-0.8, -0.9) turned -12 and lands at (-1.2, 0.4) turned -30.
  for (int i = 0; i < 5; ++i) {
    const float f = static_cast<float>(i);
    DiscardTargetCardTransform target;
    target.Index = i;
    target.Step1 = {{-1.6f + 0.2f * f, -0.9f, 0.0f}, {0.0f, 0.0f, 12.0f - 6.0f * f}, {0.9f, 0.9f, 0.9f}};
    // The z falls by 0.01 per card, and a smaller z is nearer the camera, so each landed card lies
    // in front of the one to its left. The scale of 0.45 makes a card about 0.32 wide against a
    // step of 0.25, so neighbours overlap a little.
    target.Step2 = {
        {-2.2f + 0.25f * f, 0.4f, -0.01f * f}, {0.0f, 0.0f, 30.0f - 15.0f * f}, {0.45f, 0.45f, 0.45f}};
    profile->DiscardTargetCardTransformList.push_back(target);
  }
  return profile;
}

// Stacks four sprite layers on `root`, adds the touch box and gives the layers to the view.
// `holder` must not be null: it is read for the back and the first face before it is moved into
// the view, so that move has to stay after those reads.
void BuildCardView(SceneObject& root, std::shared_ptr<const CardSpriteHolder> holder) {
  // Along the view's z: the glow nearest the camera, then the face, the back and the shadow. Turned
  // face down (y = 180) the local z flips, so the back comes in front of the face.
  auto* shadow = AddPart(root, "Shadow", SolidSprite("CardShadow", kCardPixels, Color::Black()),
                         {0.04f, -0.04f, 0.002f}, CardView::kShadowAlpha);
  auto* back = AddPart(root, "Back", holder->GetBackCardSprite(), {0.0f, 0.0f, 0.001f}, 1.0f);
  // Card 0 is a stand-by face, so the renderer has a sprite before the view is told which card it
  // shows.
  auto* front = AddPart(root, "Front", holder->GetCardSprite(0), {0.0f, 0.0f, -0.001f}, 1.0f);
  // At 80 x 110 the glow stands out 5 pixels beyond the card on each side, which is the rim seen
  // when it is lit. Its alpha of 0 keeps it dark at first.
  auto* glow = AddPart(root, "Glow", SolidSprite("CardGlow", {80.0f, 110.0f}, {1.0f, 0.82f, 0.2f, 1.0f}),
                       {0.0f, 0.0f, -0.002f}, 0.0f);
  // The box is in world units: 70 x 100 pixels at 100 per unit make 0.7 x 1.0. It sits on the root
  // and ignores the larger glow, so lighting a card does not widen the area that takes touches.
  auto* collider = root.AddComponent<platform::BoxCollider2D>();
  collider->SetSize({kCardPixels.x / 100.0f, kCardPixels.y / 100.0f});
  auto* view = root.AddComponent<CardView>();
  // The order of the arguments is shadow, back, front, glow. All four have the same type, so the
  // compiler would not notice two of them swapped.
  view->SetRenderers(shadow, back, front, glow);
  view->SetCardSpriteHolder(std::move(holder));
  view->SetTrumpCardAnimationData({platform::EaseFunction{}, 1.0f});
}

// The renderer and the view share one sprite: the renderer takes a copy of the pointer and the
// view, as the last user, takes the original.
void BuildChipView(SceneObject& root) {
  auto sprite = PictureSprite("Chip", {40.0f, 40.0f}, ChipPicture(), {0.85f, 0.15f, 0.15f, 1.0f});
  auto* renderer = root.AddComponent<platform::SpriteRenderer>();
  renderer->SetSprite(sprite);
  auto controller = std::make_shared<platform::AnimatorController>();
  // One looping state of half a second that is also the layer's default, so the animator needs no
  // trigger to enter it. It has no cues, and so calls nothing on the view.
  controller->layers.push_back({"Base Layer", "Spin", {{"Spin", {0.5, true, {}}, {}}}, {}});
  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(std::move(controller));
  auto* view = root.AddComponent<ChipView>();
  view->SetParts(renderer, animator, std::move(sprite));
}

// Makes an invisible reward item that can stand for chips or tickets. The renderer starts with the
// chips sprite at alpha 0, while the animator and both trails start disabled, so a freshly built
// item shows and plays nothing of these until it is started.
void BuildCollectItemView(SceneObject& root) {
  auto* renderer = root.AddComponent<platform::SpriteRenderer>();
  renderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  auto chips = SolidSprite("RewardChips", {40.0f, 40.0f}, {0.95f, 0.75f, 0.15f, 1.0f});
  auto tickets = SolidSprite("RewardTickets", {50.0f, 30.0f}, {0.3f, 0.6f, 0.95f, 1.0f});
  renderer->SetSprite(chips);
  auto controller = std::make_shared<platform::AnimatorController>();
  controller->layers.push_back({"Base Layer", "Frames", {{"Frames", {0.5, true, {}}, {}}}, {}});
  auto* frames = root.AddComponent<platform::Animator>();
  frames->SetController(std::move(controller));
  frames->SetEnabled(false);
  std::vector<CollectItemView::Effect> effects;
  // The effects are collected chips first and tickets second, the same order as the sprites handed
  // to the view below. Keep the two lists in step, so that one index means one kind of reward in
  // both.
  for (const char* name : {"ChipsEffect", "TicketsEffect"}) {
    SceneObject& effect = platform::CreateChild(root, name);
    auto* particle = effect.AddComponent<platform::ParticleSystem>();
    auto* trail = effect.AddComponent<platform::TrailRenderer>();
    // Switched off at once, so that placing the item does not draw a streak across the screen.
    trail->SetEnabled(false);
    effects.push_back({particle, trail});
  }
  auto* view = root.AddComponent<CollectItemView>();
  view->ScaleV3 = Vector3::One();
  view->SetParts(renderer, frames, {std::move(chips), std::move(tickets)}, std::move(effects));
}

// The picture is a child of the root and has its own size, so the root itself needs none. The
// picture starts transparent, and the particle system sits on the same object, so the trail moves
// with it.
void BuildGiftView(SceneObject& root) {
  // It flies on the seats' canvas at the size of the gift a seat shows (the HUD's gift holder), so
  // it lands as the gift it becomes.
  SceneObject& image = platform::CreateChild(root, "Image");
  PlaceRect(image, {0.5f, 0.5f}, {0.0f, 0.0f}, kSeatGiftSize);
  auto* picture = image.AddComponent<platform::Image>();
  picture->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  auto* trail = image.AddComponent<platform::ParticleSystem>();
  auto* view = root.AddComponent<GiftView>();
  view->SetParts(picture, trail);
}

// Nests the card holder under the animated object, so the reveal moves whatever card is parented
// to the holder without touching the deck's root. An empty `makeView` adds the plain view;
// otherwise the function must add its own component to `root` and return it, since the result is
// used without a null check.
void BuildRemoteDeckView(SceneObject& root, std::shared_ptr<const game::model::HandProfile> profile,
                         const ViewMaker<RemoteDeckView>& makeView) {
  SceneObject& reveal = platform::CreateChild(root, "AnimationController");
  SceneObject& holder = platform::CreateChild(reveal, "TrumpCardParent");
  auto clips = std::make_shared<platform::AnimatorController>();
  // Idle is the default and has no length, so the layer rests there until the reveal state is
  // asked for by name.
  platform::AnimatorLayer layer{"Base Layer", "Idle", {}, {}};
  layer.states.push_back({"Idle", {0.0, false, {}}, {}});
  // The clip lifts the holder towards the camera and back; its end cue lets the queue go on.
  layer.states.push_back(
      {RemoteDeckAnimationController::StateNameTrumpAnimation,
       {kRemoteTrumpRevealSeconds, false, {{kRemoteTrumpRevealSeconds, "OnTrumpAnimationCompleted"}}},
       {}});
  // The layer is moved into the controller, so both states have to be added before this line.
  clips->layers.push_back(std::move(layer));
  auto* animator = reveal.AddComponent<platform::Animator>();
  animator->SetController(std::move(clips));
  // The animator stays off until a reveal is wanted, so the idle deck leaves the holder's
  // transform alone.
  animator->SetEnabled(false);
  auto* controller = reveal.AddComponent<RemoteDeckAnimationController>();
  controller->SetParts(animator, &holder);
  RemoteDeckView* view = makeView ? makeView(root) : root.AddComponent<RemoteDeckView>();
  view->SetHandProfile(std::move(profile));
  view->SetAnimationController(controller);
}

// One entry for my own seat and one for the others, told apart by their profile type. The frames
// and counters of both have the same sizes, so a seat can change its theme without a change of
// layout.
std::shared_ptr<const PlayerThemeProfiles> MakePlayerThemeProfiles() {
  auto themes = std::make_shared<PlayerThemeProfiles>();
  themes->PlayerThemeProfileList.push_back(
      {ProfileType::BasicMyUser, SolidSprite("FrameMyUser", {140.0f, 140.0f}, {0.95f, 0.78f, 0.25f, 1.0f}),
       SolidSprite("CounterMyUser", {36.0f, 36.0f}, {0.95f, 0.78f, 0.25f, 1.0f})});
  themes->PlayerThemeProfileList.push_back(
      {ProfileType::BasicOtherUser,
       SolidSprite("FrameOtherUser", {140.0f, 140.0f}, {0.7f, 0.72f, 0.78f, 1.0f}),
       SolidSprite("CounterOtherUser", {36.0f, 36.0f}, {0.7f, 0.72f, 0.78f, 1.0f})});
  return themes;
}

// The position in the list is the gift's id, with the block icon first and the unblock icon last:
// 1 + 38 + 1 = 40 sprites. The loop stops one short of the count to leave the last place to the
// unblock icon.
std::vector<std::shared_ptr<const platform::Sprite>> MakeGiftSprites() {
  std::vector<std::shared_ptr<const platform::Sprite>> sprites;
  sprites.push_back(SolidSprite("GiftBlock", {48.0f, 48.0f}, {0.8f, 0.1f, 0.1f, 1.0f}));
  for (int id = 1; id < kGiftSpriteCount - 1; ++id) {
    // Spreads the ids over a colour ramp so that each gift has its own colour: id 1 gives 0.025
    // and the tint {0.025, 0.975, 0.6}, id 38 gives 0.95 and {0.95, 0.05, 0.6}.
    const float hue = static_cast<float>(id) / static_cast<float>(kGiftSpriteCount);
    sprites.push_back(
        SolidSprite("Gift" + std::to_string(id), {48.0f, 48.0f}, {hue, 1.0f - hue, 0.6f, 1.0f}));
  }
  sprites.push_back(SolidSprite("GiftUnblock", {48.0f, 48.0f}, {0.1f, 0.8f, 0.2f, 1.0f}));
  return sprites;
}

namespace {

// Panel has just added the image, so the GetComponent here finds it.
platform::Image* ImageAt(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         Color color) {
  return Panel(parent, name, {0.5f, 0.5f}, position, size, color).GetComponent<platform::Image>();
}

// Leaves the label's raycast setting as it is by default, so a caller whose text must let touches
// through turns it off itself, as the speech balloon does.
platform::TextLabel* LabelAt(SceneObject& parent, const std::string& name, Vector2 position, float fontSize,
                             Vector2 size = {140.0f, 28.0f}) {
  auto* label = app::views::parts::Area(parent, name, app::views::parts::kCentre, position, size)
                    .AddComponent<platform::TextLabel>();
  label->SetFontSize(fontSize);
  return label;
}

// Turns a HUD method into a click handler that may outlive the HUD. The reference is resolved at
// each press rather than kept as a raw pointer, so a press after the HUD is gone does nothing.
template <typename Operation>
std::function<void()> OnHud(PlayerUiView* hud, Operation operation) {
  const platform::ObjectRef<PlayerUiView> self(hud);
  return [self, operation] {
    if (PlayerUiView* view = self.Get()) (view->*operation)();
  };
}

app::ScaleButton* ButtonOn(SceneObject& object, std::function<void()> onClick) {
  auto* button = object.AddComponent<app::ScaleButton>();
  button->SetOnClickEvent(std::move(onClick));
  return button;
}

// These parts are created before the profile, whose 140-unit frame is then drawn over them. What
// stays visible is a rim: the 150-unit bar shows 5 units on each side and the 156-unit wrapper 3
// more. Built after the profile, they would cover the avatar.
void BuildHudTimerAndBadges(SceneObject& root, PlayerUiView::Parts& parts) {
  parts.radialBarWrapper =
      ImageAt(root, "RadialBarWrapper", {0.0f, 0.0f}, {156.0f, 156.0f}, {0.1f, 0.1f, 0.1f, 1.0f});
  parts.radialBar = ImageAt(root, "RadialBar", {0.0f, 0.0f}, {150.0f, 150.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
  // With a filled type the view can shorten the ring by changing the fill amount alone, without
  // resizing the image.
  parts.radialBar->SetType(platform::ImageType::Filled);
  parts.radialBar->SetFillMethod(platform::FillMethod::Radial360);
  parts.radialBar->SetFillOrigin(2);
  parts.radialBarGlow =
      ImageAt(root, "RadialBarGlow", {0.0f, 0.0f}, {164.0f, 164.0f}, {1.0f, 1.0f, 0.6f, 0.2f});
  for (platform::Image* part : {parts.radialBarWrapper, parts.radialBar, parts.radialBarGlow})
    part->GetSceneObject().SetActive(false);
  SceneObject& badges = platform::CreateChild(root, "StateGameObjects");
  // The three badges share one place, 86 above the seat's centre, and so cover one another; they
  // start hidden and are meant to be shown one at a time. The lambda returns the object's address,
  // which stays owned by the scene.
  const auto badge = [&badges](const char* name, Color color) {
    SceneObject& object = Panel(badges, name, {0.5f, 0.5f}, {0.0f, 86.0f}, {100.0f, 30.0f}, color);
    object.SetActive(false);
    return &object;
  };
  parts.stateGameObjects.WinnerImage = badge("WinnerImage", {0.95f, 0.8f, 0.1f, 1.0f});
  parts.stateGameObjects.TieImage = badge("TieImage", {0.6f, 0.6f, 0.9f, 1.0f});
  parts.stateGameObjects.KavrikImage = badge("KavrikImage", {0.9f, 0.3f, 0.1f, 1.0f});
}

// Builds what a taken seat shows and the two buttons of a free one. `hud` must already be on the
// root, because the buttons bind to it here. The frame, avatar, chip text and profile holder
// stored in `parts` are read again by the helpers that run after this one.
void BuildHudProfile(SceneObject& root, PlayerUiView* hud, PlayerUiView::Parts& parts) {
  SceneObject& profile = platform::CreateChild(root, "ProfileHolder");
  PlaceRect(profile, {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f});
  parts.profileHolder = &profile;
  // The framed avatar is the profile's button; the seat's trick counter and gift button lie beside
  // it in the holder, which shows only while a player sits there.
  SceneObject& frame = platform::CreateChild(profile, "ProfileButton");
  FillParent(frame);
  parts.imgFrame = frame.AddComponent<platform::Image>();
  parts.profileHolderButton = frame.AddComponent<app::ScaleButton>();
  platform::Image* avatar = ImageAt(frame, "Avatar", {0.0f, 0.0f}, {120.0f, 120.0f}, Color::White());
  parts.playerAvatarImage = avatar->GetSceneObject().AddComponent<app::RemoteUiImage>();
  parts.playerAvatarImage->SetImage(avatar);
  // The order counts: BuildHudLooks takes entry 1 back out and casts it to an image as the avatar.
  parts.foldImages = {parts.imgFrame, avatar};
  // Wide enough for a nine-digit stack with its sign and separators on one line.
  parts.chipText = LabelAt(root, "ChipText", {0.0f, -70.0f}, 22.0f, {190.0f, 28.0f});
  parts.chipWinLoseText = LabelAt(root, "ChipWinLoseText", {0.0f, -101.9f}, 22.0f, {190.0f, 28.0f});
  // The text and both of its result colours have alpha 0, so taking on the win or the lose colour
  // does not reveal it; it appears when its alpha is raised.
  parts.chipWinLoseText->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  parts.chipLooseColor = {1.0f, 0.3f, 0.3f, 0.0f};
  parts.chipWinColor = {0.3f, 1.0f, 0.4f, 0.0f};
  SceneObject& lightning = platform::CreateChild(profile, "Lightning");
  parts.lightningParticle = lightning.AddComponent<platform::ParticleSystem>();
  // The invite and sit panels hang on the root and not on the profile holder, so hiding the
  // profile leaves them free to show. They share the same place, so just one of them should be
  // active at a time.
  SceneObject& invite =
      Panel(root, "InviteHolder", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 40.0f}, {0.2f, 0.5f, 0.3f, 1.0f});
  ButtonOn(invite, OnHud(hud, &PlayerUiView::OnInviteButtonPressed));
  app::views::parts::TranslatedCaption(invite, "InviteText", "seat_button_invite", 18.0f);
  SceneObject& sit =
      Panel(root, "SitHolder", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 40.0f}, {0.2f, 0.3f, 0.6f, 1.0f});
  ButtonOn(sit, OnHud(hud, &PlayerUiView::OnSitButtonPressed));
  app::views::parts::TranslatedCaption(sit, "SitText", "seat_button_sit", 18.0f);
  parts.inviteHolder = &invite;
  parts.sitHolder = &sit;
  // From here a new HUD is set to look like an empty seat: the profile, both chip texts and the
  // invite button are switched off, and the sit button is the one left on.
  profile.SetActive(false);
  parts.chipText->GetSceneObject().SetActive(false);
  parts.chipWinLoseText->GetSceneObject().SetActive(false);
  invite.SetActive(false);
}

// Places the trick counter in the profile holder and stores its text in `parts`, which
// BuildHudLooks needs for the discard look.
void BuildHudTrickBox(SceneObject& profile, PlayerUiView::Parts& parts) {
  SceneObject& box = platform::CreateChild(profile, "TrickBox");
  // The holder is 140 wide, so x = 70 puts the box's centre on its right edge. The gift button
  // mirrors it at -70.
  parts.tfTrickBox = &PlaceRect(box, {0.5f, 0.5f}, {70.0f, 50.0f}, {36.0f, 36.0f});
  parts.imgCounter = box.AddComponent<platform::Image>();
  parts.trickText = LabelAt(box, "TrickText", {0.0f, 0.0f}, 20.0f);
  parts.trickText->SetText("0");
  // This image and the five-trick one below lie exactly over the counter at alpha 0, so their
  // animations can flash them without moving anything.
  parts.counterUpdateImage =
      ImageAt(box, "CounterUpdateImage", {0.0f, 0.0f}, {36.0f, 36.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
  platform::Image* fiveTrickText =
      ImageAt(box, "FiveTrickText", {0.0f, 0.0f}, {36.0f, 36.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
  SceneObject& effect = platform::CreateChild(box, "FiveTrickParticle");
  effect.AddComponent<platform::ParticleSystem>();
  // Added to the object that already holds the particle system, so the player finds the system
  // beside it.
  auto* particle = effect.AddComponent<ParticleEffectPlayer>();
  parts.fiveTrickAnimationData =
      game::model::FiveTrickAnimationData(parts.imgCounter, fiveTrickText, particle);
}

// The gift picture is made after the button and at the same place, so it is drawn over it; at 48
// against 40 units it hides the button completely while a gift is shown.
void BuildHudGift(SceneObject& profile, PlayerUiView* hud,
                  std::vector<std::shared_ptr<const platform::Sprite>> sprites, PlayerUiView::Parts& parts) {
  SceneObject& button =
      Panel(profile, "GiftButton", {0.5f, 0.5f}, {-70.0f, 50.0f}, {40.0f, 40.0f}, {0.9f, 0.4f, 0.7f, 1.0f});
  parts.giftPlayerView.GiftButton = ButtonOn(button, OnHud(hud, &PlayerUiView::OpenGifts));
  parts.giftPlayerView.GiftButtonImage = button.GetComponent<platform::Image>();
  // The seat's HUD shows and hides it with the button's picture: a gift shown on the seat, drawn
  // over the button, stands alone, the picture saying it all.
  parts.giftPlayerView.GiftButtonText =
      app::views::parts::TranslatedCaption(button, "GiftText", "seat_button_gift", 11.0f);
  parts.giftPlayerView.GiftHolder =
      ImageAt(profile, "GiftHolder", {-70.0f, 50.0f}, kSeatGiftSize, Color::White());
  // Only a picture: the seat stays giftable through the button under it, whatever it shows.
  parts.giftPlayerView.GiftHolder->SetRaycastTarget(false);
  parts.giftPlayerView.GiftHolder->GetSceneObject().SetActive(false);
  // On the button rather than on the gift's picture, since the picture's object is switched off
  // while no gift is shown.
  parts.giftPlayerView.GiftParticle = button.AddComponent<platform::ParticleSystem>();
  parts.giftPlayerView.GiftSprites = std::move(sprites);
}

// Fills the discard, fold and chat settings from parts that exist already: the frame, avatar and
// chip text from BuildHudProfile and the trick text from BuildHudTrickBox. Run before either of
// them, it would read an empty image list or store null pointers.
void BuildHudLooks(SceneObject& root, PlayerUiView::Parts& parts) {
  // The list holds a more general type, so the cast is valid just because BuildHudProfile put the
  // avatar image at index 1.
  platform::Image* avatar = static_cast<platform::Image*>(parts.foldImages[1]);
  platform::TextLabel* discardCount = LabelAt(root, "DiscardCountText", {0.0f, 30.0f}, 26.0f);
  // Scaled to nothing instead of switched off, so an animation can grow the count without having
  // to activate its object first.
  discardCount->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  platform::RectTransform* rect = &platform::RectTransform::Of(root);
  parts.discardAnimationData.DiscardAnimationData = {
      avatar, {parts.imgFrame}, {discardCount}, rect, {0.45f, 0.45f, 0.45f, 1.0f}, 0.3f};
  parts.discardAnimationData.DiscardCountText = discardCount;
  parts.discardAnimationData.CounterText = parts.trickText;
  parts.discardAnimationData.CounterTextColor = {0.6f, 0.6f, 0.6f, 1.0f};
  parts.foldAnimationData.FoldAnimationData = {avatar, {parts.imgFrame},         {parts.chipText},
                                               rect,   {0.5f, 0.5f, 0.5f, 1.0f}, 0.5f};
  parts.foldAnimationData.FadeScale = 0.5f;
  // A phrase's bubble ends just right of the anchor and runs left over the seat's upper half, so
  // the longest phrase stays on the screen at the seats by either edge and clear of the bar's
  // buttons above the top seats; the second anchor, the top right seat's, lies a little further
  // right, away from the jackpot between the two top seats.
  for (const auto& [name, position, snap] :
       {std::tuple{"ChatAnchorLeft", Vector2{50.0f, 45.0f}, SnapPosition::UpperLeft},
        std::tuple{"ChatAnchorRight", Vector2{60.0f, 45.0f}, SnapPosition::UpperRight}}) {
    // An anchor has no size of its own; it is a point that marks where a chat message is placed
    // for its snap position.
    SceneObject& anchor = platform::CreateChild(root, name);
    parts.chatBalloonSettings.ChatBalloonSnapSettingsMap.push_back(
        {&PlaceRect(anchor, {0.5f, 0.5f}, position, {0.0f, 0.0f}), snap});
  }
  parts.chatBalloonSettings.Duration = 3.0f;
}

// Puts the balloon and its seven possible places under an object of its own. The component sits on
// that outer object and just the inner content is hidden, so the balloon's logic stays active
// while nothing shows.
void BuildSpeechBalloon(SceneObject& root) {
  SceneObject& balloonRoot = platform::CreateChild(root, "PlayerSpeechBalloon");
  PlayerSpeechBalloon::Parts parts;
  SceneObject& content =
      Panel(balloonRoot, "Content", {0.5f, 0.5f}, {0.0f, 110.0f}, {170.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 0.9f});
  parts.content = &content;
  // One panel serves as both the content and the image, so resizing either resizes the whole
  // balloon.
  parts.contentRectTransform = &platform::RectTransform::Of(content);
  parts.imageRectTransform = &platform::RectTransform::Of(content);
  parts.choiceText = LabelAt(content, "ChoiceText", {0.0f, 0.0f}, 16.0f);
  // Replaces the label's default size of 140 x 28, leaving a margin of 5 units inside the 170 x 40
  // panel on each side.
  parts.choiceText->GetRectTransform().SetSizeDelta({160.0f, 30.0f});
  parts.choiceText->SetAlignment(platform::TextAnchor::MiddleCenter);
  parts.choiceText->SetColor(Color::Black());
  // It only tells: a touch on it reaches what lies under it.
  parts.choiceText->SetRaycastTarget(false);
  content.GetComponent<platform::Image>()->SetRaycastTarget(false);
  // Above the seat towards the table's middle; beside the two top seats, whose tops lie near the
  // screen's (table_assets.cpp places the seats).
  static constexpr Vector2 kPoints[] = {{0.0f, 110.0f}, {100.0f, 110.0f},  {100.0f, 110.0f}, {-175.0f, 0.0f},
                                        {175.0f, 0.0f}, {-100.0f, 110.0f}, {-100.0f, 110.0f}};
  // The index into the points is the seat's position, in the order table_assets.cpp lists its
  // seats: mine, bottom left, left, top left, top right, right, bottom right. Index 3, the top
  // left seat, thus has its balloon 175 to the left. The assert stops a change in the number of
  // seats from leaving one without a point.
  static_assert(std::size(kPoints) == game::model::Constants::RealCountDecks);
  for (std::size_t position = 0; position < std::size(kPoints); ++position) {
    SceneObject& point = platform::CreateChild(balloonRoot, "Point" + std::to_string(position));
    parts.points.push_back(&PlaceRect(point, {0.5f, 0.5f}, kPoints[position], {0.0f, 0.0f}));
  }
  content.SetActive(false);
  balloonRoot.AddComponent<PlayerSpeechBalloon>()->SetParts(std::move(parts));
}

}  // namespace

// Assembles a seat's HUD in steps that share one `parts` value. The component comes first, because
// the buttons built later bind to it, and it receives the parts in a single call at the end, so it
// never sees a half-filled set. `makeView` lets a caller add a derived HUD; it must return a
// component, as the result is used unchecked.
void BuildPlayerUiView(SceneObject& root, std::shared_ptr<const PlayerThemeProfiles> themes,
                       std::vector<std::shared_ptr<const platform::Sprite>> giftSprites,
                       const ViewMaker<PlayerUiView>& makeView) {
  PlaceRect(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 160.0f});
  PlayerUiView* hud = makeView ? makeView(root) : root.AddComponent<PlayerUiView>();
  PlayerUiView::Parts parts;
  parts.playerThemeProfiles = std::move(themes);
  BuildHudTimerAndBadges(root, parts);
  BuildHudProfile(root, hud, parts);
  // An empty seat shows only its sit or invite holder: the trick counter and the gift button
  // belong to a player, so they show and hide with the profile.
  BuildHudTrickBox(*parts.profileHolder, parts);
  BuildHudGift(*parts.profileHolder, hud, std::move(giftSprites), parts);
  // Has to follow the profile and the trick box, whose images and texts it takes from `parts`.
  BuildHudLooks(root, parts);
  BuildSpeechBalloon(root);
  hud->SetParts(std::move(parts));
}

// Gives the deck its fold animation, its layout profile and its discard targets. The fold animator
// sits on a child object, and the cards it gathers are found by name, so their names must match
// the clip's. As with the remote deck, a `makeView` that is given must return a component.
void BuildPlayerDeckView(SceneObject& root, std::shared_ptr<const game::model::HandProfile> profile,
                         std::shared_ptr<const DiscardTargetCardTransformsProfile> discardTargets,
                         const ViewMaker<PlayerDeckView>& makeView) {
  SceneObject& fold = platform::CreateChild(root, "AnimationController");
  auto clips = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer{"Base Layer", "Idle", {}, {}};
  layer.states.push_back({"Idle", {0.0, false, {}}, {}});
  // The clip gathers the children "CardView_01" to "CardView_05"; its end cue lets the queue go on.
  layer.states.push_back({PlayerDeckAnimationController::FoldCards,
                          {kFoldCardsSeconds, false, {{kFoldCardsSeconds, "OnFoldCardsAnimationFinished"}}},
                          {}});
  clips->layers.push_back(std::move(layer));
  auto* animator = fold.AddComponent<platform::Animator>();
  animator->SetController(std::move(clips));
  // Off until a fold begins, so the idle state does not hold the cards while the deck lays them
  // out.
  animator->SetEnabled(false);
  auto* controller = fold.AddComponent<PlayerDeckAnimationController>();
  controller->SetAnimator(animator);
  PlayerDeckView* view = makeView ? makeView(root) : root.AddComponent<PlayerDeckView>();
  view->SetAnimationController(controller);
  view->SetHandProfile(std::move(profile));
  view->SetDiscardTargetCardTransforms(std::move(discardTargets));
}

namespace {

// A sprite part of the hand's frame, drawn under the cards (`below` orders beneath them).
platform::SpriteRenderer* SkinPart(SceneObject& parent, const std::string& name, Vector2 pixels, Color color,
                                   Vector3 localPosition, int below) {
  // The sprite is plain white and the colour goes on the renderer, so the view can recolour a part
  // of the frame without a new sprite.
  auto* renderer =
      AddPart(parent, name, SolidSprite("Skin" + name, pixels, Color::White()), localPosition, 1.0f);
  renderer->SetColor(color);
  // A larger `below` lies further back: the outline at 5 is drawn first, then the background at 4,
  // then the parts at 3, and last the cards.
  renderer->SetSortingOrder(CardView::SortingOrder - below);
  return renderer;
}

// A button of the frame, its caption's rectangle and its sprite one size.
app::SpriteButtonWithExtras* SkinButton(SceneObject& parent, const std::string& name, float x) {
  constexpr Vector2 kPixels{130.0f, 50.0f};
  SceneObject& object = platform::CreateChild(parent, name);
  object.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
  // The glow is 150 x 66 against the button's 130 x 50, so it shows a rim of 10 pixels at the
  // sides and 8 above and below. Order 2 puts it behind the button's own sprite at 1.
  auto* glow =
      SkinPart(object, name + "Glow", kPixels + Vector2{20.0f, 16.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, {}, 2);
  auto* button = object.AddComponent<app::SpriteButtonWithExtras>();
  button->spRenderer = SkinPart(object, name + "Sprite", kPixels, {0.22f, 0.40f, 0.80f, 1.0f}, {}, 1);
  // The frame's buttons are looks: the decision panels over the hand take the player's choice, and
  // the frame reads no action of theirs. They have no collider, so a touch there reaches what the
  // player sees under it rather than a button that draws no caption (world texts are not drawn).
  button->srGlow = glow;
  button->SetGlowColor({1.0f, 1.0f, 1.0f, 0.0f});  // unlit until a decision gives it its colour
  button->btnText = object.AddComponent<platform::TextLabel>();
  button->btnText->SetFontSize(0.3f);
  button->btnText->SetAlignment(platform::TextAnchor::MiddleCenter);
  // The caption's rectangle is in world units, so 130 x 50 pixels become 1.3 x 0.5, the size the
  // sprite covers. The font size above is small for the same reason.
  platform::RectTransform::Of(object).SetSizeDelta(kPixels * 0.01f);
  return button;
}

// A bubble's ground. It only tells: a touch on it reaches the seat under it.
void BubbleImage(SceneObject& object) {
  auto* image = object.AddComponent<platform::Image>();
  image->SetColor({1.0f, 1.0f, 1.0f, 0.92f});
  image->SetRaycastTarget(false);
}

}  // namespace

// Builds two bubbles under one holder, one for a phrase and one for an emoji. The phrase's bubble
// sizes itself from its text, while the emoji's has a fixed size.
void BuildChatMessageView(SceneObject& root) {
  game::model::ChatMessageView::Parts parts;
  SceneObject& holder = platform::CreateChild(root, "MessageHolder");
  parts.messageHolder = &PlaceRect(holder, app::views::parts::kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
  // The phrase's bubble takes the phrase's width: the view sets its x from the text's width, so
  // that every phrase ends the same way beside the seat's chat anchor.
  SceneObject& text = platform::CreateChild(holder, "TextHolder");
  parts.textHolder = &PlaceRect(text, app::views::parts::kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
  BubbleImage(text);
  // The sizes pass upwards: the label reports its preferred size, the row adds the padding, and
  // the fitter applies the sum to the bubble. A phrase 100 wide thus gives a bubble 100 + 10 + 10
  // = 120 wide. The row must control its child's size, or the label would keep the zero size it is
  // created with.
  auto* row = text.AddComponent<platform::HorizontalLayoutGroup>();
  row->SetPadding({kChatBubblePadding.x, kChatBubblePadding.x, kChatBubblePadding.y, kChatBubblePadding.y});
  row->SetChildControlWidth(true);
  row->SetChildControlHeight(true);
  auto* fitter = text.AddComponent<platform::ContentSizeFitter>();
  fitter->SetHorizontalFit(platform::ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(platform::ContentSizeFitter::FitMode::PreferredSize);
  SceneObject& line = platform::CreateChild(text, "MessageText");
  PlaceRect(line, app::views::parts::kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
  parts.messageText = line.AddComponent<platform::TextLabel>();
  parts.messageText->SetFontSize(kChatFontSize);
  parts.messageText->SetColor(Color::Black());
  // With wrapping off, the preferred width is that of the whole phrase on one line, which is the
  // width the bubble is to take.
  parts.messageText->SetWordWrapping(false);
  parts.messageText->SetRichTextEnabled(false);  // players' chat reads as typed
  parts.messageText->SetRaycastTarget(false);
  SceneObject& smiles = platform::CreateChild(holder, "SmileHolder");
  parts.smileHolder = &PlaceRect(smiles, app::views::parts::kCentre, kChatEmojiCentre, kChatEmojiBubble);
  BubbleImage(smiles);
  // The emojis lie on top of one another in the middle of the bubble, and an emoji's id is its
  // index among the animators, so they must be created in id order.
  for (int id = 0; id < kChatEmojiCount; ++id) {
    SceneObject& smile = platform::CreateChild(smiles, "Smile" + std::to_string(id));
    PlaceRect(smile, app::views::parts::kCentre, {0.0f, 0.0f}, {48.0f, 48.0f});
    auto* emoji = smile.AddComponent<platform::Image>();
    // The blue channel tells the emojis apart: it runs from 0.1 for id 0 to 0.1 + 0.07 * 11 = 0.87
    // for id 11 and so stays below 1.
    emoji->SetSprite(SolidSprite("Emoji" + std::to_string(id), {48.0f, 48.0f},
                                 {1.0f, 0.8f, 0.1f + 0.07f * static_cast<float>(id), 1.0f}));
    emoji->SetRaycastTarget(false);
    parts.smileAnimators.push_back(smile.AddComponent<game::model::SmileAnimator>());
  }
  root.AddComponent<game::model::ChatMessageView>()->SetParts(std::move(parts));
}

// The hand points at what the tutorial lifts above its dark layer (cards, buttons, seats, all on
// "Tutorial" at low orders) and at the table's UI, so it draws on "Tutorial" above all of them.
void BuildHandView(SceneObject& root) {
  auto* renderer = root.AddComponent<platform::SpriteRenderer>();
  renderer->SetSprite(SolidSprite("PointingHand", {60.0f, 90.0f}, {1.0f, 0.86f, 0.72f, 1.0f}));
  renderer->SetSortingLayerName(kHandSortingLayer);
  renderer->SetSortingOrder(kHandSortingOrder);
  auto controller = std::make_shared<platform::AnimatorController>();
  // Each trigger plays its gesture from any state; the press holds, the release and click return to idle.
  platform::AnimatorLayer layer{"Base Layer", "Idle", {{"Idle", {0.5, true, {}}, {}}}, {}};
  using Condition = platform::AnimatorCondition;
  // Builds a state, a transition into it from any state and the trigger that fires the transition,
  // for each gesture. The trigger is also declared on the controller, under the name HandView uses
  // to set it.
  for (const auto& [state, trigger] :
       {std::pair{"Pressed", HandView::TriggerHandPressed},
        std::pair{"Release", HandView::TriggerHandRelease}, std::pair{"Click", HandView::TriggerHandClick}}) {
    // `state` is a character pointer here, so comparing it with == directly would compare
    // addresses; the string_view compares the text.
    const bool holds = std::string_view(state) == "Pressed";
    platform::AnimatorState gesture{state, {0.4, holds, {}}, {}};
    // The way back carries no condition but waits for the 0.4-second clip to end. The pressed
    // state gets no such transition and loops instead, so the hand stays down until another
    // trigger arrives.
    if (!holds) gesture.transitions.push_back({"Idle", {}, true});
    layer.states.push_back(std::move(gesture));
    layer.anyState.push_back({state, {{Condition::Kind::Trigger, trigger}}, false});
    controller->triggers.emplace_back(trigger);
  }
  controller->layers.push_back(std::move(layer));
  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(std::move(controller));
  root.AddComponent<HandView>()->SetAnimator(animator);
}

// The frame's parts stand where the hand lies (MakeHandProfile: a full hand centred 0.54 right of
// the middle, 2.53 below it) with the view's own object at the world's origin: the info bar's
// local position is its world position, which the decision panels are placed by. The info bar and
// the panels lie above the cards, the frame's two buttons either side of them.
void BuildPlayerDeckSkinView(SceneObject& root) {
  // These places are worked out by hand from the hand profile and do not follow it. The holder,
  // the bar, the buttons and the info bar are all measured from them, so moving either one moves
  // its parts together.
  constexpr Vector3 kHand{0.54f, -2.55f, 0.0f};
  constexpr Vector3 kInfoBar{0.54f, -1.55f, 0.0f};
  auto* view = root.AddComponent<PlayerDeckSkinView>();
  SceneObject& holder = platform::CreateChild(root, "Holder");
  holder.GetTransform().SetLocalPosition(kHand);
  view->tfHolder = &holder.GetTransform();
  // Behind the cards, back to front: the neon outline, the background, the bubble, the two ends.
  view->srHolderBgNeonOutliner =
      SkinPart(holder, "NeonOutliner", {480.0f, 170.0f}, {0.30f, 0.95f, 1.0f, 1.0f}, {}, 5);
  view->srHolderBg = SkinPart(holder, "HolderBg", {460.0f, 150.0f}, {0.08f, 0.22f, 0.28f, 0.95f}, {}, 4);
  view->srHolderBgBubble =
      SkinPart(holder, "HolderBubble", {180.0f, 40.0f}, {0.12f, 0.35f, 0.42f, 1.0f}, {0.0f, 0.75f, 0.0f}, 3);
  // The ends are 0.4 wide and centred 2.3 either side, which is exactly where the 4.6-wide
  // background stops, so each end covers one of its edges.
  view->srHolderFgLeft =
      SkinPart(holder, "HolderFgLeft", {40.0f, 160.0f}, {0.85f, 0.70f, 0.30f, 1.0f}, {-2.3f, 0.0f, 0.0f}, 3);
  view->srHolderFgRight =
      SkinPart(holder, "HolderFgRight", {40.0f, 160.0f}, {0.85f, 0.70f, 0.30f, 1.0f}, {2.3f, 0.0f, 0.0f}, 3);
  SceneObject& bar = platform::CreateChild(root, "Bar");
  bar.GetTransform().SetLocalPosition(kHand + Vector3{0.0f, -0.9f, 0.0f});
  view->tfBar = &bar.GetTransform();
  view->srBarSlideBg = SkinPart(bar, "BarSlideBg", {440.0f, 18.0f}, {0.95f, 0.80f, 0.35f, 1.0f}, {}, 3);
  view->isBarOn = true;
  SceneObject& buttons = platform::CreateChild(root, "Buttons");
  buttons.GetTransform().SetLocalPosition(kInfoBar);
  view->tfButtons = &buttons.GetTransform();
  // The buttons fit the info bar without a gap: the left one is centred at 0.54 - 2.25 = -1.71 and
  // reaches 0.65 further to -1.06, where the 3.2-wide bar centred at 0.54 begins. Widening the bar
  // or the buttons means moving the buttons as well.
  view->btnLeft = SkinButton(buttons, "LeftButton", -2.25f);
  view->btnRight = SkinButton(buttons, "RightButton", 2.25f);
  SceneObject& infoBar = platform::CreateChild(root, "InfoBar");
  infoBar.GetTransform().SetLocalPosition(kInfoBar);
  view->tfInFoBar = &infoBar.GetTransform();
  view->srInfoBar = SkinPart(infoBar, "InfoBarBg", {320.0f, 36.0f}, {0.05f, 0.05f, 0.10f, 0.9f}, {}, 1);
  view->txtInfoBar = infoBar.AddComponent<platform::TextLabel>();
  view->txtInfoBar->SetFontSize(0.26f);
  view->txtInfoBar->SetAlignment(platform::TextAnchor::MiddleCenter);
  // The text's rectangle in world units, equal to the 320 x 36 pixel ground behind it.
  platform::RectTransform::Of(infoBar).SetSizeDelta({3.2f, 0.36f});
  const Color disabled{0.35f, 0.35f, 0.38f, 1.0f};
  // Each pair of values gives the left button's first and the right one's second: fold before
  // check here, stand before discard below. Swapping one pair alone would put a caption on the
  // other choice's colour or sprite.
  view->igCheckOrFold = {"FOLD",
                         "CHECK",
                         {0.95f, 0.30f, 0.25f, 1.0f},
                         {0.35f, 0.95f, 0.40f, 1.0f},
                         SolidSprite("SkinFoldDisabled", {170.0f, 54.0f}, disabled),
                         SolidSprite("SkinCheckDisabled", {170.0f, 54.0f}, disabled),
                         {},
                         {}};
  view->igStandOrDiscard = {"STAND",
                            "DISCARD",
                            {0.95f, 0.65f, 0.20f, 1.0f},
                            {0.35f, 0.95f, 0.40f, 1.0f},
                            SolidSprite("SkinStandDisabled", {170.0f, 54.0f}, disabled),
                            SolidSprite("SkinDiscardDisabled", {170.0f, 54.0f}, disabled),
                            {},
                            {}};
}

// The editor covers the screen; its sliders stand in the safe area's top left corner, its buttons
// along its bottom edge under the hand it lays out, its panels where the decision panels and the
// overlay would be.
void BuildHandProfileEditor(SceneObject& root, std::shared_ptr<const game::model::HandProfile> profile) {
  // The root covers the whole screen, while the controls go into the safe-area frame made below,
  // so no slider or button falls outside the safe area.
  app::views::parts::CoverScreen(root);
  auto* editor = root.AddComponent<HandProfileEditor>();
  editor->SetProfile(std::move(profile));
  SceneObject& frame = app::views::parts::SafeArea(root);
  static constexpr const char* kKnobs[] = {"Radius",     "Spacing", "Rotation", "Scale",
                                           "CardOffset", "XOffset", "YOffset"};
  // The index is cast to the editor's knob type, so the names above must stand in that type's
  // order, and there must be at least as many of them as the knob count.
  for (int k = 0; k < HandProfileEditor::kKnobCount; ++k) {
    // The rows go down from the top edge: knob 0 lies at -40, knob 1 at -84 and knob 6 at -304.
    const float y = -40.0f - 44.0f * static_cast<float>(k);
    SceneObject& track = Panel(frame, std::string(kKnobs[k]) + "Slider", {0.0f, 1.0f}, {160.0f, y},
                               {240.0f, 12.0f}, {0.4f, 0.4f, 0.45f, 1.0f});
    // Every knob has the same range of -3 to 3. The value label beside the track starts at x =
    // 290, 10 units past the track's end at 280.
    auto* slider = track.AddComponent<platform::Slider>();
    slider->SetMinValue(-3.0f);
    slider->SetMaxValue(3.0f);
    SceneObject& text = platform::CreateChild(frame, std::string(kKnobs[k]) + "Value");
    PlaceRect(text, {0.0f, 1.0f}, {330.0f, y}, {80.0f, 30.0f});
    auto* label = text.AddComponent<platform::TextLabel>();
    label->SetFontSize(20.0f);
    label->SetRaycastTarget(false);
    editor->SetSlider(static_cast<HandProfileEditor::Knob>(k), slider, label);
  }
  // The three panels are made before the buttons, so the buttons are drawn over them and the
  // overlay can still be closed with its own button. The discard and fold panels span 80 to 160
  // above the bottom edge, clear of the buttons, which end at 50.
  SceneObject& overlay =
      Panel(frame, "Overlay", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 240.0f}, {0.0f, 0.0f, 0.0f, 0.6f});
  SceneObject& discard =
      Panel(frame, "DiscardView", {0.5f, 0.0f}, {-150.0f, 120.0f}, {200.0f, 80.0f}, {0.6f, 0.3f, 0.1f, 1.0f});
  SceneObject& fold =
      Panel(frame, "FoldView", {0.5f, 0.0f}, {150.0f, 120.0f}, {200.0f, 80.0f}, {0.4f, 0.1f, 0.4f, 1.0f});
  overlay.SetActive(false);
  discard.SetActive(false);
  fold.SetActive(false);
  editor->SetPanels(&overlay, &discard, &fold);
  const platform::ObjectRef<HandProfileEditor> self(editor);
  // Makes a click handler from an editor method. The inner closure holds its own copies of the
  // reference and the method pointer, so it stays valid after this function returns, and a press
  // after the editor is gone does nothing.
  auto bind = [self](void (HandProfileEditor::*operation)()) {
    return [self, operation] {
      if (HandProfileEditor* view = self.Get()) (view->*operation)();
    };
  };
  const std::tuple<const char*, const char*, void (HandProfileEditor::*)()> buttons[] = {
      {"CloseButton", "editor_button_close", &HandProfileEditor::OnCloseButtonPressed},
      {"AddCardButton", "editor_button_add_card", &HandProfileEditor::AddCard},
      {"RemoveCardButton", "editor_button_remove_card", &HandProfileEditor::RemoveCard},
      {"FillHandButton", "editor_button_fill_hand", &HandProfileEditor::FillHand},
      {"ClearHandButton", "editor_button_clear_hand", &HandProfileEditor::ClearHand},
      {"OverlayButton", "editor_button_close_overlay", &HandProfileEditor::OnOverlayCloseButtonPressed},
      {"DiscardButton", "editor_button_discard", &HandProfileEditor::ShowDiscardView},
      {"FoldButton", "editor_button_fold", &HandProfileEditor::ShowFoldView},
      {"FannedButton", "editor_button_fanned", &HandProfileEditor::FannedProfile},
      {"HorizontalButton", "editor_button_row", &HandProfileEditor::HorizontalProfile},
  };
  // Ten buttons of 120 stand 125 apart, leaving gaps of 5. The last is centred at 80 + 9 * 125 =
  // 1205 and ends at 1265, inside the reference layout's width of 1334; an eleventh would not fit.
  float x = 80.0f;
  for (const auto& [name, caption, operation] : buttons) {
    Button(frame, name, {x, 30.0f}, caption, bind(operation));
    x += 125.0f;
  }
}

namespace {

// Builds the parts every decision panel shares on `root` and binds its buttons.
template <typename View>
View* BuildDecisionParts(SceneObject& root, View* view, std::function<void(View&)> onLeft,
                         std::function<void(View&)> onRight, Color decisionLeft, Color decisionRight,
                         const char* leftCaption, const char* rightCaption) {
  // `view` must already be a component of `root`; this fills its public fields and returns the
  // same pointer. The canvas group on the root lets the whole panel fade or lock as one.
  PlaceRect(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 80.0f});
  view->canvasGroup = root.AddComponent<platform::CanvasGroup>();
  SceneObject& buttons = platform::CreateChild(root, "Buttons");
  PlaceRect(buttons, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 80.0f});
  view->tfButtons = &buttons.GetTransform();
  const platform::ObjectRef<View> self(view);
  // Each button carries its caption over every sprite it takes, so the chosen one still reads what
  // it chose while the panel marks and locks it.
  const auto button = [&](const char* name, float x, Color glow, Color decision, const char* caption,
                          std::function<void(View&)> press) {
    // Made before the button, so it lies behind it. It is 150 x 76 against 130 x 60, which leaves
    // a rim of 10 at the sides and 8 above and below, and it starts at alpha 0.
    platform::Image* glowImage =
        ImageAt(buttons, std::string(name) + "Glow", {x, 0.0f}, {150.0f, 76.0f}, glow);
    SceneObject& object = Panel(buttons, name, {0.5f, 0.5f}, {x, 0.0f}, {130.0f, 60.0f}, Color::White());
    const std::string prefix(name);
    // The same sprite goes to the image and to the button's default, so the panel looks right
    // before the button first changes its state and again when it returns to the default.
    auto defaultSprite = SolidSprite(prefix + "Default", {130.0f, 60.0f}, {0.20f, 0.45f, 0.85f, 1.0f});
    object.GetComponent<platform::Image>()->SetSprite(defaultSprite);
    auto* decisionButton = object.AddComponent<app::DecisionButton>();
    decisionButton->defaultSprite = defaultSprite;
    decisionButton->disabledSprite =
        SolidSprite(prefix + "Disabled", {130.0f, 60.0f}, {0.35f, 0.35f, 0.38f, 1.0f});
    decisionButton->decisionSprite = SolidSprite(prefix + "Decision", {130.0f, 60.0f}, decision);
    // The handler copies the reference and the action, because the surrounding lambda captures by
    // reference and both it and its arguments end with this function. A press on a panel that no
    // longer exists is dropped.
    decisionButton->SetOnClickEvent([self, press] {
      if (View* panel = self.Get()) press(*panel);
    });
    app::views::parts::TranslatedCaption(object, "Caption", caption, 22.0f);
    return std::pair{decisionButton, glowImage};
  };
  // The lambda returns the button with its glow, and tie stores both in the view at once. At -75
  // and 75 the two buttons leave a gap of 20 between them, and their 150-wide glows just meet in
  // the middle.
  std::tie(view->btnLeft, view->imgGlowLeftBtn) =
      button("LeftButton", -75.0f, {1.0f, 0.85f, 0.3f, 0.0f}, decisionLeft, leftCaption, onLeft);
  std::tie(view->btnRight, view->imgGlowRightBtn) =
      button("RightButton", 75.0f, {1.0f, 0.85f, 0.3f, 0.0f}, decisionRight, rightCaption, onRight);
  return view;
}

template <typename View>
void BuildCheckOrFoldParts(SceneObject& root, View* view) {
  BuildDecisionParts<View>(
      root, view, [](View& panel) { panel.OnFoldButtonPressed(); },
      [](View& panel) { panel.OnCheckButtonPressed(); }, {0.85f, 0.20f, 0.20f, 1.0f},
      {0.20f, 0.80f, 0.30f, 1.0f}, "button_fold", "button_check");
  // A child of the check button, so whatever is placed at it follows that button. It can be made
  // only after BuildDecisionParts has set btnRight.
  SceneObject& holder = platform::CreateChild(view->btnRight->GetSceneObject(), "CheckButtonHandHolder");
  view->checkButtonHandHolder = &holder.GetTransform();
}

template <typename View>
void BuildStandOrDiscardParts(SceneObject& root, View* view) {
  BuildDecisionParts<View>(
      root, view, [](View& panel) { panel.OnStandButtonPressed(); },
      [](View& panel) { panel.OnDiscardButtonPressed(); }, {0.95f, 0.60f, 0.15f, 1.0f},
      {0.20f, 0.80f, 0.30f, 1.0f}, "button_stand", "button_discard");
  // The bar spans 45 to 75 above the panel's centre, so it clears the buttons, which end at 30,
  // and their glows, which end at 38. It has its own canvas group and can fade while the buttons
  // stay as they are.
  SceneObject& bar =
      Panel(root, "InfoBar", {0.5f, 0.5f}, {0.0f, 60.0f}, {260.0f, 30.0f}, {0.10f, 0.10f, 0.15f, 0.9f});
  view->rtInfoBar = &bar.GetTransform();
  view->cgInfoBar = bar.AddComponent<platform::CanvasGroup>();
}

// RegisterViews walks this table and the one below with a single index, pairing a key from here
// with a name from there. The rows of both must therefore stay in the same order and number, and a
// new panel needs a row in each.
constexpr std::pair<DecisionPanel, const char*> kDecisionPanelKeys[] = {
    {DecisionPanel::CheckOrFold, "CheckOrFold"},
    {DecisionPanel::VariantCheckOrFold, "VariantCheckOrFold"},
    {DecisionPanel::VariantPracticeGameCheckOrFold, "VariantPracticeGameCheckOrFold"},
    {DecisionPanel::DiscardCard, "DiscardCard"},
    {DecisionPanel::VariantDiscardCard, "VariantDiscardCard"},
};

constexpr std::pair<DecisionPanel, app::views::UiViewName> kDecisionPanelNames[] = {
    {DecisionPanel::CheckOrFold, app::views::UiViewName::CheckOrFold},
    {DecisionPanel::VariantCheckOrFold, app::views::UiViewName::VariantCheckOrFold},
    {DecisionPanel::VariantPracticeGameCheckOrFold, app::views::UiViewName::VariantPracticeGameCheckOrFold},
    {DecisionPanel::DiscardCard, app::views::UiViewName::DiscardCard},
    {DecisionPanel::VariantDiscardCard, app::views::UiViewName::VariantDiscardCard},
};

}  // namespace

// Adds the component that belongs to the panel and then the shared parts. A value outside the
// cases leaves the root empty.
void BuildDecisionPanel(SceneObject& root, DecisionPanel panel) {
  switch (panel) {
    case DecisionPanel::CheckOrFold:
      BuildCheckOrFoldParts<CheckOrFoldUiView>(root, root.AddComponent<CheckOrFoldUiView>());
      return;
    case DecisionPanel::VariantCheckOrFold:
      // The template argument names the base view although the component is a variant, so the
      // parts and the handlers work through the base type, and one set of builder code serves the
      // plain panel and its variants.
      BuildCheckOrFoldParts<CheckOrFoldUiView>(root, root.AddComponent<VariantCheckOrFoldUiView>());
      return;
    case DecisionPanel::VariantPracticeGameCheckOrFold:
      BuildCheckOrFoldParts<CheckOrFoldUiView>(root,
                                               root.AddComponent<VariantPracticeGameCheckOrFoldUiView>());
      return;
    case DecisionPanel::DiscardCard:
      BuildStandOrDiscardParts<StandOrDiscardUiView>(root, root.AddComponent<StandOrDiscardUiView>());
      return;
    case DecisionPanel::VariantDiscardCard:
      BuildStandOrDiscardParts<StandOrDiscardUiView>(root, root.AddComponent<VariantStandOrDiscardUiView>());
      return;
  }
}

// For a caller that adds its own kind of view: the component has to be on `root` before the call,
// and the parts are then the same as the registered panels get. The stand-or-discard builder below
// follows the same rule.
void BuildCheckOrFoldPanel(SceneObject& root, CheckOrFoldUiView* view) {
  BuildCheckOrFoldParts<CheckOrFoldUiView>(root, view);
}

void BuildStandOrDiscardPanel(SceneObject& root, StandOrDiscardUiView* view) {
  BuildStandOrDiscardParts<StandOrDiscardUiView>(root, view);
}

// The sprites and profiles are made once here and captured by value in the closures, so each
// prefab instance shares them and they live as long as the registrations. The loader lists are
// appended to without looking for an existing entry, so a second call would list every view twice.
std::shared_ptr<ViewRegistration> RegisterViews() {
  auto holder = MakeCardSpriteHolder();
  auto profile = MakeHandProfile();
  auto themes = MakePlayerThemeProfiles();
  auto giftSprites = MakeGiftSprites();
  auto discardTargets = MakeDiscardTargetCardTransforms();
  platform::AssetLoader& assets = platform::AssetLoader::Instance();
  assets.RegisterPrefab(kCardKey, [holder](SceneObject& root) { BuildCardView(root, holder); });
  assets.RegisterPrefab(kChipKey, [](SceneObject& root) { BuildChipView(root); });
  assets.RegisterPrefab(kRewardItemKey, [](SceneObject& root) { BuildCollectItemView(root); });
  assets.RegisterPrefab(kGiftKey, [](SceneObject& root) { BuildGiftView(root); });
  assets.RegisterPrefab(kRemoteDeckKey, [profile](SceneObject& root) { BuildRemoteDeckView(root, profile); });
  assets.RegisterPrefab(kPlayerDeckKey, [profile, discardTargets](SceneObject& root) {
    BuildPlayerDeckView(root, profile, discardTargets);
  });
  assets.RegisterPrefab(kPlayerDeckSkinKey, [](SceneObject& root) { BuildPlayerDeckSkinView(root); });
  assets.RegisterPrefab(kTableKey, [profile](SceneObject& root) { BuildTableView(root, profile); });
  assets.RegisterPrefab(kJackpotKey, [](SceneObject& root) { BuildJackpotView(root); });
  assets.RegisterPrefab(kHandKey, [](SceneObject& root) { BuildHandView(root); });
  assets.RegisterPrefab(kChatMessageKey, [](SceneObject& root) { BuildChatMessageView(root); });
  // The closure keeps the gift list, and each HUD built gets a copy of it; the copy holds
  // pointers, so the sprites themselves stay shared.
  assets.RegisterPrefab(kPlayerUiViewKey, [themes, giftSprites](SceneObject& root) {
    BuildPlayerUiView(root, themes, giftSprites);
  });
  assets.RegisterPrefab(kHandProfileEditorKey,
                        [profile](SceneObject& root) { BuildHandProfileEditor(root, profile); });
  // `panel` is a structured binding, which C++17 lambdas cannot capture by name, hence the capture
  // with an initialiser. It also gives each closure its own value, since the binding ends with its
  // turn of the loop.
  for (const auto& [panel, key] : kDecisionPanelKeys) {
    assets.RegisterPrefab(key, [panel = panel](SceneObject& root) { BuildDecisionPanel(root, panel); });
  }
  app::views::ViewLoader* viewLoader = EnsureLoader<app::views::ViewLoader>();
  if (auto* loader = viewLoader) {
    // Connects the name that code asks for with the key registered above. A view missing from this
    // list keeps its prefab but cannot be found by its object name.
    loader->ObjectRefPairs().push_back({app::views::ObjectName::Card, platform::AssetReference(kCardKey)});
    loader->ObjectRefPairs().push_back({app::views::ObjectName::Chip, platform::AssetReference(kChipKey)});
    loader->ObjectRefPairs().push_back(
        {app::views::ObjectName::RewardItem, platform::AssetReference(kRewardItemKey)});
    loader->ObjectRefPairs().push_back({app::views::ObjectName::Gift, platform::AssetReference(kGiftKey)});
    loader->ObjectRefPairs().push_back(
        {app::views::ObjectName::RemoteDeck, platform::AssetReference(kRemoteDeckKey)});
    loader->ObjectRefPairs().push_back(
        {app::views::ObjectName::PlayerDeck, platform::AssetReference(kPlayerDeckKey)});
    loader->ObjectRefPairs().push_back(
        {app::views::ObjectName::PlayerDeckSkinView, platform::AssetReference(kPlayerDeckSkinKey)});
    loader->ObjectRefPairs().push_back({app::views::ObjectName::Table, platform::AssetReference(kTableKey)});
    loader->ObjectRefPairs().push_back(
        {app::views::ObjectName::Jackpot, platform::AssetReference(kJackpotKey)});
    loader->ObjectRefPairs().push_back({app::views::ObjectName::Hand, platform::AssetReference(kHandKey)});
    loader->ObjectRefPairs().push_back(
        {app::views::ObjectName::ChatMessage, platform::AssetReference(kChatMessageKey)});
  }
  app::views::UiViewLoader* uiViewLoader = EnsureLoader<app::views::UiViewLoader>();
  // These helpers register the remaining panels with the same loaders. The gift and high-low ones
  // are given the sprites made above, so a gift or a card looks the same there as at the table.
  RegisterGameScreenPanels(assets, uiViewLoader);
  RegisterGiftAndChatPanels(assets, uiViewLoader, giftSprites);
  RegisterProfilePanels(assets, uiViewLoader);
  RegisterPopupViews(assets, uiViewLoader);
  RegisterHighLowPanel(assets, uiViewLoader, holder);
  RegisterPracticeViews(assets, viewLoader, uiViewLoader);
  if (auto* loader = uiViewLoader) {
    loader->PanelRefPairs().push_back(
        {app::views::UiViewName::HandProfileEditor, platform::AssetReference(kHandProfileEditorKey)});
    loader->PanelRefPairs().push_back(
        {app::views::UiViewName::InGameProfile, platform::AssetReference(kPlayerUiViewKey)});
    // The funnel variant's online table seats its players in the same HUD; without it listed that
    // table could not be built at all and every quick play fell back to the lobby.
    loader->PanelRefPairs().push_back(
        {app::views::UiViewName::VariantInGameProfile, platform::AssetReference(kPlayerUiViewKey)});
    // Joins row i of both tables: the name comes from one and the key from the other. The loop is
    // bounded by the key table alone, so the name table must not be shorter.
    for (std::size_t i = 0; i < std::size(kDecisionPanelKeys); ++i) {
      loader->PanelRefPairs().push_back(
          {kDecisionPanelNames[i].second, platform::AssetReference(kDecisionPanelKeys[i].second)});
    }
  }
  // Made last, when the prefabs are registered and the loaders filled, so the pool handlers come
  // to life with everything in place.
  return std::make_shared<Registration>();
}

}  // namespace kavrik::views
