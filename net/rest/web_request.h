// WebRequest: one call of the game's REST backend: endpoint, method, how its parameters travel
// and the parameters themselves, in the order they were added (a name is added once; a second
// add is refused with an error and the first value stays). UploadFileRequest is the base of
// uploads of a file to a complete URL.
//
// ToJsonString writes the parameters as one JSON object through the project's JSON writer (texts
// as strings, numbers, booleans, an absent text as null); GetParameters gives them as texts. Made
// for one send; main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "net/rest/web_url_builder.h"

namespace kavrik::net::rest {

enum class HttpMethod : std::int32_t { Get = 0, Post = 1, Put = 2, Delete = 3, Patch = 4 };
enum class ParameterEncoding : std::int32_t { UrlEncode = 0, JsonEncode = 1 };

// An absent text is std::monostate.
using ParameterValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, bool>;

class WebRequest {
 public:
  using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

  virtual ~WebRequest() = default;
  virtual HttpMethod Method() const = 0;
  virtual ParameterEncoding Encoding() const = 0;
  virtual std::string EndPoint() const = 0;
  virtual bool ShouldLogRequest() const { return true; }
  virtual bool ShouldLogResponse() const { return true; }
  virtual WebUrlBuilder GetUrlBuilder(const std::string& baseUrl) const {
    return WebUrlBuilder(baseUrl, EndPoint());
  }
  // The class name, namespace included, for failure reports.
  virtual std::string ClassName() const = 0;

  // False (with an error logged) when the name is already present.
  bool AddParameter(std::string key, ParameterValue value);
  std::string ToJsonString() const;
  WebUrlBuilder::ParameterList GetParameters() const;

 private:
  Parameters parameters_;
};

class UploadFileRequest : public WebRequest {
 public:
  virtual std::string ContentType() const = 0;
  virtual const std::vector<std::uint8_t>& Payload() const = 0;
};

class AwsUploadRequest final : public UploadFileRequest {
 public:
  AwsUploadRequest(std::string endPoint, std::vector<std::uint8_t> fileData, std::string contentType)
      : endPoint_(std::move(endPoint)),
        fileData_(std::move(fileData)),
        contentType_(std::move(contentType)) {}
  HttpMethod Method() const override { return HttpMethod::Put; }
  ParameterEncoding Encoding() const override { return ParameterEncoding::UrlEncode; }
  std::string EndPoint() const override { return endPoint_; }
  std::string ClassName() const override { return "kavrik::net::rest::AwsUploadRequest"; }
  std::string ContentType() const override { return contentType_; }
  const std::vector<std::uint8_t>& Payload() const override { return fileData_; }

 private:
  std::string endPoint_;
  std::vector<std::uint8_t> fileData_;
  std::string contentType_;
};

}  // namespace kavrik::net::rest
