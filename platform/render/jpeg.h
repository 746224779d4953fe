// JPEG encoding and decoding of textures, through libjpeg-turbo.
//
// EncodeToJpg: the texture's colour as a baseline RGB JPEG (alpha is dropped), top row first so
// that the picture stands upright; quality is clamped to 1..100. An empty texture, or a failure of
// the library, gives no bytes and a console error.
//
// DecodeJpg: any JPEG the library reads as greyscale or colour, into an RGBA texture (alpha 255,
// row 0 at the bottom like every texture). Input is untrusted: a picture wider or taller than
// Texture2D::kMaxSide, or of more than kMaxDecodePixels pixels, is refused before any pixel
// memory is taken; damaged data yields nullopt and the library's reason in `error`, never a crash.
// Damage the library can decode around (a truncated last scan) gives the picture it could read.
//
// Any thread; each call is independent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace kavrik::platform {

inline constexpr std::size_t kMaxDecodePixels = std::size_t{4096} * 4096;

std::vector<std::uint8_t> EncodeToJpg(const Texture2D& texture, int quality = 75);

std::optional<Texture2D> DecodeJpg(std::span<const std::uint8_t> data, std::string* error = nullptr);

}  // namespace kavrik::platform
