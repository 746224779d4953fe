/*
 * Holds the method names for the wire and the plain in-memory response. The constructor prepares
 * the lower-cased header index that GetHeader searches, and ToString uses the same lookup to
 * choose between text and a hex dump.
 */
#include "net/foundation/web_response.h"

#include <fmt/format.h>

#include <algorithm>

#include "net/foundation/web_types.h"

namespace kavrik::net {

namespace {

// Changes ASCII letters alone, whatever the locale; bytes of multi-byte characters pass unchanged.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

}  // namespace

std::string_view UpperName(WebMethod method) {
  switch (method) {
    case WebMethod::Get: return "GET";
    case WebMethod::Post: return "POST";
    case WebMethod::Put: return "PUT";
    case WebMethod::Delete: return "DELETE";
    case WebMethod::Patch: return "PATCH";
  }
  // Reached only by a value outside the enumerators.
  return "GET";
}

BasicWebResponse::BasicWebResponse(int status, std::string text, std::vector<std::uint8_t> bytes,
                                   HeaderMap headers)
    : status_(status), text_(std::move(text)), bytes_(std::move(bytes)), headers_(std::move(headers)) {
  // Names differing only in case share one entry, and the later in map order wins: "ETag" sorts
  // before "etag", so the value of "etag" stays.
  for (const auto& [name, value] : headers_) lowerHeaders_[Lower(name)] = value;
  if (bytes_.empty() && !text_.empty()) bytes_.assign(text_.begin(), text_.end());
}

std::optional<std::string> BasicWebResponse::GetHeader(const std::string& name) const {
  const auto it = lowerHeaders_.find(Lower(name));
  if (it == lowerHeaders_.end()) return std::nullopt;
  return it->second;
}

std::string BasicWebResponse::ToString() const {
  std::string out;
  for (const auto& [name, value] : headers_) out += fmt::format("response.header: {} = {}\n", name, value);
  out += fmt::format("response.Status = {}\n", status_);
  const auto type = GetHeader("content-type");
  // Five characters suffice: "Image/PNG" gives "image". A missing type is printed as text.
  if (!type.has_value() || Lower(type->substr(0, 5)) != "image") {
    out += fmt::format("response.Text = {}\n", text_);
    return out;
  }
  out += fmt::format("response.BytesCount = {}", bytes_.size());
  out += "response.Bytes = [";
  const std::size_t shown = std::min<std::size_t>(bytes_.size(), 512);
  for (std::size_t i = 0; i < shown; ++i) out += fmt::format("{:02x}", bytes_[i]);
  out += bytes_.size() > 512 ? " . . . ]" : "]";
  return out;
}

}  // namespace kavrik::net
