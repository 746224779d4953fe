// The composition root's payments unit: the purchase library's settings, built by the provider's
// rules for the current environment (the app id, the environment's client shared key and payments
// environment, the build version, the store's public key, the game's retry and time-out values and
// the default simulator store), and the store adapter of the settings' store choice (Google Play or
// Amazon on the devices, the simulation store elsewhere) over the kit's client, the pending purchase
// requests in the persistent data folder and the catalogue download. The purchaser that drives the
// store is not in this build yet; both wait in the container for it. Building thread (the main
// thread: the store registers its plugin callbacks and makes its plugin's Java object).
#pragma once

#include "core/container/vdk.h"

namespace kavrik::client {

class KavrikDependencyPaymentsSettings final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class KavrikDependencyPaymentsStore final : public core::Vdk::Dependency<KavrikDependencyPaymentsSettings> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::client
