/*
 * Links a panel to the event system's selection: enabling it selects the panel and readies the
 * blocker, and losing the selection runs the stored callback and then hides the blocker. The
 * helper only attaches the handler and stores the callback; the selecting itself happens in
 * OnEnable.
 */
#include "app/views/widgets/outside_click/outside_click_handler.h"

#include <memory>
#include <string>

#include "app/reporting/logger.h"
#include "core/logging/vtr/vtr_logger.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::app {

using reporting::Logger;

void OutsideClickHandler::OnEnable() {
  if (auto* events = platform::EventSystem::Current()) events->SetSelectedGameObject(&GetSceneObject());
  GetTransform().SetSiblingIndex(0);
  if (!blocker_)
    CreateBlocker();
  else
    SetActiveBlocker(true);
}

void OutsideClickHandler::CreateBlocker() {
  platform::SceneObject& blocker = platform::Engine::Instance().CreateSceneObject(kBlockerName);
  platform::RectTransform::Of(blocker);
  blocker.AddComponent<platform::Image>()->SetColor(CreateBatchColor());
  blocker.GetTransform().SetParent(GetTransform().Parent(), false);
  // Taking the panel's own index pushes the panel one place up: with the panel at 0, the blocker
  // gets 0 and the panel 1, so the panel is drawn over it.
  blocker.GetTransform().SetSiblingIndex(GetTransform().SiblingIndex());
  blocker_ = &blocker;
}

void OutsideClickHandler::SetActiveBlocker(bool active) {
  platform::SceneObject* blocker = blocker_.Get();
  // Hiding can be asked for twice, by OnDeselect and by OnDisable; the second call ends here
  // without a log line.
  if (blocker == nullptr || blocker->ActiveSelf() == active) return;
  blocker->SetActive(active);
  Logger::Debug(std::string("[OutsideClickHandler]::SetActiveBlocker: ") + (active ? "True" : "False"));
}

void OutsideClickHandler::OnSelect(platform::BaseEventData&) {
  Logger::Debug("[OutsideClickHandler]::OnSelect");
}

void OutsideClickHandler::OnDeselect(platform::BaseEventData&) {
  // The callback may close the panel and destroy this handler with it (an outside-clickable
  // controller does): the handler stays in memory until the deselect is done.
  const std::shared_ptr<platform::Object> keepAlive = shared_from_this();
  if (deselectCallBack_) deselectCallBack_();
  // If the callback led to OnDestroy, blocker_ is already empty and this does nothing.
  SetActiveBlocker(false);
  Logger::Debug("[OutsideClickHandler]::OnDeselect");
}

void OutsideClickHandler::OnDestroy() {
  // The blocker is a sibling of the panel, not a child, so it has to be destroyed explicitly.
  if (platform::SceneObject* blocker = blocker_.Get()) platform::Engine::Instance().Destroy(*blocker);
  blocker_ = {};
  Logger::Debug("[OutsideClickHandler]::DeleteBlocker");
}

void OutsideClickHelper::Select(platform::SceneObject* object, std::function<void()> callback) {
  namespace vtr = core::logging::vtr;
  if (object == nullptr) {
    vtr::VtrLogger::Warn("[OutsideClickHelper]::Select: the selectable object is null.");
    return;
  }
  auto* handler = object->GetComponent<OutsideClickHandler>();
  // An object keeps a single handler, so selecting it again replaces the earlier callback.
  if (handler == nullptr) handler = object->AddComponent<OutsideClickHandler>();
  handler->SetDeselectAction(std::move(callback));
  vtr::VtrLogger::Debug("[OutsideClickHelper]::Select: " + object->Name() + " is selected.");
}

}  // namespace kavrik::app
