// IWebResponse and BasicWebResponse: the HTTP answer of a web request.
//
// BasicWebResponse keeps the headers as given and a second map with lower-cased names, through
// which GetHeader looks names up without regard to case (nullopt when missing). Bytes, when none
// were given, is the UTF-8 of Text. Immutable after construction; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kavrik::net {

class IWebResponse {
 public:
  using HeaderMap = std::map<std::string, std::string>;

  virtual ~IWebResponse() = default;
  virtual const std::string& Text() const = 0;
  virtual const std::vector<std::uint8_t>& Bytes() const = 0;
  virtual int Status() const = 0;
  virtual const HeaderMap& Headers() const = 0;
  virtual std::optional<std::string> GetHeader(const std::string& name) const = 0;
  virtual std::string ToString() const = 0;
};

class BasicWebResponse final : public IWebResponse {
 public:
  BasicWebResponse(int status, std::string text, std::vector<std::uint8_t> bytes, HeaderMap headers);

  const std::string& Text() const override { return text_; }
  const std::vector<std::uint8_t>& Bytes() const override { return bytes_; }
  int Status() const override { return status_; }
  const HeaderMap& Headers() const override { return headers_; }
  std::optional<std::string> GetHeader(const std::string& name) const override;
  // The header lines, the status, then the text, or for an image the byte count and up to 512 bytes
  // in hexadecimal.
  std::string ToString() const override;

 private:
  int status_;
  std::string text_;
  std::vector<std::uint8_t> bytes_;
  HeaderMap headers_;
  HeaderMap lowerHeaders_;
};

}  // namespace kavrik::net
