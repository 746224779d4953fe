// Profile, statistics and level messages, with the records they carry: User (one player's
// profile), UserProfile (its wrapper), GameStatistics (one player's lifetime statistics) and
// RewardPrint (the reward of one level, also used by the reward center).
//
// A request carries no correlation number: a listener may receive the answer to another part's
// request, for another player, and compares Uid (or, for statistics, UserName) itself.
//
// Plain data; not synchronised.
#pragma once

#include <cstdint>

#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"

namespace kavrik::net::protocol {

// clang-format off
// One player's profile.
struct User {
  KAVRIK_FIELDS(User,
    (std::int64_t, Uid),
    (String,       Name),
    (std::int64_t, ChipsForWallet),            // chips not on a table
    (std::int32_t, Level),
    (std::int32_t, MaxLevel),                  // the top of the level scale
    (std::int64_t, FacebookId),                // 0 and -1 mean none
    (String,       AvatarName),                // built-in avatar, used without a Facebook id
    (std::int64_t, Tickets),
    (std::int64_t, ChipsForTotal),             // the whole chip count
    (std::int64_t, NumberOfGamesPlayed))
};

struct UserProfile {
  KAVRIK_FIELDS(UserProfile,
    (Record<protocol::User>, User))
};

// One player's lifetime statistics; UserName is its only link to a player.
struct GameStatistics {
  KAVRIK_FIELDS(GameStatistics,
    (std::int64_t, NumberOfGamesPlayed),
    (std::int64_t, NumberOfGamesWon),
    (std::int32_t, LongestWinningStreak),
    (std::int32_t, LongestLosingStreak),
    (std::int64_t, NumberOfTricksWon),
    (std::int64_t, NumberOfTrumpThrows),
    (std::int64_t, HighestWonChipsWithJackpot),
    (std::int64_t, NumberOfTimesWinningAllTricksAndJackpot),
    (std::int64_t, NumberOfTimesAGameByThrowingTrumpAceAsDealer),
    (std::int64_t, NumberOfKavriks),
    (std::int64_t, NumberOfTricksWonByTrump),
    (std::int64_t, TotalChipsWonWithJackpot),  // all chips won, jackpots included
    (String,       UserName),
    (std::int64_t, UserWallet))
};

// The reward that belongs to one level.
struct RewardPrint {
  KAVRIK_FIELDS(RewardPrint,
    (std::int32_t, Level),
    (std::int64_t, Chips),
    (std::int32_t, Gem),
    (std::int32_t, Tickets))                   // int32 here; a player's ticket count is int64
};

// ---- Requests ----

struct FetchUserProfileRequest final : RequestKind<FetchUserProfileRequest, RequestCode::FetchUserProfile> {
  KAVRIK_FIELDS(FetchUserProfileRequest,
    (std::int64_t, userId))
};

struct GameStatisticsRequest final : RequestKind<GameStatisticsRequest, RequestCode::UserGameStatistics> {
  KAVRIK_FIELDS(GameStatisticsRequest,
    (std::int64_t, UserId))
};

struct UserLevelInfoRequest final : RequestKind<UserLevelInfoRequest, RequestCode::UserLevelInfo> {};

struct TakeRewardRequest final : RequestKind<TakeRewardRequest, RequestCode::TakeReward> {
  KAVRIK_FIELDS(TakeRewardRequest,
    (std::int32_t, Level))                     // the level whose reward is claimed
};

// ---- Responses ----

struct FetchUserProfileResponse final
    : ResponseKind<FetchUserProfileResponse, ResponseCode::FetchUserProfile> {
  KAVRIK_FIELDS(FetchUserProfileResponse,
    (Record<protocol::UserProfile>, UserProfile))
};

struct UserGameStatisticsResponse final
    : ResponseKind<UserGameStatisticsResponse, ResponseCode::UserGameStatistics> {
  KAVRIK_FIELDS(UserGameStatisticsResponse,
    (Record<GameStatistics>, gameStatistics))
};

struct UserLevelInfoResponse final : ResponseKind<UserLevelInfoResponse, ResponseCode::UserLevelInfo> {
  KAVRIK_FIELDS(UserLevelInfoResponse,
    (std::int32_t,              CurrentLevel),
    (List<Record<RewardPrint>>, LevelRewards),  // around CurrentLevel, in order; a claim takes the first
    (std::int32_t,              NeededExperienceToLevelUp),
    (bool,                      IsCollectedAllRewards))
};

// Arrives unasked when the player reaches a new level.
struct LevelUpResponse final : ResponseKind<LevelUpResponse, ResponseCode::LevelUp> {
  KAVRIK_FIELDS(LevelUpResponse,
    (std::int32_t,                  NewLevel),
    (Record<protocol::RewardPrint>, RewardPrint),
    (String,                        LevelNameKey),
    (std::int32_t,                  ExperienceForTotal))
};

struct LevelRewardIsTakenResponse final
    : ResponseKind<LevelRewardIsTakenResponse, ResponseCode::LevelRewardIsTaken> {
  KAVRIK_FIELDS(LevelRewardIsTakenResponse,
    (Record<protocol::User>,        User),         // the profile after the reward was added
    (Record<protocol::RewardPrint>, RewardPrint),  // the reward granted
    (std::int32_t,                  ExperienceForTotal))
};
// clang-format on

}  // namespace kavrik::net::protocol
