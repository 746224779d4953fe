// AdsTest: each test runs against a fresh headless ads SDK, a reset engine and reset ads-engine
// statics, with the console's lines collected (and its text output silenced).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/credit.h"
#include "ads/native/ads_runner.h"
#include "ads/native/logger.h"
#include "ads/native/native_interface.h"
#include "platform/ads/headless_ads_sdk.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/key_value_store.h"
#include "platform/ui/screen.h"

namespace kavrik::ads {

class AdsTest : public ::testing::Test {
 protected:
  // The console subscription is in place before NativeInterface::Initialize() runs, so lines
  // logged during initialization land in lines_ too. The headless SDK must likewise be installed
  // before that call. A derived SetUp calls this one first and builds on the state it leaves.
  void SetUp() override {
    platform::Engine::Instance().ResetForTests();
    platform::KeyValueStore::ResetInstance();
    platform::Screen::Instance().ResetForTests();
    sdk_ = std::make_shared<platform::HeadlessAdsSdk>();
    platform::JavaRuntime::Set(sdk_);
    NativeInterface::ResetForTests();
    AdsRunner::ResetForTests();
    Credit::ResetForTests();
    // SetOutput hands back the stream it replaces; it is kept so that TearDown can restore it.
    previousOutput_ = platform::Console::Instance().SetOutput(nullptr);
    // The handler captures this, so TearDown has to unsubscribe the token before the fixture is
    // destroyed. The second string of the event is dropped.
    token_ = platform::Console::Instance().LogMessageReceived().Subscribe(
        [this](const std::string& message, const std::string&, platform::LogType type) {
          lines_.push_back({message, type});
        });
    NativeInterface::Initialize();
  }

  void TearDown() override {
    platform::Console::Instance().LogMessageReceived().Unsubscribe(token_);
    platform::Console::Instance().SetOutput(previousOutput_);
    Logger::SetEnabled(false);
    platform::Engine::Instance().ResetForTests();
    platform::JavaRuntime::Set(nullptr);
  }

  platform::HeadlessAdsSdk& Sdk() { return *sdk_; }

  // Compares the whole line, not a part of it, and accepts any log type. A match may date from any
  // point since SetUp or since the test last cleared lines_.
  bool Logged(const std::string& message) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const auto& line) { return line.first == message; });
  }
  bool LoggedAs(const std::string& message, platform::LogType type) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const auto& line) { return line.first == message && line.second == type; });
  }
  std::size_t ErrorCount() const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [](const auto& line) {
      return line.second == platform::LogType::Error;
    }));
  }

  // The object argument at `index` of a recorded call.
  static std::shared_ptr<platform::JavaObject> ObjectAt(const platform::HeadlessAdsSdk::Call& call,
                                                        std::size_t index) {
    // An argument of another type gives a null pointer here, while an index past the end throws
    // from at().
    const auto* object = std::get_if<std::shared_ptr<platform::JavaObject>>(&call.args.at(index));
    return object == nullptr ? nullptr : *object;
  }

  std::vector<std::pair<std::string, platform::LogType>> lines_;

 private:
  std::shared_ptr<platform::HeadlessAdsSdk> sdk_;
  std::ostream* previousOutput_ = nullptr;
  platform::SubscriptionToken token_ = 0;
};

}  // namespace kavrik::ads
