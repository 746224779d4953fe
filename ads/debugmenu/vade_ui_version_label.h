// VADEUIVersionLabel: shows and logs which ads plugin and engine the demo runs, when it starts.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace kavrik::ads::debugmenu {

class VADEUIVersionLabel final : public platform::Component {
 public:
  static std::string VersionText();

 protected:
  void Start() override;
};

}  // namespace kavrik::ads::debugmenu
