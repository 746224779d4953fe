// Test support for the game's logging and crash reporting: a device provider with fixed facts,
// a user record, and the decipherment of a log file with OpenSSL (independent of the writer).
#pragma once

#include <openssl/evp.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/reporting/build_settings.h"
#include "app/reporting/user_data.h"
#include "core/device/device_info_default.h"

namespace kavrik::app::testing {

// Gives tests known values to compare with and a way to read back what was written. The device
// provider mixes constants with public fields, so a test can change the data path, carrier,
// connection, locale or system version before asking again. The user record answers in constants
// alone. The decipher function works apart from both: it reads the file at the given path and
// takes key and vector from the current build settings, so it opens just those files that were
// enciphered under the same settings.
class FixedDeviceInfo : public core::DeviceInfoDefault {
 public:
  core::DeviceText PersistentDataPath() override { return dataPath; }
  core::DeviceText DeviceName() override { return std::string("Kate's phone"); }
  core::DeviceText Manufacturer() override { return std::string("Google"); }
  core::DeviceText DeviceModel() override { return std::string("Pixel 7"); }
  core::DeviceText OperatingSystem() override { return std::string("Android OS 14 / API-34"); }
  core::DeviceText CarrierName() override { return carrier; }
  core::DeviceText ConnectionType() override { return connection; }
  core::DeviceText LocaleCode() override { return locale; }
  core::OptionalVersion OperatingSystemVersion() override { return osVersion; }
  int ScreenWidth() override { return 1080; }
  int ScreenHeight() override { return 2340; }
  double ScreenDpi() override { return 440.0; }

  std::string dataPath;
  core::DeviceText carrier = std::string("Unknown");
  core::DeviceText connection = std::string("wifi");
  core::DeviceText locale = std::string("en-US");
  core::OptionalVersion osVersion = core::Version(14, 2);
};

class TestUser : public reporting::UserData {
 public:
  // This is 2^53 + 1, which a double cannot hold: an id passed through one would come out as
  // 9007199254740992 and fail the comparison.
  std::int64_t UserId() const override { return 9007199254740993; }
  std::string ToString() const override { return "UID=9007199254740993 | VID=v-1 | Name=Kate"; }
  reporting::MetaData GetMetaData() const override { return {{"UID", "9007199254740993"}, {"Level", "12"}}; }
};

// The plaintext of an enciphered log file, deciphered with the build's key (zero-extended to 32
// bytes) and initial vector; "<undecipherable>" when OpenSSL rejects it.
inline std::string DecipherLogFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> cipher((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
  const auto settings = reporting::BuildSettings::Current();
  std::vector<unsigned char> key(settings.LogEncryptionKey().begin(), settings.LogEncryptionKey().end());
  key.resize(32, 0);
  std::vector<unsigned char> iv(settings.LogInitialVector().begin(), settings.LogInitialVector().end());
  iv.resize(16, 0);
  // Leaves one AES block of room beyond the input, because a decrypt update may write up to that
  // much more than it was given.
  std::vector<unsigned char> plain(cipher.size() + 16);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int written = 0;
  int last = 0;
  // The steps stop at the first failure. The final one checks the padding, so an empty or missing
  // file also ends as "<undecipherable>".
  const bool ok =
      EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) == 1 &&
      EVP_DecryptUpdate(ctx, plain.data(), &written, cipher.data(), static_cast<int>(cipher.size())) == 1 &&
      EVP_DecryptFinal_ex(ctx, plain.data() + written, &last) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return "<undecipherable>";
  return std::string(plain.begin(), plain.begin() + written + last);
}

}  // namespace kavrik::app::testing
