// The pictures of the card faces and the card back, drawn with the engine's fonts: a face is a
// white card with its rank and suit in the upper-left and lower-right corners and a large suit in
// the middle, red for diamonds and hearts, black for clubs and spades; the back is a blue lattice
// inside a white border. Ranks and suits follow the card id: id % 13 is the rank (0 the ace, 1 to
// 9 the two to the ten, 10 the jack, 11 the queen, 12 the king), id / 13 the suit (diamonds,
// clubs, hearts, spades).
//
// SuitPicture is the large suit of a face on its own, in white on a clear ground, for a sprite
// that its renderer tints (the table's trump icon takes the suit's colour that way).
//
// Pictures are drawn once per process and shared (immutable). CardFacePicture and SuitPicture are
// nullptr for an id or a suit outside the deck, and for every picture when no font could be
// opened (a logged error), so that the sprites keep their plain colours.
//
// Any thread (the fonts lock for themselves).
#pragma once

#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace kavrik::views {

// "A", "2" .. "10", "J", "Q", "K"; empty for an id outside the deck.
std::string CardRankText(int id);
// "♦", "♣", "♥", "♠" (UTF-8); empty for an id outside the deck.
std::string CardSuitText(int id);

std::shared_ptr<const platform::Texture2D> CardFacePicture(int id);
std::shared_ptr<const platform::Texture2D> CardBackPicture();
// `suit` as a card id divides into it: 0 diamonds, 1 clubs, 2 hearts, 3 spades.
std::shared_ptr<const platform::Texture2D> SuitPicture(int suit);

}  // namespace kavrik::views
