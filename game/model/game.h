// IGame and Game: a table game that ends with Clear; IBasicGame: the online game as the game
// screen controller and the chip flights reach it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/tables/player_ui_view.h"
#include "platform/engine/math.h"

namespace kavrik::game::model {

class IGame {
 public:
  virtual ~IGame() = default;
  virtual void Clear() = 0;
};

class Game : public virtual IGame {
 public:
  void Clear() override = 0;
};

class IBasicGame : public virtual IGame {
 public:
  // A test hook: the jackpot's five-trick win of the next seat.
  virtual void TestJackpotAnimation() = 0;
  virtual int GetServerPosition(int tablePosition) = 0;
  virtual int GetUserCount() = 0;
  // Whether the local user blocks gifts; asked only while the local user is seated (false
  // otherwise).
  virtual bool GetMyUserBlockGifts() = 0;
  virtual void PlayWinChipsAnimation(int deckIndex, std::int64_t rewardChips,
                                     std::function<void()> onCompleted) = 0;
  virtual std::shared_ptr<tables::IPlayerUiView> GetPlayerUiView(int deckIndex) = 0;
};

// The first-time practice games (built by the tutorial subsystem over BasicGame).
class IPracticeGame : public virtual IBasicGame {};

class IVariantPracticeGame : public virtual IPracticeGame {
 public:
  // Where the options button is, for the practice hints that point at it.
  virtual void SetButtonOptionMenuPos(platform::Vector3 position) = 0;
  virtual void OnPressedInGameOptionMenu() = 0;
};

}  // namespace kavrik::game::model
