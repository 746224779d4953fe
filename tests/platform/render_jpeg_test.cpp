// Textures and JPEG: pixel access and its bounds, the encoder's orientation and quality, and the
// decoder's refusal of damaged or oversized input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/jpeg.h"
#include "platform/render/texture.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Checks pixel storage, the encoder and the decoder directly, with no scene drawn. Quadrants()
// gives each quarter its own colour, so a flipped or mirrored round trip puts a wrong colour at a
// sampled point. Colours are compared here within a tolerance because JPEG is lossy, but alpha
// exactly, since a decoded texture must be opaque. The refusal test encodes the same picture and
// patches or cuts its bytes.
void ExpectNear(Color32 actual, Color32 expected, int tolerance) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_EQ(actual.a, 255);
}

// 64 x 32 in four quadrants; remember that row 0 is the bottom row.
Texture2D Quadrants() {
  Texture2D texture(64, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool top = y >= 16;
      const bool right = x >= 32;
      const Color32 c = top ? (right ? Color32{0, 200, 0, 255} : Color32{220, 0, 0, 255})
                            : (right ? Color32{255, 255, 255, 255} : Color32{0, 0, 210, 255});
      texture.SetPixel32(x, y, c);
    }
  }
  return texture;
}

class RenderJpegTest : public UiFixture {};

TEST_F(RenderJpegTest, TexturePixelsRoundTripAndStayInBounds) {
  Texture2D texture(4, 3);
  EXPECT_EQ(texture.RawData().size(), 4u * 3u * 4u);
  // A new texture is all zeros, alpha included; (3, 2) is its last valid pixel.
  EXPECT_EQ(texture.GetPixel32(3, 2), (Color32{0, 0, 0, 0}));
  texture.SetPixel(1, 2, {1.0f, 0.5f, 0.0f, 0.25f});
  // Floats scale by 255 and round to nearest: 0.5 gives 127.5, stored as 128, and 0.25 gives
  // 63.75, stored as 64.
  EXPECT_EQ(texture.GetPixel32(1, 2), (Color32{255, 128, 0, 64}));
  // Rows follow one another from row 0, four bytes to a pixel: (1, 2) is pixel 9, its bytes start
  // at 36 and green is byte 37.
  EXPECT_EQ(texture.RawData()[(2 * 4 + 1) * 4 + 1], 128);
  EXPECT_EQ(Color32::FromColor({2.0f, -1.0f, 0.2f, 1.0f}), (Color32{255, 0, 51, 255}));

  texture.SetPixel32(4, 0, {1, 2, 3, 4});
  texture.SetPixel32(0, -1, {1, 2, 3, 4});
  EXPECT_EQ(texture.GetPixel32(-1, 0), (Color32{0, 0, 0, 0}));
  EXPECT_THAT(ConsoleText(), HasSubstr("Texture2D::SetPixel: (4, 0) is outside the 4 x 3 texture"));
  EXPECT_THAT(ConsoleText(), HasSubstr("Texture2D::GetPixel: (-1, 0) is outside the 4 x 3 texture"));

  EXPECT_FALSE(texture.LoadRawData(std::vector<std::uint8_t>(5)));
  // A refused resize must leave the old texture in place, which the width check confirms.
  EXPECT_FALSE(texture.Reinitialize(Texture2D::kMaxSide + 1, 1));
  EXPECT_EQ(texture.Width(), 4);
}

TEST_F(RenderJpegTest, AnEncodedTextureDecodesUprightWithItsColours) {
  const Texture2D source = Quadrants();
  const std::vector<std::uint8_t> good = EncodeToJpg(source, 90);
  const std::vector<std::uint8_t> poor = EncodeToJpg(source, 10);
  ASSERT_GT(good.size(), 4u);
  EXPECT_EQ(good[0], 0xFF);
  EXPECT_EQ(good[1], 0xD8);
  EXPECT_EQ(good[good.size() - 2], 0xFF);
  EXPECT_EQ(good.back(), 0xD9);
  EXPECT_LT(poor.size(), good.size());

  for (const auto* bytes : {&good, &poor}) {
    SCOPED_TRACE(bytes == &good ? "quality 90" : "quality 10");
    std::string error;
    const std::optional<Texture2D> decoded = DecodeJpg(*bytes, &error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(decoded->Width(), 64);
    EXPECT_EQ(decoded->Height(), 32);
    const int tolerance = bytes == &good ? 6 : 40;
    // Row 24 is in the upper half, so red here and blue at row 8 show that the picture was not
    // flipped. The quadrant edges lie on multiples of 16, so no coding block mixes two colours.
    ExpectNear(decoded->GetPixel32(8, 24), {220, 0, 0, 255}, tolerance);
    ExpectNear(decoded->GetPixel32(56, 24), {0, 200, 0, 255}, tolerance);
    ExpectNear(decoded->GetPixel32(8, 8), {0, 0, 210, 255}, tolerance);
    ExpectNear(decoded->GetPixel32(56, 8), {255, 255, 255, 255}, tolerance);
  }
  // A quality above 100 is capped, so both calls must give the same bytes.
  EXPECT_EQ(EncodeToJpg(source, 500), EncodeToJpg(source, 100));
  EXPECT_THAT(EncodeToJpg(Texture2D()), IsEmpty());
  EXPECT_THAT(ConsoleText(), HasSubstr("EncodeToJpg: the texture is empty"));
}

TEST_F(RenderJpegTest, DamagedOrOversizedInputIsRefused) {
  std::vector<std::uint8_t> bytes = EncodeToJpg(Quadrants(), 75);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"empty", {}, ""},
      {"not a JPEG", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "Not a JPEG file"},
      {"only the start marker", {0xFF, 0xD8}, ""},
  };
  // The frame header (SOF0) holds height and width as 16-bit values after its length and precision.
  std::vector<std::uint8_t> huge = bytes;
  // Two marker bytes, two of length and one of precision put the height at i + 5 and the width at
  // i + 7, high byte first: 0xEA60 is 234 * 256 + 96 = 60000. The loop bound keeps i + 8 a valid
  // index.
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = 0xEA;  // 60000 rows
      huge[i + 6] = 0x60;
      huge[i + 7] = 0xEA;  // 60000 columns
      huge[i + 8] = 0x60;
      break;
    }
  }
  cases.push_back({"60000 x 60000", huge, "too large: 60000 x 60000"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DecodeJpg(c.data, &error).has_value());
    EXPECT_THAT(error, Not(IsEmpty()));
    EXPECT_THAT(error, HasSubstr(c.reason));
  }

  // A picture cut off inside its scan decodes as far as it goes, never past its buffer.
  std::size_t scan = 0;
  while (scan + 1 < bytes.size() && !(bytes[scan] == 0xFF && bytes[scan + 1] == 0xDA)) ++scan;
  // Without a scan marker the cut below would not fall inside the picture data.
  ASSERT_LT(scan + 1, bytes.size());
  // Cuts halfway between the scan marker and the end: with the marker at 600 of 1000 bytes, the
  // first 800 stay, so the headers are whole and the end marker is gone.
  const std::vector<std::uint8_t> cut(bytes.begin(),
                                      bytes.begin() + static_cast<std::ptrdiff_t>((scan + bytes.size()) / 2));
  std::string error;
  const std::optional<Texture2D> partial = DecodeJpg(cut, &error);
  ASSERT_TRUE(partial.has_value()) << error;
  EXPECT_EQ(partial->Width(), 64);
}

}  // namespace
}  // namespace kavrik::platform
