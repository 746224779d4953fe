// Commons: the switches the ads debug menu's screens share: whether certain ad outcomes are shown
// as a dialog that waits for OK or as a toast, whether banners keep to the safe area, the keys of
// the revenue records the ads runner stores, and how a message of either kind is shown. Also the
// small steps every screen takes: a console line, an absent text shown empty, and showing an
// object or captioning a button that may be missing (nothing then).
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/native/ads_runner.h"
#include "platform/engine/object.h"

namespace kavrik::platform {
class Button;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::ads::debugmenu {

enum class DebugUIType { Toast = 0, Dialog = 1 };

// The parts of `text` between the separators (one part for a text without any).
std::vector<std::string> SplitText(const std::string& text, char separator);

// One line on the engine's console, as it is.
void Log(const std::string& line);
// The text, or the empty text for none.
std::string Or(const std::optional<std::string>& text);
void SetShown(const platform::ObjectRef<platform::SceneObject>& object, bool shown);
// Sets the text of the button's caption.
void SetCaption(const platform::ObjectRef<platform::Button>& button, const std::string& text);

class Commons {
 public:
  static constexpr std::string_view SDK_EDITOR_TEXT =
      "Unable to exercise the Ad SDK within the Mirel Editor.";
  static constexpr std::string_view BannerRevenueDataKey = AdsRunner::BannerRevenueDataKey;
  static constexpr std::string_view FullScreenRevenueDataKey = AdsRunner::FullScreenRevenueDataKey;
  static constexpr double kToastSeconds = 3.0;

  static bool ShowAutomationDialog;
  static bool UseSafeAreaForBanners;

  static DebugUIType GetAutomationUIType();
  // A toast of 3 seconds, or a dialog message.
  static void ShowDebugUI(DebugUIType type, const std::string& message);
  // A 3-second toast on the scene's toast manager.
  static void Toast(const std::string& message);

  // For tests: the start-up values.
  static void ResetForTests();
};

}  // namespace kavrik::ads::debugmenu
