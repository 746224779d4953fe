// TrumpCardClip: what the table's "TrumpCard" clip keys on its animated trump icon, the copy of the
// trump suit's icon (the table view gives the copy the icon's picture and colour with the trump).
// The copy is drawn only while the clip plays on the animator's first layer: it pops up out of the
// trump point, where the revealed card sank, grown to 1.6 times its size by 0.3 of the clip, holds
// there until 0.45, flies to the trump icon's place shrinking to the icon's size by 0.9, and rests
// on the icon until the clip's end, when the table view shows the icon itself. Before and after
// the clip, with another state on that layer and with the animator stopped, nothing of it is drawn.
//
// The pose follows the clip's own time, sampled after the animator has stepped each frame, so a
// paused or slowed animator holds or slows the copy with it. Owned by its scene object; main
// thread only.
#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::views {

class TrumpCardClip final : public platform::Cloneable<TrumpCardClip> {
 public:
  static constexpr const char* StateName = "TrumpCard";
  static constexpr float PopScale = 1.6f;
  static constexpr float PoppedAt = 0.3f;
  static constexpr float FlightStartsAt = 0.45f;
  static constexpr float LandedAt = 0.9f;

  // Scene set-up (the table prefab's builder, which leaves the copy hidden): the animator playing
  // the clip, the copy it keys, the trump point the copy leaves and the trump icon it lands on.
  void SetParts(platform::Animator* animator, platform::SpriteRenderer* copy, platform::Transform* from,
                platform::Transform* to);
  void RemapReferences(const platform::CloneMap& map) override;

  // The copy's pose at `t` of the clip (0..1): where it stands and its uniform scale.
  struct Pose {
    platform::Vector3 position;
    float scale = 0.0f;
  };
  Pose PoseAt(float t) const;

 protected:
  void LateUpdate() override;

 private:
  // The clip's time while it plays; a negative value when the copy is not drawn.
  float ClipTime() const;

  platform::ObjectRef<platform::Animator> animator_;
  platform::ObjectRef<platform::SpriteRenderer> copy_;
  // Points of the same prefab as the clip, so they live as long as it does.
  platform::Transform* from_ = nullptr;
  platform::Transform* to_ = nullptr;
};

}  // namespace kavrik::views
