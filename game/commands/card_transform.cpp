/*
 * Writes a pose as text with rounded numbers, so two unequal poses can print alike.
 */
#include "game/commands/card_transform.h"

#include <fmt/format.h>

#include "core/text/format.h"

namespace kavrik::game::commands {

std::string CardTransform::ToString() const {
  const std::string position = fmt::format("({:.2f}, {:.2f}, {:.2f})", Position.x, Position.y, Position.z);
  // Five decimals, because small turns barely change a quaternion: one degree about an axis gives
  // 0.00873, which two decimals would show as 0.01.
  const std::string rotation =
      fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", Rotation.x, Rotation.y, Rotation.z, Rotation.w);
  const std::string scale = fmt::format("({:.2f}, {:.2f}, {:.2f})", Scale.x, Scale.y, Scale.z);
  return core::Format("{0}: {1}, {2}: {3}, {4}: {5}", "Position", position, "Rotation", rotation, "Scale",
                      scale);
}

}  // namespace kavrik::game::commands
