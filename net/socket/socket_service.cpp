/*
 * Turns requests into frames for the transport client, and the client's events into listener
 * calls. The constructor builds the ping frame, then the client that sends it, then the
 * subscriptions. After that, messages leave through Send and arrive in OnMessageReceived, which
 * decodes, logs and forwards them. responseListener_ is tested at each event, so it may be null or
 * set late; what happens meanwhile is not kept for it.
 */
#include "net/socket/socket_service.h"

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "net/protocol/composite.h"
#include "net/protocol/message_json.h"

namespace kavrik::net::socket {
namespace {

using Log = core::Log<SocketService>;

// The message's JSON, then each part's when it is a composite; the login token shows masked.
template <typename Message, typename Composite>
void AppendJson(std::string& out, const Message& message) {
  out += protocol::ToJson(message);
  // The cast finds out at run time whether the message is a composite. Parts are expanded one
  // level deep, and null parts are skipped.
  const auto* composite = dynamic_cast<const Composite*>(&message);
  if (!composite) return;
  for (const auto& part : *composite) {
    if (part) out += protocol::ToJson(*part);
  }
}

}  // namespace

SocketService::SocketService(const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                             std::shared_ptr<const TransportSettings> transportSettings,
                             std::shared_ptr<foundation::TransportFactoryBase> transportFactory,
                             protocol::MessageFormatter::ExceptionReporter reportException)
    : messageFormatter_(std::move(reportException)) {
  // messageFormatter_ and pingRequest_ are members, so they are complete when this body runs. The
  // bytes are shared and const, which lets the pings reuse them.
  auto pingFrame = std::make_shared<const Bytes>(messageFormatter_.FormatRequest(pingRequest_));
  transportClient_ = std::make_unique<GameTransportClient>(threadDispatcher, std::move(transportSettings),
                                                           std::move(pingFrame), std::move(transportFactory));
  Subscribe();
}

// Needs transportClient_ in place. The tokens are not kept, because the events belong to the
// client, which this service owns.
void SocketService::Subscribe() {
  transportClient_->Connected().Subscribe([this] {
    Log::Info("Socket connection established");
    if (responseListener_) responseListener_->OnServiceConnected();
  });
  transportClient_->Disconnected().Subscribe([this](const DisconnectedEventArgs&) {
    if (responseListener_) responseListener_->OnServiceDisconnected();
  });
  transportClient_->ConnectionFailed().Subscribe([this] {
    if (responseListener_) responseListener_->OnServiceConnectionFailed();
  });
  transportClient_->MessageReceived().Subscribe(
      [this](const protocol::SocketMessageEventArgs& args) { OnMessageReceived(args); });
  transportClient_->PingSent().Subscribe([this](core::DateTime date) { OnPingSent(date); });
}

void SocketService::Send(const protocol::GameRequest& gameRequest) {
  if (!transportClient_ || !transportClient_->IsConnected()) {
    if (Log::Instance().IsEnabled(core::logging::LogLevel::Error)) {
      std::string line = "[SocketService]::Send Cannot send request: ";
      AppendJson<protocol::GameRequest, protocol::CompositeRequest>(line, gameRequest);
      // Passed as an argument, so braces in the JSON are not taken for placeholders.
      Log::Error("{0}", line);
    }
    return;
  }
  LogRequest(gameRequest);
  transportClient_->SendRequest(std::make_shared<const Bytes>(messageFormatter_.FormatRequest(gameRequest)));
}

void SocketService::UpdateAvailableServers(const std::vector<GameServer>& gameServers) {
  AvailableServers servers;
  for (const auto& server : gameServers) servers.Add(server.Host, server.Port, "http", "");
  transportClient_->SetAvailableServers(std::move(servers));
}

void SocketService::Connect() {
  // The null test comes first, so that || keeps IsConnected from being called on a null client.
  if (!core::Preconditions::NotNull(transportClient_, "transport") ||
      !core::Preconditions::False(transportClient_->IsConnected(),
                                  "TransportClient already connected. {0}:\"{1}\"", "Method", "Connect")) {
    return;
  }
  Log::Info("Connecting to Socket...");
  transportClient_->Connect();
}

void SocketService::ForceDisconnect() {
  if (transportClient_) transportClient_->ForceDisconnect();
}

void SocketService::OnApplicationPause(bool isPaused) {
  if (transportClient_) transportClient_->OnApplicationPause(isPaused);
}

void SocketService::OnMessageReceived(const protocol::SocketMessageEventArgs& args) {
  const std::shared_ptr<protocol::GameResponse> response = messageFormatter_.FormatResponse(args.Bytes);
  // A body that yields no response is dropped here and the link stays up; the client has already
  // counted its bytes as a sign of life.
  if (!response) return;
  // Logged before the listener runs, so a request it sends in reply appears after the response
  // that caused it.
  LogResponse(*response);
  if (responseListener_) responseListener_->OnResponseReceived(response);
}

void SocketService::OnPingSent(core::DateTime date) {
  // Pings leave from the client without passing through Send, so they are logged here.
  LogRequest(pingRequest_);
  if (responseListener_) responseListener_->OnPingSent(date);
}

// Rendering a message to JSON costs far more than the line itself: only done when it is written.
void SocketService::LogRequest(const protocol::GameRequest& request) {
  if (!Log::Instance().IsEnabled(core::logging::LogLevel::Info)) return;
  // LogResponse uses the same strBuilder_, so the text must be written out before another message
  // is logged.
  strBuilder_ = ">>> ";
  AppendJson<protocol::GameRequest, protocol::CompositeRequest>(strBuilder_, request);
  Log::Info("{0}", strBuilder_);
}

void SocketService::LogResponse(const protocol::GameResponse& response) {
  if (!Log::Instance().IsEnabled(core::logging::LogLevel::Info)) return;
  strBuilder_ = "<<< ";
  AppendJson<protocol::GameResponse, protocol::CompositeResponse>(strBuilder_, response);
  Log::Info("{0}", strBuilder_);
}

}  // namespace kavrik::net::socket
