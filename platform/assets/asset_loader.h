// AssetLoader: the engine's addressable asset catalogue and its asynchronous loader. Process-wide
// (Instance); main thread only.
//
// Catalogue: the code that owns an asset registers it under its key: a prefab (RegisterPrefab; its
// tree is built anew for each instance) or a data asset of any type, shared by every load
// (RegisterAsset: audio clips, mixers, atlases). Registering a key again replaces its asset; what
// was loaded or instantiated before stays as it is.
//
// Loads: InstantiateAsync and LoadAssetAsync never complete inside the call. Every load completes
// on the main thread, in the frame after the one in which it was asked for (asked between frames:
// in the next frame), during that frame's Update phase, in the order asked for: a hidden object
// that survives scene changes, "[AssetLoader]", is made with the first request and its component
// completes the due loads in its Update. A load asked for from a completion is due one frame later.
// The task's continuations run inside that Update. A load succeeds, or faults with an
// AssetLoadException and one console error line:
//   unknown key       No asset is registered under the key "<key>"
//   wrong kind        The asset "<key>" is not a prefab / is not of the requested type
//   injected failure  Loading the asset "<key>" failed: <reason>
//   parent destroyed  The parent of the new instance of "<key>" was destroyed before the load completed
// A prefab builder's own exception faults the task with that exception. Loads still pending when
// the hidden object is destroyed (engine reset or quit) are cancelled.
//
// References: each live instance made by InstantiateAsync, and each successful LoadAssetAsync not
// yet given back with ReleaseAsset, holds one reference to its asset (ReferenceCount).
// ReleaseInstance destroys an instance at once (its OnDisable and OnDestroy run inside the call, and
// every ObjectRef to it sees it destroyed) and drops its reference; an instance destroyed some other
// way (with its parent, by a scene change) stops counting too.
//
// Failure injection, for tests: SetLoadFailure makes the next `loads` loads of a key (every load,
// by default) fail with the given reason, whether or not the key is registered; a count of 0 clears
// the injection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset_reference.h"
#include "platform/assets/prefab.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::platform {

class AssetLoadPump;

class AssetLoader {
 public:
  static constexpr int kEveryLoad = -1;

  static AssetLoader& Instance();

  void RegisterPrefab(std::string key, Prefab::Builder builder);
  template <typename T>
  void RegisterAsset(std::string key, std::shared_ptr<T> asset) {
    Register(std::move(key), Entry{typeid(T), std::move(asset), {}});
  }
  bool IsRegistered(const AssetReference& key) const;
  // Adds `more` to the prefab registered under `key`: instances made from now on are built by its
  // builder, then by `more` on the same root. This is how a part of the game that stands above the
  // prefab's owner puts its own components on it. False, with a console error, when no prefab is
  // registered under the key.
  bool ExtendPrefab(const std::string& key, Prefab::Builder more);
  // The keys of every registered prefab, sorted.
  std::vector<std::string> PrefabKeys() const;

  // A new instance of the prefab under `parent` (nullptr: the scene's root level); see Prefab for
  // instantiateInWorldSpace. The parent is held weakly: destroyed before completion, the load faults.
  Task<ObjectRef<SceneObject>> InstantiateAsync(const AssetReference& key, Transform* parent = nullptr,
                                                bool instantiateInWorldSpace = false);

  // The data asset registered under `key` as a T (the same object for every load).
  template <typename T>
  Task<std::shared_ptr<T>> LoadAssetAsync(const AssetReference& key) {
    TaskCompletionSource<std::shared_ptr<T>> source;
    Enqueue(PendingLoad{key.RuntimeKey(), "LoadAssetAsync", typeid(T), 0,
                        [this, source, key = key.RuntimeKey()](const Entry& entry) mutable {
                          ++loads_[key];
                          source.TrySetResult(std::static_pointer_cast<T>(entry.asset));
                        },
                        FaultWith(source), CancelWith(source)});
    return source.Task();
  }

  // Destroys an instance and drops its reference. An object this loader did not make is destroyed
  // too, with a console warning, and false is returned; a destroyed one is left alone (false).
  bool ReleaseInstance(SceneObject& instance);
  // Gives back one LoadAssetAsync of `key`; false, with a console warning, when none is held.
  bool ReleaseAsset(const AssetReference& key);
  int ReferenceCount(const AssetReference& key) const;
  std::size_t PendingLoadCount() const { return pending_.size(); }

  void SetLoadFailure(const AssetReference& key, std::string reason, int loads = kEveryLoad);
  void ClearLoadFailure(const AssetReference& key);

  // For tests: cancels pending loads, destroys the hidden object, empties the catalogue, the
  // references and the injected failures.
  void ResetForTests();

 private:
  friend class AssetLoadPump;

  struct Entry {
    std::type_index type;
    std::shared_ptr<void> asset;
    Prefab::Builder builder;  // a prefab's, for ExtendPrefab
  };
  struct PendingLoad {
    std::string key;
    const char* operation;
    std::type_index type;
    std::uint64_t frame;  // the frame in which it was asked for
    std::function<void(const Entry&)> succeed;
    std::function<void(std::exception_ptr)> fail;
    std::function<void()> cancel;
  };
  struct Failure {
    std::string reason;
    int remaining;  // kEveryLoad: until cleared
  };
  struct TrackedInstance {
    ObjectRef<SceneObject> object;
    std::string key;
  };

  template <typename T>
  static std::function<void(std::exception_ptr)> FaultWith(TaskCompletionSource<T> source) {
    return [source](std::exception_ptr error) mutable { source.TrySetException(std::move(error)); };
  }
  template <typename T>
  static std::function<void()> CancelWith(TaskCompletionSource<T> source) {
    return [source]() mutable { source.TrySetCanceled(); };
  }

  AssetLoader() = default;

  void Register(std::string key, Entry entry);
  void Enqueue(PendingLoad load);
  void EnsurePump();
  // Called by the hidden object: completes the loads asked for before the current frame.
  void DeliverDue();
  void Deliver(const PendingLoad& load);
  Entry Resolve(const PendingLoad& load);
  void ThrowIfFailureInjected(const std::string& key);
  void Track(SceneObject& instance, const std::string& key);
  void CancelPending();

  std::unordered_map<std::string, Entry> catalogue_;
  std::unordered_map<std::string, Failure> failures_;
  std::unordered_map<std::string, int> loads_;  // LoadAssetAsync held, by key
  std::vector<TrackedInstance> instances_;
  std::vector<PendingLoad> pending_;
  ObjectRef<SceneObject> pump_;
};

}  // namespace kavrik::platform
