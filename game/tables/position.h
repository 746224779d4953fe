// IPosition: a seat view that stands somewhere on the table: its world position, read and
// written, besides the seat it shows (IOnTable). The table view writes the position to place a
// seat's view, or parks it far off the table to hide it. Main thread only.
#pragma once

#include "game/model/i_model.h"
#include "platform/engine/math.h"

namespace kavrik::game::tables {

class IPosition : public model::IOnTable {
 public:
  virtual platform::Vector3 Position() const = 0;
  virtual void SetPosition(platform::Vector3 position) = 0;
};

}  // namespace kavrik::game::tables
