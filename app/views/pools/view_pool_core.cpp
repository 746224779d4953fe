/*
 * Moves clones of one prototype between per-class queues and their users. FillPool queues the
 * first copies, TakeView removes them, AddToPool queues them again, and Release tears everything
 * down. The handles are weak, so the code tests each object for being alive before it uses it.
 * AddToPool accepts copies only while queueMap_ has an entry and the holder lives; otherwise it
 * destroys them.
 */
#include "app/views/pools/view_pool_core.h"

#include <exception>
#include <typeinfo>
#include <vector>

#include "app/reporting/logger.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/clone.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace kavrik::app::views {

std::size_t ViewPoolCore::IdleCount(std::type_index viewType) const {
  const auto it = queueMap_.find(viewType);
  return it == queueMap_.end() ? 0 : it->second.size();
}

// The holder has to exist before PoolItems runs, because ClonePoolingView hangs each copy under
// poolParent_. Old contents are not released here: ViewPool::InitializePool does that before it
// loads the new prototype.
void ViewPoolCore::FillPool(PoolingView& prototype, const std::string& viewClassName, int count) {
  reporting::Logger::Debug("[ViewPool]::FillPool");
  prototype.GetSceneObject().SetName(viewClassName);
  viewPrototype_ = &prototype;
  poolParent_ = &GetParent().GetSceneObject();
  PoolItems(prototype, count);
  prototype.SetHide(true);
}

void ViewPoolCore::PoolItems(PoolingView& view, int count) {
  // Indexing creates the queue even when `count` is 0 or every clone fails, so TakeView then finds
  // a filled pool and clones on demand instead of logging an error.
  Queue& queue = queueMap_[std::type_index(typeid(view))];
  for (int i = 0; i < count; ++i) {
    if (PoolingView* copy = ClonePoolingView(view)) queue.emplace_back(copy);
  }
}

PoolingView* ViewPoolCore::ClonePoolingView(const PoolingView& prototype) {
  platform::SceneObject* object = platform::Clone(prototype.GetSceneObject());
  PoolingView* copy = object != nullptr ? object->GetComponent<PoolingView>() : nullptr;
  if (copy == nullptr) {
    reporting::Logger::Error("[ViewPool]::ClonePoolingView: the clone of {0} carries no pooled view",
                             prototype.GetSceneObject().Name());
    // No queue will refer to this clone, so it is destroyed here rather than left behind in the
    // scene.
    if (object != nullptr) platform::Engine::Instance().DestroyImmediate(*object);
    return nullptr;
  }
  copy->Initialize();
  copy->SetHide(true);
  if (platform::SceneObject* holder = poolParent_.Get())
    copy->GetTransform().SetParent(&holder->GetTransform());
  return copy;
}

PoolingView* ViewPoolCore::TakeView(std::type_index viewType, bool hide) {
  const auto it = queueMap_.find(viewType);
  if (it == queueMap_.end()) {
    reporting::Logger::Error("[ViewPool]::GetView: the pool {0} is not filled", poolName_);
    return nullptr;
  }
  PoolingView* copy = nullptr;
  while (copy == nullptr && !it->second.empty()) {  // skips copies destroyed behind the pool's back
    copy = it->second.front().Get();
    it->second.pop_front();
  }
  // The queue has run dry, so the pool grows by one clone, which enters a queue only once
  // AddToPool receives it. In a queue of one destroyed and two live copies, the loop above drops
  // the first, returns the second and leaves one idle.
  if (copy == nullptr && viewPrototype_.IsAlive()) copy = ClonePoolingView(*viewPrototype_.Get());
  if (copy == nullptr) return nullptr;
  copy->Reset();
  copy->SetHide(hide);
  return copy;
}

void ViewPoolCore::AddToPool(PoolingView& view) {
  platform::SceneObject* holder = poolParent_.Get();
  // This is how a copy still in use during Release ends: it comes back to a pool without queues or
  // holder and is destroyed.
  if (queueMap_.empty() || holder == nullptr) {
    ReleaseCard(view);
    return;
  }
  view.SetHide(true);
  view.GetTransform().SetParent(&holder->GetTransform(), true);
  queueMap_[std::type_index(typeid(view))].emplace_back(&view);
}

void ViewPoolCore::ReleaseCard(PoolingView& view) {
  view.Clear();
  platform::Engine::Instance().DestroyImmediate(view.GetSceneObject());
}

void ViewPoolCore::Release() {
  reporting::Logger::Debug("[ViewPool]::Release");
  std::vector<PoolingView*> idle;
  for (auto& [type, queue] : queueMap_) {
    for (const auto& copy : queue) {
      if (PoolingView* view = copy.Get()) idle.push_back(view);
    }
  }
  // The queues are emptied before any view is destroyed, so an AddToPool call made during the
  // teardown destroys its view instead of queueing it. The idle copies are gone before
  // KeepCopiesInUse runs, so it does not move them out to the scene's root.
  queueMap_.clear();
  for (PoolingView* view : idle) ReleaseCard(*view);
  KeepCopiesInUse();
  DestroyParent();
  ReleasePrototype();
}

// poolCount_ counts holders, not copies, and Release does not reset it: CardViewPool names its
// first holder "[CardViewPool] - 0" and the one after a refill "[CardViewPool] - 1".
platform::Transform& ViewPoolCore::GetParent() {
  const std::string name = "[" + poolName_ + "] - " + std::to_string(poolCount_);
  ++poolCount_;
  reporting::Logger::Debug("[ViewPool]::GetParent: " + name);
  return platform::Engine::Instance().CreateSceneObject(name).GetTransform();
}

void ViewPoolCore::KeepCopiesInUse() {
  platform::SceneObject* holder = poolParent_.Get();
  if (holder == nullptr) return;
  // Detaching a child shortens the list, so the loop takes child 0 each time; a rising index would
  // skip every second child.
  platform::Transform& holderTf = holder->GetTransform();
  while (holderTf.ChildCount() > 0) holderTf.GetChild(0)->SetParent(nullptr, true);
}

void ViewPoolCore::DestroyParent() {
  platform::SceneObject* holder = poolParent_.Get();
  reporting::Logger::Debug("[ViewPool]::DestroyParent: " + (holder != nullptr ? holder->Name() : "null"));
  // Cleared before the destruction, so Holder() gives nullptr from here on even if
  // DestroyImmediate throws. The exception is logged and not passed on, which lets Release go on
  // to the prototype.
  poolParent_ = nullptr;
  if (holder == nullptr) return;
  try {
    platform::Engine::Instance().DestroyImmediate(*holder);
  } catch (const std::exception& error) {
    reporting::Logger::Error(std::string("[ViewPool]::DestroyParent: ") + error.what());
  }
}

void ViewPoolCore::ReleasePrototype() {
  PoolingView* prototype = viewPrototype_.Get();
  viewPrototype_ = nullptr;
  // The prototype came from the view loader and not from Clone, so it is given back through the
  // AssetLoader instead of being destroyed directly like the copies.
  if (prototype != nullptr) platform::AssetLoader::Instance().ReleaseInstance(prototype->GetSceneObject());
}

}  // namespace kavrik::app::views
