// IChatMessageView: one pooled chat bubble over a seat; ChatMessageView implements it.
//
// Display shows the text `message` under `parent` when it is not empty, else emoji number `id`,
// and runs `onCompleted` once when the bubble has finished (the view then being back in its
// pool); with an empty message and an `id` that names no emoji it runs `onCompleted` at once and
// shows nothing. Clear ends the bubble now: it runs the pending completion, if any, and returns the
// view to its pool. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/rect_transform.h"

namespace kavrik::game::tables {

class IChatMessageView {
 public:
  virtual ~IChatMessageView() = default;
  virtual void Display(int id, const std::string& message, platform::RectTransform* parent,
                       std::function<void()> onCompleted) = 0;
  virtual void Clear() = 0;
};

}  // namespace kavrik::game::tables
