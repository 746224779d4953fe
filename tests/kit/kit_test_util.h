// Shared by the kit's tests (and those of the client that read the kit's requests): log capture
// with helpers that search the captured lines, and the gzip decoder of compressed request bodies.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/core/log_capture.h"

namespace kavrik::kit::testing {

// The text of a gzip body, or empty when it is not one (bodies of the tests are small).
inline std::string Gunzip(const std::string& packed) {
  z_stream stream;
  std::memset(&stream, 0, sizeof(stream));
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return {};
  std::string out(std::size_t{256} * 1024, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return status == Z_STREAM_END ? out : std::string();
}

// How often `what` appears in `text` (overlaps counted).
inline std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class KitLogTest : public core::testing::LogCaptureTest {
 protected:
  std::size_t CountLogs(const std::string& fragment) const {
    const auto messages = capture_->Messages();
    return static_cast<std::size_t>(
        std::count_if(messages.begin(), messages.end(),
                      [&](const std::string& m) { return m.find(fragment) != std::string::npos; }));
  }
  std::string AllLogs() const {
    std::string all;
    for (const auto& message : capture_->Messages()) all += message + "\n";
    return all;
  }
};

}  // namespace kavrik::kit::testing
