// VexpServiceBase and VexpService: the client of the maker's experiment service, which answers
// which variant of each named experiment the caller is in.
//
// Assignments POSTs one JSON request to "vexp/v1/apps/<app id>/assignments" through the service
// client (with the client's session headers when it has a session):
//   {"experiments":["a","b"],"attributes":{"k":"v"},"user_id":"12","environment":"Staging",
//    "include_gamewide_experiments":true,"client_ip":"10.0.0.1"}
// "attributes", "user_id" and "client_ip" are left out when absent; "environment" is the
// VexpEnvironment's name. The answer is an object of assignments keyed by experiment name:
//   {"assignments":{"a":{"variant":"B","variables":{"k":"v"},"payload":"..."},
//                   "b":{"error":{"code":"NOT_FOUND","message":"..."}}}}
// A member with "error" is a failed assignment; a variable that is not text keeps its JSON text.
// A transport failure, an answer that is not such an object, or one without "assignments" is a
// failed AssignmentsResult whose error value is a VexpServiceError. Nothing throws.
//
// Main thread; results arrive on the service client's dispatcher. Shares the client.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/provider_environment.h"
#include "core/result/result.h"
#include "core/util/enum_names.h"
#include "kit/common/identifiers.h"
#include "kit/common/service_client_base.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::vexp {

// The service's environments; one enumeration with the shell's, which maps the web environments.
using VexpEnvironment = app::VexpEnvironment;

enum class VexpServiceError : std::int32_t {
  Unknown = 0,
  Transport = 1,
  InvalidResponse = 2,
  AssignmentFailed = 3,
};

inline constexpr auto kVexpServiceErrorNames =
    core::MakeEnumTable<VexpServiceError>({{VexpServiceError::Unknown, "Unknown"},
                                           {VexpServiceError::Transport, "Transport"},
                                           {VexpServiceError::InvalidResponse, "InvalidResponse"},
                                           {VexpServiceError::AssignmentFailed, "AssignmentFailed"}});
constexpr const auto& EnumNamesOf(VexpServiceError) { return kVexpServiceErrorNames; }
inline std::string_view ToString(VexpServiceError value) { return kVexpServiceErrorNames.Name(value); }

using VexpVariables = std::map<std::string, std::string>;

// One experiment's assignment: a success with the variant, or an error; the experiment's name in
// both cases.
class VexpAssignmentResult : public core::Result<> {
 public:
  VexpAssignmentResult() = default;
  static VexpAssignmentResult Success(std::string experiment, std::string variant,
                                      VexpVariables variables = {}, std::string payload = {});
  static VexpAssignmentResult Error(std::string experiment, std::string message);

  const std::string& Experiment() const { return experiment_; }
  const std::string& Variant() const { return variant_; }
  const VexpVariables& Variables() const { return variables_; }
  const std::string& Payload() const { return payload_; }

 private:
  explicit VexpAssignmentResult(const core::Result<>& base) : core::Result<>(base) {}

  std::string experiment_;
  std::string variant_;
  VexpVariables variables_;
  std::string payload_;
};

using VexpAssignments = std::map<std::string, VexpAssignmentResult>;

class AssignmentsResult : public core::Result<> {
 public:
  AssignmentsResult() = default;
  static AssignmentsResult Success(VexpAssignments assignments);
  static AssignmentsResult Error(VexpServiceError error, std::string message);

  // Present on success.
  const std::optional<VexpAssignments>& Assignments() const { return assignments_; }

 private:
  explicit AssignmentsResult(const core::Result<>& base) : core::Result<>(base) {}

  std::optional<VexpAssignments> assignments_;
};

class VexpServiceBase {
 public:
  virtual ~VexpServiceBase() = default;
  virtual platform::Task<AssignmentsResult> Assignments(
      const std::vector<std::string>& experimentNames,
      const std::optional<std::map<std::string, std::string>>& attributes, const std::optional<Vid>& userId,
      VexpEnvironment environment, bool includeGamewideExperiments,
      const std::optional<std::string>& clientIp = std::nullopt) = 0;
};

class VexpService final : public VexpServiceBase {
 public:
  explicit VexpService(std::shared_ptr<ServiceClientBase> serviceClient);

  platform::Task<AssignmentsResult> Assignments(
      const std::vector<std::string>& experimentNames,
      const std::optional<std::map<std::string, std::string>>& attributes, const std::optional<Vid>& userId,
      VexpEnvironment environment, bool includeGamewideExperiments,
      const std::optional<std::string>& clientIp = std::nullopt) override;

  // The request body and the reading of an answer's text (see the header comment).
  static std::string RequestBody(const std::vector<std::string>& experimentNames,
                                 const std::optional<std::map<std::string, std::string>>& attributes,
                                 const std::optional<Vid>& userId, VexpEnvironment environment,
                                 bool includeGamewideExperiments, const std::optional<std::string>& clientIp);
  static AssignmentsResult ReadAnswer(const std::string& text);

 private:
  std::shared_ptr<ServiceClientBase> serviceClient_;
};

}  // namespace kavrik::kit::vexp
