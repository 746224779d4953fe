/*
 * Runs each layer of the controller as its own state machine: a step first tries the layer's
 * transitions, then moves the clip time and calls the methods of the cues it passed. Play and the
 * transitions both change state through Enter, and Rebind rebuilds everything from the controller.
 * A cue's method may call Play or SetController or destroy the animator in the middle of a step,
 * so generation_ and the layer's entry count are compared after each cue.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/console.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"

namespace kavrik::platform {

namespace {

// In seconds. Clip times are floating-point sums of frame deltas, so one that should equal a cue's
// time or the clip's end can fall a hair short.
constexpr double kTolerance = 1e-9;
// Loops of one clip replayed within a single step at most; a longer step skips the rest.
constexpr int kMaxLoopsPerStep = 64;

void Warn(const std::string& text) { Console::Instance().LogWarning(text); }

}  // namespace

Animator::Animator(const Animator& other)
    : Cloneable(other), controller_(other.controller_), speed_(other.speed_) {
  Rebind();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Rebind();
}

void Animator::Rebind() {
  // A step in progress compares this number and stops, since the rebuild below invalidates its
  // references into layers_.
  ++generation_;
  layers_.clear();
  triggers_.clear();
  bools_.clear();
  if (controller_ == nullptr) return;
  for (const std::string& trigger : controller_->triggers) triggers_[trigger] = false;
  for (const auto& [name, value] : controller_->bools) bools_[name] = value;
  layers_.resize(controller_->layers.size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    // A layer whose default state is not found keeps a null state and plays nothing until Play or
    // an any-state transition enters one.
    if (const AnimatorState* state = FindState(static_cast<int>(i), controller_->layers[i].defaultState))
      layers_[i] = {state, 0.0, true, 0};
  }
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  if (controller_ == nullptr) return -1;
  for (std::size_t i = 0; i < controller_->layers.size(); ++i) {
    if (controller_->layers[i].name == layerName) return static_cast<int>(i);
  }
  return -1;
}

const AnimatorState* Animator::FindState(int layer, std::string_view name) const {
  if (controller_ == nullptr || layer < 0 || layer >= static_cast<int>(controller_->layers.size()))
    return nullptr;
  for (const AnimatorState& state : controller_->layers[static_cast<std::size_t>(layer)].states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  // The loop's own condition ends the search at the first layer that has the state; if none has
  // it, the index stays negative and FindState returns null.
  if (layer < 0) {
    for (int i = 0; i < static_cast<int>(layers_.size()) && layer < 0; ++i) {
      if (FindState(i, state) != nullptr) layer = i;
    }
  }
  const AnimatorState* target = FindState(layer, state);
  if (target == nullptr) {
    Warn("Animator.Play: no state \"" + std::string(state) + "\" in layer " + std::to_string(layer) + " of " +
         Describe());
    return;
  }
  const double fraction = std::clamp(static_cast<double>(normalizedTime), 0.0, 1.0);
  // 0.25 of a 4 second clip enters at 1.0 s.
  Enter(layer, *target, fraction * target->clip.length);
}

void Animator::Play(std::string_view state, std::string_view layerName, float normalizedTime) {
  const int layer = GetLayerIndex(layerName);
  // Must stop here: passed on, -1 would make the other overload search every layer.
  if (layer < 0) {
    Warn("Animator.Play: no layer \"" + std::string(layerName) + "\" in " + Describe());
    return;
  }
  Play(state, layer, normalizedTime);
}

void Animator::Enter(int layer, const AnimatorState& state, double time) {
  LayerState& playing = layers_[static_cast<std::size_t>(layer)];
  // The count goes up even when the same state is entered again, so a cue that restarts its own
  // state also ends the step that fired it.
  playing = {&state, time, true, playing.entry + 1};
}

bool Animator::Unchanged(int layer, std::uint64_t generation, std::uint64_t entry) const {
  // The generation is compared first: after a Rebind the layer index may no longer exist in
  // layers_.
  return generation == generation_ && !IsDestroyed() &&
         layers_[static_cast<std::size_t>(layer)].entry == entry;
}

void Animator::SetTrigger(std::string_view name) {
  const auto it = triggers_.find(name);
  if (it == triggers_.end()) return Warn("Animator.SetTrigger: no trigger \"" + std::string(name) + "\"");
  it->second = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const auto it = triggers_.find(name);
  if (it == triggers_.end()) return Warn("Animator.ResetTrigger: no trigger \"" + std::string(name) + "\"");
  it->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  const auto it = bools_.find(name);
  if (it == bools_.end()) return Warn("Animator.SetBool: no bool \"" + std::string(name) + "\"");
  it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  const auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) {
    Console::Instance().LogError("Animator.SetSpeed: the speed must be finite and not negative");
    return;
  }
  speed_ = speed;
}

std::string Animator::CurrentStateName(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const AnimatorState* state = layers_[static_cast<std::size_t>(layer)].state;
  return state != nullptr ? state->name : std::string();
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
  const LayerState& playing = layers_[static_cast<std::size_t>(layer)];
  if (playing.state == nullptr || playing.state->clip.length <= 0.0) return 0.0f;
  // Looping time is not wrapped, so 5 s into a 2 s loop gives 2.5.
  return static_cast<float>(playing.time / playing.state->clip.length);
}

bool Animator::Holds(const LayerState& playing, const AnimatorTransition& transition) const {
  if (transition.atClipEnd) {
    const double length = playing.state != nullptr ? playing.state->clip.length : 0.0;
    // A looping clip's time grows past its length, so from the end of the first loop this test
    // stays met until a state is entered again. Without a state the length counts as 0 and the
    // test is met at once.
    if (playing.time + kTolerance < length) return false;
  }
  for (const AnimatorCondition& condition : transition.conditions) {
    switch (condition.kind) {
      case AnimatorCondition::Kind::Trigger:
        if (!IsTriggerSet(condition.parameter)) return false;
        break;
      case AnimatorCondition::Kind::IfTrue:
        if (!GetBool(condition.parameter)) return false;
        break;
      case AnimatorCondition::Kind::IfFalse:
        if (GetBool(condition.parameter)) return false;
        break;
    }
  }
  return true;
}

bool Animator::TryTransitions(int layer, const std::vector<AnimatorTransition>& transitions) {
  LayerState& playing = layers_[static_cast<std::size_t>(layer)];
  for (const AnimatorTransition& transition : transitions) {
    if (playing.state != nullptr && transition.to == playing.state->name && !transition.atClipEnd &&
        transition.conditions.empty())
      continue;  // an unconditional "any state" into itself would restart the state every frame
    if (!Holds(playing, transition)) continue;
    const AnimatorState* target = FindState(layer, transition.to);
    if (target == nullptr) {
      Warn("Animator: a transition leads to the unknown state \"" + transition.to + "\"");
      continue;
    }
    // Triggers are consumed only once the target is found, so a transition to an unknown state
    // leaves them set. Layers share the triggers: one used here is no longer set for later layers
    // in this Update.
    for (const AnimatorCondition& condition : transition.conditions) {
      if (condition.kind == AnimatorCondition::Kind::Trigger) triggers_[condition.parameter] = false;
    }
    Enter(layer, *target, 0.0);
    return true;
  }
  return false;
}

void Animator::Update() {
  if (controller_ == nullptr) return;
  // A cue may call SetController; this reference keeps the old controller, with the clip and cue
  // list being walked, alive until the step returns.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const std::uint64_t generation = generation_;
  const double seconds = Time::Instance().DeltaTime() * static_cast<double>(speed_);
  for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
    if (!TryTransitions(layer, keep->layers[static_cast<std::size_t>(layer)].anyState)) {
      const AnimatorState* state = layers_[static_cast<std::size_t>(layer)].state;
      if (state != nullptr) TryTransitions(layer, state->transitions);
    }
    // A state entered just above already advances in this Update. At speed 0 transitions are still
    // taken, but the entry cue stays due.
    if (speed_ > 0.0f) Advance(layer, seconds);
    if (generation != generation_ || IsDestroyed()) return;  // a cue rebound or destroyed it
  }
}

void Animator::Advance(int layer, double seconds) {
  LayerState& playing = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState* state = playing.state;
  // Returning before fresh is cleared keeps the entry cue due across a frame of zero delta.
  if (state == nullptr || !(seconds > 0.0)) return;
  const AnimationClip& clip = state->clip;
  const bool inclusive = playing.fresh;
  playing.fresh = false;
  const double from = playing.time;
  // A looping clip of length 0 is handled here too, since the fmod below needs a length above 0.
  if (!clip.loop || clip.length <= 0.0) {
    const double to = std::min(from + seconds, clip.length);
    playing.time = to;
    // Once the clip has ended, to equals from and nothing more fires, except for a state just
    // entered at that point.
    if (to > from || inclusive) FireBetween(layer, clip, from, to, inclusive);
    return;
  }
  // Looping: each whole loop replays its cues, from the point reached within the loop.
  playing.time = from + seconds;
  // The time is stored before any cue runs, so a Play made by a cue is not overwritten. With
  // length 2, from 5 and seconds 1.5, position is 1: the first pass covers 1 to 2, the second 0 to
  // 0.5.
  double position = std::fmod(from, clip.length);
  double left = seconds;
  bool first = inclusive;
  for (int loops = 0; left > kTolerance && loops < kMaxLoopsPerStep; ++loops) {
    const double step = std::min(left, clip.length - position);
    if (!FireBetween(layer, clip, position, position + step, first)) return;
    first = false;
    left -= step;
    position += step;
    if (position + kTolerance >= clip.length) {
      position = 0.0;
      first = true;  // the next loop's cue at time 0 is due
    }
  }
}

bool Animator::FireBetween(int layer, const AnimationClip& clip, double from, double to, bool inclusive) {
  const std::uint64_t generation = generation_;
  const std::uint64_t entry = layers_[static_cast<std::size_t>(layer)].entry;
  for (const AnimationCue& cue : clip.cues) {
    // The range leaves out from and takes in to, so a cue at 0.5 fires in the step 0.3 to 0.5 and
    // not again in 0.5 to 0.7. Cues fire in list order, not sorted by time.
    const bool after = inclusive ? cue.time + kTolerance >= from : cue.time > from + kTolerance;
    if (!after || cue.time > to + kTolerance) continue;
    Fire(cue.method);
    if (!Unchanged(layer, generation, entry)) return false;
  }
  return true;
}

void Animator::Fire(const std::string& method) {
  bool received = false;
  for (Component* component : GetSceneObject().GetComponents<Component>()) {
    // A method called earlier in this loop may have destroyed a later component.
    if (component->IsDestroyed() || !component->HasMethod(method)) continue;
    received = true;
    component->CallMethod(method, {});
  }
  if (!received) Warn("Animator: the cue \"" + method + "\" has no receiver on " + Describe());
}

}  // namespace kavrik::platform
