// AvailableServers: the game servers to connect to, taken in turn (round robin): the first Next
// of a new list gives its first entry, and after the last entry Next wraps to the first.
// Plain value owned by the transport client; main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/socket/server_uri.h"

namespace kavrik::net::socket {

class AvailableServers {
 public:
  AvailableServers() { availableServers_.reserve(1); }

  void Add(const std::string& host, int port, const std::string& scheme, const std::string& path) {
    availableServers_.push_back(ServerUri{scheme, host, port, path});
  }
  std::optional<ServerUri> Next() {
    if (availableServers_.empty()) return std::nullopt;
    currentIndex_ = (currentIndex_ + 1) % static_cast<int>(availableServers_.size());
    return availableServers_[static_cast<std::size_t>(currentIndex_)];
  }
  std::optional<ServerUri> Current() {
    if (availableServers_.empty()) return std::nullopt;
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(availableServers_.size())) currentIndex_ = 0;
    return availableServers_[static_cast<std::size_t>(currentIndex_)];
  }
  void Clear() { availableServers_.clear(); }
  std::size_t Count() const { return availableServers_.size(); }

 private:
  std::vector<ServerUri> availableServers_;
  int currentIndex_ = -1;
};

}  // namespace kavrik::net::socket
