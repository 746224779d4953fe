// What the free spin controller drives of the wheel popup, and the lobby's free spin button.
//
// - IFreeSpinUiView: the popup. SetAndShowSpin renders the wheel and shows the popup (data
//   without an info: the popup stays invisible); PlaySpin turns the wheel and, once it turns,
//   puts `resultPrize` under the pointer.
// - IFreeSpinView: the wheel of fifteen prize slots inside the popup.
// - IFreeSpinButtonView: the lobby button: available, or counting down to the next spin.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "app/views/i_ui_view.h"
#include "meta/free_spin/free_spin_data.h"

namespace kavrik::meta {

class IFreeSpinController;

class IFreeSpinUiView : public virtual app::views::IUiView {
 public:
  using app::views::IUiView::SetController;
  virtual void SetController(std::weak_ptr<IFreeSpinController> controller) = 0;
  virtual void SetAndShowSpin(const FreeSpinData& freeSpinData) = 0;
  virtual void PlaySpin(const net::rest::Prize* resultPrize) = 0;
};

class IFreeSpinView {
 public:
  virtual ~IFreeSpinView() = default;
  virtual void Render(const FreeSpinData& freeSpinData) = 0;
  virtual void SetSpinButton(std::function<void()> onPressed) = 0;
  virtual void SetCollectButton(std::function<void()> onPressed) = 0;
  virtual void SetTargetPrize(const net::rest::Prize& targetPrize) = 0;
  virtual void PlaySpinAnimation() = 0;
  virtual void Clear() = 0;
};

class IFreeSpinButtonView {
 public:
  virtual ~IFreeSpinButtonView() = default;
  virtual void Available() = 0;
  virtual void NotAvailable(const FreeSpinData& freeSpinData) = 0;
};

}  // namespace kavrik::meta
