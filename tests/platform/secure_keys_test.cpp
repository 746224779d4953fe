#include "platform/secure_keys.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "tests/core/temp_folder.h"

namespace kavrik::platform {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string AsText(const SecureKeys::Key& key) { return std::string(key.begin(), key.end()); }

class SecureKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { previousOutput_ = Console::Instance().SetOutput(&console_); }
  void TearDown() override { Console::Instance().SetOutput(previousOutput_); }

  fs::path KeyFile(std::string_view name = "pin") const { return SecureKeys::KeyFile(folder_.Path(), name); }

  core::testing::TempFolder folder_;
  std::ostringstream console_;
  std::ostream* previousOutput_ = nullptr;
};

TEST_F(SecureKeysTest, CreatesAnOwnerOnlyKeyFileOnceAndReusesIt) {
  const auto key = SecureKeys(folder_.Path()).Get("pin");
  ASSERT_TRUE(key.has_value());
  struct stat info {};
  ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(FileBytes(KeyFile()), AsText(*key));
  EXPECT_FALSE(fs::exists(fs::path(KeyFile()) += ".tmp"));

  SecureKeys again(folder_.Path());
  EXPECT_EQ(again.Get("pin"), key);
  const auto other = again.Get("other");
  ASSERT_TRUE(other.has_value());
  EXPECT_NE(other, key);
  EXPECT_EQ(FileBytes(KeyFile()), AsText(*key));
  EXPECT_EQ(console_.str(), "");
}

TEST_F(SecureKeysTest, KeysOfSeparateInstallsDiffer) {
  core::testing::TempFolder otherInstall;
  EXPECT_NE(SecureKeys(folder_.Path()).Get("pin"), SecureKeys(otherInstall.Path()).Get("pin"));
}

TEST_F(SecureKeysTest, UnusableKeyFileIsReplacedWithAnError) {
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"empty", ""},
      {"one byte short", std::string(31, 'k')},
      {"one byte long", std::string(33, 'k')},
      {"much too long", std::string(100000, 'k')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console_.str("");
    std::ofstream(KeyFile(), std::ios::binary | std::ios::trunc) << c.content;
    const auto key = SecureKeys(folder_.Path()).Get("pin");
    ASSERT_TRUE(key.has_value());
    EXPECT_NE(console_.str().find("is unusable"), std::string::npos) << console_.str();
    EXPECT_EQ(FileBytes(KeyFile()), AsText(*key));
    EXPECT_EQ(SecureKeys(folder_.Path()).Get("pin"), key);
  }
}

TEST_F(SecureKeysTest, UnwritableKeyHoldsForTheRunOnly) {
  const fs::path missing = folder_.Path() / "no-such-folder";
  SecureKeys keys(missing);
  const auto key = keys.Get("pin");
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(keys.Get("pin"), key);
  EXPECT_NE(console_.str().find("cannot write the key file"), std::string::npos) << console_.str();
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(SecureKeysTest, RefusesNamesThatAreNotPlainFileNames) {
  const std::string names[] = {"", "../pin", "a/b", "pin.key", "white space", std::string(65, 'a')};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    console_.str("");
    EXPECT_FALSE(SecureKeys(folder_.Path()).Get(name).has_value());
    EXPECT_NE(console_.str().find("is not a valid key name"), std::string::npos);
  }
  EXPECT_TRUE(SecureKeys(folder_.Path()).Get(std::string(64, 'a')).has_value());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
}

TEST_F(SecureKeysTest, DefaultFollowsThePersistentDataPath) {
  Application& application = Application::Instance();
  const fs::path previous = application.PersistentDataPath();
  application.SetPersistentDataPath(folder_.Path());
  const auto key = SecureKeys::Instance()->Get("pin");
  application.SetPersistentDataPath({});
  const auto unsaved = SecureKeys().Get("pin");
  application.SetPersistentDataPath(previous);

  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(FileBytes(KeyFile()), AsText(*key));
  ASSERT_TRUE(unsaved.has_value());
  EXPECT_NE(unsaved, key);
  EXPECT_NE(console_.str().find("no persistent data path is set"), std::string::npos);
}

}  // namespace
}  // namespace kavrik::platform
