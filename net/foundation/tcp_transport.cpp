#include "net/foundation/tcp_transport.h"

#include <boost/asio/error.hpp>

#include "core/text/format.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::net::foundation {
namespace {

template <typename R>
platform::Task<R> Completed(R result) {
  return platform::Task<R>::FromResult(std::move(result));
}

std::exception_ptr Cause(const boost::system::error_code& error) {
  return std::make_exception_ptr(SocketException(error));
}

}  // namespace

platform::Task<TransportResult> TransportBase::Write(const std::string& message) {
  auto bytes = std::make_shared<const Bytes>(message.begin(), message.end());
  const auto size = static_cast<std::int32_t>(bytes->size());
  return Write(std::move(bytes), 0, size);
}

TcpTransport::TcpTransport() : TcpTransport(*std::make_unique<TcpWrapperFactory>()) {}

TcpTransport::TcpTransport(TcpWrapperFactoryBase& factory) : client_(factory.CreateNewTcpClient()) {}

platform::Task<TransportResult> TcpTransport::Connect(const std::string& host, std::int32_t port) {
  if (IsDisposed()) return Completed(TransportResult::Error(kDisposedText));
  platform::TaskCompletionSource<TransportResult> source;
  client_->BeginConnect(host, port, [source, host, port](const boost::system::error_code& error) mutable {
    if (!error) return void(source.TrySetResult(TransportResult::Success()));
    source.TrySetResult(
        TransportResult::Error(core::Format("Error connecting to {0}:{1}", host, port), Cause(error)));
  });
  return source.Task();
}

platform::Task<TransportReadResult> TcpTransport::Read(SharedBytes readBuffer, std::int32_t offset,
                                                       std::int32_t size) {
  if (IsDisposed()) return Completed(TransportReadResult::FromError(kDisposedText));
  platform::TaskCompletionSource<TransportReadResult> source;
  client_->BeginRead(
      std::move(readBuffer), static_cast<std::size_t>(offset), static_cast<std::size_t>(size),
      [source, size](const boost::system::error_code& error, std::size_t count) mutable {
        if (!error || error == boost::asio::error::eof || error == boost::asio::error::operation_aborted) {
          return void(source.TrySetResult(TransportReadResult::FromBytes(static_cast<std::int32_t>(count))));
        }
        source.TrySetResult(TransportReadResult::FromError(
            core::Format("Error reading {0} bytes from the input stream.", size), Cause(error)));
      });
  return source.Task();
}

platform::Task<TransportResult> TcpTransport::Write(SharedConstBytes bytes, std::int32_t offset,
                                                    std::int32_t size) {
  if (IsDisposed()) return Completed(TransportResult::Error(kDisposedText));
  platform::TaskCompletionSource<TransportResult> source;
  client_->BeginWrite(
      std::move(bytes), static_cast<std::size_t>(offset), static_cast<std::size_t>(size),
      [source](const boost::system::error_code& error, std::size_t) mutable {
        if (!error || error == boost::asio::error::operation_aborted) {
          return void(source.TrySetResult(TransportResult::Success()));
        }
        source.TrySetResult(TransportResult::Error("Error writing bytes to the input stream.", Cause(error)));
      });
  return source.Task();
}

void TcpTransport::Dispose(bool disposing) {
  if (disposed_.exchange(true)) return;
  if (disposing) client_->Close();
}

}  // namespace kavrik::net::foundation
