// The panel tests open controllers through the game controller factory and keep them, as the
// controllers handler does, with the shell tests' listener.
#pragma once

#include "tests/app/keeping_controllers_listener.h"

namespace kavrik::views::testing {

using KeepingListener = app::testing::KeepingControllersListener;

}  // namespace kavrik::views::testing
