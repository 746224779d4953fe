// The game screen's panels as their controllers drive them: IBuyInUiView (the buy-in slider and
// its two options), IInGameOptionsUiView (the sliding options menu) and IJackpotInfoUiView (the
// jackpot rules). Each panel gets its controller with the base SetController and reports every
// press back to it; the panels keep no game state. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/views/i_ui_view.h"
#include "net/protocol/session_messages.h"

namespace kavrik::game::tables {

class IBuyInUiView : public virtual app::views::IUiView {
 public:
  // Keeps the slider's range (handle at `buyIn`), ticks buy at max and writes the wallet.
  virtual void OnWalletUpdated(std::int64_t wallet, std::int64_t buyIn, std::int64_t min, std::int64_t max,
                               bool autoBuyIn, bool buyAtMax) = 0;
  // Hands the kept range to the slider, which places its handle and reports the amount.
  virtual void OnSliderOptimumUpdated() = 0;
  virtual bool GetBuyAtMaxToggleValue() const = 0;
  // The automatic re-buy toggle.
  virtual bool GetBuyInToggleValue() const = 0;
  virtual void SetBuyAtMaxToggle(bool enabled) = 0;
  virtual void SetAutoBuyInToggle(bool enabled) = 0;
};

class IInGameOptionsUiView : public virtual app::views::IUiView {
 public:
  // The player's table state: which rows are active and the ante texts.
  virtual void SetStatus(const net::protocol::FetchGameStateResponse& state) = 0;
  virtual void OnGameOptionsUpdated(bool autoBuyIn, bool buyAtMax) = 0;
};

class IJackpotInfoUiView : public virtual app::views::IUiView {
 public:
  virtual void SetWinJackpotText(const std::string& value) = 0;
  virtual void SetResetJackpotText(const std::string& value) = 0;
};

}  // namespace kavrik::game::tables
