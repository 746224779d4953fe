// The chip's picture: a red disc with six white edge marks and a white inner ring, transparent
// outside the disc, so that a chip in flight reads as a chip rather than a square. Chips in
// flight carry no value, so none is written on them. Drawn once per process and shared
// (immutable); any thread.
#pragma once

#include <memory>

#include "platform/render/texture.h"

namespace kavrik::views {

std::shared_ptr<const platform::Texture2D> ChipPicture();

}  // namespace kavrik::views
