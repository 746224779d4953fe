// Catalogue documents as the maker's file server signs them: {"digest", [extra members,] "catalog"}
// with the digest the lower-case (or upper-case) hexadecimal HMAC-SHA256 of the catalogue array's
// compact JSON text under the client's shared key. Shared by the catalogue, purchaser and benchmark
// code.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>

#include "core/json/json.h"
#include "core/util/crypto_util.h"

namespace kavrik::payments::testing {

inline constexpr const char* kCatalogKey = "shared-key";

inline std::string Hmac(const std::string& key, const std::string& data) {
  return core::CryptoUtil::ToHex(core::CryptoUtil::ComputeHMACSHA256Hash(core::CryptoUtil::AsBytes(key),
                                                                         core::CryptoUtil::AsBytes(data)));
}

inline std::string Signed(const std::string& catalog, const std::string& extra = "", bool upper = false,
                          const std::string& key = kCatalogKey) {
  const std::string compact = core::Json::Serialize(core::Json::Deserialize(catalog));
  std::string digest = Hmac(key, compact);
  if (upper) {
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return R"({"digest":")" + digest + R"(",)" + extra + R"("catalog":)" + catalog + "}";
}

// A catalogue array of `count` products "chips_<i>" / "com.kavrik.chips<i>".
inline std::string ProductsArray(int count) {
  std::string catalog = "[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) catalog += ",";
    const std::string n = std::to_string(i);
    catalog.append(R"({"product_code":"chips_)")
        .append(n)
        .append(R"(","product_id":"com.kavrik.chips)")
        .append(n)
        .append(R"(","usd_amount":"0.99","name":"Chips )")
        .append(n)
        .append(R"(","type":"consumable","tags":["chips","pack"]})");
  }
  return catalog + "]";
}

}  // namespace kavrik::payments::testing
