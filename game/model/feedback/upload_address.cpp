/*
 * Checks and shortens upload addresses by plain text scanning, without parsing them as full URLs.
 */
#include "game/model/feedback/upload_address.h"

#include <algorithm>
#include <cctype>

namespace kavrik::game::model {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    // The casts matter: std::tolower is undefined for negative values, which a plain char can
    // hold.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

bool IsBlankOrControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7f;
}

}  // namespace

bool IsWebUploadAddress(std::string_view address) {
  std::size_t rest = 0;
  if (StartsWithNoCase(address, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (rest >= address.size() || address[rest] == '/' || address[rest] == '?' || address[rest] == '#')
    return false;
  return std::none_of(address.begin(), address.end(), IsBlankOrControl);
}

std::string LogSafeAddress(std::string_view address) {
  const std::size_t cut = address.find_first_of("?#");
  if (cut == std::string_view::npos) return std::string(address);
  return std::string(address.substr(0, cut)) + "?...";
}

}  // namespace kavrik::game::model
