/*
 * Paints the card pictures in memory and hands out shared pointers to them. The first call for a
 * face or a suit paints the whole set into a function-local static list, and later calls only
 * index it; the back is kept the same way as a single picture. Frame lays the ground, Write sets
 * text on it, and the two text functions supply the glyphs from a card id. The font check is made
 * once per list, so its outcome lasts as long as the process.
 */
#include "views/cards/card_faces.h"

#include <array>
#include <vector>

#include "game/model/card.h"
#include "platform/render/text_painter.h"
#include "platform/richtext/font.h"
#include "platform/richtext/text_block.h"

namespace kavrik::views {

namespace {

using platform::Color32;
using platform::Texture2D;
using platform::Vector2;

// Twice the card sprite's 70 x 100 pixels, so that the glyphs stay sharp when the card is enlarged.
constexpr int kWidth = 140;
constexpr int kHeight = 200;
constexpr int kBorder = 3;
constexpr Color32 kPaper{250, 250, 246, 255};
constexpr Color32 kEdge{150, 150, 150, 255};
constexpr platform::Color kRed{0.80f, 0.05f, 0.10f, 1.0f};
constexpr platform::Color kBlack{0.08f, 0.08f, 0.10f, 1.0f};

// The sizes come from the constants, so the picture must be kWidth by kHeight. Rows 3 to 196 are
// overwritten, 134 pixels each, which leaves a rim of 3 pixels in the edge colour.
void Frame(Texture2D& picture, Color32 edge, Color32 inside) {
  picture.Fill(edge);
  for (int y = kBorder; y < kHeight - kBorder; ++y) picture.FillRow(kBorder, y, kWidth - 2 * kBorder, inside);
}

// Draws `markup` in a box of the picture (pixels, from the lower-left corner), aligned by `alignment`.
void Write(Texture2D& picture, const std::string& markup, float size, platform::Rect box, Vector2 alignment,
           platform::Color color) {
  platform::TextBlockSettings settings;
  settings.fontSize = size;
  settings.areaSize = {box.width, box.height};
  settings.alignment = alignment;
  const platform::TextBlock block = platform::TextBlock::Build(markup, settings);
  platform::PaintText(picture, block, {{box.x, box.y}, {box.width, 0.0f}, {0.0f, box.height}}, color);
}

std::shared_ptr<const Texture2D> DrawFace(int id) {
  auto picture = std::make_shared<Texture2D>(kWidth, kHeight);
  picture->SetName("CardFace" + std::to_string(id));
  Frame(*picture, kEdge, kPaper);
  // The suits alternate in colour, so parity decides: id 30 gives 30 / 13 = 2, red, and id 17
  // gives 1, black.
  const platform::Color ink = (id / game::model::Card::kCardsInSuit) % 2 == 0 ? kRed : kBlack;
  const std::string corner = "<b>" + CardRankText(id) + "</b>\n" + CardSuitText(id);
  Write(*picture, corner, 32.0f, {9.0f, 100.0f, 80.0f, 92.0f}, {0.0f, 1.0f}, ink);
  // This box is the first one turned about the picture's centre: x 9 to 89 becomes 51 to 131, y
  // 100 to 192 becomes 8 to 100.
  Write(*picture, corner, 32.0f, {51.0f, 8.0f, 80.0f, 92.0f}, {1.0f, 0.0f}, ink);
  Write(*picture, CardSuitText(id), 64.0f, {0.0f, 50.0f, 140.0f, 100.0f}, {0.5f, 0.5f}, ink);
  return picture;
}

std::shared_ptr<const Texture2D> DrawBack() {
  auto picture = std::make_shared<Texture2D>(kWidth, kHeight);
  picture->SetName("CardBack");
  constexpr Color32 kBlue{30, 70, 170, 255};
  constexpr Color32 kLight{90, 140, 230, 255};
  Frame(*picture, Color32{255, 255, 255, 255}, kBlue);
  for (int y = 12; y < kHeight - 12; ++y) {
    for (int x = 12; x < kWidth - 12; ++x) {
      // Adding 1600, a multiple of 16, keeps the remainder from going negative without shifting
      // the stripes. At x = 12, y = 24 the difference is -12, which alone would pass the < 3 test;
      // 1588 % 16 = 4 does not, and the pixel stays blue.
      if ((x + y) % 16 < 3 || (x - y + 1600) % 16 < 3) picture->SetPixel32(x, y, kLight);
    }
  }
  return picture;
}

// The suit glyph fills most of a square picture, as large as the face's middle suit drawn twice
// over, so an icon of the suit stays sharp.
std::shared_ptr<const Texture2D> DrawSuit(int suit) {
  constexpr int kSide = 128;
  auto picture = std::make_shared<Texture2D>(kSide, kSide);
  picture->SetName("Suit" + std::to_string(suit));
  const auto side = static_cast<float>(kSide);
  // CardSuitText takes a card id, so the suit becomes the id of its ace: suit 2 gives 26, and 26 /
  // 13 is 2 again.
  Write(*picture, CardSuitText(suit * game::model::Card::kCardsInSuit), 112.0f, {0.0f, 0.0f, side, side},
        {0.5f, 0.5f}, platform::Color::White());
  return picture;
}

}  // namespace

std::string CardRankText(int id) {
  static constexpr std::array<const char*, 13> kRanks = {"A", "2", "3",  "4", "5", "6", "7",
                                                         "8", "9", "10", "J", "Q", "K"};
  // Checked before indexing, as a negative remainder cast to size_t would land far outside the
  // array. For id 37, 37 % 13 = 11 gives the queen.
  if (!game::model::Card::IsValidId(id)) return {};
  return kRanks[static_cast<std::size_t>(id % game::model::Card::kCardsInSuit)];
}

std::string CardSuitText(int id) {
  static constexpr std::array<const char*, 4> kSuits = {"\u2666", "\u2663", "\u2665", "\u2660"};
  if (!game::model::Card::IsValidId(id)) return {};
  return kSuits[static_cast<std::size_t>(id / game::model::Card::kCardsInSuit)];
}

std::shared_ptr<const Texture2D> CardFacePicture(int id) {
  static const std::vector<std::shared_ptr<const Texture2D>> faces = [] {
    std::vector<std::shared_ptr<const Texture2D>> drawn;
    if (platform::Fonts::Instance().Regular() == nullptr) return drawn;
    for (int card = 0; card < game::model::Card::kDeckSize; ++card) drawn.push_back(DrawFace(card));
    return drawn;
  }();
  if (!game::model::Card::IsValidId(id) || faces.empty()) return nullptr;
  return faces[static_cast<std::size_t>(id)];
}

std::shared_ptr<const Texture2D> CardBackPicture() {
  static const std::shared_ptr<const Texture2D> back = DrawBack();
  return back;
}

std::shared_ptr<const Texture2D> SuitPicture(int suit) {
  static const std::vector<std::shared_ptr<const Texture2D>> suits = [] {
    std::vector<std::shared_ptr<const Texture2D>> drawn;
    if (platform::Fonts::Instance().Regular() == nullptr) return drawn;
    for (int each = 0; each < game::model::Card::kDeckSize / game::model::Card::kCardsInSuit; ++each)
      drawn.push_back(DrawSuit(each));
    return drawn;
  }();
  // With no font the list is empty, so every suit fails this test.
  if (suit < 0 || static_cast<std::size_t>(suit) >= suits.size()) return nullptr;
  return suits[static_cast<std::size_t>(suit)];
}

}  // namespace kavrik::views
