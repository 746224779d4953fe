// MessagingServiceBase and MessagingService: the client of the maker's messaging web service —
// the player's push and e-mail contacts, templated push, e-mail and app-to-user sends (one at a
// time or in batches, a batch answering one result per recipient), the e-mail consent prompt and its
// back-off, the player's e-mail opt-in state, and the in-app message channel (contact, messages, read state).
//
// Every operation checks its arguments and the client's authorisation first (user authorisation
// acts on the session's player, internal authorisation must name one); a failed check answers at
// once, without a request, with the operation's PreconditionFailure and the collected message.
// Otherwise one request goes through the service client and its reply becomes the result; no
// operation throws. Stateless beyond its client, settings and device information; the session is
// read at each call. Main thread, like the client.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/device/device_info_base.h"
#include "core/result/multi_preconditions.h"
#include "core/result/result.h"
#include "core/text/date_time.h"
#include "kit/common/identifiers.h"
#include "kit/common/service_client_base.h"
#include "kit/messaging/iam_records.h"
#include "kit/messaging/messaging_errors.h"
#include "kit/messaging/messaging_records.h"
#include "kit/messaging/notification_parameters.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::messaging {

// Every operation is pure virtual, both overloads of a name included, so an implementation must
// supply all of them. A new operation added here stops every implementation from compiling as a
// concrete class until it follows. Contact calls identify the player by Vid, while sends and the
// opt-in state use Pid; the two ids are separate types and cannot stand in for each other.
class MessagingServiceBase {
 public:
  // A result with a single argument carries no value, just success or an error of type E.
  template <typename E>
  using StatusTask = platform::Task<core::Result<E>>;
  // The value type comes first and the error type second, whereas the single-argument form above
  // holds the error type alone.
  template <typename S, typename E>
  using ResultTask = platform::Task<core::Result<S, E>>;
  // One result per recipient, in the reply's order.
  template <typename E, typename B>
  using BatchTask = ResultTask<std::vector<core::Result<E>>, B>;
  using PushParameters = std::shared_ptr<const PushNotificationParameters>;
  using BasicParameters = std::shared_ptr<const BasicNotificationParameters>;
  using Recipients = std::optional<std::vector<Pid>>;
  // A pair per recipient keeps the caller's order and allows the same Pid twice, which a map would
  // not. An absent list, an empty list and an entry with a null pointer are three distinct inputs.
  // The pointee is const, so several entries may share one parameter object.
  template <typename P>
  using BatchParameters = std::optional<std::vector<std::pair<Pid, std::shared_ptr<const P>>>>;

  // Virtual so that deleting an implementation through a base pointer runs the implementation's
  // own destructor.
  virtual ~MessagingServiceBase() = default;

  // Names no target player, unlike the overload below. The two are told apart by argument count,
  // four against six, so the target and the device credential are given together or not at all.
  virtual StatusTask<SavePushNotificationContactError> SavePushNotificationContact(
      PushNotificationPlatform platform, const std::string& productId, const std::string& token,
      const std::string& locale) = 0;
  virtual StatusTask<SavePushNotificationContactError> SavePushNotificationContact(
      PushNotificationPlatform platform, const std::string& productId, const std::string& token,
      const std::string& locale, Vid appAuthTarget, const std::string& deviceCredential) = 0;
  // The parameters are a shared pointer taken by value, so the call holds its own reference to
  // them and the caller may drop its copy. The pointer can be null.
  virtual StatusTask<SendPushNotificationError> SendPushNotification(Pid recipient,
                                                                     PushParameters parameters) = 0;
  // Sends the same parameters to every recipient. Errors sit on two levels: the outer error means
  // the batch as a whole gave no results, while a successful batch can still hold failed messages.
  // With reply status codes 0, nonzero, 0 the caller gets a success holding success, error,
  // success, so each entry has to be looked at.
  virtual BatchTask<SendPushNotificationError, SendBatchPushNotificationError> SendBatchPushNotification(
      const Recipients& recipients, PushParameters parameters) = 0;
  // Here each recipient brings its own parameters. The single argument tells this overload from
  // the one above, so even a bare std::nullopt selects the right one.
  virtual BatchTask<SendPushNotificationError, SendBatchPushNotificationError> SendBatchPushNotification(
      const BatchParameters<PushNotificationParameters>& batchParameters) = 0;
  // optedIn has three states: absent means the caller states no choice, which differs from an
  // explicit false. Keep it optional on the way through, since collapsing it to bool would turn
  // silence into a refusal.
  virtual StatusTask<SaveEmailContactError> SaveEmailContact(const std::string& emailAddress,
                                                             const std::string& locale,
                                                             std::optional<bool> optedIn,
                                                             const std::optional<std::string>& ipAddress) = 0;
  // The target comes before optedIn, in third place, and is not optional, so a caller of this form
  // has to name a player.
  virtual StatusTask<SaveEmailContactError> SaveEmailContact(const std::string& emailAddress,
                                                             const std::string& locale, Vid appAuthTarget,
                                                             std::optional<bool> optedIn,
                                                             const std::optional<std::string>& ipAddress) = 0;
  virtual StatusTask<SendEmailError> SendEmail(Pid recipient, BasicParameters parameters) = 0;
  virtual BatchTask<SendEmailError, SendBatchEmailError> SendBatchEmail(const Recipients& recipients,
                                                                        BasicParameters parameters) = 0;
  // Each pair joins a recipient to its own e-mail parameters. As with push, the inner error
  // belongs to one message and the outer one to the whole batch.
  virtual BatchTask<SendEmailError, SendBatchEmailError> SendBatchEmail(
      const BatchParameters<BasicNotificationParameters>& batchParameters) = 0;
  virtual StatusTask<SendA2UError> SendA2U(Pid recipient, BasicParameters parameters) = 0;
  virtual BatchTask<SendA2UError, SendBatchA2UError> SendBatchA2U(const Recipients& recipients,
                                                                  BasicParameters parameters) = 0;
  virtual BatchTask<SendA2UError, SendBatchA2UError> SendBatchA2U(
      const BatchParameters<BasicNotificationParameters>& batchParameters) = 0;
  // The success value holds two answers, whether to ask for consent and whether to ask for double
  // consent. A reply that lacks the first is an error and not a "no", so callers must not treat
  // failure as permission to skip the prompt.
  virtual ResultTask<ShowOptInConsentResult, ShowOptInConsentError> ShouldShowConsentPrompt(
      const std::string& emailAddress, const std::optional<std::string>& ipAddress,
      bool checkForDoubleOptIn) = 0;
  virtual StatusTask<SetConsentBackoffError> SetConsentBackoff(const std::string& emailAddress) = 0;
  // The argument is phrased as opting in, while the service's replies speak of "opt_out", where 1
  // means out. Mind the reversed sense when comparing the two.
  virtual StatusTask<OptInStatusError> SetOptInStatus(bool optIn, const std::optional<Pid>& appAuthPid) = 0;
  // A successful false can come from the player's global opt-out or from the opt-out of this app
  // alone; the result does not say which.
  virtual ResultTask<OptInStatusResult, OptInStatusError> GetOptInStatus(
      const std::optional<Pid>& appAuthPid) = 0;
  virtual ResultTask<IamContact, IamApiError> SaveIamContact(const std::string& locale,
                                                             const std::optional<Vid>& appAuthVid) = 0;
  // There are two start ids because global messages and the app's own come as separate lists. The
  // first three arguments are all int, so the compiler accepts them in any order and callers must
  // keep to this one.
  virtual ResultTask<GetIamMessagesResponse, IamApiError> GetIamMessages(int startMessageId,
                                                                         int startMessageIdGlobal, int limit,
                                                                         IamFetchMessageType type) = 0;
  // A message is identified by messageId together with isGlobal, the same pair that GetIamMetadata
  // gives back with each read state. The time is expected in UTC already; the parameter type alone
  // does not enforce that.
  virtual StatusTask<IamApiError> UpdateIamMetadata(int messageId, bool isGlobal, int viewCount,
                                                    core::DateTime lastViewedTimeStampUtc) = 0;
  // A returned entry can come without a read state; its metadata is then empty, and callers have
  // to test for that before using the count or the time.
  virtual ResultTask<GetIamMetadataResponse, IamApiError> GetIamMetadata(int startMessageId,
                                                                         int startMessageIdGlobal,
                                                                         int limit) = 0;
};

// The private helpers take the channel name as an argument and the error types as template
// arguments, so push, e-mail and app-to-user operations can share them while each public method
// keeps its own error type.
class MessagingService final : public MessagingServiceBase {
 public:
  // These three names are the values meant for the helpers' channel argument. They view string
  // literals, which live as long as the program, so a view of them may be kept.
  static constexpr std::string_view PushNotificationChannel = "pn";
  static constexpr std::string_view EmailChannel = "email";
  static constexpr std::string_view AppToUserChannel = "a2u";
  // The most messages or read states one fetch asks for.
  static constexpr int kMaxFetchLimit = 100;

  // Without device information the process-wide one is used.
  explicit MessagingService(std::shared_ptr<ServiceClientBase> serviceClient,
                            std::shared_ptr<core::DeviceInfoBase> deviceInfo = nullptr);

  // Returns a reference to the member, so copy the pointer if it has to outlive this service.
  const std::shared_ptr<core::DeviceInfoBase>& DeviceInfoBase() const { return deviceInfo_; }

  StatusTask<SavePushNotificationContactError> SavePushNotificationContact(
      PushNotificationPlatform platform, const std::string& productId, const std::string& token,
      const std::string& locale) override;
  StatusTask<SavePushNotificationContactError> SavePushNotificationContact(
      PushNotificationPlatform platform, const std::string& productId, const std::string& token,
      const std::string& locale, Vid appAuthTarget, const std::string& deviceCredential) override;
  StatusTask<SendPushNotificationError> SendPushNotification(Pid recipient,
                                                             PushParameters parameters) override;
  BatchTask<SendPushNotificationError, SendBatchPushNotificationError> SendBatchPushNotification(
      const Recipients& recipients, PushParameters parameters) override;
  BatchTask<SendPushNotificationError, SendBatchPushNotificationError> SendBatchPushNotification(
      const BatchParameters<PushNotificationParameters>& batchParameters) override;
  StatusTask<SaveEmailContactError> SaveEmailContact(const std::string& emailAddress,
                                                     const std::string& locale, std::optional<bool> optedIn,
                                                     const std::optional<std::string>& ipAddress) override;
  StatusTask<SaveEmailContactError> SaveEmailContact(const std::string& emailAddress,
                                                     const std::string& locale, Vid appAuthTarget,
                                                     std::optional<bool> optedIn,
                                                     const std::optional<std::string>& ipAddress) override;
  StatusTask<SendEmailError> SendEmail(Pid recipient, BasicParameters parameters) override;
  BatchTask<SendEmailError, SendBatchEmailError> SendBatchEmail(const Recipients& recipients,
                                                                BasicParameters parameters) override;
  BatchTask<SendEmailError, SendBatchEmailError> SendBatchEmail(
      const BatchParameters<BasicNotificationParameters>& batchParameters) override;
  StatusTask<SendA2UError> SendA2U(Pid recipient, BasicParameters parameters) override;
  BatchTask<SendA2UError, SendBatchA2UError> SendBatchA2U(const Recipients& recipients,
                                                          BasicParameters parameters) override;
  BatchTask<SendA2UError, SendBatchA2UError> SendBatchA2U(
      const BatchParameters<BasicNotificationParameters>& batchParameters) override;

  ResultTask<ShowOptInConsentResult, ShowOptInConsentError> ShouldShowConsentPrompt(
      const std::string& emailAddress, const std::optional<std::string>& ipAddress,
      bool checkForDoubleOptIn) override;
  StatusTask<SetConsentBackoffError> SetConsentBackoff(const std::string& emailAddress) override;
  StatusTask<OptInStatusError> SetOptInStatus(bool optIn, const std::optional<Pid>& appAuthPid) override;
  ResultTask<OptInStatusResult, OptInStatusError> GetOptInStatus(
      const std::optional<Pid>& appAuthPid) override;
  ResultTask<IamContact, IamApiError> SaveIamContact(const std::string& locale,
                                                     const std::optional<Vid>& appAuthVid) override;
  ResultTask<GetIamMessagesResponse, IamApiError> GetIamMessages(int startMessageId, int startMessageIdGlobal,
                                                                 int limit,
                                                                 IamFetchMessageType type) override;
  StatusTask<IamApiError> UpdateIamMetadata(int messageId, bool isGlobal, int viewCount,
                                            core::DateTime lastViewedTimeStampUtc) override;
  ResultTask<GetIamMetadataResponse, IamApiError> GetIamMetadata(int startMessageId, int startMessageIdGlobal,
                                                                 int limit) override;

  // `text` as one RFC 3986 path segment: every byte but the unreserved ones percent-encoded.
  static std::string EscapePathSegment(std::string_view text);

 private:
  std::string AppPath() const;
  // E appears only in the return type and cannot be deduced, so callers write it out. checks is
  // the caller's own collection, passed by reference, so failures of the channel's arguments and
  // of the common checks can end in one message; it must stay alive while this uses it.
  template <typename E>
  StatusTask<E> SaveContact(std::string_view channel, const std::optional<Vid>& target, core::JsonObject body,
                            core::MultiPreconditions& checks);
  // The raw pointer takes no ownership: the caller keeps the parameters alive until they have been
  // read. It can be null.
  template <typename E>
  StatusTask<E> SendOne(std::string_view channel, Pid recipient,
                        const BasicNotificationParameters* parameters);
  // E and B are named by the caller, while P comes last so that it can be deduced from the
  // parameters pointer.
  template <typename E, typename B, typename P>
  BatchTask<E, B> SendBatch(std::string_view channel, const Recipients& recipients, const P* parameters);
  template <typename E, typename B, typename P>
  BatchTask<E, B> SendBatch(std::string_view channel, const BatchParameters<P>& batchParameters);
  // The target is optional, so one signature serves both public overloads. The credential is a
  // plain string, and so a missing one cannot be told from an empty one here.
  StatusTask<SavePushNotificationContactError> SavePushContact(
      PushNotificationPlatform platform, const std::string& productId, const std::string& token,
      const std::string& locale, const std::optional<Vid>& target, const std::string& credential);
  StatusTask<SaveEmailContactError> SaveEmail(const std::string& emailAddress, const std::string& locale,
                                              const std::optional<Vid>& target, std::optional<bool> optedIn,
                                              const std::optional<std::string>& ipAddress);
  // The checks every send starts with: authorisation without a target, a channel.
  void ChannelChecks(core::MultiPreconditions& checks, std::string_view channel) const;
  // Both batch forms can end here because it takes a finished JSON list and no longer depends on
  // P. Results are matched to recipients by position only, so the list's order matters.
  template <typename E, typename B>
  BatchTask<E, B> PostBatch(std::string_view channel, const core::JsonValue::List& body,
                            core::MultiPreconditions& checks);
  Vid SessionVid() const;
  Pid SessionPid() const;

  // Shared ownership keeps the client alive as long as this service. Members are initialised in
  // the order declared here, so an initialiser of settings_ may read serviceClient_ but not
  // deviceInfo_.
  std::shared_ptr<ServiceClientBase> serviceClient_;
  std::shared_ptr<const ServicesSettings> settings_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
};

}  // namespace kavrik::kit::messaging
