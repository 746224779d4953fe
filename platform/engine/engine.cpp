/*
 * Runs frames, notices and native messages over one flat list of components, while hooks may
 * create or destroy objects at any point. Destruction clears a component's slot instead of erasing
 * it, so index loops carry on, and Step closes the gaps before its passes begin. Destroyed objects
 * go to the graveyard, which the outermost CallScope empties as it closes; the same depth count
 * makes Step and Run refuse nested calls. A hook's exception ends in the Console, so the frame
 * goes on. The mutex covers the message queue alone.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/console.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/scene_object.h"
#include "platform/tasks/default_task_threads.h"

namespace kavrik::platform {

namespace {

constexpr int kDefaultFrameRate = 60;
// Objects made by teardown hooks during a full teardown are swept again, a bounded number of times.
constexpr int kTeardownPasses = 8;

template <typename Body>
void CallHook(Component& component, std::string_view hook, Body&& body) {
  GuardedCall(body, [&] { return fmt::format("{0} of {1}", hook, component.Describe()); });
}

// Rethrowing makes the stored exception the current one, which LogCaughtException needs. The sink
// keeps a view of the name, not a copy, so callers pass string literals.
auto EventErrorSink(std::string_view eventName) {
  return [eventName](std::exception_ptr error) {
    try {
      std::rethrow_exception(std::move(error));
    } catch (...) {
      LogCaughtException(fmt::format("handler of Application::{0}", eventName));
    }
  };
}

}  // namespace

Engine& Engine::Instance() {
  static Engine engine;
  return engine;
}

Engine::Engine() { Application::Instance().SetMainThread(std::this_thread::get_id()); }

Engine::CallScope::~CallScope() {
  if (--engine_.depth_ > 0) return;
  // Destructors may call back into the engine and bury more; they run inside a scope of their own.
  while (!engine_.graveyard_.empty()) {
    std::vector<std::shared_ptr<Object>> doomed;
    doomed.swap(engine_.graveyard_);
    // With the depth back at 1, a destructor that destroys more objects opens a scope that goes to
    // 2 and back to 1, returns early and leaves its burials to this loop. At depth 0 that inner
    // scope would drain the graveyard itself, recursing.
    ++engine_.depth_;
    doomed.clear();
    --engine_.depth_;
  }
}

void Engine::ResetForTests() {
  {
    CallScope scope(*this);
    DestroyAll();
    pendingDestroys_.clear();
    routines_.Clear();
  }
  {
    std::lock_guard lock(messagesMutex_);
    messages_.clear();
  }
  CompactComponents();
  Time::Instance().Reset();
  Application::Instance().Reset();
  Application::Instance().SetMainThread(std::this_thread::get_id());
  inFrame_ = false;
}

void Engine::Step(double deltaSeconds) {
  if (depth_ > 0) {
    Console::Instance().LogError("Engine::Step refused: called from inside an engine callback");
    return;
  }
  if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0) {
    Console::Instance().LogError(fmt::format("Engine::Step refused: {0} is not a frame time", deltaSeconds));
    return;
  }
  Application::Instance().SetMainThread(std::this_thread::get_id());
  CallScope scope(*this);
  CompactComponents();
  routines_.Compact();
  Time::Instance().BeginFrame(deltaSeconds);
  // Set before delivery, so a message sent by a handler joins the queue for the next frame.
  inFrame_ = true;
  // Taken before any message handler runs, so components added from here on lie past the count and
  // wait a frame.
  const std::size_t count = components_.size();
  DeliverQueuedMessages();
  StartPhase(count);
  ForEachComponent(count, [](Component& c) {
    if (c.started_ && c.live_) CallHook(c, "Update", [&] { c.Update(); });
  });
  routines_.ResumeAfterUpdate();
  ForEachComponent(count, [](Component& c) {
    if (c.started_ && c.live_) CallHook(c, "LateUpdate", [&] { c.LateUpdate(); });
  });
  routines_.ResumeAtEndOfFrame();
  DestroyPhase();
  inFrame_ = false;
}

std::uint64_t Engine::Run(const RunOptions& options) {
  using Clock = std::chrono::steady_clock;
  if (depth_ > 0) {
    Console::Instance().LogError("Engine::Run refused: called from inside an engine callback");
    return 0;
  }
  Application& application = Application::Instance();
  application.SetMainThread(std::this_thread::get_id());
  // Reads the rate anew for each frame, so a change applies while running: 50 gives 20 ms, and 0
  // or less falls back to 60, about 16.7 ms.
  auto period = [&] {
    const int rate = application.TargetFrameRate() > 0 ? application.TargetFrameRate() : kDefaultFrameRate;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  };
  std::uint64_t frames = 0;
  Clock::time_point last = Clock::now() - period();
  Clock::time_point next = Clock::now();
  while (!application.IsQuitRequested() && !(options.stopRequested && options.stopRequested()) &&
         (options.maxFrames == 0 || frames < options.maxFrames)) {
    const Clock::time_point now = Clock::now();
    Step(std::chrono::duration<double>(now - last).count());
    last = now;
    ++frames;
    // Late frames are not made up: the schedule restarts from now.
    next = std::max(next + period(), Clock::now());
    // With a 20 ms period, a frame that took 5 ms is followed by a sleep of about 15; after one
    // that took 50 ms there is no sleep, and the next deadline counts from its end.
    std::this_thread::sleep_until(next);
  }
  NotifyApplicationQuit();
  return frames;
}

SceneObject& Engine::CreateSceneObject(std::string name) {
  auto object = std::make_shared<SceneObject>(SceneObject::PassKey(), std::move(name));
  objects_.push_back(object);
  object->transform_.LinkLast(nullptr);
  return *object;
}

SceneObject* Engine::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->activeInHierarchy_ && !object->IsGoing() && object->name_ == name) return object.get();
  }
  return nullptr;
}

void Engine::Destroy(SceneObject& object) {
  if (object.IsGoing() || object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  pendingDestroys_.emplace_back(object);
}

// Hooks of the whole subtree run before anything is detached, so they can still walk between
// parent and child. For a parent A with a child B, A's hooks run, then B's, then both are
// released. The subtree list shares ownership throughout, and objects_ is swept once at the end
// instead of once per member.
void Engine::DestroyImmediate(SceneObject& object) {
  if (object.IsGoing()) return;
  CallScope scope(*this);
  std::vector<std::shared_ptr<SceneObject>> subtree;
  CollectSubtree(object, subtree);
  for (const auto& member : subtree) TearDown(*member);
  object.transform_.Unlink();
  for (const auto& member : subtree) Release(*member);
  std::erase_if(objects_, [](const std::shared_ptr<SceneObject>& o) { return o->IsDestroyed(); });
}

void Engine::ChangeScene() {
  CallScope scope(*this);
  // Handles are collected first because hooks and destruction change roots_. A root already
  // destroyed by another root's hook yields null below, and roots created meanwhile are left
  // alone.
  std::vector<ObjectRef<SceneObject>> doomed;
  for (Transform* root : roots_) {
    if (!root->owner_.survivesSceneChange_) doomed.emplace_back(root->owner_);
  }
  for (const auto& handle : doomed) {
    if (SceneObject* object = handle.Get()) DestroyImmediate(*object);
  }
}

std::vector<SceneObject*> Engine::RootObjects() const {
  std::vector<SceneObject*> roots;
  roots.reserve(roots_.size());
  for (Transform* root : roots_) roots.push_back(&root->owner_);
  return roots;
}

void Engine::NotifyApplicationPause(bool paused) {
  Broadcast(
      [paused](Component& c) { CallHook(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
  Application::Instance().PauseChanged().SafeRaise(EventErrorSink("PauseChanged"), paused);
}

void Engine::NotifyApplicationFocus(bool focused) {
  Broadcast(
      [focused](Component& c) { CallHook(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
  Application::Instance().FocusChanged().SafeRaise(EventErrorSink("FocusChanged"), focused);
}

void Engine::NotifyApplicationQuit() {
  Application& application = Application::Instance();
  {
    // One scope spans the whole shutdown, so when it is the outermost, the destructors of what was
    // destroyed run at its end, before the task threads are stopped.
    CallScope scope(*this);
    application.WantsToQuit().SafeRaise(EventErrorSink("WantsToQuit"));
    Broadcast([](Component& c) { CallHook(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    application.Quitting().SafeRaise(EventErrorSink("Quitting"));
    // Cleared before the teardown, so OnDisable and OnDestroy can tell that the application is
    // ending.
    application.SetPlaying(false);
    DestroyAll();
  }
  // With the application gone nothing may fire into it, nor outlive it into the process's exit.
  StopDefaultTaskThreads();
}

void Engine::SendMessage(std::string objectName, std::string methodName, std::string text) {
  NativeMessage message{std::move(objectName), std::move(methodName), std::move(text)};
  // inFrame_ is read only on the main thread (the first test short-circuits).
  if (Application::Instance().IsMainThread() && !inFrame_) {
    CallScope scope(*this);
    Deliver(message);
    return;
  }
  std::lock_guard lock(messagesMutex_);
  messages_.push_back(std::move(message));
}

void Engine::QueueMessage(std::string objectName, std::string methodName, std::string text) {
  std::lock_guard lock(messagesMutex_);
  messages_.push_back({std::move(objectName), std::move(methodName), std::move(text)});
}

void Engine::RegisterComponent(Component& component) {
  component.slot_ = components_.size();
  components_.push_back(&component);
}

// Brings the component's hooks in line with its state: Awake once its object is active, OnEnable /
// OnDisable as "enabled on an active, living object" turns on or off. Hooks may change that state
// again; each step rereads it.
void Engine::SyncComponent(Component& c) {
  if (c.IsDestroyed() || c.sceneObject_ == nullptr) return;
  const SceneObject& object = *c.sceneObject_;
  if (object.activeInHierarchy_ && !object.dying_ && !c.awoken_) {
    // Set before the hook, as live_ is below, so a nested sync from inside the hook cannot run it
    // twice.
    c.awoken_ = true;
    CallHook(c, "Awake", [&] { c.Awake(); });
  }
  if (!object.activeInHierarchy_) routines_.StopAll(c);
  // Computed after Awake: if Awake disabled the component, live is false and neither OnEnable nor
  // OnDisable runs.
  const bool live = c.enabled_ && c.awoken_ && object.activeInHierarchy_ && !object.IsGoing();
  if (live && !c.live_) {
    c.live_ = true;
    CallHook(c, "OnEnable", [&] { c.OnEnable(); });
  } else if (!live && c.live_) {
    c.live_ = false;
    CallHook(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

template <typename Hook>
void Engine::ForEachComponent(std::size_t count, Hook&& hook) {
  // By index: hooks may add components (appended past `count`) or destroy some (slots cleared).
  for (std::size_t i = 0; i < count; ++i) {
    // Read from the vector each time, because a hook that adds a component can reallocate it. With
    // a count of 3, if the hook of slot 0 destroys the component in slot 1, slots 0 and 2 are
    // visited.
    if (Component* component = components_[i]) hook(*component);
  }
}

void Engine::StartPhase(std::size_t count) {
  ForEachComponent(count, [](Component& c) {
    if (c.started_ || !c.live_) return;
    c.started_ = true;
    CallHook(c, "Start", [&] { c.Start(); });
  });
}

void Engine::DestroyPhase() {
  // Destroy() called by the hooks run here waits for the next frame.
  std::vector<ObjectRef<SceneObject>> due;
  due.swap(pendingDestroys_);
  for (const auto& handle : due) {
    // Null when an earlier entry took this one along, such as a queued child whose parent came
    // first.
    if (SceneObject* object = handle.Get()) DestroyImmediate(*object);
  }
}

// Packs in place and keeps the order: [A, null, C] becomes [A, C], with C's slot going from 2 to
// 1. Slots must be renumbered because Release finds entries by them. Writing never overtakes
// reading, since kept is at most the index being read.
void Engine::CompactComponents() {
  std::size_t kept = 0;
  for (Component* component : components_) {
    if (component == nullptr) continue;
    component->slot_ = kept;
    components_[kept++] = component;
  }
  components_.resize(kept);
}

void Engine::CollectSubtree(SceneObject& root, std::vector<std::shared_ptr<SceneObject>>& subtree) {
  // Marked before any teardown hook runs, so SyncComponent will not run Awake on a doomed object's
  // components.
  root.dying_ = true;
  subtree.push_back(root.SharedSelf());
  for (Transform* child : root.transform_.children_) CollectSubtree(child->owner_, subtree);
}

void Engine::TearDown(SceneObject& object) {
  const std::vector<std::shared_ptr<Component>> components = object.components_;
  for (const auto& c : components) {
    routines_.StopAll(*c);
    if (!c->live_) continue;
    c->live_ = false;
    CallHook(*c, "OnDisable", [&] { c->OnDisable(); });
  }
  // A second loop, so the OnDisable calls of all components come before the first OnDestroy. A
  // component that never awoke gets no OnDestroy.
  for (const auto& c : components) {
    if (c->awoken_) CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
  }
}

void Engine::Release(SceneObject& object) {
  for (auto& component : object.components_) {
    component->destroyed_ = true;
    if (component->slot_ < components_.size() && components_[component->slot_] == component.get()) {
      components_[component->slot_] = nullptr;
    }
    Bury(std::move(component));
  }
  object.components_.clear();
  for (Transform* child : object.transform_.children_) child->parent_ = nullptr;
  object.transform_.children_.clear();
  object.destroyed_ = true;
  Bury(object.shared_from_this());
}

// Unlike ChangeScene, this ignores survivesSceneChange_. A root created by an OnDestroy falls to
// the next pass; if hooks create a new one every time, the sweep gives up after 8 passes and roots
// remain.
void Engine::DestroyAll() {
  CallScope scope(*this);
  for (int pass = 0; pass < kTeardownPasses && !roots_.empty(); ++pass) {
    std::vector<ObjectRef<SceneObject>> doomed;
    for (Transform* root : roots_) doomed.emplace_back(root->owner_);
    for (const auto& handle : doomed) {
      if (SceneObject* object = handle.Get()) DestroyImmediate(*object);
    }
  }
}

void Engine::Bury(std::shared_ptr<Object> object) { graveyard_.push_back(std::move(object)); }

void Engine::Deliver(const NativeMessage& message) {
  SceneObject* target = Find(message.objectName);
  if (target == nullptr) {
    Console::Instance().LogWarning(
        fmt::format("SendMessage: no active scene object is named \"{0}\" (method \"{1}\")",
                    message.objectName, message.methodName));
    return;
  }
  for (const auto& component : target->components_) {
    if (!component->HasMethod(message.methodName)) continue;
    const std::shared_ptr<Component> receiver = component;  // the method may destroy its own object
    CallHook(*receiver, message.methodName, [&] { receiver->CallMethod(message.methodName, message.text); });
    // Returning at once matters: the call may have changed components_, so the loop must not go on
    // over it. A method that threw still counts as delivered.
    return;
  }
  Console::Instance().LogWarning(fmt::format("SendMessage: scene object \"{0}\" has no method \"{1}\"",
                                             message.objectName, message.methodName));
}

void Engine::DeliverQueuedMessages() {
  std::vector<NativeMessage> queued;
  {
    // Held for the swap alone, since a handler may call SendMessage, which locks the same
    // non-recursive mutex.
    std::lock_guard lock(messagesMutex_);
    queued.swap(messages_);
  }
  for (const NativeMessage& message : queued) Deliver(message);
}

template <typename Notice>
void Engine::Broadcast(Notice&& notice) {
  CallScope scope(*this);
  ForEachComponent(components_.size(), [&](Component& c) {
    // Tests awoken_, not live_, so a disabled component on an active object still hears the
    // notice.
    if (c.awoken_ && c.sceneObject_->activeInHierarchy_) notice(c);
  });
}

}  // namespace kavrik::platform
