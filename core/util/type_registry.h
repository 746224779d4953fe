// TypeRegistry: named factories, static properties and static functions — the stand-in for the
// platform's lookup of types and members by name at run time.
//
// Optional parts (the engine console appender, the storage profiler, device-information
// providers, store and sign-in adapters) register under their type's name; code that wants them
// asks by name and goes on without them when nothing is registered. A name is a type's qualified
// name; a member is addressed by type name and member name. A lookup whose name is registered with
// another signature or product type finds nothing, like a missing one.
//
// Thread-safe: registration and lookup take one lock; factories and functions run outside it.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kavrik::core {

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Registers (or replaces) the factory that makes `typeName` as a Base with the given arguments.
  template <typename Base, typename... Args>
  void RegisterFactory(std::string typeName, std::function<std::shared_ptr<Base>(Args...)> factory) {
    Put(Key(std::move(typeName), {}), std::move(factory));
  }

  template <typename Signature>
  void RegisterStaticMethod(std::string typeName, std::string methodName, std::function<Signature> method) {
    Put(Key(std::move(typeName), std::move(methodName)), std::move(method));
  }

  template <typename T>
  void RegisterProperty(std::string typeName, std::string propertyName, std::function<T()> getter) {
    Put(Key(std::move(typeName), "property:" + std::move(propertyName)), std::move(getter));
  }

  // Removes the type's factory and every member registered under its name.
  void Unregister(std::string_view typeName);

  bool TryResolveType(std::string_view typeName) const;

  // A new instance, or nullptr when no factory of this shape is registered or construction fails.
  template <typename Base, typename... Args>
  std::shared_ptr<Base> TryResolve(std::string_view typeName, Args... args) const {
    const auto factory = Get<std::function<std::shared_ptr<Base>(Args...)>>(typeName, {});
    if (!factory) return nullptr;
    try {
      return (*factory)(std::move(args)...);
    } catch (...) {
      return nullptr;
    }
  }

  template <typename Signature>
  std::optional<std::function<Signature>> TryResolveStaticMethod(std::string_view typeName,
                                                                 std::string_view methodName) const {
    return Get<std::function<Signature>>(typeName, methodName);
  }

  template <typename T>
  std::optional<T> TryGetProperty(std::string_view typeName, std::string_view propertyName) const {
    const auto getter = Get<std::function<T()>>(typeName, "property:" + std::string(propertyName));
    if (!getter) return std::nullopt;
    return (*getter)();
  }

 private:
  using EntryKey = std::pair<std::string, std::string>;
  static EntryKey Key(std::string type, std::string member) { return {std::move(type), std::move(member)}; }

  void Put(EntryKey key, std::any value);
  std::any Find(std::string_view typeName, std::string_view member) const;

  template <typename F>
  std::optional<F> Get(std::string_view typeName, std::string_view member) const {
    const std::any found = Find(typeName, member);
    if (const F* f = std::any_cast<F>(&found); f != nullptr && *f) return *f;
    return std::nullopt;
  }

  mutable std::mutex mutex_;
  std::map<EntryKey, std::any, std::less<>> entries_;
};

}  // namespace kavrik::core
