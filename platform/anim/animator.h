// Animator: the engine's animation state machine on a scene object, stepped by the frame loop.
//
// Its controller (an asset, shared by every copy) has layers (index or name); each layer has named
// states and a default state. Every state plays one clip: a length in seconds, a loop flag and cue
// events, each a time in the clip and the name of a method. While a state plays, each frame's
// scaled delta time x Speed moves its clip on, and every cue passed in that frame (cue time at or
// before the new time, to within a nanosecond, and after the old one) calls the method of that name
// on every component of the animator's object that registered it (Component::RegisterMethod), in
// component order; a cue nobody registered is a console warning. A looping clip wraps and replays
// its cues; a clip that does not loop stops at its end and stays there.
//
// Transitions: a state's own, and the layer's "any state" ones (checked first), each with
// conditions on parameters (a trigger that is set, a bool that is true or false) and optionally
// the end of the clip (exit time). At the start of each Update, before time moves, the first
// transition of each layer whose conditions all hold is taken: the triggers it used are consumed and
// the target state starts at time 0. Triggers stay set until a transition uses them or ResetTrigger.
//
// Play(state, layer, normalizedTime) starts a state at once at that fraction of its clip (0..1);
// cues before that point do not fire. Speed 0 holds every layer where it is (no cue fires); a
// disabled animator (or one on an inactive object) is not stepped at all. Rebind puts every layer
// back in its default state at time 0 and the parameters to their defaults.
//
// A clone shares the controller and starts fresh, like Rebind. Owned by its scene object; main
// thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/cloneable.h"

namespace kavrik::platform {

struct AnimationCue {
  double time = 0.0;
  std::string method;
};

struct AnimationClip {
  double length = 0.0;
  bool loop = false;
  std::vector<AnimationCue> cues;
};

struct AnimatorCondition {
  enum class Kind : std::uint8_t { Trigger, IfTrue, IfFalse };
  Kind kind = Kind::Trigger;
  std::string parameter;
};

struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // Taken only once a clip that does not loop has reached its end (a looping one: after a loop).
  bool atClipEnd = false;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
  std::string name;
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;
};

struct AnimatorController {
  std::vector<AnimatorLayer> layers;
  std::vector<std::string> triggers;
  std::map<std::string, bool, std::less<>> bools;  // with their default values
};

class Animator final : public Cloneable<Animator> {
 public:
  Animator() = default;
  Animator(const Animator& other);

  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  // Rebinds to the new controller.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // -1 when no layer has that name.
  int GetLayerIndex(std::string_view layerName) const;
  // Starts `state` of layer `layer` (-1: the first layer that has it) at `normalizedTime` of its
  // clip (clamped to 0..1). An unknown state or layer is a console warning and changes nothing.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  void Play(std::string_view state, std::string_view layerName, float normalizedTime = 0.0f);

  // Parameters; an unknown name is a console warning and changes nothing (reads give false).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  float Speed() const { return speed_; }
  // A negative or non-finite speed is refused with a console error.
  void SetSpeed(float speed);

  void Rebind();

  // The playing state of a layer ("" for none) and where its clip stands (0..1; beyond 1 for
  // loops already played through).
  std::string CurrentStateName(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;

 protected:
  void Update() override;

 private:
  struct LayerState {
    const AnimatorState* state = nullptr;
    double time = 0.0;
    bool fresh = true;  // entered since the last step: cues at the entry time are still due
    std::uint64_t entry =
        0;  // counts entries, so that a cue that starts another state ends the old one's step
  };

  const AnimatorState* FindState(int layer, std::string_view name) const;
  void Enter(int layer, const AnimatorState& state, double time);
  bool TryTransitions(int layer, const std::vector<AnimatorTransition>& transitions);
  bool Holds(const LayerState& playing, const AnimatorTransition& transition) const;
  void Advance(int layer, double seconds);
  // False when a cue changed the layer (or rebound or destroyed the animator): the step ends.
  bool FireBetween(int layer, const AnimationClip& clip, double from, double to, bool inclusive);
  bool Unchanged(int layer, std::uint64_t generation, std::uint64_t entry) const;
  void Fire(const std::string& method);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerState> layers_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  float speed_ = 1.0f;
  // Changes when the layers are rebuilt, so that a step that a cue changed stops there.
  std::uint64_t generation_ = 0;
};

}  // namespace kavrik::platform
