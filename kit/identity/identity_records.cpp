#include "kit/identity/identity_records.h"

#include <chrono>
#include <cstdlib>
#include <type_traits>

#include "core/json/json_reader_utils.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/text/string_util.h"
#include "core/util/time_util.h"
#include "kit/common/record_reader.h"

namespace kavrik::kit::identity {

namespace {

using core::JsonFragment;
using core::JsonReader;

// --- hashing ---

template <typename T>
std::size_t HashOf(const T& field);

template <typename T>
std::size_t HashOne(const T& field) {
  if constexpr (std::is_same_v<T, core::DateTime>) {
    return 0;
  } else if constexpr (std::is_enum_v<T>) {
    return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(field));
  } else if constexpr (requires { field.Hash(); }) {
    return field.Hash();
  } else if constexpr (requires { field.has_value(); }) {
    return field ? HashOf(*field) : 0;
  } else if constexpr (requires { field.begin()->second; }) {
    std::size_t hash = 0;
    for (const auto& [key, value] : field) hash = (hash * 397) ^ HashOf(key) ^ (HashOf(value) << 1);
    return hash;
  } else if constexpr (requires { field.begin(); } && !std::is_same_v<T, std::string>) {
    std::size_t hash = 0;
    for (const auto& element : field) hash = (hash * 397) ^ HashOf(element);
    return hash;
  } else {
    return std::hash<T>{}(field);
  }
}

template <typename T>
std::size_t HashOf(const T& field) {
  return HashOne(field);
}

template <typename... T>
std::size_t HashFields(const T&... fields) {
  std::size_t hash = 0;
  ((hash = (hash * 397) ^ HashOf(fields)), ...);
  return hash;
}

// --- writing ---

void PutIfPresent(JsonFragment& json, std::string_view key, const OptionalText& text) {
  if (text) json.Put(key, *text);
}

void PutText(JsonFragment& json, std::string_view key, const OptionalText& text) {
  if (text) {
    json.Put(key, *text);
  } else {
    json.PutNull(key);
  }
}

template <typename R>
void PutIfPresent(JsonFragment& json, std::string_view key, const std::optional<R>& record) {
  if (record) json.Put(key, record->ToJson());
}

void PutDate(JsonFragment& json, std::string_view key, core::DateTime date) {
  json.Put(key, std::to_string(core::TimeUtil::DateTimeToTimestamp(date)));
}

void PutContexts(JsonFragment& json, const AuthenticationContextSet& contexts) {
  json.ObjectKey("auth_context");
  json.ArrayBegin(static_cast<int>(contexts.size()));
  for (const auto method : contexts) json.Write(IdentityServiceUtils::ToServiceString(method));
  json.ArrayEnd();
}

template <typename F>
JsonFragment Object(F&& write) {
  JsonFragment json;
  json.ObjectBegin(0);
  write(json);
  json.ObjectEnd();
  return json;
}

// --- reading ---

template <typename Record, typename F>
std::optional<Record> ReadRecord(JsonReader& reader, std::string_view name, F&& readMember) {
  Record record{};
  const bool read = RecordReader::ReadMembers<Record>(
      reader, name, [&](const std::string& key) { return readMember(record, key); });
  if (!read) return std::nullopt;
  return record;
}

template <typename Record>
std::optional<Record> ParseText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  JsonReader reader(text);
  return Record::Parse(reader);
}

template <typename Record>
std::string MaskedText(const Record& record) {
  return core::logging::SecretMasker::Mask(record.ToJson().ToString());
}

std::optional<core::DateTime> ReadDate(JsonReader& reader) {
  const auto text = RecordReader::ReadText(reader);
  if (!text) return std::nullopt;
  const auto seconds = core::StringUtil::TryParseInvariant<std::int64_t>(*text);
  return seconds ? std::optional(core::TimeUtil::TimestampToDateTime(*seconds)) : std::nullopt;
}

void ReadDateInto(JsonReader& reader, core::DateTime& field) {
  if (const auto date = ReadDate(reader)) field = *date;
}

template <typename Source>
AuthenticationContextSet ReadContexts(JsonReader& reader, std::string_view warning) {
  AuthenticationContextSet contexts;
  core::JsonReaderUtils::ParseList(reader, [&](JsonReader& element) {
    const auto text = RecordReader::ReadText(element).value_or("");
    if (const auto method = IdentityServiceUtils::ToLoginType(text)) {
      contexts.insert(*method);
    } else {
      core::Log<Source>::Warn(warning, text);
    }
    return 0;
  });
  return contexts;
}

template <typename Id>
void ReadIdText(JsonReader& reader, Id& field) {
  if (const auto id = RecordReader::ReadInt64Text(reader)) field = Id(*id);
}

void ReadBoolInto(JsonReader& reader, bool& field) { field = reader.ReadBool().value_or(false); }

}  // namespace

bool AreDatesEqual(core::DateTime a, core::DateTime b) {
  const auto difference = a > b ? a - b : b - a;
  return difference <= std::chrono::seconds(1);
}

#define KAVRIK_IDENTITY_TEXT_FORMS(Record)                           \
  std::string Record::ToString() const { return MaskedText(*this); } \
  std::optional<Record> Record::Parse(std::string_view text) { return ParseText<Record>(text); }

// --- LoginCredentials and SecurityLoginCredentials ---

namespace {

template <typename C>
JsonFragment CredentialsJson(const C& credentials) {
  return Object([&](JsonFragment& json) {
    json.Put("type", IdentityServiceUtils::ToServiceString(credentials.Type));
    PutIfPresent(json, "id", credentials.Identifier);
    PutIfPresent(json, "secret", credentials.Secret);
  });
}

template <typename C, typename F>
std::optional<C> ReadCredentials(JsonReader& reader, std::string_view name, F&& toType) {
  return ReadRecord<C>(reader, name, [&](C& record, const std::string& key) {
    if (key == "type") {
      if (const auto type = toType(RecordReader::ReadText(reader).value_or(""))) record.Type = *type;
    } else if (key == "id") {
      record.Identifier = RecordReader::ReadText(reader);
    } else if (key == "secret") {
      record.Secret = RecordReader::ReadText(reader);
    } else {
      return false;
    }
    return true;
  });
}

}  // namespace

JsonFragment LoginCredentials::ToJson() const { return CredentialsJson(*this); }
std::optional<LoginCredentials> LoginCredentials::Parse(JsonReader& reader) {
  return ReadCredentials<LoginCredentials>(reader, "LoginCredentials", &IdentityServiceUtils::ToLoginType);
}
std::size_t LoginCredentials::Hash() const { return HashFields(Type, Identifier, Secret); }
KAVRIK_IDENTITY_TEXT_FORMS(LoginCredentials)

JsonFragment SecurityLoginCredentials::ToJson() const { return CredentialsJson(*this); }
std::optional<SecurityLoginCredentials> SecurityLoginCredentials::Parse(JsonReader& reader) {
  return ReadCredentials<SecurityLoginCredentials>(reader, "SecurityLoginCredentials",
                                                   &IdentityServiceUtils::ToSecurityLoginType);
}
KAVRIK_IDENTITY_TEXT_FORMS(SecurityLoginCredentials)

// --- InstallCredentials ---

JsonFragment InstallCredentials::ToJson() const {
  return Object([&](JsonFragment& json) {
    json.Put("id", std::to_string(Identifier));
    PutText(json, "secret", Secret);
  });
}
std::optional<InstallCredentials> InstallCredentials::Parse(JsonReader& reader) {
  return ReadRecord<InstallCredentials>(
      reader, "InstallCredentials", [&](auto& record, const std::string& key) {
        if (key == "id") {
          const auto text = RecordReader::ReadText(reader);
          if (const auto id =
                  text ? core::StringUtil::TryParseInvariant<std::int64_t>(*text) : std::nullopt) {
            record.Identifier = *id;
          }
        } else if (key == "secret") {
          record.Secret = RecordReader::ReadText(reader);
        } else {
          return false;
        }
        return true;
      });
}
std::size_t InstallCredentials::Hash() const { return HashFields(Identifier, Secret); }
KAVRIK_IDENTITY_TEXT_FORMS(InstallCredentials)

// --- VisToken and SsoToken ---

JsonFragment VisToken::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutText(json, "token", Token);
    PutDate(json, "issued_at", IssuedAt);
    PutDate(json, "expires_at", ExpiresAt);
    PutContexts(json, AuthenticationContexts);
  });
}
std::optional<VisToken> VisToken::Parse(JsonReader& reader) {
  return ReadRecord<VisToken>(reader, "VisToken", [&](VisToken& record, const std::string& key) {
    if (key == "token") {
      record.Token = RecordReader::ReadText(reader);
    } else if (key == "issued_at") {
      ReadDateInto(reader, record.IssuedAt);
    } else if (key == "expires_at") {
      ReadDateInto(reader, record.ExpiresAt);
    } else if (key == "auth_context") {
      record.AuthenticationContexts =
          ReadContexts<VisToken>(reader, "Unknown AuthenticationContext '{0}' in parsing VisToken");
    } else {
      return false;
    }
    return true;
  });
}
std::size_t VisToken::Hash() const { return HashFields(Token, IssuedAt, ExpiresAt, AuthenticationContexts); }
bool operator==(const VisToken& a, const VisToken& b) {
  return a.Token == b.Token && AreDatesEqual(a.IssuedAt, b.IssuedAt) &&
         AreDatesEqual(a.ExpiresAt, b.ExpiresAt) && a.AuthenticationContexts == b.AuthenticationContexts;
}
KAVRIK_IDENTITY_TEXT_FORMS(VisToken)

JsonFragment SsoToken::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutText(json, "token", Token);
    PutDate(json, "issued_at", IssuedAt);
    PutContexts(json, AuthenticationContexts);
  });
}
std::optional<SsoToken> SsoToken::Parse(JsonReader& reader) {
  return ReadRecord<SsoToken>(reader, "SsoToken", [&](SsoToken& record, const std::string& key) {
    if (key == "token") {
      record.Token = RecordReader::ReadText(reader);
    } else if (key == "issued_at") {
      ReadDateInto(reader, record.IssuedAt);
    } else if (key == "auth_context") {
      record.AuthenticationContexts =
          ReadContexts<SsoToken>(reader, "Unknown AuthenticationContext '{0}' in parsing SsoToken");
    } else {
      return false;
    }
    return true;
  });
}
std::size_t SsoToken::Hash() const { return HashFields(Token, IssuedAt, AuthenticationContexts); }
bool operator==(const SsoToken& a, const SsoToken& b) {
  return a.Token == b.Token && AreDatesEqual(a.IssuedAt, b.IssuedAt) &&
         a.AuthenticationContexts == b.AuthenticationContexts;
}
KAVRIK_IDENTITY_TEXT_FORMS(SsoToken)

// --- GameAccount ---

namespace {

void ReadLogin(JsonReader& reader, std::map<Snid, Vid>& logins) {
  std::optional<std::int64_t> snid;
  std::optional<Vid> vid;
  RecordReader::ReadMembers<GameAccount>(reader, "AccountGame.Logins", [&](const std::string& key) {
    if (key == "sn_id") {
      snid = reader.ReadLong();
    } else if (key == "vid") {
      if (const auto id = RecordReader::ReadInt64Text(reader)) vid = Vid(*id);
    } else {
      return false;
    }
    return true;
  });
  if (!snid || !vid) return;
  const auto network = static_cast<Snid>(*snid);
  if (kSnidNames.Name(network).empty() || *snid != static_cast<std::int32_t>(network)) {
    core::Log<GameAccount>::Warn("Unknown snid '{0}' in parsing AccountGame.Logins", *snid);
    return;
  }
  logins[network] = *vid;
}

}  // namespace

JsonFragment GameAccount::ToJson() const {
  return Object([&](JsonFragment& json) {
    json.Put("app_id", AppId);
    json.Put("player_id", PlayerId.ToString());
    json.Put("active", Active);
    json.ObjectKey("logins");
    json.ArrayBegin(static_cast<int>(Logins.size()));
    for (const auto& entry : Logins) {
      json.Write(Object([&](JsonFragment& login) {
        login.Put("sn_id", static_cast<std::int32_t>(entry.first));
        login.Put("vid", entry.second.ToString());
      }));
    }
    json.ArrayEnd();
  });
}
std::optional<GameAccount> GameAccount::Parse(JsonReader& reader) {
  return ReadRecord<GameAccount>(reader, "AccountGame", [&](GameAccount& record, const std::string& key) {
    if (key == "app_id") {
      record.AppId = reader.ReadInt().value_or(0);
    } else if (key == "player_id") {
      ReadIdText(reader, record.PlayerId);
    } else if (key == "active") {
      ReadBoolInto(reader, record.Active);
    } else if (key == "logins") {
      core::JsonReaderUtils::ParseList(reader, [&](JsonReader& element) {
        ReadLogin(element, record.Logins);
        return 0;
      });
    } else {
      return false;
    }
    return true;
  });
}
std::size_t GameAccount::Hash() const { return HashFields(AppId, PlayerId, Active, Logins); }
KAVRIK_IDENTITY_TEXT_FORMS(GameAccount)

// --- the user account and its login states ---

JsonFragment EmailState::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutText(json, "id", Id);
    json.Put("verified", Verified);
    json.Put("marketing_opt_in", MarketingOptIn);
  });
}
std::optional<EmailState> EmailState::Parse(JsonReader& reader) {
  return ReadRecord<EmailState>(reader, "EmailState", [&](EmailState& record, const std::string& key) {
    if (key == "id") {
      record.Id = RecordReader::ReadText(reader);
    } else if (key == "verified") {
      ReadBoolInto(reader, record.Verified);
    } else if (key == "marketing_opt_in") {
      ReadBoolInto(reader, record.MarketingOptIn);
    } else {
      return false;
    }
    return true;
  });
}
std::size_t EmailState::Hash() const { return HashFields(Id, Verified, MarketingOptIn); }
KAVRIK_IDENTITY_TEXT_FORMS(EmailState)

JsonFragment FacebookState::ToJson() const {
  return Object([&](JsonFragment& json) {
    json.Put("verified", Verified);
    PutIfPresent(json, "name", Name);
  });
}
std::optional<FacebookState> FacebookState::Parse(JsonReader& reader) {
  return ReadRecord<FacebookState>(reader, "FacebookState",
                                   [&](FacebookState& record, const std::string& key) {
                                     if (key == "verified") {
                                       ReadBoolInto(reader, record.Verified);
                                     } else if (key == "name") {
                                       record.Name = RecordReader::ReadText(reader);
                                     } else if (key == "connected") {
                                       reader.IgnoreObject();
                                     } else {
                                       return false;
                                     }
                                     return true;
                                   });
}
std::size_t FacebookState::Hash() const { return HashFields(Verified, Name); }
KAVRIK_IDENTITY_TEXT_FORMS(FacebookState)

JsonFragment SiwaState::ToJson() const {
  return Object([&](JsonFragment& json) {
    json.Put("vid", Id.ToString());
    json.Put("verified", Verified);
    PutIfPresent(json, "name", Name);
    PutIfPresent(json, "access_token", AccessToken);
    PutIfPresent(json, "refresh_token", RefreshToken);
  });
}
std::optional<SiwaState> SiwaState::Parse(JsonReader& reader) {
  return ReadRecord<SiwaState>(reader, "SiwaState", [&](SiwaState& record, const std::string& key) {
    if (key == "vid") {
      ReadIdText(reader, record.Id);
    } else if (key == "verified") {
      ReadBoolInto(reader, record.Verified);
    } else if (key == "name") {
      record.Name = RecordReader::ReadText(reader);
    } else if (key == "access_token") {
      record.AccessToken = RecordReader::ReadText(reader);
    } else if (key == "refresh_token") {
      record.RefreshToken = RecordReader::ReadText(reader);
    } else {
      return false;
    }
    return true;
  });
}
std::size_t SiwaState::Hash() const { return HashFields(Verified, Id, Name, AccessToken, RefreshToken); }
KAVRIK_IDENTITY_TEXT_FORMS(SiwaState)

JsonFragment EmailPassword::ToJson() const {
  return Object([&](JsonFragment& json) {
    json.Put("verified", Verified);
    json.Put("connected", Connected);
    if (MatchedPassword) json.Put("matched_password", kPasswordTypeNames.Name(*MatchedPassword));
  });
}
std::optional<EmailPassword> EmailPassword::Parse(JsonReader& reader) {
  return ReadRecord<EmailPassword>(
      reader, "emailPassword", [&](EmailPassword& record, const std::string& key) {
        if (key == "verified") {
          ReadBoolInto(reader, record.Verified);
        } else if (key == "connected") {
          ReadBoolInto(reader, record.Connected);
        } else if (key == "matched_password") {
          const auto text = RecordReader::ReadText(reader);
          record.MatchedPassword = text ? kPasswordTypeNames.Parse(*text) : std::nullopt;
          if (text && !record.MatchedPassword) {
            core::Log<EmailPassword>::Info("Unknown value '{0}' in parsing emailPassword type", *text);
          }
        } else {
          return false;
        }
        return true;
      });
}
std::size_t EmailPassword::Hash() const { return HashFields(Verified, Connected, MatchedPassword); }
KAVRIK_IDENTITY_TEXT_FORMS(EmailPassword)

JsonFragment UserAccount::ToJson() const {
  return Object([&](JsonFragment& json) {
    json.Put("id", Id.ToString());
    PutText(json, "name", Name);
    PutIfPresent(json, "email", Email);
    PutIfPresent(json, "facebook", Facebook);
    PutIfPresent(json, "siwa", Siwa);
    PutIfPresent(json, "password", Password);
  });
}
std::optional<UserAccount> UserAccount::Parse(JsonReader& reader) {
  return ReadRecord<UserAccount>(reader, "UserAccount", [&](UserAccount& record, const std::string& key) {
    if (key == "id") {
      ReadIdText(reader, record.Id);
    } else if (key == "name") {
      record.Name = RecordReader::ReadText(reader);
    } else if (key == "email") {
      record.Email = EmailState::Parse(reader);
    } else if (key == "facebook") {
      record.Facebook = FacebookState::Parse(reader);
    } else if (key == "siwa") {
      record.Siwa = SiwaState::Parse(reader);
    } else if (key == "password") {
      record.Password = EmailPassword::Parse(reader);
    } else {
      return false;
    }
    return true;
  });
}
std::size_t UserAccount::Hash() const { return HashFields(Id, Name, Email, Facebook, Siwa, Password); }
KAVRIK_IDENTITY_TEXT_FORMS(UserAccount)

// --- account answers ---

namespace {

// The members AccountCreated and AccountUpdated share.
template <typename R>
bool ReadAccountMember(JsonReader& reader, R& record, const std::string& key) {
  if (key == "game_account") {
    record.GameAccount = GameAccount::Parse(reader);
  } else if (key == "vis_token") {
    record.VisToken = VisToken::Parse(reader);
  } else if (key == "user_account") {
    record.UserAccount = UserAccount::Parse(reader);
  } else if (key == "sso_token") {
    record.SsoToken = SsoToken::Parse(reader);
  } else if (key == "verification_method") {
    const auto text = RecordReader::ReadText(reader);
    record.VerificationMethod =
        text ? std::optional(IdentityServiceUtils::StringToVerificationMethod(*text)) : std::nullopt;
  } else {
    return false;
  }
  return true;
}

template <typename R>
void PutAccountMembers(JsonFragment& json, const R& record) {
  PutIfPresent(json, "game_account", record.GameAccount);
  PutIfPresent(json, "vis_token", record.VisToken);
  PutIfPresent(json, "user_account", record.UserAccount);
  PutIfPresent(json, "sso_token", record.SsoToken);
}

}  // namespace

JsonFragment AccountCreated::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutIfPresent(json, "install_credentials", InstallCredentials);
    PutAccountMembers(json, *this);
  });
}
std::optional<AccountCreated> AccountCreated::Parse(JsonReader& reader) {
  return ReadRecord<AccountCreated>(reader, "AccountCreated",
                                    [&](AccountCreated& record, const std::string& key) {
                                      if (key == "install_credentials") {
                                        record.InstallCredentials = InstallCredentials::Parse(reader);
                                        return true;
                                      }
                                      return ReadAccountMember(reader, record, key);
                                    });
}
std::size_t AccountCreated::Hash() const {
  return HashFields(InstallCredentials, GameAccount, VisToken, UserAccount, SsoToken, VerificationMethod);
}
KAVRIK_IDENTITY_TEXT_FORMS(AccountCreated)

JsonFragment AccountUpdated::ToJson() const {
  return Object([&](JsonFragment& json) { PutAccountMembers(json, *this); });
}
std::optional<AccountUpdated> AccountUpdated::Parse(JsonReader& reader) {
  return ReadRecord<AccountUpdated>(
      reader, "AccountUpdated",
      [&](AccountUpdated& record, const std::string& key) { return ReadAccountMember(reader, record, key); });
}
std::size_t AccountUpdated::Hash() const {
  return HashFields(GameAccount, VisToken, UserAccount, SsoToken, VerificationMethod);
}
KAVRIK_IDENTITY_TEXT_FORMS(AccountUpdated)

JsonFragment AccountInfo::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutIfPresent(json, "game_account", GameAccount);
    PutIfPresent(json, "user_account", UserAccount);
  });
}
std::optional<AccountInfo> AccountInfo::Parse(JsonReader& reader) {
  return ReadRecord<AccountInfo>(reader, "AccountInfo", [&](AccountInfo& record, const std::string& key) {
    if (key == "game_account") {
      record.GameAccount = GameAccount::Parse(reader);
    } else if (key == "user_account") {
      record.UserAccount = UserAccount::Parse(reader);
    } else {
      return false;
    }
    return true;
  });
}
std::size_t AccountInfo::Hash() const { return HashFields(GameAccount, UserAccount); }
KAVRIK_IDENTITY_TEXT_FORMS(AccountInfo)

JsonFragment AccountImpersonated::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutIfPresent(json, "account", GameAccount);
    PutIfPresent(json, "token", Token);
  });
}
std::optional<AccountImpersonated> AccountImpersonated::Parse(JsonReader& reader) {
  return ReadRecord<AccountImpersonated>(reader, "AccountImpersonated",
                                         [&](AccountImpersonated& record, const std::string& key) {
                                           if (key == "account") {
                                             record.GameAccount = GameAccount::Parse(reader);
                                           } else if (key == "token") {
                                             record.Token = VisToken::Parse(reader);
                                           } else {
                                             return false;
                                           }
                                           return true;
                                         });
}
std::size_t AccountImpersonated::Hash() const { return HashFields(GameAccount, Token); }
KAVRIK_IDENTITY_TEXT_FORMS(AccountImpersonated)

JsonFragment Tarn5Account::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutText(json, "token", Token);
    PutText(json, "userId", UserId);
    json.Put("vid", Id.Value());
    PutText(json, "password", Password);
  });
}
std::optional<Tarn5Account> Tarn5Account::Parse(JsonReader& reader) {
  return ReadRecord<Tarn5Account>(reader, "Tarn5Account", [&](Tarn5Account& record, const std::string& key) {
    if (key == "token") {
      record.Token = RecordReader::ReadText(reader);
    } else if (key == "userId") {
      record.UserId = RecordReader::ReadText(reader);
    } else if (key == "vid") {
      ReadIdText(reader, record.Id);
    } else if (key == "password") {
      record.Password = RecordReader::ReadText(reader);
    } else {
      return false;
    }
    return true;
  });
}
std::size_t Tarn5Account::Hash() const { return HashFields(Token, UserId, Id, Password); }
KAVRIK_IDENTITY_TEXT_FORMS(Tarn5Account)

// --- web auth, linking and e-mail auth ---

JsonFragment WebAuthDetails::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutIfPresent(json, "url", Url);
    PutIfPresent(json, "session_id", SessionId);
    PutIfPresent(json, "auth_code", AuthCode);
  });
}
std::optional<WebAuthDetails> WebAuthDetails::Parse(JsonReader& reader) {
  return ReadRecord<WebAuthDetails>(reader, "WebAuthDetails",
                                    [&](WebAuthDetails& record, const std::string& key) {
                                      if (key == "url") {
                                        record.Url = RecordReader::ReadText(reader);
                                      } else if (key == "session_id") {
                                        record.SessionId = RecordReader::ReadText(reader);
                                      } else if (key == "auth_code") {
                                        record.AuthCode = RecordReader::ReadText(reader);
                                      } else {
                                        return false;
                                      }
                                      return true;
                                    });
}
std::size_t WebAuthDetails::Hash() const { return HashFields(Url, SessionId, AuthCode); }
KAVRIK_IDENTITY_TEXT_FORMS(WebAuthDetails)

JsonFragment LinkingCodeDetails::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutIfPresent(json, "linking_code", Code);
    PutIfPresent(json, "session_id", SessionId);
  });
}
std::optional<LinkingCodeDetails> LinkingCodeDetails::Parse(JsonReader& reader) {
  return ReadRecord<LinkingCodeDetails>(reader, "LinkingCodeDetails",
                                        [&](LinkingCodeDetails& record, const std::string& key) {
                                          if (key == "linking_code") {
                                            record.Code = RecordReader::ReadText(reader);
                                          } else if (key == "session_id") {
                                            record.SessionId = RecordReader::ReadText(reader);
                                          } else {
                                            return false;
                                          }
                                          return true;
                                        });
}
std::size_t LinkingCodeDetails::Hash() const { return HashFields(Code, SessionId); }
KAVRIK_IDENTITY_TEXT_FORMS(LinkingCodeDetails)

JsonFragment InitEmailAuthResult::ToJson() const {
  return Object([&](JsonFragment& json) {
    json.Put("verification_required", RequireVerification);
    json.Put("method", IdentityServiceUtils::VerificationMethodToString(VerificationMethod));
  });
}
std::optional<InitEmailAuthResult> InitEmailAuthResult::Parse(JsonReader& reader) {
  return ReadRecord<InitEmailAuthResult>(
      reader, "InitEmailAuthResult", [&](InitEmailAuthResult& record, const std::string& key) {
        if (key == "verification_required") {
          ReadBoolInto(reader, record.RequireVerification);
        } else if (key == "method") {
          record.VerificationMethod =
              IdentityServiceUtils::StringToVerificationMethod(RecordReader::ReadText(reader).value_or(""));
        } else {
          return false;
        }
        return true;
      });
}
std::size_t InitEmailAuthResult::Hash() const { return HashFields(RequireVerification, VerificationMethod); }
KAVRIK_IDENTITY_TEXT_FORMS(InitEmailAuthResult)

JsonFragment VerifyEmailAuthResult::ToJson() const {
  return Object([&](JsonFragment& json) { PutText(json, "email_token", Token); });
}
std::optional<VerifyEmailAuthResult> VerifyEmailAuthResult::Parse(JsonReader& reader) {
  return ReadRecord<VerifyEmailAuthResult>(reader, "VerifyEmailAuthResult",
                                           [&](VerifyEmailAuthResult& record, const std::string& key) {
                                             if (key != "email_token") return false;
                                             record.Token = RecordReader::ReadText(reader);
                                             return true;
                                           });
}
std::size_t VerifyEmailAuthResult::Hash() const { return HashFields(Token); }
KAVRIK_IDENTITY_TEXT_FORMS(VerifyEmailAuthResult)

// --- security challenge and attach conflict ---

JsonFragment SecurityChallengeInfo::Option::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutText(json, "id", Id);
    PutText(json, "label", Label);
  });
}
std::optional<SecurityChallengeInfo::Option> SecurityChallengeInfo::Option::Parse(JsonReader& reader) {
  return ReadRecord<Option>(reader, "SecurityChallengeInfo.Option",
                            [&](Option& record, const std::string& key) {
                              if (key == "id") {
                                record.Id = RecordReader::ReadText(reader);
                              } else if (key == "label") {
                                record.Label = RecordReader::ReadText(reader);
                              } else {
                                return false;
                              }
                              return true;
                            });
}
std::size_t SecurityChallengeInfo::Option::Hash() const { return HashFields(Id, Label); }
std::string SecurityChallengeInfo::Option::ToString() const { return MaskedText(*this); }
std::optional<SecurityChallengeInfo::Option> SecurityChallengeInfo::Option::Parse(std::string_view text) {
  return ParseText<Option>(text);
}

JsonFragment SecurityChallengeInfo::ToJson() const {
  return Object([&](JsonFragment& json) {
    PutIfPresent(json, "facebook", FaceboookId);
    PutIfPresent(json, "email_authcode", EmailAuthId);
    PutIfPresent(json, "email_password", EmailPasswordId);
    PutIfPresent(json, "captcha", Captcha);
  });
}
std::optional<SecurityChallengeInfo> SecurityChallengeInfo::Parse(JsonReader& reader) {
  return ReadRecord<SecurityChallengeInfo>(reader, "SecurityChallengeInfo",
                                           [&](SecurityChallengeInfo& record, const std::string& key) {
                                             if (key == "facebook") {
                                               record.FaceboookId = Option::Parse(reader);
                                             } else if (key == "email_authcode") {
                                               record.EmailAuthId = Option::Parse(reader);
                                             } else if (key == "email_password") {
                                               record.EmailPasswordId = Option::Parse(reader);
                                             } else if (key == "captcha") {
                                               record.Captcha = Option::Parse(reader);
                                             } else {
                                               return false;
                                             }
                                             return true;
                                           });
}
std::optional<SecurityChallengeInfo> SecurityChallengeInfo::ParseUnwrapping(std::string_view text) {
  if (text.empty()) return std::nullopt;
  JsonReader reader(text);
  std::optional<SecurityChallengeInfo> info;
  RecordReader::ReadMembers<SecurityChallengeInfo>(reader, "SecurityChallengeInfo wrapper",
                                                   [&](const std::string& key) {
                                                     if (key != "security_challenge_options") return false;
                                                     info = Parse(reader);
                                                     return true;
                                                   });
  return info;
}
std::size_t SecurityChallengeInfo::Hash() const {
  return HashFields(FaceboookId, EmailAuthId, EmailPasswordId, Captcha);
}
KAVRIK_IDENTITY_TEXT_FORMS(SecurityChallengeInfo)

std::optional<AttachConflictDetails> AttachConflictDetails::Parse(JsonReader& reader) {
  return ReadRecord<AttachConflictDetails>(reader, "AttachConflictDetails",
                                           [&](AttachConflictDetails& record, const std::string& key) {
                                             if (key != "game_account_id") return false;
                                             ReadIdText(reader, record.RemotePlayerId);
                                             return true;
                                           });
}
std::optional<AttachConflictDetails> AttachConflictDetails::Parse(std::string_view text) {
  return ParseText<AttachConflictDetails>(text);
}

#undef KAVRIK_IDENTITY_TEXT_FORMS

}  // namespace kavrik::kit::identity
