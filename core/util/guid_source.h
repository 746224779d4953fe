// IGuidSource: where this client draws random GUIDs (batch uuids of track requests, device ids).
//
// A GUID is given in its 36-character hyphenated lower-case form (8-4-4-4-12 hex digits), random
// with the version 4 layout. Default() is the process-wide source over the operating system's
// random generator; tests and hosts inject their own. Any thread.
#pragma once

#include <memory>
#include <string>

namespace kavrik::core {

class IGuidSource {
 public:
  virtual ~IGuidSource() = default;
  virtual std::string NewGuid() = 0;

  // The source over OpenSSL's random generator (throws InvalidOperationException if it fails).
  static const std::shared_ptr<IGuidSource>& Default();
};

class RandomGuidSource final : public IGuidSource {
 public:
  std::string NewGuid() override;
};

}  // namespace kavrik::core
