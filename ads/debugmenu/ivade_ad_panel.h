// IVADEAdPanel: what the debug menu asks of every ad panel. Writing the slot name may create the
// panel's ad at once (its auto-create switch).
#pragma once

#include <string>

namespace kavrik::ads::debugmenu {

class IVADEAdPanel {
 public:
  virtual ~IVADEAdPanel() = default;
  virtual const std::string& SlotName() const = 0;
  virtual void SetSlotName(const std::string& slotName) = 0;
  virtual void Create() = 0;
  virtual void Precache() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Dispose() = 0;
};

}  // namespace kavrik::ads::debugmenu
