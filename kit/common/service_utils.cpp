#include "kit/common/service_utils.h"

#include <zlib.h>

#include <cstring>

namespace kavrik::kit {

bool ServiceUtils::IsNetworkConnectionProblemOrInternetIsUnreachable(
    const std::shared_ptr<core::ErrorInfo<>>& errorInfo) {
  if (!errorInfo) return false;
  const auto web = std::dynamic_pointer_cast<core::ErrorInfo<net::WebErrorInfo>>(errorInfo->InnerError());
  if (!web) return false;
  switch (web->Error().ErrorType) {
    case net::WebError::NoInternet:
    case net::WebError::NoDns:
    case net::WebError::Timeout:
    case net::WebError::NetworkingError: return true;
    default: return false;
  }
}

ServiceUtils::Bytes ServiceUtils::CreateGzipCompressionStream(const Bytes& memory) {
  z_stream stream;
  std::memset(&stream, 0, sizeof(stream));
  constexpr int kGzipWindowBits = 15 + 16;  // 16 asks zlib for the gzip wrapper
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw core::Exception("gzip compression could not start");
  }
  Bytes out(deflateBound(&stream, static_cast<uLong>(memory.size())));
  stream.next_in = const_cast<Bytef*>(memory.data());
  stream.avail_in = static_cast<uInt>(memory.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  const std::size_t written = stream.total_out;
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw core::Exception("gzip compression failed");
  out.resize(written);
  return out;
}

ServiceUtils::ErrorHeaders ServiceUtils::ReadErrorHeaders(const net::IWebResponse& response) {
  return {response.GetHeader("ERROR-CATEGORY").value_or(""),
          response.GetHeader("ERROR-MESSAGE").value_or("")};
}

}  // namespace kavrik::kit
