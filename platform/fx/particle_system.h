// ParticleSystem: a headless particle emitter stepped by the frame loop. While playing it emits
// EmissionRate particles per second of scaled time (fractions carry over between frames; at most
// MaxParticles alive), each at the object's world position moving in a random direction of the xy
// plane at StartSpeed, dying after Lifetime seconds. A system that does not loop stops emitting after
// Duration seconds and stops playing when its last particle has died. Directions come from an
// injected random source (the shared one unless SetRandomSource), so one seed replays one run.
//
// Play / Stop act on this system and, with `withChildren`, on every ParticleSystem below it (the
// way an effect made of several emitters is started as one). Stop stops emitting and clears the
// particles. The sorting layer and order place the particles in the drawing order, like a sprite's.
// A clone copies the settings and starts stopped; it draws from the same random source.
//
// Owned by its scene object; main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/engine/random_source.h"

namespace kavrik::platform {

class ParticleSystem final : public Cloneable<ParticleSystem> {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
  };
  struct Settings {
    float emissionRate = 10.0f;
    float lifetime = 1.0f;
    float startSpeed = 1.0f;
    std::size_t maxParticles = 100;
    bool loop = true;
    float duration = 1.0f;
    bool playOnAwake = false;
  };

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);

  const Settings& GetSettings() const { return settings_; }
  void SetSettings(const Settings& settings) { settings_ = settings; }
  void SetRandomSource(std::shared_ptr<IRandomSource> source) { random_ = std::move(source); }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  const std::vector<Particle>& Particles() const { return particles_; }

  int SortingLayerId() const { return sortingLayerId_; }
  void SetSortingLayerName(const std::string& name);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void PlaySelf();
  void StopSelf();
  IRandomSource& Random() { return random_ != nullptr ? *random_ : RandomSource::Shared(); }
  void Emit(std::size_t count);

  Settings settings_;
  std::shared_ptr<IRandomSource> random_;
  std::vector<Particle> particles_;
  float emitDebt_ = 0.0f;
  float playTime_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
};

// TrailRenderer: the ribbon left behind by a moving object: after each frame's movement it keeps the
// object's world position, and drops the points older than Time seconds. Emitting false stops
// adding points (the old ones still fade out); Clear drops them all. A clone copies the settings,
// with no points. Owned by its scene object; main thread only.
class TrailRenderer final : public Cloneable<TrailRenderer> {
 public:
  struct Point {
    Vector3 position;
    double bornAt = 0.0;
  };

  TrailRenderer() = default;
  TrailRenderer(const TrailRenderer& other);

  float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds > 0.0f ? seconds : 0.0f; }
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }
  void Clear() { points_.clear(); }
  const std::vector<Point>& Points() const { return points_; }
  int SortingLayerId() const { return sortingLayerId_; }
  void SetSortingLayerName(const std::string& name);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

 protected:
  void LateUpdate() override;

 private:
  std::vector<Point> points_;
  float time_ = 0.5f;
  bool emitting_ = true;
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
};

// LightningBolt: a jagged bolt from its object's world position to an end point that may move
// (SetEndPosition). The bolt is Segments straight pieces whose inner joints stray from the straight
// line, sideways, by up to Jitter; the joints are drawn anew from the random source every
// ChangeInterval seconds of scaled time while it plays, and at once when the end moves. A clone
// copies the settings. Owned by its scene object; main thread only.
class LightningBolt final : public Cloneable<LightningBolt> {
 public:
  LightningBolt() = default;
  LightningBolt(const LightningBolt& other);

  Vector3 EndPosition() const { return end_; }
  void SetEndPosition(Vector3 end);
  int Segments() const { return segments_; }
  void SetSegments(int segments) { segments_ = segments < 1 ? 1 : segments; }
  float Jitter() const { return jitter_; }
  void SetJitter(float jitter) { jitter_ = jitter; }
  float ChangeInterval() const { return interval_; }
  void SetChangeInterval(float seconds) { interval_ = seconds; }
  void SetRandomSource(std::shared_ptr<IRandomSource> source) { random_ = std::move(source); }

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Segments + 1 points from the start to the end; empty while stopped.
  const std::vector<Vector3>& Points() const { return points_; }

 protected:
  void Update() override;

 private:
  void Regenerate();
  IRandomSource& Random() { return random_ != nullptr ? *random_ : RandomSource::Shared(); }

  std::shared_ptr<IRandomSource> random_;
  std::vector<Vector3> points_;
  Vector3 end_;
  int segments_ = 8;
  float jitter_ = 0.1f;
  float interval_ = 0.05f;
  float sinceChange_ = 0.0f;
  bool playing_ = false;
};

}  // namespace kavrik::platform
