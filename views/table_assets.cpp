// The table and jackpot prefabs: the scene content the table and jackpot views expect (seat,
// dealer and chip points, the trump point and icons, texts on the table's canvas, the status
// line, the new-round display, the spinner) and the animator clips whose cues call the views'
// handlers. The trump icons show their suit as the cards do; the trump card clip keys the icon's
// copy (trump_card_clip.h), which is drawn only while that clip plays.
//
// Everything is placed in the reference layout's world (app/screens/reference_layout.h): the
// screen handler's camera shows at least 13.34 x 7.5 world units round the centre on every screen,
// all of it inside the safe area, and 100 canvas units of the reference layout make one world unit.
// The seats keep their HUDs (160 units, the gift button 20 beyond) whole in that box and clear of
// the corners and the top middle, where the game screen's bar pins its buttons; each lies the way
// its thrown cards land from the trump point, so a card lands between its seat and the centre. My
// seat sits left of my hand along the bottom, the jackpot under the bar's jackpot button, the ante
// and trump left of the thrown cards and the pot right of them. The felt and the pot-limit
// flash cover the whole screen at any ratio. The texts lie on camera canvases that scale the safe
// area to the reference layout as the UI canvases do, so they stay with the world beneath them and
// draw below the seats and the UI.
#include "views/table_assets.h"

#include <string>
#include <utility>
#include <vector>

#include "app/screens/camera_controller.h"
#include "app/screens/safe_area_components.h"
#include "app/views/parts/captions.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "game/model/constants.h"
#include "platform/anim/animator.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "views/cards/card_faces.h"
#include "views/jackpot/jackpot_animation_controller.h"
#include "views/jackpot/jackpot_view.h"
#include "views/table/table_animation_controller.h"
#include "views/table/table_status_text_controller.h"
#include "views/table/table_view.h"
#include "views/table/trump_card_clip.h"
#include "views/view_assets.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using app::views::parts::kLeft;
using app::views::parts::kRight;
using app::views::parts::Pin;
using game::model::CardType;
using game::tables::TableStatus;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

constexpr int kSeats = game::model::Constants::RealCountDecks;

// Where seat p's deck and HUD stand and where its dealer button lies, inside the table from it.
struct SeatPlace {
  Vector3 seat;
  Vector3 dealer;
};
constexpr SeatPlace kSeatPlaces[kSeats] = {
    {{-3.2f, -2.7f, 0.0f}, {-2.05f, -2.55f, 0.0f}},  // mine, left of my hand
    {{-5.2f, -2.0f, 0.0f}, {-4.15f, -1.85f, 0.0f}},  // bottom left
    {{-4.4f, 0.3f, 0.0f}, {-3.45f, 0.05f, 0.0f}},    // left
    {{-2.45f, 2.55f, 0.0f}, {-1.45f, 2.15f, 0.0f}},  // top left
    {{2.45f, 2.55f, 0.0f}, {1.45f, 2.15f, 0.0f}},    // top right
    {{4.4f, 0.3f, 0.0f}, {3.45f, 0.05f, 0.0f}},      // right
    {{5.2f, -2.0f, 0.0f}, {4.15f, -1.85f, 0.0f}},    // bottom right
};
// The chip flights' points of a seat lie this far from the centre towards it.
constexpr float kChipPointShare = 0.85f;
constexpr float kChipTextPointShare = 0.9f;
constexpr Vector3 kTrumpPoint{0.0f, -0.15f, 0.0f};
// The sorting order of world pictures that lie under the texts of the table's canvas (order 0)
// and over the felt and the pot-limit flash.
constexpr int kBehindTheTableTexts = -1;
// Larger than the screen at any ratio the game allows, so they cover it whole.
constexpr Vector2 kCoverPixels{4000.0f, 2400.0f};

SceneObject& Point(SceneObject& parent, std::string name, Vector3 position) {
  SceneObject& point = platform::CreateChild(parent, std::move(name));
  point.GetTransform().SetLocalPosition(position);
  return point;
}

platform::SpriteRenderer* SpriteAt(SceneObject& parent, std::string name, Vector3 position, Vector2 pixels,
                                   Color tint, int order, float alpha = 1.0f) {
  SceneObject& object = Point(parent, name, position);
  auto* renderer = object.AddComponent<platform::SpriteRenderer>();
  renderer->SetSprite(SolidSprite(std::move(name), pixels, tint));
  renderer->SetColor({1.0f, 1.0f, 1.0f, alpha});
  renderer->SetSortingOrder(order);
  return renderer;
}

// A text of the table's canvas, its centre `position` canvas units from the screen's centre (the
// world point position / 100), read the way it is aligned.
platform::TextLabel* Text(SceneObject& canvas, const std::string& name, Vector2 position, Vector2 size,
                          float fontSize, Color color,
                          platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
  auto* label = app::views::parts::Area(canvas, name, app::views::parts::kCentre, position, size)
                    .AddComponent<platform::TextLabel>();
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetRaycastTarget(false);
  return label;
}

// A canvas over the table's world, through the main camera on the world's layer: it scales the
// safe area to the reference layout, so its units follow the world on every screen, and it draws
// above the felt and below the cards, the seats and the UI.
SceneObject& TableCanvas(SceneObject& root, std::string name, int order) {
  SceneObject& object = platform::CreateChild(root, std::move(name));
  FillParent(object);
  auto* canvas = object.AddComponent<platform::Canvas>();
  canvas->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
  if (const auto* camera = app::screens::CameraController::Instance())
    canvas->SetWorldCamera(camera->Camera());
  canvas->SetSortingOrder(order);
  object.AddComponent<app::screens::CanvasScaler>();
  return object;
}

Vector3 Towards(Vector3 point, float share) { return point * share; }

// One point per seat under a holder named `name`, where `place` puts it.
template <typename Place>
std::vector<platform::Transform*> SeatPoints(SceneObject& root, const std::string& name, Place place) {
  SceneObject& holder = platform::CreateChild(root, name);
  std::vector<platform::Transform*> points;
  points.reserve(kSeats);
  for (int seat = 0; seat < kSeats; ++seat)
    points.push_back(&Point(holder, name + std::to_string(seat), place(kSeatPlaces[seat])).GetTransform());
  return points;
}

platform::AnimatorState State(std::string name, double length,
                              std::vector<platform::AnimationCue> cues = {}) {
  return {std::move(name), {length, false, std::move(cues)}, {}};
}

platform::AnimatorLayer Layer(std::string name, std::vector<platform::AnimatorState> states) {
  states.insert(states.begin(), State("Idle", 0.0));
  return {std::move(name), "Idle", std::move(states), {}};
}

std::shared_ptr<platform::AnimatorController> TableClips() {
  auto clips = std::make_shared<platform::AnimatorController>();
  clips->layers.push_back(
      Layer("Base Layer", {State("TrumpCard", 1.0, {{1.0, "HandleTrumpCardAnimationFinished"}}),
                           State("FoldOpenLogoAnim", 0.5)}));
  clips->layers.push_back(Layer("JackpotAceLayer", {State("JackpotAce", 1.5,
                                                          {{0.4, "HandledShowsJackpotAceParticle"},
                                                           {0.8, "HandlePlayJackpotShakeAnimation"}})}));
  clips->layers.push_back(Layer(
      "DealerLayer",
      {State("ShowDealer", 0.4, {{0.4, "OnCompletedDealerShowAnimation"}}), State("ForceShowDealer", 0.1),
       State("HideDealer", 0.4, {{0.4, "OnCompletedDealerHideAnimation"}})}));
  clips->layers.push_back(
      Layer("PotLimitLayer",
            {State("OpenHole_Common", 0.5, {{0.5, "OnCompletedPotLimitOpenHoleAnimation"}}),
             State("CloseHole_Winner", 0.5, {{0.5, "OnCompletedPotLimitCloseHoleAnimationForWinner"}}),
             State("CloseHole_Kavrik", 0.5, {{0.5, "OnCompletedPotLimitCloseHoleAnimationForKavrik"}})}));
  clips->layers.push_back(
      Layer("EndTrumpIconLayer", {State("EndTrumpIcon", 0.5, {{0.5, "OnCompletedEndTrumpIconAnimation"}})}));
  return clips;
}

std::vector<TrumpPair> TrumpPictures() {
  const std::pair<CardType, Color> suits[] = {{CardType::Diamonds, {0.95f, 0.35f, 0.25f, 1.0f}},
                                              {CardType::Clubs, {0.2f, 0.2f, 0.25f, 1.0f}},
                                              {CardType::Hearts, {0.85f, 0.1f, 0.2f, 1.0f}},
                                              {CardType::Spades, {0.1f, 0.1f, 0.15f, 1.0f}}};
  std::vector<TrumpPair> pairs;
  for (const auto& [suit, tint] : suits) {
    const std::string name(game::model::ToString(suit));
    pairs.push_back({suit,
                     PictureSprite("Trump" + name, {60.0f, 60.0f}, SuitPicture(static_cast<int>(suit)), tint),
                     SolidSprite("TrumpGlow" + name, {80.0f, 80.0f}, {1.0f, 0.9f, 0.5f, 1.0f})});
  }
  return pairs;
}

// The status line in the middle of the table: its box takes the width of the line it shows, and
// the dots follow the line's end.
void BuildStatusLine(SceneObject& root, SceneObject& canvas, TableViewParts& parts) {
  platform::TextLabel* status = Text(canvas, "StatusText", {0.0f, -66.0f}, {400.0f, 34.0f}, 26.0f,
                                     {1.0f, 1.0f, 1.0f, 0.0f}, platform::TextAnchor::MiddleLeft);
  SceneObject& dotObject = platform::CreateChild(status->GetSceneObject(), "DotText");
  platform::RectTransform& dotRect = Pin(dotObject, kRight, {0.0f, 0.0f}, {40.0f, 34.0f});
  dotRect.SetPivot(kLeft);
  auto* dots = dotObject.AddComponent<platform::TextLabel>();
  dots->SetFontSize(26.0f);
  dots->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  dots->SetAlignment(platform::TextAnchor::MiddleLeft);
  dots->SetRaycastTarget(false);
  auto* controller = root.AddComponent<TableStatusTextController>();
  controller->SetParts(status, dots, &platform::RectTransform::Of(status->GetSceneObject()),
                       {{TableStatus::ThePotHasReached, TableStatusPair::TermPotLimitThePotHasReached},
                        {TableStatus::ExceededAmount, TableStatusPair::TermPotLimitExceededAmount},
                        {TableStatus::WaitingForNextHand, TableStatusPair::TermWaitForNextHand},
                        {TableStatus::Tie, TableStatusPair::TermTieStatus},
                        {TableStatus::WaitForDecision, TableStatusPair::TermWaitForDecision},
                        {TableStatus::TermWaiting, TableStatusPair::TermWaitingText}});
  parts.tableStatusTextController = controller;
}

// The new-round display at the top of the table, between the top seats and above the thrown cards;
// the waiting spinner under the status line; the pot-limit flash over the whole screen.
void BuildAnimations(SceneObject& root, SceneObject& canvas, TableViewParts& parts,
                     const std::vector<platform::Transform*>& chipTextPoints) {
  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(TableClips());
  SceneObject& spinner = Point(root, "WaitingMask", {0.0f, -0.85f, 0.0f});
  auto* spin = spinner.AddComponent<platform::SpriteRenderer>();
  spin->SetSprite(SolidSprite("Spinner", {30.0f, 8.0f}, {1.0f, 1.0f, 1.0f, 1.0f}));
  spin->SetSortingOrder(6);
  spinner.SetActive(false);

  TableNewRoundAnimationData data;
  data.topLogoSpriteRenderer =
      SpriteAt(root, "TopLogo", {0.0f, 1.9f, 0.0f}, {160.0f, 50.0f}, {0.9f, 0.75f, 0.3f, 1.0f}, 1);
  SceneObject& display = platform::CreateChild(root, "NewRound");
  data.parent = &display;
  // The empty frame lies behind the table's canvas, so the caption and the number read whole on it.
  data.topLogoEmptySpriteRenderer = SpriteAt(display, "TopLogoEmpty", {0.0f, 1.9f, 0.0f}, {160.0f, 50.0f},
                                             {0.3f, 0.3f, 0.3f, 1.0f}, kBehindTheTableTexts, 0.0f);
  data.topLogoEmptyObject = &data.topLogoEmptySpriteRenderer->GetSceneObject();
  data.topLogoEmptyObject->SetActive(false);
  SceneObject& burst = Point(display, "EncounterParticles", {0.0f, 1.9f, 0.0f});
  data.encounterParticleSystem = burst.AddComponent<platform::ParticleSystem>();
  platform::TextLabel* number =
      Text(canvas, "EncounterText", {0.0f, 120.0f}, {80.0f, 60.0f}, 48.0f, {1.0f, 1.0f, 1.0f, 0.0f});
  data.encounterAnimationData = {number, &number->GetTransform()};
  data.newRoundText =
      Text(canvas, "NewRoundText", {0.0f, 190.0f}, {300.0f, 40.0f}, 28.0f, {1.0f, 1.0f, 1.0f, 0.0f});
  data.newRoundText->SetText("NEW ROUND");
  display.SetActive(false);

  platform::TextLabel* winText =
      Text(canvas, "PotWinText", {0.0f, 0.0f}, {240.0f, 40.0f}, 30.0f, {0.94f, 0.4f, 0.57f, 0.0f});
  platform::SpriteRenderer* background = SpriteAt(root, "PotLimitBackground", {0.0f, 0.0f, 0.05f},
                                                  kCoverPixels, {1.0f, 0.2f, 0.2f, 1.0f}, -5, 0.0f);
  auto* controller = root.AddComponent<TableAnimationController>();
  controller->SetParts(animator, {&spinner}, data, winText, chipTextPoints, background);
  parts.animationController = controller;
}

}  // namespace

void BuildTableView(SceneObject& root, std::shared_ptr<const game::model::HandProfile> handProfile,
                    const std::function<TableView*(SceneObject&)>& makeView) {
  TableViewParts parts;
  SpriteAt(root, "Felt", {0.0f, 0.0f, 0.1f}, kCoverPixels, {0.05f, 0.35f, 0.18f, 1.0f}, -10);
  parts.tablePositions = SeatPoints(root, "TablePosition", [](const SeatPlace& place) { return place.seat; });
  parts.dealerPositions =
      SeatPoints(root, "DealerPosition", [](const SeatPlace& place) { return place.dealer; });
  parts.deckTransformsForChipAnimation = SeatPoints(
      root, "ChipPoint", [](const SeatPlace& place) { return Towards(place.seat, kChipPointShare); });
  const std::vector<platform::Transform*> chipTextPoints = SeatPoints(
      root, "ChipTextPoint", [](const SeatPlace& place) { return Towards(place.seat, kChipTextPointShare); });
  parts.dealerTm = &SpriteAt(root, "DealerButton", kSeatPlaces[0].dealer, {30.0f, 30.0f}, Color::White(), 3)
                        ->GetTransform();
  parts.trumpCardTm = &Point(root, "TrumpPoint", kTrumpPoint).GetTransform();
  parts.potHoleTransformForChipAnimation = &Point(root, "PotHole", {2.5f, 0.85f, 0.0f}).GetTransform();
  parts.trumpPairs = TrumpPictures();
  parts.trumpGlowIcon =
      SpriteAt(root, "TrumpGlowIcon", {-2.3f, 1.05f, 0.0f}, {80.0f, 80.0f}, Color::White(), 1);
  parts.trumpIcon = SpriteAt(root, "TrumpIcon", {-2.3f, 1.05f, -0.01f}, {60.0f, 60.0f}, Color::White(), 2);
  parts.animatedTrumpIcon = SpriteAt(root, "AnimatedTrumpIcon", kTrumpPoint + Vector3{0.0f, 0.0f, -0.01f},
                                     {60.0f, 60.0f}, Color::White(), 2, 0.0f);
  parts.trumpGlowSpriteRenderer = parts.trumpGlowIcon;
  SetAlpha(parts.trumpGlowSpriteRenderer, 0.0f);
  parts.jackpotAsIcon = SpriteAt(root, "JackpotAsIcon", kTrumpPoint + Vector3{0.0f, 0.0f, -0.02f},
                                 {70.0f, 100.0f}, Color::White(), 3, 0.0f);
  parts.jackpotAsIconBlack = SolidSprite("JackpotAsBlack", {70.0f, 100.0f}, {0.1f, 0.1f, 0.1f, 1.0f});
  parts.jackpotAsIconRed = SolidSprite("JackpotAsRed", {70.0f, 100.0f}, {0.8f, 0.1f, 0.1f, 1.0f});
  parts.handProfile = std::move(handProfile);
  parts.trumpTableAnimationData = {[](float t) { return platform::Evaluate(platform::Ease::InOutSine, t); },
                                   1.0f};
  // The glow's colour keeps it transparent: only its animation fades it in, and its end out.
  parts.blackColor = {{0.1f, 0.1f, 0.12f, 1.0f}, {0.9f, 0.9f, 0.95f, 0.0f}};
  parts.redColor = {{0.85f, 0.1f, 0.15f, 1.0f}, {1.0f, 0.85f, 0.6f, 0.0f}};

  SceneObject& canvas = TableCanvas(root, "TableCanvas", 0);
  parts.trumpIconText =
      Text(canvas, "TrumpIconText", {-230.0f, 45.0f}, {140.0f, 26.0f}, 18.0f, Color::White());
  parts.anteText = Text(canvas, "AnteText", {-240.0f, 12.0f}, {180.0f, 30.0f}, 22.0f, Color::White());
  parts.potTitleText =
      Text(canvas, "PotTitleText", {250.0f, 102.0f}, {180.0f, 30.0f}, 22.0f, {1.0f, 0.9f, 0.5f, 1.0f});
  parts.potTitleText->SetText("POT");
  parts.potText = Text(canvas, "PotText", {250.0f, 68.0f}, {180.0f, 34.0f}, 28.0f, Color::White());
  BuildStatusLine(root, canvas, parts);
  BuildAnimations(root, canvas, parts, chipTextPoints);
  parts.animatedTrumpIcon->GetSceneObject().SetActive(false);
  // No trump before the first one is known: the icon and its name show with the first suit.
  parts.trumpIcon->GetSceneObject().SetActive(false);
  parts.trumpIconText->GetSceneObject().SetActive(false);
  root.AddComponent<TrumpCardClip>()->SetParts(root.GetComponent<platform::Animator>(),
                                               parts.animatedTrumpIcon, parts.trumpCardTm,
                                               &parts.trumpIcon->GetTransform());
  TableView* view = makeView ? makeView(root) : root.AddComponent<TableView>();
  view->SetParts(std::move(parts));
}

// The jackpot under the game screen's jackpot button, between the two top seats; its amount, its
// count-down and its button lie on its own canvas over the frame.
void BuildJackpotView(SceneObject& root) {
  root.GetTransform().SetLocalPosition(kJackpotPlace);
  JackpotAnimationParts parts;
  SceneObject& jackpot = Point(root, "Jackpot", {0.0f, 0.0f, 0.0f});
  SceneObject& content = Point(jackpot, "Content", {0.0f, 0.0f, 0.0f});
  SpriteAt(content, "JackpotFrame", {0.0f, 0.0f, 0.02f}, kJackpotFrameSize, {0.45f, 0.25f, 0.05f, 1.0f}, 7);
  parts.leftAmount =
      &SpriteAt(content, "LeftAmount", {-0.55f, -0.28f, 0.01f}, {100.0f, 14.0f}, {1.0f, 0.8f, 0.2f, 1.0f}, 8)
           ->GetSceneObject();
  parts.rightAmount =
      &SpriteAt(content, "RightAmount", {0.55f, -0.28f, 0.01f}, {100.0f, 14.0f}, {1.0f, 0.8f, 0.2f, 1.0f}, 8)
           ->GetSceneObject();
  parts.jackpot = &jackpot.GetTransform();
  parts.content = &content.GetTransform();
  SceneObject& bolt = Point(root, "Lightning", {0.0f, 0.0f, 0.0f});
  parts.lightning = bolt.AddComponent<platform::LightningBolt>();
  auto* animator = root.AddComponent<platform::Animator>();
  auto clips = std::make_shared<platform::AnimatorController>();
  const std::vector<platform::AnimationCue> cues = {{1.0, "HandlePlayShakeAndWinnerChipAnimation"},
                                                    {2.0, "HandleWinningAnimationFinished"}};
  clips->layers.push_back(
      Layer("Base Layer", {State("JackpotWinning", 2.0, cues), State("JackpotWinningOpponent", 2.0, cues)}));
  animator->SetController(std::move(clips));
  parts.animator = animator;
  parts.shakeRandomness = 90.0f;

  // Canvas units from the screen's centre: the frame's centre is the jackpot's place.
  const Vector2 centre{kJackpotPlace.x * 100.0f, kJackpotPlace.y * 100.0f};
  SceneObject& canvas = TableCanvas(root, "JackpotCanvas", 9);
  parts.amountText =
      Text(canvas, "AmountText", centre + Vector2{0.0f, 12.0f}, {210.0f, 32.0f}, 26.0f, Color::White());
  platform::TextLabel* remaining = Text(canvas, "RemainingTimeText", centre + Vector2{0.0f, -16.0f},
                                        {160.0f, 22.0f}, 16.0f, {0.9f, 0.9f, 0.9f, 1.0f});
  SceneObject& chips = Point(root, "ChipPoint", {0.0f, -0.2f, 0.0f});
  auto* controller = root.AddComponent<JackpotAnimationController>();
  controller->SetParts(parts);
  auto* view = root.AddComponent<JackpotView>();
  view->SetParts(parts.amountText, remaining, controller, &chips.GetTransform());
  const platform::ObjectRef<JackpotView> self(view);
  SceneObject& button = platform::CreateChild(canvas, "JackpotButton");
  PlaceRect(button, {0.5f, 0.5f}, centre, kJackpotFrameSize);
  button.AddComponent<platform::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  button.AddComponent<app::ScaleButton>()->SetOnClickEvent([self] {
    if (JackpotView* jackpotView = self.Get()) jackpotView->OnInfoPressed();
  });
  // The jackpot's frame opens its rules: an information mark in its corner says so. It lies over
  // the button, beside the amount, and takes no touch.
  Text(canvas, "JackpotInfoGlyph",
       centre + Vector2{kJackpotFrameSize.x * 0.5f - 14.0f, kJackpotFrameSize.y * 0.5f - 20.0f},
       {24.0f, 36.0f}, 18.0f, Color::White())
      ->SetText(app::views::parts::kInfoSymbol);
}

}  // namespace kavrik::views
