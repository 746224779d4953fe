// How the store adapters show a plugin's answers in log lines and failure messages: the callback's
// JSON with its secrets masked — the purchase data, its signature, purchase tokens and receipts —
// also where they sit inside the "data" and "error" texts of a callback.
//
// Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

#include "core/engine/plugin_callback_result.h"

namespace kavrik::payments {

// `json` with the value of every secret member masked, at any depth.
std::string MaskCallbackJson(std::string_view json);
// {"callbackId", "data", "error"} with the data and error texts masked.
std::string MaskedCallbackText(const core::PluginCallbackResult& result);

}  // namespace kavrik::payments
