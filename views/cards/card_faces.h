// The pictures of the card faces and the card back, drawn with the engine's fonts: a face is a
// white card with its rank and suit in the upper-left and lower-right corners and a large suit in
// the middle, red for diamonds and hearts, black for clubs and spades; the back is a blue lattice
// inside a white border. Ranks and suits follow the card id: id % 13 is the rank (0 the ace, 1 to
// 9 the two to the ten, 10 the jack, 11 the queen, 12 the king), id / 13 the suit (diamonds,
// clubs, hearts, spades).
//
// Pictures are drawn once per process and shared (immutable). CardFacePicture is nullptr for an
// id outside 0..51, and for every face when no font could be opened (a logged error), so that the
// card sprites keep their plain colours.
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

}  // namespace kavrik::views
