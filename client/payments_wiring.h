// The composition root's payments unit: the purchase library's settings, built by the provider's
// rules for the current environment (the app id, the environment's client shared key and payments
// environment, the build version, the store's public key, the game's retry and time-out values and
// the default simulator store). The purchaser itself is not in this build yet; its settings wait
// in the container for it. Building thread.
#pragma once

#include "core/container/vdk.h"

namespace kavrik::client {

class KavrikDependencyPaymentsSettings final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::client
