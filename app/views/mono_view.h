// MonoView: the root of the views that live in the game world (table, decks, hands, ...): it caches
// its object's transform in Initialize and offers position, scale and rotation through it. The
// accessors presuppose Initialize, which the loaders and pools always run first.
//
// PoolingView: a MonoView that a view pool hands out (Reset) and takes back; it is never released
// one by one through the asset loader: its pool deactivates, reactivates and finally destroys it
// (Clear just before).
//
// Components owned by their scene object; main thread only.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace kavrik::app::views {

class MonoView : public platform::Component {
 public:
  bool IsInitialized() const { return isInitialized_; }
  void SetIsInitialized(bool initialized) { isInitialized_ = initialized; }

  // Subclasses that override it call it first.
  virtual void Initialize();

  virtual platform::Vector3 Position() const { return transform_->Position(); }
  virtual void SetPosition(platform::Vector3 position) { transform_->SetPosition(position); }
  virtual platform::Vector3 LocalScale() const { return transform_->LocalScale(); }
  virtual void SetLocalScale(platform::Vector3 scale) { transform_->SetLocalScale(scale); }
  virtual platform::Transform& Transform() const { return *transform_; }

  platform::Vector3 LocalPosition() const { return transform_->LocalPosition(); }
  void SetLocalPosition(platform::Vector3 position) { transform_->SetLocalPosition(position); }
  platform::Quaternion Rotation() const { return transform_->Rotation(); }
  void SetRotation(platform::Quaternion rotation) { transform_->SetRotation(rotation); }
  platform::Quaternion LocalRotation() const { return transform_->LocalRotation(); }
  void SetLocalRotation(platform::Quaternion rotation) { transform_->SetLocalRotation(rotation); }

 private:
  platform::Transform* transform_ = nullptr;
  bool isInitialized_ = false;
};

class PoolingView : public MonoView {
 public:
  // Shows (false) or hides (true) the view; ignored before Initialize.
  void SetHide(bool hide);

  // Prepares a view that is handed out again.
  virtual void Reset() = 0;
  // Releases what the view holds before it is destroyed.
  virtual void Clear() = 0;
};

}  // namespace kavrik::app::views
