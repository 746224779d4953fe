// Engine: the process-wide, headless and deterministic game engine: it owns the scene, runs the
// frames and delivers the application's notices and native messages.
//
// A frame (Step), in this order:
//   1. Time advances (engine_time.h); native messages queued since the last frame are delivered.
//   2. Start of every component that is enabled on an active object and not yet started.
//   3. Update of every started, enabled component of an active object.
//   4. Routines whose wait is over: next-frame waits, scaled and real-time waits, custom waits
//      (WaitUntil, WaitWhile, ...); then delayed Invoke calls that are due.
//   5. LateUpdate, as Update.
//   6. Routines waiting for the end of the frame.
//   7. Objects given to Destroy() are destroyed, last.
// Components are visited in the order they were added. Awake and OnEnable are not part of the
// frame: they run inside AddComponent (or when the object becomes active). Components, objects and
// routines created during a frame get their first Start/Update, or resume, in the next frame.
//
// Ownership: the Engine owns every scene object and component; see object.h for what raw pointers
// may be kept. Memory of what is destroyed is released once the outermost engine call returns.
//
// Threads: everything is main-thread only (the thread that runs Step/Run; Application tells which)
// except SendMessage, which any thread may call. Step and Run refuse (console error) to run from
// inside a hook or any other engine callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine_scheduler.h"

namespace kavrik::platform {

class Component;
class SceneObject;
class Transform;

class Engine {
 public:
  struct RunOptions {
    // Stop after this many frames; 0: no limit.
    std::uint64_t maxFrames = 0;
    // Polled before each frame; true ends the loop (e.g. a flag set by a signal handler).
    std::function<bool()> stopRequested;
  };

  static Engine& Instance();

  // For tests: destroys every scene object (their OnDisable/OnDestroy run), drops routines,
  // delayed calls and queued messages, and resets Time and Application (settings, events, quit).
  void ResetForTests();

  // Runs one frame of `deltaSeconds` (finite, 0 or more) of unscaled time.
  void Step(double deltaSeconds);
  // Runs frames in real time at Application's target frame rate (60 when it is not above 0), each
  // with the measured real time as its delta (the first with one frame period), until
  // Application::Quit, `stopRequested` or the frame limit; then delivers the quit notice. Returns
  // the number of frames run.
  std::uint64_t Run(const RunOptions& options);
  bool IsInFrame() const { return inFrame_; }

  // A new active root object, last among the roots. The reference is valid until it is destroyed.
  SceneObject& CreateSceneObject(std::string name);
  // The first object (in creation order) with this name that is active in the hierarchy.
  SceneObject* Find(std::string_view name) const;
  // Destroys `object` with its children at the end of the current frame (or, between frames, of
  // the next one). Repeated calls are harmless.
  void Destroy(SceneObject& object);
  // Destroys `object` with its children now: for each object, parent before children, the
  // routines of its components stop, OnDisable (if enabled) and OnDestroy (if awake) run; then the
  // objects are detached and every handle to them sees them destroyed.
  void DestroyImmediate(SceneObject& object);
  // Destroys every root object not marked SurvivesSceneChange, with its subtree.
  void ChangeScene();
  std::vector<SceneObject*> RootObjects() const;
  std::size_t SceneObjectCount() const { return objects_.size(); }

  // The application's notices. Pause and focus: the hook of every awake component on an active object,
  // then Application's event. Quit: WantsToQuit, every OnApplicationQuit, Quitting, IsPlaying false,
  // every scene object destroyed, and last the default task threads stop (StopDefaultTaskThreads).
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);
  void NotifyApplicationQuit();

  // Native message: calls the method `methodName` registered by a component (the first that has
  // it, in component order) of the first active object named `objectName`, with `text`. From the
  // main thread outside a frame it is delivered at once; otherwise (another thread, or during a
  // frame) at the start of the next frame, on the main thread, in the order sent. An unknown
  // object or method is a console warning. Any thread.
  void SendMessage(std::string objectName, std::string methodName, std::string text);
  // As SendMessage from a native thread: always delivered at the start of the next frame, never
  // inside the call. Any thread.
  void QueueMessage(std::string objectName, std::string methodName, std::string text);

 private:
  friend class Component;
  friend class SceneObject;
  friend class Transform;
  friend class RoutineScheduler;

  // Memory of destroyed objects is kept while any scope is open, so that code still running inside
  // a hook of a destroyed object (or iterating over it) never touches freed memory.
  class CallScope {
   public:
    explicit CallScope(Engine& engine) : engine_(engine) { ++engine_.depth_; }
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    Engine& engine_;
  };

  struct NativeMessage {
    std::string objectName;
    std::string methodName;
    std::string text;
  };

  Engine();

  void RegisterComponent(Component& component);
  void SyncComponent(Component& component);
  template <typename Hook>
  void ForEachComponent(std::size_t count, Hook&& hook);
  void StartPhase(std::size_t count);
  void DestroyPhase();
  void CompactComponents();
  void CollectSubtree(SceneObject& root, std::vector<std::shared_ptr<SceneObject>>& subtree);
  void TearDown(SceneObject& object);
  void Release(SceneObject& object);
  void DestroyAll();
  void Bury(std::shared_ptr<Object> object);
  void Deliver(const NativeMessage& message);
  void DeliverQueuedMessages();
  template <typename Notice>
  void Broadcast(Notice&& notice);

  std::vector<std::shared_ptr<SceneObject>> objects_;  // creation order
  std::vector<Transform*> roots_;                      // root sibling order
  std::vector<Component*> components_;                 // addition order; nullptr once destroyed
  std::vector<ObjectRef<SceneObject>> pendingDestroys_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  RoutineScheduler routines_;
  std::mutex messagesMutex_;
  std::vector<NativeMessage> messages_;
  int depth_ = 0;
  bool inFrame_ = false;
};

}  // namespace kavrik::platform
