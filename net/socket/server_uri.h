// ServerUri: the address of one game server (scheme, host, port and an optional path).
// Plain value; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace kavrik::net::socket {

struct ServerUri {
  std::string Scheme = "http";
  std::string Host;
  std::int32_t Port = 0;
  std::string Path;

  // "scheme://host:port" followed by the path when there is one.
  std::string ToString() const {
    std::string text = Scheme + "://" + Host + ":" + std::to_string(Port);
    if (!Path.empty()) text += (Path.front() == '/' ? "" : "/") + Path;
    return text;
  }
  bool operator==(const ServerUri&) const = default;
};

}  // namespace kavrik::net::socket
