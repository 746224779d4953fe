// TestDemo: the script of the ads demo scene. When the scene starts it exercises the facade once:
// pause and resume (nothing yet, the facade is not started), the debug menu's stored settings,
// listeners that log what the SDK reports, and a start with the demo's context and the client id
// of the device class (Android phone or tablet, by the screen's diagonal). Disposable once.
#pragma once

#include <cstdint>
#include <memory>

#include "ads/contexts.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace kavrik::ads {
class VADEManager;
}

namespace kavrik::ads::debugmenu {

class TestDemo final : public platform::Component {
 public:
  static constexpr std::int32_t CLIENT_ID_IPHONE = 2;
  static constexpr std::int32_t CLIENT_ID_IPAD = 25;
  static constexpr std::int32_t CLIENT_ID_ANDROID_PHONE = 3;
  static constexpr std::int32_t CLIENT_ID_ANDROID_TABLET = 13;

  static std::int32_t ClientId() { return IsTablet() ? CLIENT_ID_ANDROID_TABLET : CLIENT_ID_ANDROID_PHONE; }
  // A diagonal above 7 inches; a screen reporting 0 dpi is measured at 96.
  static bool IsTablet();
  static std::shared_ptr<VadeContext> CreateVadeContext();
  static std::shared_ptr<VexpContext> CreateVexpContext();

  void Dispose();

  platform::ObjectRef<VADEManager> VadeInstance;

 protected:
  void Start() override;
  void Dispose(bool disposing);

 private:
  void Run();
  bool disposed_ = false;
};

}  // namespace kavrik::ads::debugmenu
