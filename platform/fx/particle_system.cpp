/*
 * Simulates three effects as lists of world positions: particles flying out from a point, a trail
 * behind a moving object, and a jagged line between two points. Their per-frame callbacks read the
 * shared Time clock, age out or redraw what is stored, and leave the result in a member vector
 * that accessors expose. Starting and stopping only change flags, timers and those vectors.
 * Copying takes the configuration alone, so the running state of a copy comes from the
 * initialisers in the header.
 */
#include "platform/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/sorting_layers.h"

namespace kavrik::platform {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Keeps the order within the signed 16-bit range, so 40000 is stored as 32767.
int ClampOrder(int order) { return std::clamp(order, -32768, 32767); }

// Every ParticleSystem on `root` and below it, parent before children.
void CollectSystems(Transform& root, std::vector<ParticleSystem*>& found) {
  for (ParticleSystem* system : root.GetSceneObject().GetComponents<ParticleSystem>())
    found.push_back(system);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectSystems(*root.GetChild(i), found);
}

}  // namespace

// The random source is shared, not duplicated: a draw made by either system advances the sequence
// the other one sees.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other),
      settings_(other.settings_),
      random_(other.random_),
      sortingLayerId_(other.sortingLayerId_),
      sortingOrder_(other.sortingOrder_) {}

void ParticleSystem::Awake() {
  // Starts this system alone, so children keep to their own playOnAwake setting.
  if (settings_.playOnAwake) PlaySelf();
}

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) return PlaySelf();
  std::vector<ParticleSystem*> systems;
  CollectSystems(GetTransform(), systems);
  for (ParticleSystem* system : systems) system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
  if (!withChildren) return StopSelf();
  std::vector<ParticleSystem*> systems;
  CollectSystems(GetTransform(), systems);
  for (ParticleSystem* system : systems) system->StopSelf();
}

// Does nothing while emission is running, so repeated calls do not reset the duration. A system
// that has stopped emitting but still has live particles passes the check: it restarts its timers
// and keeps those particles.
void ParticleSystem::PlaySelf() {
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  playTime_ = 0.0f;
  emitDebt_ = 0.0f;
}

void ParticleSystem::StopSelf() {
  playing_ = false;
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::SetSortingLayerName(const std::string& name) {
  sortingLayerId_ = SortingLayers::Instance().NameToId(name);
}

void ParticleSystem::SetSortingOrder(int order) { sortingOrder_ = ClampOrder(order); }

// Stops early at maxParticles. The caller has already taken the full count off emitDebt_, so
// particles refused here are not made up later.
void ParticleSystem::Emit(std::size_t count) {
  const Vector3 origin = GetTransform().Position();
  for (std::size_t i = 0; i < count && particles_.size() < settings_.maxParticles; ++i) {
    const float angle = Random().Range(0.0f, kTwoPi);
    particles_.push_back(
        {origin, Vector3{std::cos(angle), std::sin(angle), 0.0f} * settings_.startSpeed, 0.0f});
  }
}

void ParticleSystem::Update() {
  if (!playing_) return;
  const float dt = static_cast<float>(Time::Instance().DeltaTime());
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  for (Particle& particle : particles_) {
    particle.age += dt;
    particle.position = particle.position + particle.velocity * dt;
  }
  // Ageing and removal come before emission, which frees room under the cap and leaves new
  // particles at the origin with age 0 for this frame.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= settings_.lifetime; });
  if (emitting_) {
    playTime_ += dt;
    emitDebt_ += settings_.emissionRate * dt;
    // At 10 per second and a 0.25 s step the debt is 2.5: two are emitted and 0.5 is carried, so
    // the next step reaches 3.0 and emits three. The floor at zero matters because converting a
    // negative float to an unsigned type is undefined.
    const auto whole = static_cast<std::size_t>(std::max(0.0f, std::floor(emitDebt_)));
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
    // Tested after emitting, so the frame that crosses the duration still emits its full share.
    if (!settings_.loop && playTime_ >= settings_.duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Cloneable(other),
      time_(other.time_),
      emitting_(other.emitting_),
      sortingLayerId_(other.sortingLayerId_),
      sortingOrder_(other.sortingOrder_) {}

void TrailRenderer::SetSortingLayerName(const std::string& name) {
  sortingLayerId_ = SortingLayers::Instance().NameToId(name);
}

void TrailRenderer::SetSortingOrder(int order) { sortingOrder_ = ClampOrder(order); }

void TrailRenderer::LateUpdate() {
  const double now = Time::Instance().ElapsedTime();
  // Expiry runs before the emitting check, so a trail that is switched off keeps shrinking. With a
  // time of 0.5, a point born at 1.0 survives at 1.5 and goes on the first later frame.
  std::erase_if(points_, [&](const Point& p) { return now - p.bornAt > static_cast<double>(time_); });
  if (!emitting_) return;
  const Vector3 position = GetTransform().Position();
  if (!points_.empty() && points_.back().position == position) {
    points_.back().bornAt = now;  // standing still: the head stays fresh instead of piling points
    return;
  }
  points_.push_back({position, now});
}

LightningBolt::LightningBolt(const LightningBolt& other)
    : Cloneable(other),
      random_(other.random_),
      end_(other.end_),
      segments_(other.segments_),
      jitter_(other.jitter_),
      interval_(other.interval_) {}

void LightningBolt::SetEndPosition(Vector3 end) {
  end_ = end;
  // While stopped only the target is stored, which keeps the point list empty until Play.
  if (playing_) Regenerate();
}

void LightningBolt::Play() {
  playing_ = true;
  sinceChange_ = 0.0f;
  Regenerate();
}

void LightningBolt::Stop() {
  playing_ = false;
  points_.clear();
}

void LightningBolt::Update() {
  if (!playing_) return;
  sinceChange_ += static_cast<float>(Time::Instance().DeltaTime());
  // An interval of zero or less turns timed redraws off. Resetting to zero drops any excess, so a
  // 0.12 s frame with a 0.05 s interval redraws once, not twice.
  if (interval_ > 0.0f && sinceChange_ >= interval_) {
    sinceChange_ = 0.0f;
    Regenerate();
  }
}

void LightningBolt::Regenerate() {
  const Vector3 start = GetTransform().Position();
  const Vector3 line = end_ - start;
  const float length = std::sqrt(Vector3::Dot(line, line));
  // Sideways in the xy plane; a bolt of no length has no side and stays a point.
  const Vector3 side = length > 0.0f ? Vector3{-line.y / length, line.x / length, 0.0f} : Vector3{};
  // Filling with the start position settles index 0, which the loop below skips.
  points_.assign(static_cast<std::size_t>(segments_) + 1, start);
  for (int i = 1; i <= segments_; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments_);
    // The last joint gets no offset, so the bolt ends on its target; 8 segments therefore take 7
    // random draws.
    const float offset = i < segments_ ? Random().Range(-jitter_, jitter_) : 0.0f;
    points_[static_cast<std::size_t>(i)] = start + line * t + side * offset;
  }
}

}  // namespace kavrik::platform
