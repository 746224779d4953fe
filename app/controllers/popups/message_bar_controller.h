// MessageBarController: what the top-message bar and the tips bar share: a queue shown one item
// at a time on a view that is loaded when an item arrives and unloaded when the queue drains.
//
// Subclasses keep the queue and say how an item is shown (ProcessMessages) and whether any waits
// (HasQueued). ShowWhenReady runs the queue on a loaded view, or opens the bar when none is
// loaded or loading; items arriving while the view loads wait for OnOpened. ItemLeft, called when
// the item on screen has gone, runs the next item or closes the bar. An item that arrives while
// the bar is closing is kept and the bar opens again once closed, so no item is shown on a view
// that is going away.
//
// Main thread only.
#pragma once

#include "app/controllers/controller.h"

namespace kavrik::app::controllers {

class MessageBarController : public Controller {
 protected:
  using Controller::Controller;

  virtual void ProcessMessages() = 0;
  virtual bool HasQueued() const = 0;
  // Run once the bar has opened (after the queue started).
  virtual void OnBarOpened() {}

  void ShowWhenReady() {
    if (IsClosing()) return;
    if (ViewLoaded()) {
      ProcessMessages();
    } else if (!ViewLoading()) {
      Open([this] { OnBarOpened(); });
    }
  }

  void ItemLeft() {
    if (HasQueued()) {
      ProcessMessages();
      return;
    }
    Close([this] {
      if (HasQueued()) ShowWhenReady();
    });
  }

  void OnOpened() override {
    Controller::OnOpened();
    ProcessMessages();
  }
};

}  // namespace kavrik::app::controllers
