#include "login/accounts/account_details.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/json/json.h"
#include "core/logging/secret_masker.h"
#include "core/result/preconditions.h"
#include "kit/common/record_reader.h"

namespace kavrik::login {

namespace identity = kit::identity;

namespace {

template <typename R>
void PutIfPresent(core::JsonFragment& json, std::string_view key, const std::optional<R>& record) {
  if (record) json.Put(key, record->ToJson());
}

template <typename R>
std::size_t HashOf(const std::optional<R>& record) {
  return record ? record->Hash() : 0;
}

std::vector<const Metadata::Member*> SortedEntries(const Metadata& map) {
  std::vector<const Metadata::Member*> entries;
  for (const auto& member : map) entries.push_back(&member);
  std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  return entries;
}

identity::InstallCredentials EmptyInstallCredentials() { return {0, std::string()}; }

template <typename Record, typename F>
std::optional<Record> ReadObject(core::JsonReader& reader, std::string_view name, F&& readMember) {
  Record record;
  if (!kit::RecordReader::ReadMembers<Record>(
          reader, name, [&](const std::string& key) { return readMember(record, key); })) {
    return std::nullopt;
  }
  return record;
}

}  // namespace

bool SameEntries(const Metadata& a, const Metadata& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [key, value] : a) {
    const core::JsonValue* other = b.Find(key);
    // By JSON text: a stored number reads back as a double, which must still equal the integer.
    if (other == nullptr || core::Json::Serialize(*other) != core::Json::Serialize(value)) return false;
  }
  return true;
}

// --- AccountDetails ---

AccountDetails::AccountDetails(std::optional<identity::InstallCredentials> installCredentials,
                               std::optional<identity::GameAccount> gameAccount,
                               std::optional<identity::VisToken> visToken,
                               std::optional<identity::UserAccount> userAccount,
                               std::optional<identity::SsoToken> ssoToken,
                               std::optional<login::Metadata> metadata)
    : installCredentials_(std::move(installCredentials)),
      gameAccount_(std::move(gameAccount)),
      visToken_(std::move(visToken)),
      userAccount_(std::move(userAccount)),
      ssoToken_(std::move(ssoToken)),
      metadata_(std::move(metadata)) {}

bool AccountDetails::IsAnonymous() const {
  if (!core::Preconditions::NotNullStruct(gameAccount_, "GameAccount")) return false;
  return gameAccount_->Logins.empty() && !userAccount_;
}

std::optional<AccountDetails> AccountDetails::From(const std::optional<identity::AccountCreated>& created,
                                                   const std::optional<AccountDetails>& existing) {
  if (!created) return std::nullopt;
  auto install = created->InstallCredentials;
  if (!install) install = existing ? existing->installCredentials_ : EmptyInstallCredentials();
  return AccountDetails(std::move(install), created->GameAccount, created->VisToken, created->UserAccount,
                        created->SsoToken,
                        existing && existing->metadata_ ? existing->metadata_ : login::Metadata());
}

std::optional<AccountDetails> AccountDetails::From(const std::optional<identity::AccountUpdated>& updated,
                                                   const std::optional<AccountDetails>& existing) {
  if (!updated) return std::nullopt;
  if (!core::Preconditions::NotNullStruct(existing, "existing")) return std::nullopt;
  return AccountDetails(existing->installCredentials_, updated->GameAccount, updated->VisToken,
                        updated->UserAccount, updated->SsoToken, existing->metadata_);
}

std::optional<AccountDetails> AccountDetails::From(
    const std::optional<identity::AccountImpersonated>& impersonated) {
  if (!impersonated) return std::nullopt;
  return AccountDetails(EmptyInstallCredentials(), impersonated->GameAccount, impersonated->Token,
                        std::nullopt, std::nullopt, std::nullopt);
}

void AccountDetails::UpdateToken(const std::optional<identity::VisToken>& token) {
  if (token) visToken_ = token;
}

void AccountDetails::SetMetadata(const std::optional<login::Metadata>& metadata) {
  if (metadata) metadata_ = metadata;
}

bool operator==(const AccountDetails& a, const AccountDetails& b) {
  if (&a == &b) return true;
  if (a.installCredentials_ != b.installCredentials_ || a.gameAccount_ != b.gameAccount_ ||
      a.visToken_ != b.visToken_ || a.userAccount_ != b.userAccount_ || a.ssoToken_ != b.ssoToken_) {
    return false;
  }
  if (!a.metadata_ || !b.metadata_) return !a.metadata_ && !b.metadata_;
  return SameEntries(*a.metadata_, *b.metadata_);
}

std::size_t AccountDetails::Hash() const {
  std::size_t hash = HashOf(installCredentials_);
  hash = (hash * 397) ^ HashOf(gameAccount_);
  hash = (hash * 397) ^ HashOf(visToken_);
  hash = (hash * 397) ^ HashOf(userAccount_);
  hash = (hash * 397) ^ HashOf(ssoToken_);
  if (metadata_) {
    const std::hash<std::string> text;
    for (const auto* entry : SortedEntries(*metadata_)) {
      hash = (hash * 397) ^ text(entry->first);
      hash = (hash * 397) ^ text(core::Json::Serialize(entry->second));
    }
  }
  return hash;
}

core::JsonFragment AccountDetails::ToJson() const {
  core::JsonFragment json;
  json.ObjectBegin(0);
  PutIfPresent(json, "install_credentials", installCredentials_);
  PutIfPresent(json, "game_account", gameAccount_);
  PutIfPresent(json, "vis_token", visToken_);
  PutIfPresent(json, "user_account", userAccount_);
  PutIfPresent(json, "sso_token", ssoToken_);
  if (metadata_) json.PutSerialized("metadata", core::Json::Serialize(core::JsonValue(*metadata_)));
  json.ObjectEnd();
  return json;
}

std::string AccountDetails::ToString() const {
  return core::logging::SecretMasker::Mask(ToJson().ToString());
}

std::optional<AccountDetails> AccountDetails::Parse(core::JsonReader& reader) {
  return ReadObject<AccountDetails>(
      reader, "AccountDetails", [&](AccountDetails& account, const std::string& key) {
        if (key == "install_credentials") {
          account.installCredentials_ = identity::InstallCredentials::Parse(reader);
        } else if (key == "game_account") {
          account.gameAccount_ = identity::GameAccount::Parse(reader);
        } else if (key == "vis_token") {
          account.visToken_ = identity::VisToken::Parse(reader);
        } else if (key == "user_account") {
          account.userAccount_ = identity::UserAccount::Parse(reader);
        } else if (key == "sso_token") {
          account.ssoToken_ = identity::SsoToken::Parse(reader);
        } else if (key == "metadata") {
          account.metadata_ = reader.ReadDictionary().value_or(login::Metadata());
        } else {
          return false;
        }
        return true;
      });
}

std::optional<AccountDetails> AccountDetails::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  core::JsonReader reader(text);
  return Parse(reader);
}

// --- SsoTokenInfo ---

SsoTokenInfo::SsoTokenInfo(const std::optional<identity::UserAccount>& userAccount,
                           const std::optional<identity::SsoToken>& ssoToken) {
  if (!userAccount || !ssoToken) return;
  userAccount_ = userAccount;
  ssoToken_ = ssoToken;
}

core::JsonFragment SsoTokenInfo::ToJson() const {
  core::JsonFragment json;
  json.ObjectBegin(0);
  PutIfPresent(json, "user_account", userAccount_);
  PutIfPresent(json, "sso_token", ssoToken_);
  json.ObjectEnd();
  return json;
}

std::string SsoTokenInfo::ToString() const { return core::logging::SecretMasker::Mask(ToJson().ToString()); }

std::optional<SsoTokenInfo> SsoTokenInfo::Parse(core::JsonReader& reader) {
  return ReadObject<SsoTokenInfo>(reader, "SsoTokenInfo", [&](SsoTokenInfo& info, const std::string& key) {
    if (key == "user_account") {
      info.userAccount_ = identity::UserAccount::Parse(reader);
    } else if (key == "sso_token") {
      info.ssoToken_ = identity::SsoToken::Parse(reader);
    } else {
      return false;
    }
    return true;
  });
}

std::optional<SsoTokenInfo> SsoTokenInfo::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  core::JsonReader reader(text);
  return Parse(reader);
}

}  // namespace kavrik::login
