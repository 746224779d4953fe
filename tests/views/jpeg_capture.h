// The screen as the software renderer draws it, written as a JPEG file a person can open (into
// KAVRIK_CAPTURE_DIR when set, else a temp folder) and read back decoded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/util/environment.h"
#include "platform/render/jpeg.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "tests/core/temp_folder.h"

namespace kavrik::views::testing {

// Writes the screen as the JPEG `fileName` into KAVRIK_CAPTURE_DIR when set, else into `folder`;
// the file's path.
inline std::filesystem::path WriteScreenAsJpeg(const std::filesystem::path& folder,
                                               const std::string& fileName) {
  platform::Texture2D screen;
  platform::ScreenCapture::CaptureScreenshotIntoTexture(screen);
  const std::vector<std::uint8_t> jpeg = platform::EncodeToJpg(screen, 90);
  const auto wanted = core::EnvironmentVariable("KAVRIK_CAPTURE_DIR");
  std::filesystem::path path = (wanted ? std::filesystem::path(*wanted) : folder) / fileName;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  return path;
}

inline std::optional<platform::Texture2D> CaptureScreenAsJpeg(const std::string& fileName) {
  core::testing::TempFolder folder;
  std::ifstream in(WriteScreenAsJpeg(folder.Path(), fileName), std::ios::binary);
  const std::vector<std::uint8_t> read((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  EXPECT_GT(read.size(), 2u);
  if (read.size() <= 2u) return std::nullopt;
  EXPECT_EQ(read[0], 0xFF);
  EXPECT_EQ(read[1], 0xD8);
  return platform::DecodeJpg(read);
}

}  // namespace kavrik::views::testing
