#include "platform/engine/component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::platform {

namespace {

std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled != nullptr ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace

Transform& Component::GetTransform() const { return sceneObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine& engine = Engine::Instance();
  Engine::CallScope scope(engine);
  engine.SyncComponent(*this);
}

RoutineHandle Component::StartCoroutine(Enumerator routine) {
  if (IsDestroyed() || sceneObject_ == nullptr || sceneObject_->IsGoing() ||
      !sceneObject_->ActiveInHierarchy()) {
    Console::Instance().LogError(
        fmt::format("Coroutine couldn't be started because the scene object \"{0}\" is inactive or destroyed",
                    sceneObject_ != nullptr ? sceneObject_->Name() : std::string()));
    return {};
  }
  return Engine::Instance().routines_.Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
  Engine::Instance().routines_.Stop(routine, *this);
}

void Component::StopAllCoroutines() { Engine::Instance().routines_.StopAll(*this); }

void Component::Invoke(std::string methodName, double delaySeconds) {
  if (IsDestroyed()) return;
  Engine::Instance().routines_.Invoke(*this, std::move(methodName), delaySeconds);
}

void Component::RegisterMethod(std::string name, Method method) {
  auto it =
      std::find_if(methods_.begin(), methods_.end(), [&](const auto& entry) { return entry.first == name; });
  if (it != methods_.end()) {
    it->second = std::move(method);
  } else {
    methods_.emplace_back(std::move(name), std::move(method));
  }
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
  RegisterMethod(std::move(name), Method([call = std::move(method)](const std::string&) { call(); }));
}

bool Component::HasMethod(std::string_view name) const {
  return std::any_of(methods_.begin(), methods_.end(),
                     [&](const auto& entry) { return entry.first == name; });
}

bool Component::CallMethod(std::string_view name, const std::string& argument) {
  auto it =
      std::find_if(methods_.begin(), methods_.end(), [&](const auto& entry) { return entry.first == name; });
  if (it == methods_.end()) return false;
  // A copy: the method may register or replace methods while it runs.
  const Method method = it->second;
  method(argument);
  return true;
}

std::string Component::Describe() const {
  return fmt::format("{0} on scene object \"{1}\"", TypeName(*this),
                     sceneObject_ != nullptr ? sceneObject_->Name() : std::string());
}

}  // namespace kavrik::platform
