// ViewPoolCore: the type-independent body of every view pool (view_pool.h). It keeps one prototype
// loaded from the pool's asset (hidden at the scene's root, never handed out), a holder object under
// which idle copies wait, and first-in first-out queues of idle copies keyed by each copy's concrete
// class. Copies are clones of the prototype (platform Clone), so the pooled view and every component
// of its asset that must survive cloning derive from platform::Cloneable.
//
// Life: Fill (after the prototype is loaded) makes a new holder "[<Pool>] - <n>" and the up-front
// copies; Take hands out the head of a queue (or one fresh clone when it is empty), Reset and shown
// or hidden; Put takes a copy back, hidden and under the holder, not reset; Release destroys idle
// copies, the holder and the prototype. A copy out of the pool at Release stays alive (moved to the
// scene's root if it still hangs under the holder) and is destroyed when it comes back. Filling a pool that
// is already filled releases the old contents first, so that a pool built again for a new lobby or table does
// not keep the old holder and prototype alive.
//
// Main thread only. Copies and holders are owned by the scene; the pool holds weak handles.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <typeindex>

#include "app/views/mono_view.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace kavrik::app::views {

class ViewPoolCore {
 public:
  ViewPoolCore(const ViewPoolCore&) = delete;
  ViewPoolCore& operator=(const ViewPoolCore&) = delete;
  virtual ~ViewPoolCore() = default;

  // Idle copies of the given concrete class (0 when there is no queue for it).
  std::size_t IdleCount(std::type_index viewType) const;
  // The holder made by the last fill; nullptr after Release or before the first fill.
  platform::SceneObject* Holder() const { return poolParent_.Get(); }
  PoolingView* Prototype() const { return viewPrototype_.Get(); }

 protected:
  // `poolName`: the concrete pool's class name, part of each holder's name.
  explicit ViewPoolCore(std::string poolName) : poolName_(std::move(poolName)) {}

  // Adopts `prototype` (loaded and initialised) and makes `count` copies under a new holder.
  void FillPool(PoolingView& prototype, const std::string& viewClassName, int count);
  // A copy from the queue of `viewType`, Reset, with its Hide set to `hide`; nullptr, logged,
  // when the pool holds no queue of that type (not filled yet, or released).
  PoolingView* TakeView(std::type_index viewType, bool hide);
  void AddToPool(PoolingView& view);
  void Release();
  bool HasContents() const { return !queueMap_.empty() || viewPrototype_.IsAlive(); }

 private:
  using Queue = std::deque<platform::ObjectRef<PoolingView>>;

  void PoolItems(PoolingView& view, int count);
  PoolingView* ClonePoolingView(const PoolingView& prototype);
  static void ReleaseCard(PoolingView& view);
  platform::Transform& GetParent();
  // Copies still handed out may still hang under the holder; they move to the scene's root so
  // that destroying the holder does not destroy views their owners still hold.
  void KeepCopiesInUse();
  void DestroyParent();
  void ReleasePrototype();

  std::string poolName_;
  platform::ObjectRef<PoolingView> viewPrototype_;
  std::map<std::type_index, Queue> queueMap_;
  platform::ObjectRef<platform::SceneObject> poolParent_;
  int poolCount_ = 0;
};

}  // namespace kavrik::app::views
