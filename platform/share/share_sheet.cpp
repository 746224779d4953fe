/*
 * Appends each share request to a list, oldest first, opening nothing.
 */
#include "platform/share/share_sheet.h"

namespace kavrik::platform {

void HeadlessShareSheet::Share(const std::string& text, const std::string& chooserTitle) {
  shared_.push_back({text, chooserTitle});
}

}  // namespace kavrik::platform
