// IScalable: what the scale commands resize: anything with a local scale and a transform that the
// tweening facility animates (a card view, a seat panel). Views implement it; game code holds it
// through ViewHandle (view_handle.h), never past the view's life. Main thread only.
#pragma once

#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace kavrik::game::model {

class IScalable {
 public:
  virtual ~IScalable() = default;
  virtual platform::Vector3 LocalScale() const = 0;
  virtual void SetLocalScale(platform::Vector3 scale) = 0;
  virtual platform::Transform& Transform() const = 0;
};

}  // namespace kavrik::game::model
