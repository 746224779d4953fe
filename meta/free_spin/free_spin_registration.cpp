/*
 * Passes the asset loader and view loader on to the wheel popup's view registration.
 */
#include "meta/free_spin/free_spin_registration.h"

#include "meta/views/free_spin_assets.h"

namespace kavrik::meta {

void RegisterFreeSpin(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  RegisterFreeSpinViews(assets, uiViewLoader);
}

}  // namespace kavrik::meta
