#include "views/view_shakes.h"

#include "platform/assets/cloneable.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"

namespace kavrik::views {

namespace {

// The scale a part rests at while shakes move it. A shake returns to the scale it found when it
// started, so one that started mid-jolt of another would leave the part off its rest for good;
// every shake therefore starts from the rest scale kept here, and the last to end leaves the part
// on it. A copy of the object is shaken by none of these shakes, so it takes none of this along.
class ShakeRest final : public platform::Component, public platform::ICloneable {
 public:
  static ShakeRest& Of(platform::Transform& part) {
    auto* rest = part.GetSceneObject().GetComponent<ShakeRest>();
    return rest != nullptr ? *rest : *part.GetSceneObject().AddComponent<ShakeRest>();
  }

  void Enter() {
    platform::Transform& part = GetTransform();
    if (running_++ == 0) {
      rest_ = part.LocalScale();
    } else {
      part.SetLocalScale(rest_);
    }
  }
  // Also for a shake killed mid-jolt: the last one out puts the part back at rest.
  void Leave() {
    if (running_ > 0 && --running_ == 0) GetTransform().SetLocalScale(rest_);
  }

  platform::Component* CloneTo(platform::SceneObject& /*copy*/) const override { return nullptr; }

 private:
  platform::Vector3 rest_;
  int running_ = 0;
};

}  // namespace

std::shared_ptr<platform::Sequence> ShakeScale(platform::Transform* part, const ShakeSettings& shake,
                                               double delay) {
  if (part == nullptr) return nullptr;
  const platform::Vector3 strength{shake.strength, shake.strength, shake.strength};
  const platform::ObjectRef<ShakeRest> rest(&ShakeRest::Of(*part));
  auto entered = std::make_shared<bool>(false);
  auto sequence = platform::Tweens::NewSequence();
  // The rest scale is in place before the shake reads its start, at the same moment.
  sequence->AppendCallback([rest, entered] {
    if (ShakeRest* found = rest.Get()) {
      found->Enter();
      *entered = true;
    }
  });
  sequence->Append(platform::Tweens::Shake(*part, platform::TransformProperty::Scale, shake.duration,
                                           strength, shake.vibrato, shake.randomness, true));
  sequence->SetTarget(*part).SetDelay(delay).OnKill([rest, entered] {
    ShakeRest* found = rest.Get();
    if (found != nullptr && *entered) found->Leave();
  });
  return sequence;
}

}  // namespace kavrik::views
