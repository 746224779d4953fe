// HandProfileEditor: the hand profile editor's screen (prefab "HandProfileEditor", on the "UI"
// canvas at order 99). When created it takes MaxCardsInHand sample cards (ids 1, 22, 43, 40, 18)
// from the card pool, face up, sets its seven sliders and their texts ("0.00") to the profile
// asset's values and works on a copy of the profile from then on: a slider's change writes its
// text and the copy and lays the hand out again; the asset itself is never written. The hand
// buttons add the first sample card not shown, remove the last one, fill the hand with all of
// them or empty it; the profile buttons switch the copy between fanned and in a row; three
// toggles show and hide the overlay, the discard panel and the fold panel. Closing clears the
// hand and gives the sample cards back to the pool, then tells the controller.
//
// The editor holds at most five sample cards: a profile asking for more is logged at Error and
// the editor uses five. Owned by its scene object; main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "game/controllers/hand_profile_editor_controller.h"
#include "game/model/hand_profile.h"
#include "platform/assets/cloneable.h"
#include "platform/common/event.h"
#include "platform/engine/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace kavrik::views {

class CardView;

class HandProfileEditor final : public app::views::MonoUiView,
                                public game::controllers::IHandProfileEditorUiView {
 public:
  static constexpr std::array<int, 5> kDummyCards{1, 22, 43, 40, 18};

  // The seven tuned values, in the order of the fields of the scene.
  enum class Knob { Radius, Spacing, Rotation, Scale, CardOffset, XOffset, YOffset };
  static constexpr int kKnobCount = 7;

  struct SliderField {
    platform::ObjectRef<platform::Slider> slider;
    platform::ObjectRef<platform::TextLabel> value;
  };

  // Scene set-up (the prefab's builder).
  void SetSlider(Knob knob, platform::Slider* slider, platform::TextLabel* value);
  void SetPanels(platform::SceneObject* overlay, platform::SceneObject* discardView,
                 platform::SceneObject* foldView);
  void SetProfile(std::shared_ptr<const game::model::HandProfile> profile) { profile_ = std::move(profile); }

  // IUiView and the editor's own view interface.
  void Initialize() override;
  using MonoUiView::SetController;
  void SetController(std::weak_ptr<game::controllers::IHandProfileEditorController> controller) override;
  void Clear() override;

  // Bound to the screen's buttons.
  void OnCloseButtonPressed();
  void AddCard();
  void RemoveCard();
  void FillHand();
  void ClearHand();
  void OnOverlayCloseButtonPressed();
  void ShowDiscardView();
  void ShowFoldView();
  void FannedProfile();
  void HorizontalProfile();

  const game::model::HandProfile& ProfileCopy() const { return profileCopy_; }
  std::size_t HandCount() const { return hand_.size(); }
  const std::vector<platform::ObjectRef<CardView>>& CardViews() const { return cardViews_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnKnobChanged(Knob knob, float value);
  void UpdateCardPositions();
  float& CopyField(Knob knob);
  int SampleCount() const;
  static void Toggle(const platform::ObjectRef<platform::SceneObject>& object);

  std::weak_ptr<game::controllers::IHandProfileEditorController> handProfileEditorController_;
  std::array<SliderField, kKnobCount> sliders_;
  std::array<platform::SubscriptionToken, kKnobCount> subscriptions_{};
  platform::ObjectRef<platform::SceneObject> overlay_;
  platform::ObjectRef<platform::SceneObject> discardView_;
  platform::ObjectRef<platform::SceneObject> foldView_;
  std::shared_ptr<const game::model::HandProfile> profile_;
  std::vector<platform::ObjectRef<platform::SceneObject>> cards_;
  std::vector<platform::ObjectRef<CardView>> cardViews_;
  std::vector<platform::ObjectRef<platform::SceneObject>> hand_;
  game::model::HandProfile profileCopy_;
};

}  // namespace kavrik::views
