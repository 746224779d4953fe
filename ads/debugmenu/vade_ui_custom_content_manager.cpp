/*
 * Drives a custom content loader through the facade and shows what it delivers. A loaded event for
 * this slot replaces customContents and builds one cell for each line item. Choosing a cell turns
 * its id back into an index, sets activeItem and opens the JSON panel. The two URL buttons act on
 * activeItem, so they do nothing until an item is chosen and again after the JSON panel is closed.
 */
#include "ads/debugmenu/vade_ui_custom_content_manager.h"

#include <charconv>

#include "ads/debugmenu/ad_panel.h"
#include "ads/debugmenu/commons.h"
#include "ads/debugmenu/vade_cell.h"
#include "ads/vade_manager.h"
#include "core/logging/secret_masker.h"
#include "core/text/format.h"
#include "platform/assets/clone.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {
namespace {

// Lines carry addresses and messages from the SDK: they go through the log masking rule.
void LogMasked(const std::string& line) { Log(core::logging::SecretMasker::Mask(line)); }

}  // namespace

void VADEUICustomContentManager::ResetButtons() {
  SetShown(slotsItemPanel.area, false);
  SetShown(linteItemJSONPanel.area, false);
  SetButtonInteractable(false, true, false);
}

void VADEUICustomContentManager::AddHandlers(VADEManager& facade) {
  // Builds the handler for both click outcomes; `failed` selects the message format once, at
  // registration. The handlers keep `name` as a bare pointer, which holds because the callers pass
  // string literals.
  const auto click = [this](const char* name, bool failed) {
    return [this, name, failed](CustomContentLoader&, const ClickEventArgs& args) {
      HandleEvent(args.adSlotName, name,
                  core::Format(failed ? "Failed to handle click: {0}" : "Successfully handled click: {0}",
                               Or(args.urlString)));
    };
  };
  Listen(facade.OnCustomContentFailedHandleClick, click("HandleFailedClickHandle", true));
  Listen(facade.OnCustomContentFailedToLoad,
         [this](CustomContentLoader&, const ContentLoadedEventArgs& args) {
           HandleEvent(args.adSlotName, "HandleContentFailedToLoad",
                       core::Format("Error message: {0}", Or(args.errorMessage)));
         });
  Listen(facade.OnCustomContentHandledClick, click("HandleSucceededClickHandle", false));
  Listen(facade.OnCustomContentLoaded,
         [this](CustomContentLoader& sender, const ContentLoadedEventArgs& args) {
           HandleContentLoaded(sender, args);
         });
}

void VADEUICustomContentManager::Create() {
  EditorNotice();
  if (auto* facade = VADEManager::Instance()) facade->CreateCustomContentLoader(slotName);
  SetButtonInteractable(false, true, true);
}

void VADEUICustomContentManager::Load() {
  if (auto* facade = VADEManager::Instance()) facade->LoadCustomContentLoader(slotName);
}

void VADEUICustomContentManager::Dispose() {
  EditorNotice();
  // The facade held the last reference to the loader: it is gone when this returns.
  if (auto* facade = VADEManager::Instance()) facade->DestroyCustomContentLoader(slotName);
  SetButtonInteractable(false, true, false);
}

void VADEUICustomContentManager::SetButtonInteractable(bool create, bool load, bool dispose) {
  SetInteractable(createButton, create);
  SetInteractable(loadButton, load);
  SetInteractable(disposeButton, dispose);
}

// Events are dropped while the panel's object is inactive or when they belong to another slot, so
// neither the log nor the toast shows them.
void VADEUICustomContentManager::HandleEvent(const Text& eventSlot, const std::string& eventName,
                                             const std::string& message) {
  if (!GetSceneObject().ActiveInHierarchy() || !DoesSlotNameMatch(eventSlot)) return;
  LogMasked(core::Format("VADEUICustomContentManager: {0} {1}", eventName, message));
  Commons::Toast(message);
}

// An event without a slot name is ignored, as is one whose name is not exactly slotName. The
// contents are stored before the panel is built, because the cells refer to them by index.
void VADEUICustomContentManager::HandleContentLoaded(CustomContentLoader& /*sender*/,
                                                     const ContentLoadedEventArgs& args) {
  if (!GetSceneObject().ActiveInHierarchy() || !args.adSlotName || *args.adSlotName != slotName) return;
  customContents = args.customContents;
  BuildUpAndShowSlotsItemPanel();
}

void VADEUICustomContentManager::BuildUpAndShowSlotsItemPanel() {
  SetShown(slotsItemPanel.area, true);
  // The caption takes its slot name from the first item alone; an empty list or a null first entry
  // gives "< (Unknown)".
  SetCaption(slotsItemPanel.backButton, customContents.empty() || customContents[0] == nullptr
                                            ? "< (Unknown)"
                                            : "< " + Or(customContents[0]->SlotName()));
  auto* scroll = slotsItemPanel.scrollRect.Get();
  auto* content = scroll == nullptr ? nullptr : scroll->Content();
  auto* cellTemplate = slotsItemPanel.cellTemplate.Get();
  std::vector<platform::ObjectRef<VADECell>> cells;
  float position = -4.0f;
  // A missing scroll rect, content or template ends the loop before its first pass, leaving an
  // empty list of cells under the caption.
  for (std::size_t i = 0; i < customContents.size() && content != nullptr && cellTemplate != nullptr; ++i) {
    auto* cell = PlaceCell(*cellTemplate, *content, position);
    if (cell == nullptr) continue;
    const auto& item = customContents[i];
    if (auto* label = cell->primaryLabel.Get())
      label->SetText("Line item: " + (item ? Or(item->LineItemId()) : ""));
    // The id is the index in customContents, not the row on screen, so a cell that could not be
    // placed does not shift the later ones. The third item gets "2", which
    // BuildUpAndShowLineItemJSONPanel parses back.
    cell->id = std::to_string(i);
    cell->OnCellSelected.Subscribe([this](VADECell& selected) { OnLineItemCellSelected(selected); });
    cells.emplace_back(cell);
  }
  slotsItemPanel.lineItemCells = std::move(cells);
}

// Destroys the scene object of each cell that still exists; a reference whose cell is already gone
// is skipped. Resetting the optional afterwards makes a second call destroy nothing.
void VADEUICustomContentManager::ResetAndHideSlotsItemPanel() {
  if (slotsItemPanel.lineItemCells) {
    for (const auto& cell : *slotsItemPanel.lineItemCells) {
      if (auto* c = cell.Get()) platform::Engine::Instance().Destroy(c->GetSceneObject());
    }
  }
  slotsItemPanel.lineItemCells.reset();
  SetShown(slotsItemPanel.area, false);
}

void VADEUICustomContentManager::OnLineItemCellSelected(VADECell& cell) {
  BuildUpAndShowLineItemJSONPanel(cell.id);
}

// The whole id must be a valid index. With three items, "2" selects the last, while "", "2x", "-1"
// and "3" return early and leave activeItem and the panel as they were.
void VADEUICustomContentManager::BuildUpAndShowLineItemJSONPanel(const std::string& cellId) {
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(cellId.data(), cellId.data() + cellId.size(), index);
  if (error != std::errc() || end != cellId.data() + cellId.size() || index >= customContents.size()) return;
  activeItem = customContents[index];
  // A null entry has by now cleared activeItem, so the JSON panel is not opened and the URL
  // buttons do nothing.
  if (!activeItem) return;
  SetShown(linteItemJSONPanel.area, true);
  SetCaption(linteItemJSONPanel.backButton, "< " + Or(activeItem->SlotName()));
  if (auto* label = linteItemJSONPanel.jsonLabel.Get()) label->SetText(Or(activeItem->JSONPayloadString()));
}

// Dropping activeItem turns both URL buttons off in effect until another line item is chosen.
void VADEUICustomContentManager::ResetAndHideLineItemJSONPanel() {
  activeItem.reset();
  if (auto* label = linteItemJSONPanel.jsonLabel.Get()) label->SetText("");
  SetShown(linteItemJSONPanel.area, false);
}

void VADEUICustomContentManager::URLHandleButtonPushed() {
  if (!activeItem) return;
  // With no input field assigned the address is an empty string, and it is still passed on to the
  // item.
  const std::string url =
      slotsItemPanel.urlInputField ? slotsItemPanel.urlInputField.Get()->Text() : std::string();
  LogMasked("handling: " + url);
  activeItem->TrackAndHandleClicked(url);
}

// Same path as URLHandleButtonPushed, but the item is asked only to track the click, not to handle
// the address as well.
void VADEUICustomContentManager::URLTrackButtonPushed() {
  if (!activeItem) return;
  const std::string url =
      slotsItemPanel.urlInputField ? slotsItemPanel.urlInputField.Get()->Text() : std::string();
  LogMasked("tracking: " + url);
  activeItem->TrackClicked(url);
}

}  // namespace kavrik::ads::debugmenu
