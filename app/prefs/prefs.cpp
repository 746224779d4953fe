/*
 * Tracks the installed store; destroying an older one leaves a newer installed.
 */
#include "app/prefs/prefs.h"

namespace kavrik::app::prefs {

Prefs::Prefs() { instance_ = this; }

Prefs::~Prefs() {
  if (instance_ == this) instance_ = nullptr;
}

}  // namespace kavrik::app::prefs
