// The screen as the software renderer draws it, written as a JPEG file a person can open (into
// KAVRIK_CAPTURE_DIR when set, else a temp folder) and read back decoded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/jpeg.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "tests/core/temp_folder.h"

namespace kavrik::views::testing {

inline std::optional<platform::Texture2D> CaptureScreenAsJpeg(const std::string& fileName) {
  platform::Texture2D screen;
  platform::ScreenCapture::CaptureScreenshotIntoTexture(screen);
  const std::vector<std::uint8_t> jpeg = platform::EncodeToJpg(screen, 90);
  EXPECT_GT(jpeg.size(), 2u);
  if (jpeg.size() <= 2u) return std::nullopt;
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  core::testing::TempFolder folder;
  const char* wanted = std::getenv("KAVRIK_CAPTURE_DIR");
  const std::filesystem::path path = (wanted != nullptr ? std::filesystem::path(wanted) : folder.Path()) / fileName;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                               static_cast<std::streamsize>(jpeg.size()));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return platform::DecodeJpg(read);
}

}  // namespace kavrik::views::testing
