/*
 * Forwards each Java call to one of several registered runtimes, trying them in the order they
 * were added. Names are matched by package text and objects by asking each library in turn. Failed
 * look-ups and constructions return nullptr, while calls that find no library throw
 * std::runtime_error with the Java error's name in its text.
 */
#include "platform/java/java_host.h"

#include <stdexcept>

#include "platform/ads/headless_ads_sdk.h"
#include "platform/billing/headless_billing_plugins.h"

namespace kavrik::platform {

std::shared_ptr<JavaHost> JavaHost::MakeDefault() {
  auto host = std::make_shared<JavaHost>();
  // Added first because CurrentActivity asks only the front library.
  host->Add(std::string(HeadlessAdsSdk::kPackage), std::make_shared<HeadlessAdsSdk>());
  host->Add(std::string(billing::HeadlessBillingPlugins::kPackage),
            std::make_shared<billing::HeadlessBillingPlugins>());
  return host;
}

void JavaHost::Add(std::string package, std::shared_ptr<IJavaRuntime> library) {
  // Null libraries are dropped here, which lets the other methods dereference entries without a
  // check.
  if (library) libraries_.push_back({std::move(package), std::move(library)});
}

IJavaRuntime* JavaHost::ForName(std::string_view qualifiedName) const {
  for (const auto& entry : libraries_) {
    // A plain text prefix test where the first match wins, so a package whose name begins
    // another's must be added after it.
    if (qualifiedName.starts_with(entry.package)) return entry.library.get();
  }
  return nullptr;
}

std::shared_ptr<JavaClass> JavaHost::FindClass(std::string_view qualifiedName) {
  IJavaRuntime* library = ForName(qualifiedName);
  return library ? library->FindClass(qualifiedName) : nullptr;
}

JavaValue JavaHost::CallStatic(const JavaClass& javaClass, std::string_view method, const JavaArgs& args) {
  IJavaRuntime* library = ForName(javaClass.Name());
  if (library == nullptr) throw std::runtime_error("java.lang.NoClassDefFoundError: " + javaClass.Name());
  return library->CallStatic(javaClass, method, args);
}

std::shared_ptr<JavaObject> JavaHost::NewObject(std::string_view qualifiedName, const JavaArgs& args) {
  IJavaRuntime* library = ForName(qualifiedName);
  return library ? library->NewObject(qualifiedName, args) : nullptr;
}

JavaValue JavaHost::CallMethod(const JavaObject& object, std::string_view method, const JavaArgs& args) {
  for (const auto& entry : libraries_) {
    // Ownership decides, not the class name, so an object reaches its maker even if its class lies
    // outside that library's package.
    if (entry.library->Owns(object)) return entry.library->CallMethod(object, method, args);
  }
  throw std::runtime_error("java.lang.NullPointerException: object of " + object.ClassName() +
                           " is not held by the Java machine");
}

std::shared_ptr<JavaObject> JavaHost::CurrentActivity() {
  return libraries_.empty() ? nullptr : libraries_.front().library->CurrentActivity();
}

// Answers for all held libraries, so a host can itself be added to another host.
bool JavaHost::Owns(const JavaObject& object) const {
  for (const auto& entry : libraries_) {
    if (entry.library->Owns(object)) return true;
  }
  return false;
}

void JavaHost::AttachCurrentThread() {
  for (const auto& entry : libraries_) entry.library->AttachCurrentThread();
}

}  // namespace kavrik::platform
