// The table and jackpot prefabs: the scene content the table and jackpot views expect (seat,
// dealer and chip points, the trump point and icons, texts on the table's canvas, the status
// line, the new-round display, the spinner) and the animator clips whose cues call the views'
// handlers. Points are laid out round the table's centre the way the landing poses go round the
// trump point, so a thrown card lands between its seat and the centre.
#include "views/table_assets.h"

#include <string>
#include <utility>
#include <vector>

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
#include "views/jackpot/jackpot_animation_controller.h"
#include "views/jackpot/jackpot_view.h"
#include "views/table/table_animation_controller.h"
#include "views/table/table_status_text_controller.h"
#include "views/table/table_view.h"
#include "views/view_assets.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using game::model::CardType;
using game::tables::TableStatus;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

constexpr int kSeats = game::model::Constants::RealCountDecks;
constexpr float kSeatRadiusX = 6.3f;
constexpr float kSeatRadiusY = 3.4f;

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

platform::TextLabel* Text(SceneObject& canvas, std::string name, Vector2 position, Vector2 size,
                          float fontSize, Color color) {
  SceneObject& object = platform::CreateChild(canvas, std::move(name));
  platform::RectTransform& rect = platform::RectTransform::Of(object);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  auto* label = object.AddComponent<platform::TextLabel>();
  label->SetFontSize(fontSize);
  label->SetColor(color);
  return label;
}

SceneObject& OverlayCanvas(SceneObject& root, std::string name, int order) {
  SceneObject& object = platform::CreateChild(root, std::move(name));
  FillParent(object);
  auto* canvas = object.AddComponent<platform::Canvas>();
  canvas->SetRenderMode(platform::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(order);
  return object;
}

// Seat p's direction from the centre, the way the landing poses turn round the trump point.
Vector3 SeatDirection(int seat) {
  const float angle = static_cast<float>(seat) * (-360.0f / static_cast<float>(kSeats)) + 180.0f;
  return platform::Quaternion::AngleAxis(angle, {0.0f, 0.0f, 1.0f}) * Vector3{0.0f, 1.0f, 0.0f};
}

std::vector<platform::Transform*> SeatPoints(SceneObject& root, const std::string& name, float scale) {
  SceneObject& holder = platform::CreateChild(root, name);
  std::vector<platform::Transform*> points;
  for (int seat = 0; seat < kSeats; ++seat) {
    const Vector3 direction = SeatDirection(seat);
    points.push_back(&Point(holder, name + std::to_string(seat),
                            {direction.x * kSeatRadiusX * scale, direction.y * kSeatRadiusY * scale, 0.0f})
                          .GetTransform());
  }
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
    pairs.push_back({suit, SolidSprite("Trump" + name, {60.0f, 60.0f}, tint),
                     SolidSprite("TrumpGlow" + name, {80.0f, 80.0f}, {1.0f, 0.9f, 0.5f, 1.0f})});
  }
  return pairs;
}

void BuildStatusLine(SceneObject& root, SceneObject& canvas, TableViewParts& parts) {
  platform::TextLabel* status =
      Text(canvas, "StatusText", {0.0f, -70.0f}, {400.0f, 34.0f}, 26.0f, {1.0f, 1.0f, 1.0f, 0.0f});
  platform::TextLabel* dots =
      Text(canvas, "DotText", {210.0f, -70.0f}, {40.0f, 34.0f}, 26.0f, {1.0f, 1.0f, 1.0f, 0.0f});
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

void BuildAnimations(SceneObject& root, SceneObject& canvas, TableViewParts& parts,
                     const std::vector<platform::Transform*>& chipTextPoints) {
  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(TableClips());
  SceneObject& spinner = Point(root, "WaitingMask", {0.0f, -1.9f, 0.0f});
  auto* spin = spinner.AddComponent<platform::SpriteRenderer>();
  spin->SetSprite(SolidSprite("Spinner", {30.0f, 8.0f}, {1.0f, 1.0f, 1.0f, 1.0f}));
  spin->SetSortingOrder(6);
  spinner.SetActive(false);

  TableNewRoundAnimationData data;
  data.topLogoSpriteRenderer =
      SpriteAt(root, "TopLogo", {0.0f, 1.9f, 0.0f}, {160.0f, 50.0f}, {0.9f, 0.75f, 0.3f, 1.0f}, 1);
  SceneObject& display = platform::CreateChild(root, "NewRound");
  data.parent = &display;
  data.topLogoEmptySpriteRenderer = SpriteAt(display, "TopLogoEmpty", {0.0f, 1.9f, 0.0f}, {160.0f, 50.0f},
                                             {0.3f, 0.3f, 0.3f, 1.0f}, 1, 0.0f);
  data.topLogoEmptyObject = &data.topLogoEmptySpriteRenderer->GetSceneObject();
  data.topLogoEmptyObject->SetActive(false);
  SceneObject& burst = Point(display, "EncounterParticles", {0.0f, 1.9f, 0.0f});
  data.encounterParticleSystem = burst.AddComponent<platform::ParticleSystem>();
  platform::TextLabel* number =
      Text(canvas, "EncounterText", {0.0f, 140.0f}, {80.0f, 60.0f}, 48.0f, {1.0f, 1.0f, 1.0f, 0.0f});
  data.encounterAnimationData = {number, &number->GetTransform()};
  data.newRoundText =
      Text(canvas, "NewRoundText", {0.0f, 190.0f}, {300.0f, 40.0f}, 28.0f, {1.0f, 1.0f, 1.0f, 0.0f});
  data.newRoundText->SetText("NEW ROUND");
  display.SetActive(false);

  platform::TextLabel* winText =
      Text(canvas, "PotWinText", {0.0f, 0.0f}, {200.0f, 40.0f}, 30.0f, {0.94f, 0.4f, 0.57f, 0.0f});
  platform::SpriteRenderer* background = SpriteAt(root, "PotLimitBackground", {0.0f, 0.0f, 0.05f},
                                                  {1400.0f, 800.0f}, {1.0f, 0.2f, 0.2f, 1.0f}, -5, 0.0f);
  auto* controller = root.AddComponent<TableAnimationController>();
  controller->SetParts(animator, {&spinner}, data, winText, chipTextPoints, background);
  parts.animationController = controller;
}

}  // namespace

void BuildTableView(SceneObject& root, std::shared_ptr<const game::model::HandProfile> handProfile,
                    const std::function<TableView*(SceneObject&)>& makeView) {
  TableViewParts parts;
  SpriteAt(root, "Felt", {0.0f, 0.0f, 0.1f}, {1400.0f, 760.0f}, {0.05f, 0.35f, 0.18f, 1.0f}, -10);
  parts.tablePositions = SeatPoints(root, "TablePosition", 1.0f);
  parts.dealerPositions = SeatPoints(root, "DealerPosition", 0.72f);
  parts.deckTransformsForChipAnimation = SeatPoints(root, "ChipPoint", 0.85f);
  const std::vector<platform::Transform*> chipTextPoints = SeatPoints(root, "ChipTextPoint", 0.9f);
  parts.dealerTm =
      &SpriteAt(root, "DealerButton", {0.0f, -2.4f, 0.0f}, {30.0f, 30.0f}, Color::White(), 3)->GetTransform();
  parts.trumpCardTm = &Point(root, "TrumpPoint", {0.0f, 0.2f, 0.0f}).GetTransform();
  parts.potHoleTransformForChipAnimation = &Point(root, "PotHole", {0.0f, 1.2f, 0.0f}).GetTransform();
  parts.trumpPairs = TrumpPictures();
  parts.trumpGlowIcon =
      SpriteAt(root, "TrumpGlowIcon", {-2.6f, 1.2f, 0.0f}, {80.0f, 80.0f}, Color::White(), 1);
  parts.trumpIcon = SpriteAt(root, "TrumpIcon", {-2.6f, 1.2f, -0.01f}, {60.0f, 60.0f}, Color::White(), 2);
  parts.animatedTrumpIcon =
      SpriteAt(root, "AnimatedTrumpIcon", {0.0f, 0.2f, -0.01f}, {60.0f, 60.0f}, Color::White(), 2, 0.0f);
  parts.trumpGlowSpriteRenderer = parts.trumpGlowIcon;
  SetAlpha(parts.trumpGlowSpriteRenderer, 0.0f);
  parts.jackpotAsIcon =
      SpriteAt(root, "JackpotAsIcon", {0.0f, 0.2f, -0.02f}, {70.0f, 100.0f}, Color::White(), 3, 0.0f);
  parts.jackpotAsIconBlack = SolidSprite("JackpotAsBlack", {70.0f, 100.0f}, {0.1f, 0.1f, 0.1f, 1.0f});
  parts.jackpotAsIconRed = SolidSprite("JackpotAsRed", {70.0f, 100.0f}, {0.8f, 0.1f, 0.1f, 1.0f});
  parts.handProfile = std::move(handProfile);
  parts.trumpTableAnimationData = {[](float t) { return platform::Evaluate(platform::Ease::InOutSine, t); },
                                   1.0f};
  parts.blackColor = {{0.1f, 0.1f, 0.12f, 1.0f}, {0.9f, 0.9f, 0.95f, 1.0f}};
  parts.redColor = {{0.85f, 0.1f, 0.15f, 1.0f}, {1.0f, 0.85f, 0.6f, 1.0f}};

  SceneObject& canvas = OverlayCanvas(root, "TableCanvas", 1);
  parts.anteText = Text(canvas, "AnteText", {-180.0f, 60.0f}, {160.0f, 30.0f}, 22.0f, Color::White());
  parts.potTitleText =
      Text(canvas, "PotTitleText", {0.0f, 100.0f}, {160.0f, 30.0f}, 22.0f, {1.0f, 0.9f, 0.5f, 1.0f});
  parts.potTitleText->SetText("POT");
  parts.potText = Text(canvas, "PotText", {0.0f, 70.0f}, {200.0f, 34.0f}, 28.0f, Color::White());
  parts.trumpIconText =
      Text(canvas, "TrumpIconText", {-187.0f, 40.0f}, {120.0f, 24.0f}, 18.0f, Color::White());
  BuildStatusLine(root, canvas, parts);
  BuildAnimations(root, canvas, parts, chipTextPoints);
  TableView* view = makeView ? makeView(root) : root.AddComponent<TableView>();
  view->SetParts(std::move(parts));
}

void BuildJackpotView(SceneObject& root) {
  root.GetTransform().SetLocalPosition({4.6f, 3.9f, 0.0f});
  JackpotAnimationParts parts;
  SceneObject& jackpot = Point(root, "Jackpot", {0.0f, 0.0f, 0.0f});
  SceneObject& content = Point(jackpot, "Content", {0.0f, 0.0f, 0.0f});
  SpriteAt(content, "JackpotFrame", {0.0f, 0.0f, 0.02f}, {220.0f, 80.0f}, {0.45f, 0.25f, 0.05f, 1.0f}, 7);
  parts.leftAmount =
      &SpriteAt(content, "LeftAmount", {-0.55f, 0.0f, 0.01f}, {100.0f, 20.0f}, {1.0f, 0.8f, 0.2f, 1.0f}, 8)
           ->GetSceneObject();
  parts.rightAmount =
      &SpriteAt(content, "RightAmount", {0.55f, 0.0f, 0.01f}, {100.0f, 20.0f}, {1.0f, 0.8f, 0.2f, 1.0f}, 8)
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

  SceneObject& canvas = OverlayCanvas(root, "JackpotCanvas", 2);
  parts.amountText = Text(canvas, "AmountText", {500.0f, 300.0f}, {200.0f, 32.0f}, 26.0f, Color::White());
  platform::TextLabel* remaining =
      Text(canvas, "RemainingTimeText", {500.0f, 265.0f}, {160.0f, 24.0f}, 18.0f, {0.9f, 0.9f, 0.9f, 1.0f});
  SceneObject& chips = Point(root, "ChipPoint", {0.0f, -0.2f, 0.0f});
  auto* controller = root.AddComponent<JackpotAnimationController>();
  controller->SetParts(parts);
  auto* view = root.AddComponent<JackpotView>();
  view->SetParts(parts.amountText, remaining, controller, &chips.GetTransform());
  const platform::ObjectRef<JackpotView> self(view);
  SceneObject& button = platform::CreateChild(canvas, "JackpotButton");
  platform::RectTransform& rect = platform::RectTransform::Of(button);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetAnchoredPosition({500.0f, 285.0f});
  rect.SetSizeDelta({220.0f, 80.0f});
  button.AddComponent<platform::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  button.AddComponent<app::ScaleButton>()->SetOnClickEvent([self] {
    if (JackpotView* jackpotView = self.Get()) jackpotView->OnInfoPressed();
  });
}

}  // namespace kavrik::views
