// HeadlessAdsSdk: a headless, deterministic stand-in for the maker's native ads SDK behind the Java
// bridge (java_bridge.h). It declares the SDK's classes under kPackage and each method with its
// parameter kinds; a call to an unknown class or method, or with arguments of other kinds, throws
// as the Java side would (NoSuchMethodError), so a wrong name or argument order fails loudly.
//
// What it does: records every call in order (Calls); makes each created object with the next hash
// code (counting up from 1001 unless SetNextHashCodes queued others, negative ones included); keeps the
// session flags (start sets started, pause and resume set paused), ad availability (SetAvailable
// stands for a finished load, a show uses it up), Vexp attributes (keyExists answers from them), and
// answers what a test scripted with SetStaticResult / SetInstanceResult. It never calls back by
// itself: SendCallback delivers an SDK callback message, as the SDK would, through the engine's
// native messaging to the object kReceiverObjectName.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/java/java_bridge.h"

namespace kavrik::platform {

class HeadlessAdsSdk final : public IJavaRuntime {
 public:
  static constexpr std::string_view kPackage = "com.varlo.vade.mirel.";
  static constexpr std::string_view kReceiverObjectName = "VarloMobileAdsObject";
  static constexpr std::string_view kVersion = "headless-11.0";

  struct Call {
    std::string className;               // the class's simple name (for an instance call, the object's)
    std::string method;                  // "<init>" for a constructor
    std::shared_ptr<JavaObject> target;  // the object of an instance call; nullptr otherwise
    JavaArgs args;
  };

  HeadlessAdsSdk();

  std::shared_ptr<JavaClass> FindClass(std::string_view qualifiedName) override;
  JavaValue CallStatic(const JavaClass& javaClass, std::string_view method, const JavaArgs& args) override;
  std::shared_ptr<JavaObject> NewObject(std::string_view qualifiedName, const JavaArgs& args) override;
  JavaValue CallMethod(const JavaObject& object, std::string_view method, const JavaArgs& args) override;
  std::shared_ptr<JavaObject> CurrentActivity() override;
  bool Owns(const JavaObject& object) const override;

  // Test seams.
  const std::vector<Call>& Calls() const { return calls_; }
  // The calls of `method`, in order.
  std::vector<Call> CallsOf(std::string_view method) const;
  void ClearCalls() { calls_.clear(); }
  void SetHelperClassAvailable(bool available) { helperAvailable_ = available; }
  void SetActivityAvailable(bool available) { activityAvailable_ = available; }
  void SetNextHashCodes(std::vector<std::int32_t> hashCodes);
  // The result of every later static call of `method`, replacing what the SDK would answer.
  void SetStaticResult(std::string method, JavaValue result);
  void SetInstanceResult(std::string method, JavaValue result);
  void SetAvailable(const std::shared_ptr<JavaObject>& ad, bool available);
  // Sends the callback `method` with `text` to the receiving scene object.
  static void SendCallback(std::string method, std::string text);

 private:
  JavaValue Static(const std::string& method, const JavaArgs& args);
  JavaValue Instance(const JavaObject& object, const std::string& method, const JavaArgs& args);
  std::shared_ptr<JavaObject> Make(std::string className);
  void SetAvailability(const JavaValue& ad, bool available);
  bool IsAvailable(const JavaValue& ad) const;

  std::vector<Call> calls_;
  std::deque<std::int32_t> nextHashCodes_;
  std::int32_t hashCounter_ = 1000;
  std::vector<std::shared_ptr<JavaObject>> objects_;  // every object made, kept as Java keeps them
  std::shared_ptr<JavaObject> activity_;
  std::map<std::string, JavaValue, std::less<>> staticResults_;
  std::map<std::string, JavaValue, std::less<>> instanceResults_;
  std::set<const JavaObject*> available_;
  std::map<const JavaObject*, std::set<std::string>> attributes_;
  bool helperAvailable_ = true;
  bool activityAvailable_ = true;
  bool started_ = false;
  bool paused_ = false;
};

}  // namespace kavrik::platform
