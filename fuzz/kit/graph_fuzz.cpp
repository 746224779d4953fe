// Fuzzes the decoders of the social graph's outside input: any text is handed to the graph
// notifier (with every event subscribed) and, when it is a JSON object, to every reply reader of
// the graph service and to its error reader. Nothing may crash or leak; a reader may only throw
// one of the project's exceptions (which the service turns into a failed result).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "core/json/json.h"
#include "fuzz/quiet_logging.h"
#include "kit/graph/graph_notifier.h"
#include "kit/graph/graph_reply_reader.h"

namespace {

using namespace kavrik;
using kit::graph::GraphReplyReader;

// A client that is signed in as player 42, so that every notification is decoded.
class SignedInClient final : public kit::ServiceClientBase {
 public:
  SignedInClient() {
    session_ = std::make_shared<kit::ServiceSession>("pw", kit::Vid(std::int64_t{77}), kit::Snid::Facebook,
                                                     kit::Snuid(std::string("fb")));
    session_->SetPlayerId(kit::Pid(std::int64_t{42}));
  }
  bool HasUserAuth() const override { return true; }
  SessionPtr Session() const override { return session_; }

 private:
  SessionPtr session_;
};

std::shared_ptr<kit::graph::GraphNotifierNoOp> MakeNotifier() {
  auto notifier = std::make_shared<kit::graph::GraphNotifierNoOp>(std::make_shared<SignedInClient>());
  auto any = [](auto&, const auto&) {};
  notifier->LinkCreated().Subscribe(any);
  notifier->LinkRemoved().Subscribe(any);
  notifier->BondCreated().Subscribe(any);
  notifier->BondRemoved().Subscribe(any);
  notifier->InviteReceived().Subscribe(any);
  notifier->IncomingInviteCanceled().Subscribe(any);
  notifier->OutgoingInviteCanceled().Subscribe(any);
  notifier->Blocked().Subscribe(any);
  notifier->Presence().Subscribe(any);
  return notifier;
}

template <typename F>
void Read(F read) {
  try {
    read();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto notifier = MakeNotifier();
  const std::string text(reinterpret_cast<const char*>(data), size);
  notifier->HandleGraphNotification(text);

  core::JsonValue parsed;
  try {
    parsed = core::Json::Deserialize(text);
  } catch (const std::exception&) {
    return 0;
  }
  const auto* reply = parsed.GetIf<core::JsonObject>();
  if (reply == nullptr) return 0;
  const kit::Pid me(std::int64_t{42});
  Read([&] { (void)GraphReplyReader::CreateCombinedLinksResultFromJson(*reply, me); });
  Read([&] { (void)GraphReplyReader::CreateBondsResultFromJson(*reply, me); });
  Read([&] { (void)GraphReplyReader::CreateCombinedInvitesResultFromJson(*reply, me); });
  Read([&] { (void)GraphReplyReader::CreateDeleteLinksResultFromJson(*reply); });
  Read([&] { (void)GraphReplyReader::CreateBlockDataResultFromJson(*reply); });
  Read([&] { (void)GraphReplyReader::CreateSendInvitesResultFromJson(*reply); });
  Read([&] {
    (void)GraphReplyReader::CreateBasicMultiResultFromJson<kit::graph::BlockPlayersResult>(*reply);
  });
  Read([&] { (void)GraphReplyReader::GetErrorInfo(*reply); });
  return 0;
}
