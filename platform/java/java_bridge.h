// The engine's Java bridge: bind a Java class by name, call its static methods, construct Java
// objects, call methods on them, fetch the current activity, and attach the calling thread to the
// Java machine. The ads engine and the store adapters of payments reach their Java libraries
// through it.
//
// JavaValue is one argument or result: Java null, a boolean, a 32-bit int, a 64-bit long, a
// String, or an object reference. Methods are found by name; the runtime decides what a call
// does and what it returns. A call may throw, as a Java exception reaches the caller.
//
// JavaRuntime::Instance() is the runtime of the run: until one is Set, a JavaHost (java_host.h)
// holding the headless ads SDK and the headless billing plugins. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavrik::platform {

class JavaObject;

using JavaValue =
    std::variant<std::nullptr_t, bool, std::int32_t, std::int64_t, std::string, std::shared_ptr<JavaObject>>;
using JavaArgs = std::vector<JavaValue>;

// A Java object: its class's name, and the identity the runtime gives it. The reference keeps the
// object alive on the Java side for as long as it is held.
class JavaObject {
 public:
  JavaObject(std::string className, std::int32_t identityHash)
      : className_(std::move(className)), identityHash_(identityHash) {}
  virtual ~JavaObject() = default;

  const std::string& ClassName() const { return className_; }
  // What the object's hashCode() answers.
  std::int32_t IdentityHash() const { return identityHash_; }

 private:
  std::string className_;
  std::int32_t identityHash_;
};

// A bound class reference.
class JavaClass {
 public:
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class IJavaRuntime {
 public:
  virtual ~IJavaRuntime() = default;
  // nullptr when the class does not exist.
  virtual std::shared_ptr<JavaClass> FindClass(std::string_view qualifiedName) = 0;
  virtual JavaValue CallStatic(const JavaClass& javaClass, std::string_view method, const JavaArgs& args) = 0;
  // nullptr when the class does not exist.
  virtual std::shared_ptr<JavaObject> NewObject(std::string_view qualifiedName, const JavaArgs& args) = 0;
  virtual JavaValue CallMethod(const JavaObject& object, std::string_view method, const JavaArgs& args) = 0;
  // The engine player's current activity; nullptr when there is none.
  virtual std::shared_ptr<JavaObject> CurrentActivity() = 0;
  // Whether `object` is one this runtime made (a host routes instance calls by it).
  virtual bool Owns(const JavaObject& object) const = 0;
  // JNI needs the calling thread attached before it makes objects on it; the headless machine
  // runs on the caller's thread, so a runtime only notes the request.
  virtual void AttachCurrentThread() {}
};

class JavaRuntime {
 public:
  static IJavaRuntime& Instance();
  // Replaces the runtime; nullptr restores a fresh default host.
  static void Set(std::shared_ptr<IJavaRuntime> runtime);

 private:
  static std::shared_ptr<IJavaRuntime>& Current();
};

}  // namespace kavrik::platform
