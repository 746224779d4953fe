// Upload addresses handed out by the server: which ones the client may upload to, and how one is
// written into a log line.
//
// IsWebUploadAddress: true only for an absolute "http://" or "https://" address (scheme in any
// case) with a host, and without blanks or control characters; anything else (file:, ftp:,
// javascript:, relative paths) is never contacted. LogSafeAddress cuts the query and fragment,
// where a pre-signed address carries its signature and credentials, and marks the cut.
//
// Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace kavrik::game::model {

bool IsWebUploadAddress(std::string_view address);
std::string LogSafeAddress(std::string_view address);

}  // namespace kavrik::game::model
