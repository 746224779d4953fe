// JavaHost: the Java machine of a headless run, holding the Java libraries the app ships side by
// side (the maker's ads SDK, the billing plugins). Each library is a runtime for the classes of
// its package: class look-ups, static calls and constructors go to the library whose package
// begins the qualified name, instance calls to the library that made the object. A name no
// library claims is an unknown class (nullptr, or NoClassDefFoundError for a static call).
//
// The current activity is the first library's. AttachCurrentThread is passed to every library.
// Main thread only, like the bridge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/java/java_bridge.h"

namespace kavrik::platform {

class JavaHost final : public IJavaRuntime {
 public:
  // The libraries a client build ships: the headless ads SDK, then the billing plugins.
  static std::shared_ptr<JavaHost> MakeDefault();

  void Add(std::string package, std::shared_ptr<IJavaRuntime> library);
  // The first library of kind L; nullptr when none is held.
  template <typename L>
  std::shared_ptr<L> Library() const {
    for (const auto& entry : libraries_) {
      if (auto library = std::dynamic_pointer_cast<L>(entry.library)) return library;
    }
    return nullptr;
  }

  std::shared_ptr<JavaClass> FindClass(std::string_view qualifiedName) override;
  JavaValue CallStatic(const JavaClass& javaClass, std::string_view method, const JavaArgs& args) override;
  std::shared_ptr<JavaObject> NewObject(std::string_view qualifiedName, const JavaArgs& args) override;
  JavaValue CallMethod(const JavaObject& object, std::string_view method, const JavaArgs& args) override;
  std::shared_ptr<JavaObject> CurrentActivity() override;
  bool Owns(const JavaObject& object) const override;
  void AttachCurrentThread() override;

 private:
  struct Entry {
    std::string package;
    std::shared_ptr<IJavaRuntime> library;
  };
  IJavaRuntime* ForName(std::string_view qualifiedName) const;

  std::vector<Entry> libraries_;
};

}  // namespace kavrik::platform
