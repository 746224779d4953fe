// Fuzzes the reading of REST answers: any text is parsed as the REST client parses it and read into
// every answer model, then the model's text forms are made; the log masking rule runs over the same text.
// Nothing may crash or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/json/json.h"
#include "core/logging/secret_masker.h"
#include "fuzz/quiet_logging.h"
#include "net/rest/rest_models.h"

namespace {

using namespace kavrik;

template <typename T>
void ReadInto(const core::JsonObject& object) {
  T model;
  model.Read(object);
  (void)model.Success();
  if (model.Error()) (void)model.Error()->ToString();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)core::logging::SecretMasker::Mask(text);
  const core::JsonValue value = core::Json::Deserialize(text);
  const auto* object = value.GetIf<core::JsonObject>();
  if (object == nullptr) return 0;
  net::rest::WebLoginResponse login;
  login.Read(*object);
  (void)login.ToString();
  (void)login.user.Snid();
  if (login.invitation_popup_info) (void)login.invitation_popup_info->CurrentReward();
  if (login.daily_bonus_info) (void)login.daily_bonus_info->ToString();
  ReadInto<net::rest::FreeSpinInfoWebResponse>(*object);
  ReadInto<net::rest::DailyBonusCollectWebResponse>(*object);
  ReadInto<net::rest::AdsInfoWebResponse>(*object);
  ReadInto<net::rest::AdsCollectWebResponse>(*object);
  ReadInto<net::rest::InvitationPopupInfoWebResponse>(*object);
  net::rest::GiftByLinkCollectResponse gift;
  gift.Read(*object);
  if (gift.gift_by_link_info) (void)gift.gift_by_link_info->IsRewarded();
  ReadInto<net::rest::FeedbackResponse>(*object);
  ReadInto<net::rest::FetchPlayerSummaryResponse>(*object);
  return 0;
}
