// ViewPoolHandlerImp<Pool, HandlerBase>: the game's abstract pool handler HandlerBase (with virtual
// `platform::Task<void> InitializePool()` and `void Release()`, whose constructor makes the new
// object its Instance) served by the single instance of Pool. The handler holds nothing itself.
// Main thread only.
#pragma once

#include "platform/tasks/task.h"

namespace kavrik::app::views {

template <typename Pool, typename HandlerBase>
class ViewPoolHandlerImp : public HandlerBase {
 public:
  platform::Task<void> InitializePool() override { co_await Pool::Instance().InitializePool(); }
  void Release() override { Pool::Instance().Release(); }
};

}  // namespace kavrik::app::views
