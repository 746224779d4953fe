/*
 * Keeps a catalogue of assets by key and completes requests for them on a later frame than the one
 * that asked. InstantiateAsync puts a PendingLoad with its completion callbacks in pending_; the
 * Update of a hidden pump object takes out the loads that are due, and Deliver resolves each key
 * and calls succeed, or fail if anything throws. Instances made this way are tracked with their
 * key until released or found dead, and together with the held loads they make up the reference
 * count.
 */
#include "platform/assets/asset_loader.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/assets/asset_load_exception.h"
#include "platform/engine/component.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/tasks/task_exceptions.h"

namespace kavrik::platform {

// The component of the loader's hidden object: the frame hook that completes due loads.
class AssetLoadPump final : public Component {
 protected:
  void Update() override { AssetLoader::Instance().DeliverDue(); }
  // Without the pump nothing would deliver the queue, so the waiting loads are cancelled rather
  // than left unfinished.
  void OnDestroy() override { AssetLoader::Instance().CancelPending(); }
};

AssetLoader& AssetLoader::Instance() {
  static AssetLoader loader;
  return loader;
}

void AssetLoader::RegisterPrefab(std::string key, Prefab::Builder builder) {
  // The prefab is given copies, because the next statement moves key and builder away. The entry
  // keeps the builder as well: ExtendPrefab chains it, and PrefabKeys recognises prefabs by it.
  auto prefab = std::make_shared<Prefab>(key, builder);
  Register(std::move(key), Entry{typeid(Prefab), std::move(prefab), std::move(builder)});
}

void AssetLoader::Register(std::string key, Entry entry) {
  catalogue_.insert_or_assign(std::move(key), std::move(entry));
}

bool AssetLoader::ExtendPrefab(const std::string& key, Prefab::Builder more) {
  const auto found = catalogue_.find(key);
  if (found == catalogue_.end() || !found->second.builder) {
    Console::Instance().LogError(fmt::format("No prefab is registered under the key \"{0}\" to extend", key));
    return false;
  }
  // The old builder is captured by value because registering replaces the entry it came from.
  // Extending A with B and then with C gives a prefab that runs A, B, C.
  RegisterPrefab(key, [first = found->second.builder, more = std::move(more)](SceneObject& root) {
    first(root);
    if (more) more(root);
  });
  return true;
}

std::vector<std::string> AssetLoader::PrefabKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : catalogue_)
    if (entry.builder) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool AssetLoader::IsRegistered(const AssetReference& key) const {
  return catalogue_.contains(key.RuntimeKey());
}

Task<ObjectRef<SceneObject>> AssetLoader::InstantiateAsync(const AssetReference& key, Transform* parent,
                                                           bool instantiateInWorldSpace) {
  TaskCompletionSource<ObjectRef<SceneObject>> source;
  const ObjectRef<SceneObject> parentRef(parent != nullptr ? &parent->GetSceneObject() : nullptr);
  auto succeed = [this, source, parentRef, hasParent = parent != nullptr, instantiateInWorldSpace,
                  key = key.RuntimeKey()](const Entry& entry) mutable {
    SceneObject* parentObject = parentRef.Get();
    // A null parentObject alone is ambiguous: hasParent tells a parent that has since been
    // destroyed from a request for no parent. The throw reaches the caller through fail in
    // Deliver.
    if (hasParent && parentObject == nullptr) {
      throw AssetLoadException(
          key, fmt::format(
                   "The parent of the new instance of \"{0}\" was destroyed before the load completed", key));
    }
    // The cast relies on Resolve having matched the entry's type with typeid(Prefab). The entry
    // holds the prefab alive even if its builder registers the key again.
    const auto& prefab = *std::static_pointer_cast<Prefab>(entry.asset);
    SceneObject* instance =
        prefab.Instantiate(hasParent ? &parentObject->GetTransform() : nullptr, instantiateInWorldSpace);
    if (instance == nullptr) {
      throw AssetLoadException(
          key, fmt::format("The new instance of \"{0}\" could not be placed under its parent", key));
    }
    // Tracked before the result is set, so whoever receives the instance can already count or
    // release it.
    Track(*instance, key);
    source.TrySetResult(ObjectRef<SceneObject>(instance));
  };
  // The frame number 0 is only a filler; Enqueue sets the real one.
  Enqueue(PendingLoad{key.RuntimeKey(), "InstantiateAsync", typeid(Prefab), 0, std::move(succeed),
                      FaultWith(source), CancelWith(source)});
  return source.Task();
}

void AssetLoader::Enqueue(PendingLoad load) {
  load.frame = Time::Instance().FrameCount();
  pending_.push_back(std::move(load));
  EnsurePump();
}

void AssetLoader::EnsurePump() {
  // Made on the first request, and again if the pump object has been destroyed since.
  if (pump_.IsAlive()) return;
  SceneObject& object = Engine::Instance().CreateSceneObject("[AssetLoader]");
  object.SetHideFlags(HideFlags::HideAndDontSave);
  object.SetSurvivesSceneChange(true);
  object.AddComponent<AssetLoadPump>();
  pump_ = ObjectRef<SceneObject>(object);
}

void AssetLoader::DeliverDue() {
  const std::uint64_t now = Time::Instance().FrameCount();
  // Loads asked for by a completion are appended meanwhile, with this frame's number: they wait.
  std::vector<PendingLoad> due;
  // A load asked for in frame 10 is due from frame 11 on. The partition is stable, so loads
  // complete in the order of their requests. Due loads leave pending_ before any is delivered,
  // because a completion may add to it.
  const auto firstLater = std::stable_partition(pending_.begin(), pending_.end(),
                                                [now](const PendingLoad& l) { return l.frame < now; });
  due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
  pending_.erase(pending_.begin(), firstLater);
  for (const PendingLoad& load : due) Deliver(load);
}

void AssetLoader::Deliver(const PendingLoad& load) {
  try {
    // The key is looked up now, not when the load was requested, so an asset registered or
    // replaced in between is the one used. A throw from either call ends in fail, and DeliverDue
    // goes on to the next load.
    load.succeed(Resolve(load));
  } catch (const std::exception& error) {
    Console::Instance().LogError(fmt::format("{0} failed: {1}", load.operation, error.what()));
    load.fail(std::current_exception());
  } catch (...) {
    Console::Instance().LogError(fmt::format("{0} of \"{1}\" failed", load.operation, load.key));
    load.fail(std::current_exception());
  }
}

AssetLoader::Entry AssetLoader::Resolve(const PendingLoad& load) {
  // Checked before the catalogue, so an injected failure also applies to a key that is not
  // registered.
  ThrowIfFailureInjected(load.key);
  const auto it = catalogue_.find(load.key);
  if (it == catalogue_.end()) {
    throw AssetLoadException(load.key, fmt::format("No asset is registered under the key \"{0}\"", load.key));
  }
  if (it->second.type != load.type) {
    const char* kind = load.type == typeid(Prefab) ? "a prefab" : "of the requested type";
    throw AssetLoadException(load.key, fmt::format("The asset \"{0}\" is not {1}", load.key, kind));
  }
  return it->second;  // a copy: the completion may change the catalogue
}

void AssetLoader::ThrowIfFailureInjected(const std::string& key) {
  const auto it = failures_.find(key);
  if (it == failures_.end()) return;
  const std::string message = fmt::format("Loading the asset \"{0}\" failed: {1}", key, it->second.reason);
  // With 2 loads set, the first failure leaves 1, the second reaches 0 and removes the entry, and
  // the third load goes through. The message is built above because erasing drops the reason.
  if (it->second.remaining != kEveryLoad && --it->second.remaining <= 0) failures_.erase(it);
  throw AssetLoadException(key, message);
}

void AssetLoader::Track(SceneObject& instance, const std::string& key) {
  // Instances destroyed by other means than ReleaseInstance are dropped here, so the list does not
  // keep growing with dead entries.
  std::erase_if(instances_, [](const TrackedInstance& t) { return !t.object.IsAlive(); });
  instances_.push_back(TrackedInstance{ObjectRef<SceneObject>(instance), key});
}

bool AssetLoader::ReleaseInstance(SceneObject& instance) {
  if (instance.IsDestroyed()) return false;
  const auto it = std::find_if(instances_.begin(), instances_.end(),
                               [&](const TrackedInstance& t) { return t.object.Get() == &instance; });
  const bool tracked = it != instances_.end();
  if (tracked) {
    // Removed before the destruction, so code that runs during it already sees the lower count.
    instances_.erase(it);
  } else {
    Console::Instance().LogWarning(fmt::format(
        "ReleaseInstance: \"{0}\" was not made by the asset loader; it is destroyed without a reference to "
        "drop",
        instance.Name()));
  }
  Engine::Instance().DestroyImmediate(instance);
  return tracked;
}

bool AssetLoader::ReleaseAsset(const AssetReference& key) {
  const auto it = loads_.find(key.RuntimeKey());
  if (it == loads_.end() || it->second <= 0) {
    Console::Instance().LogWarning(fmt::format("ReleaseAsset: no load of \"{0}\" is held", key.RuntimeKey()));
    return false;
  }
  // Drops one held load only; instances of the same key are counted apart and stay alive.
  if (--it->second == 0) loads_.erase(it);
  return true;
}

int AssetLoader::ReferenceCount(const AssetReference& key) const {
  const auto held = loads_.find(key.RuntimeKey());
  const auto live = std::count_if(instances_.begin(), instances_.end(), [&](const TrackedInstance& t) {
    // Dead entries stay in the list until the next Track, so they are left out here. Two live
    // instances and one held load give 3.
    return t.key == key.RuntimeKey() && t.object.IsAlive();
  });
  return static_cast<int>(live) + (held != loads_.end() ? held->second : 0);
}

void AssetLoader::SetLoadFailure(const AssetReference& key, std::string reason, int loads) {
  // Zero, or a number below kEveryLoad, removes an injected failure instead of setting one.
  if (loads == 0 || loads < kEveryLoad) {
    ClearLoadFailure(key);
    return;
  }
  failures_.insert_or_assign(key.RuntimeKey(), Failure{std::move(reason), loads});
}

void AssetLoader::ClearLoadFailure(const AssetReference& key) { failures_.erase(key.RuntimeKey()); }

void AssetLoader::CancelPending() {
  std::vector<PendingLoad> cancelled;
  // The queue is emptied first, so a load requested from a cancel callback joins the new queue and
  // not the list being walked.
  cancelled.swap(pending_);
  for (const PendingLoad& load : cancelled) load.cancel();
}

void AssetLoader::ResetForTests() {
  CancelPending();
  if (SceneObject* pump = pump_.Get()) Engine::Instance().DestroyImmediate(*pump);
  pump_ = ObjectRef<SceneObject>();
  // Cleared after the callbacks above have run, so that anything they registered goes too.
  catalogue_.clear();
  failures_.clear();
  loads_.clear();
  instances_.clear();
}

}  // namespace kavrik::platform
