// ILegalUrlService and VarloLegalUrlService: the addresses of the maker's privacy portal (data
// request, account deletion, deleted-account notice, privacy choice), each logging the player in
// with a PIN from the compliance service.
//
// The player is the game account of the last used stored account. Without such an account, or
// without a PIN, GetUrl yields no address and GetPinAsync "...". The PIN is a login secret: it and
// the address that carries it are never logged. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/compliance/compliance_pin_cache.h"
#include "login/accounts/account_stores.h"
#include "platform/tasks/task.h"

namespace kavrik::login {

enum class LegalUrl : std::int32_t { DataRequest = 0, DeleteAccount = 1, DeletedAccount = 2, CCPA = 3 };

class ILegalUrlService {
 public:
  virtual ~ILegalUrlService() = default;
  virtual platform::Task<std::optional<std::string>> GetUrl(LegalUrl legalUrl) = 0;
  virtual platform::Task<std::string> GetPinAsync() = 0;
};

class VarloLegalUrlService final : public ILegalUrlService {
 public:
  VarloLegalUrlService(std::shared_ptr<kit::CompliancePinCacheBase> compliance,
                       std::shared_ptr<AccountStoreBase> authentication);

  platform::Task<std::optional<std::string>> GetUrl(LegalUrl legalUrl) override;
  platform::Task<std::string> GetPinAsync() override;

  // The portal route of a kind; none for the portal's default page.
  static std::optional<std::string> GetPath(LegalUrl legalUrl);

 private:
  std::shared_ptr<kit::CompliancePinCacheBase> compliance_;
  std::shared_ptr<AccountStoreBase> authentication_;
};

}  // namespace kavrik::login
