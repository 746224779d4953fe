/*
 * Keeps a sample hand laid out from a private profile copy while sliders and buttons change that
 * copy. Initialize fills the copy and takes the cards, Start connects the sliders, and slider
 * changes, card buttons and profile buttons meet in UpdateCardPositions. Three lists work
 * together: cards_ and cardViews_ hold the same cards in the same order, and hand_ holds those now
 * laid out. SetProfile and SetSlider have to come before Initialize, which reads both.
 */
#include "views/seats/hand_profile_editor.h"

#include <fmt/format.h>
#include <algorithm>

#include "app/reporting/logger.h"
#include "game/commands/cards_utils.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "views/cards/card_view.h"
#include "views/cards/card_view_pool.h"

namespace kavrik::views {

namespace {

using app::reporting::Logger;
using Knob = HandProfileEditor::Knob;

constexpr int kSampleCards = static_cast<int>(HandProfileEditor::kDummyCards.size());

std::string ValueText(float value) { return fmt::format("{:.2f}", value); }

}  // namespace

void HandProfileEditor::SetSlider(Knob knob, platform::Slider* slider, platform::TextLabel* value) {
  sliders_[static_cast<std::size_t>(knob)] = {slider, value};
}

void HandProfileEditor::SetPanels(platform::SceneObject* overlay, platform::SceneObject* discardView,
                                  platform::SceneObject* foldView) {
  overlay_ = overlay;
  discardView_ = discardView;
  foldView_ = foldView;
}

void HandProfileEditor::SetController(
    std::weak_ptr<game::controllers::IHandProfileEditorController> controller) {
  handProfileEditorController_ = std::move(controller);
}

// The limit for both taking samples and adding cards. No profile gives 0, and the clamp holds
// other values within the sample list: 8 gives 5, 3 stays 3, and -1 gives 0.
int HandProfileEditor::SampleCount() const {
  const int wanted = profile_ != nullptr ? profile_->MaxCardsInHand : 0;
  return std::clamp(wanted, 0, kSampleCards);
}

// Returns a reference so that one mapping serves both reading the start values and writing slider
// changes. YOffset leaves the switch for the last return, which also gives the function a result
// on every path.
float& HandProfileEditor::CopyField(Knob knob) {
  switch (knob) {
    case Knob::Radius: return profileCopy_.RadialOffset;
    case Knob::Spacing: return profileCopy_.Spacing;
    case Knob::Rotation: return profileCopy_.RotationScaleFactor;
    case Knob::Scale: return profileCopy_.Scale;
    case Knob::CardOffset: return profileCopy_.Offset;
    case Knob::XOffset: return profileCopy_.ScreenOffsetX;
    case Knob::YOffset: break;
  }
  return profileCopy_.ScreenOffsetY;
}

void HandProfileEditor::Initialize() {
  MonoUiView::Initialize();
  // The screen covers its whole canvas, wherever the loader placed it.
  if (platform::RectTransform* rect = RectTm()) {
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
  }
  if (profile_ == nullptr) {
    Logger::Error("[HandProfileEditor]::Initialize: the hand profile is not set.");
    return;
  }
  if (profile_->MaxCardsInHand > kSampleCards) {
    Logger::Error(
        "[HandProfileEditor]::Initialize: MaxCardsInHand={0} but the editor holds {1} sample cards.",
        profile_->MaxCardsInHand, kSampleCards);
  }
  profileCopy_ = *profile_;
  for (int i = 0; i < SampleCount(); ++i) {
    CardView* view = CardViewPool::Instance().GetView(false);
    if (view == nullptr) {
      Logger::Error("[HandProfileEditor]::Initialize: the card pool gave no card view.");
      // Stopping here leaves a shorter sample hand, with both lists still equal in length.
      break;
    }
    view->SetCard(game::model::Card(kDummyCards[static_cast<std::size_t>(i)]));
    view->SetBack(false);
    cards_.emplace_back(&view->GetSceneObject());
    cardViews_.emplace_back(view);
  }
  // The sliders are set without notifying, so the labels have to be written here rather than
  // through OnKnobChanged.
  for (int k = 0; k < kKnobCount; ++k) {
    const auto knob = static_cast<Knob>(k);
    const float value = CopyField(knob);
    if (platform::Slider* slider = sliders_[static_cast<std::size_t>(k)].slider.Get())
      slider->SetValueWithoutNotify(value);
    if (platform::TextLabel* text = sliders_[static_cast<std::size_t>(k)].value.Get())
      text->SetText(ValueText(value));
  }
}

void HandProfileEditor::Start() {
  for (int k = 0; k < kKnobCount; ++k) {
    platform::Slider* slider = sliders_[static_cast<std::size_t>(k)].slider.Get();
    if (slider == nullptr) continue;
    const auto knob = static_cast<Knob>(k);
    subscriptions_[static_cast<std::size_t>(k)] =
        slider->OnValueChanged().Subscribe([this, knob](float value) { OnKnobChanged(knob, value); });
  }
}

// The handlers capture this, so they must be disconnected before the editor is gone, in case a
// slider outlives it.
void HandProfileEditor::OnDestroy() {
  for (int k = 0; k < kKnobCount; ++k) {
    if (platform::Slider* slider = sliders_[static_cast<std::size_t>(k)].slider.Get())
      slider->OnValueChanged().Unsubscribe(subscriptions_[static_cast<std::size_t>(k)]);
  }
}

void HandProfileEditor::OnKnobChanged(Knob knob, float value) {
  if (platform::TextLabel* text = sliders_[static_cast<std::size_t>(knob)].value.Get())
    text->SetText(ValueText(value));
  CopyField(knob) = value;
  UpdateCardPositions();
}

void HandProfileEditor::UpdateCardPositions() {
  const std::vector<game::commands::CardTransform> poses =
      game::commands::CardsUtils::CalculateCardTransform(static_cast<int>(hand_.size()), profileCopy_);
  // Pose k goes to cardViews_[k] and not to hand_[k], so the hand has to consist of the first
  // cards in cards_ order. When two poses come back, views 0 and 1 are placed and shown, and view
  // 2 is not touched.
  for (std::size_t k = 0; k < poses.size() && k < cardViews_.size(); ++k) {
    CardView* view = cardViews_[k].Get();
    if (view == nullptr) continue;
    platform::Transform& transform = view->Transform();
    transform.SetPosition(poses[k].Position);
    transform.SetRotation(poses[k].Rotation);
    transform.SetLocalScale(poses[k].Scale);
    view->GetSceneObject().SetActive(true);
    view->SetSortingLayer(static_cast<int>(k));
  }
}

void HandProfileEditor::AddCard() {
  if (static_cast<int>(hand_.size()) >= SampleCount()) return;
  // Taking the first hidden card keeps the hand in cards_ order, which the layout relies on;
  // showing it is left to UpdateCardPositions.
  const auto inactive = std::find_if(cards_.begin(), cards_.end(), [](const auto& card) {
    const platform::SceneObject* object = card.Get();
    return object != nullptr && !object->ActiveInHierarchy();
  });
  if (inactive == cards_.end()) return;
  hand_.push_back(*inactive);
  UpdateCardPositions();
}

void HandProfileEditor::RemoveCard() {
  if (hand_.empty()) return;
  // Hidden before the pop, because the layout only shows cards and never hides one.
  if (platform::SceneObject* last = hand_.back().Get()) last->SetActive(false);
  hand_.pop_back();
  UpdateCardPositions();
}

void HandProfileEditor::FillHand() {
  // Starting from an empty hand avoids listing a card twice.
  ClearHand();
  hand_.assign(cards_.begin(), cards_.end());
  UpdateCardPositions();
}

void HandProfileEditor::ClearHand() {
  for (const auto& card : hand_) {
    if (platform::SceneObject* object = card.Get()) object->SetActive(false);
  }
  hand_.clear();
}

void HandProfileEditor::Toggle(const platform::ObjectRef<platform::SceneObject>& object) {
  if (platform::SceneObject* target = object.Get()) target->SetActive(!target->ActiveSelf());
}

void HandProfileEditor::OnOverlayCloseButtonPressed() { Toggle(overlay_); }
void HandProfileEditor::ShowDiscardView() { Toggle(discardView_); }
void HandProfileEditor::ShowFoldView() { Toggle(foldView_); }

void HandProfileEditor::FannedProfile() {
  profileCopy_.Type = game::model::HandPositionType::Fanned;
  UpdateCardPositions();
}

void HandProfileEditor::HorizontalProfile() {
  profileCopy_.Type = game::model::HandPositionType::Horizontal;
  UpdateCardPositions();
}

// The pool gets the views back before the handles are dropped; afterwards cards_ is empty, so
// AddCard finds nothing to add and a second call returns nothing more.
void HandProfileEditor::Clear() {
  hand_.clear();
  for (const auto& handle : cardViews_) {
    if (CardView* view = handle.Get()) CardViewPool::Instance().AddToPool(*view);
  }
  cardViews_.clear();
  cards_.clear();
}

void HandProfileEditor::OnCloseButtonPressed() {
  // Runs first, so that the sample cards are already returned if the controller drops the screen
  // during its call.
  Clear();
  if (const auto controller = handProfileEditorController_.lock()) controller->OnCloseButtonPressed();
}

}  // namespace kavrik::views
