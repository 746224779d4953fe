// The records a player of the longest realistic name, the largest chip figures and a high level
// meets on the screens, as the servers send them: for the client tests that fill the screens the
// way their controllers do, or answer as the servers would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/json/json.h"
#include "meta/select_table/select_table_controller.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/table_messages.h"

namespace kavrik::client::testing {

namespace protocol = net::protocol;

// The largest chip figures a player's wallet, a pot or a prize reaches.
constexpr std::int64_t kChips = 9'876'543'210;
constexpr int kLevel = 188;
// A player name as long as the sign-up takes it.
constexpr const char* kPlayerName = "Maximiliano Oakenshield";
constexpr const char* kEmail = "maximiliano.oakenshield@example.com";

// An hour in the servers' milliseconds.
constexpr std::int64_t kHourMs = 3'600'000;
// The game server's user id of the player, as the web login names it.
constexpr std::int64_t kMyUid = 77;

inline core::JsonObject JsonOf(const std::string& text) {
  const core::JsonValue value = core::Json::Deserialize(text);
  const auto* object = value.GetIf<core::JsonObject>();
  return object != nullptr ? *object : core::JsonObject();
}

// The free spin's record as the web backend sends it: the wheel's fifteen prizes, mixed as a real
// wheel mixes them, the largest two million chips.
inline std::string FreeSpinInfoJson(const std::string& status, int countdown) {
  return R"({"status":")" + status + R"(","countdown":)" + std::to_string(countdown) +
         R"(,"prizes":[{"idx":0,"type":"chips","amount":1000},{"idx":1,"type":"chips","amount":25000},)"
         R"({"idx":2,"type":"chips","amount":5000},{"idx":3,"type":"chips","amount":1000000},)"
         R"({"idx":4,"type":"chips","amount":2500},{"idx":5,"type":"chips","amount":100000},)"
         R"({"idx":6,"type":"chips","amount":10000},{"idx":7,"type":"chips","amount":50000},)"
         R"({"idx":8,"type":"chips","amount":7500},{"idx":9,"type":"chips","amount":250000},)"
         R"({"idx":10,"type":"chips","amount":500},{"idx":11,"type":"chips","amount":75000},)"
         R"({"idx":12,"type":"chips","amount":2000000},{"idx":13,"type":"chips","amount":15000},)"
         R"({"idx":14,"type":"chips","amount":500000}]})";
}

// Five table types, the antes from 100 to 1,000,000 chips, the buy-ins from ten to a hundred
// antes.
inline std::shared_ptr<meta::TableList> Tables() {
  auto tables = std::make_shared<meta::TableList>();
  std::int64_t ante = 100;
  for (int id = 1; id <= 5; ++id, ante *= 10) {
    auto table = std::make_shared<protocol::TablePropertiesPrint>();
    table->Id = id;
    table->Ante = ante;
    table->MinMaxBuyIns = protocol::MakeList<std::int64_t>({ante * 10, ante * 100});
    table->PotLimit = ante * 50;
    table->JackpotLimit = ante * 1000;
    table->TableEnabled = true;
    tables->push_back(table);
  }
  return tables;
}

// The most chips a player brings to a table: the largest buy-in.
constexpr std::int64_t kChipsAtTheTable = 100'000'000;
// What a level's reward pays at the top of the level scale.
constexpr std::int64_t kLevelRewardChips = 5'000'000;

// The reward center with a level reward to claim and the three vaults, one ready.
inline std::shared_ptr<protocol::RewardCenterOutputResponse> RewardCenterState() {
  auto state = std::make_shared<protocol::RewardCenterOutputResponse>();
  auto reward = [](int level) {
    auto print = std::make_shared<protocol::RewardPrint>();
    print->Level = level;
    print->Chips = kLevelRewardChips;
    print->Tickets = 99;
    return print;
  };
  state->LevelRewards = protocol::MakeList<protocol::Record<protocol::RewardPrint>>({reward(kLevel)});
  state->CurrentExperience = 1'234'567;
  state->CurrentLevel = kLevel;
  state->CurrentLevelInitialExperience = 1'000'000;
  state->NextLevelExperience = 2'000'000;
  auto vault = [](int id, std::int64_t remaining) {
    auto print = std::make_shared<protocol::Vault>();
    print->VaultId = id;
    print->remainingTime = remaining;
    print->Chips = kChipsAtTheTable / 2;
    print->TicketCost = 1'000;
    return print;
  };
  state->Vaults = protocol::MakeList<protocol::Record<protocol::Vault>>(
      {vault(1, 0), vault(2, 23 * kHourMs + 59 * 60'000LL), vault(3, kHourMs * 24 * 6)});
  state->Chips = kChips;
  state->Tickets = 99'999;
  state->CurrentLevelsReward = reward(kLevel + 1);
  return state;
}

// The player's own profile.
inline protocol::Record<protocol::UserProfile> MyProfile() {
  auto user = std::make_shared<protocol::User>();
  user->Uid = kMyUid;
  user->Name = std::string(kPlayerName);
  user->ChipsForWallet = kChips;
  user->ChipsForTotal = kChips;
  user->Level = kLevel;
  user->MaxLevel = 200;
  user->AvatarName = std::string("avatar_3");
  user->Tickets = 99'999;
  user->NumberOfGamesPlayed = 123'456;
  auto profile = std::make_shared<protocol::UserProfile>();
  profile->User = user;
  return profile;
}

}  // namespace kavrik::client::testing
