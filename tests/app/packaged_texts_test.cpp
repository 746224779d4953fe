// Every key the client asks a text for has an English text in the packaged translation table.
//
// The keys are read from the production sources when the test runs, so a key added to the code
// without a text fails here. A source file asks for texts when it calls a localizing function
// (kLocalizingCalls); every literal shaped like a key ("word_word") in it and in its own header
// is taken for a key, and so is every constant handed to such a call, wherever it is defined.
// Keys the code puts together from parts at run time are listed by hand beside the place that
// builds them, and so are the few key-shaped literals of those files that name something else.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/localization/translation_package.h"
#include "app/util/packaged_resources.h"
#include "core/text/format.h"
#include "platform/assets/resources.h"
#include "tests/core/log_capture.h"

namespace kavrik::app::localization {
namespace {

namespace fs = std::filesystem;

// The functions through which code hands a key to the localization facade.
constexpr std::array<std::string_view, 6> kLocalizingCalls = {
    "Localized", "LocalizedFormat",          "ShowLocalizedTopMessage",
    "MakeTips",  "SetPurchaseCanceledPopUp", "Localize"};

// Top folders that hold no client code.
const std::set<std::string> kNotProduction = {"bench", "cmake", "fuzz", "resources", "scripts", "tests"};

// Keys built at run time: the table FAQ's areas are "table_faq_" + topic + "_header" / "_info"
// (meta/select_table/select_table_controller.cpp).
std::vector<std::string> BuiltKeys() {
  std::vector<std::string> keys;
  for (const char* topic : {"ante", "pot", "minmax", "autobuy", "buymax"}) {
    keys.push_back(std::string("table_faq_") + topic + "_header");
    keys.push_back(std::string("table_faq_") + topic + "_info");
  }
  return keys;
}

// Key-shaped literals of localizing files that are no keys: an animation's object name, a
// deep-link parameter and a leave reason.
const std::set<std::string> kNotKeys = {"CardView_0", "deep_link_sub1", "new_table"};

// A source file without its comments, and its string literals' contents.
struct Source {
  std::string code;
  std::vector<std::string> literals;
};

std::size_t EndOfQuoted(std::string_view text, std::size_t open, char quote) {
  std::size_t at = open + 1;
  while (at < text.size() && text[at] != quote) at += text[at] == '\\' ? 2 : 1;
  return std::min(at, text.size());
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

Source Lex(std::string_view text) {
  Source source;
  source.code.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at, 2) == "//") {
      at = std::min(text.find('\n', at), text.size());
    } else if (text.substr(at, 2) == "/*") {
      const std::size_t end = text.find("*/", at + 2);
      at = end == std::string_view::npos ? text.size() : end + 2;
    } else if (text.substr(at, 2) == "R\"" && (at == 0 || !IsIdentifierChar(text[at - 1]))) {
      const std::size_t open = text.find('(', at);
      const std::string close = ")" + std::string(text.substr(at + 2, open - at - 2)) + "\"";
      const std::size_t end = std::min(text.find(close, open), text.size());
      source.literals.emplace_back(text.substr(open + 1, end - open - 1));
      source.code += "\"\"";
      at = std::min(end + close.size(), text.size());
    } else if (text[at] == '"' || (text[at] == '\'' && (at == 0 || !IsIdentifierChar(text[at - 1])))) {
      const std::size_t end = EndOfQuoted(text, at, text[at]);
      if (text[at] == '"') source.literals.emplace_back(text.substr(at + 1, end - at - 1));
      source.code += text.substr(at, end + 1 - at);
      at = end + 1;
    } else {
      source.code += text[at++];
    }
  }
  return source;
}

bool IsKeyShaped(std::string_view text) {
  if (text.empty() || std::isalpha(static_cast<unsigned char>(text.front())) == 0) return false;
  if (text.find('_') == std::string_view::npos || text.back() == '_' ||
      text.find("__") != std::string_view::npos)
    return false;
  const bool lower = std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return lower && std::all_of(text.begin(), text.end(), IsIdentifierChar);
}

bool CallsLocalization(const std::string& code) {
  for (std::string_view call : kLocalizingCalls) {
    for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
      const bool starts = at == 0 || !IsIdentifierChar(code[at - 1]);
      if (starts && code.compare(at + call.size(), 1, "(") == 0) return true;
    }
  }
  return false;
}

// The constants ("kTerm", "Text") handed as the first argument of a localizing call.
void CollectConstantArguments(const std::string& code, std::set<std::string>& names) {
  for (std::string_view call : kLocalizingCalls) {
    const std::string opening = std::string(call) + "(";
    for (std::size_t at = code.find(opening); at != std::string::npos; at = code.find(opening, at + 1)) {
      std::size_t from = at + opening.size();
      while (from < code.size() && code[from] == ' ') ++from;
      if (code.compare(from, 12, "std::string(") == 0) from += 12;
      std::size_t end = from;
      while (end < code.size() && (IsIdentifierChar(code[end]) || code[end] == ':')) ++end;
      std::string name = code.substr(from, end - from);
      name = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
      const bool constant =
          name.size() > 1 && (std::isupper(static_cast<unsigned char>(name[0])) != 0 ||
                              (name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]))));
      if (constant) names.insert(name);
    }
  }
}

// The literal a constant of that name is defined with (`name = "..."`), in any file.
void CollectDefinitions(const std::string& code, const std::string& name, std::set<std::string>& keys) {
  for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
    if ((at > 0 && IsIdentifierChar(code[at - 1])) || IsIdentifierChar(code[at + name.size()])) continue;
    std::size_t next = at + name.size();
    while (next < code.size() && code[next] == ' ') ++next;
    if (next >= code.size() || code[next] != '=' || code.compare(next, 2, "==") == 0) continue;
    ++next;
    while (next < code.size() && code[next] == ' ') ++next;
    if (next >= code.size() || code[next] != '"') continue;
    const std::string literal = code.substr(next + 1, EndOfQuoted(code, next, '"') - next - 1);
    if (IsKeyShaped(literal)) keys.insert(literal);
  }
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::map<fs::path, Source> ProductionSources(const fs::path& root) {
  std::map<fs::path, Source> sources;
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.starts_with('.') || name.starts_with("build") ||
        kNotProduction.contains(name))
      continue;
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".inc"))
        sources.emplace(entry.path(), Lex(ReadFile(entry.path())));
    }
  }
  return sources;
}

// Every key the production code asks for, with what it takes for no key.
std::set<std::string> KeysAskedFor(const fs::path& root) {
  const std::map<fs::path, Source> sources = ProductionSources(root);
  std::set<std::string> keys;
  std::set<std::string> constants;
  for (const auto& [path, source] : sources) {
    if (!CallsLocalization(source.code)) continue;
    CollectConstantArguments(source.code, constants);
    fs::path header = path;
    header.replace_extension(".h");
    for (const fs::path& file : {path, header}) {
      const auto found = sources.find(file);
      if (found == sources.end()) continue;
      for (const std::string& literal : found->second.literals)
        if (IsKeyShaped(literal)) keys.insert(literal);
    }
  }
  for (const auto& [path, source] : sources)
    for (const std::string& name : constants) CollectDefinitions(source.code, name, keys);
  for (std::string& key : BuiltKeys()) keys.insert(std::move(key));
  return keys;
}

class PackagedTextsTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::Resources::Instance().ResetForTests();
  }
  void TearDown() override {
    platform::Resources::Instance().ResetForTests();
    LogCaptureTest::TearDown();
  }
};

TEST_F(PackagedTextsTest, EveryKeyTheClientAsksForHasAnEnglishText) {
  const fs::path root = fs::path(KAVRIK_TEST_SOURCE_DIR).parent_path().parent_path();
  std::set<std::string> keys = KeysAskedFor(root);
  // The scan itself: a key by literal, by a constant of the same file and of another file, by an
  // enumeration's names, and the literals that name something else.
  for (const char* known : {"landing_login_authentication_error_title", "login_error_green_button_title",
                            "purchase_failed_text", "welcome_challenge_popup_description", "chat_should",
                            "waiting_for_the_players", "notification_local_body_free_spin"}) {
    EXPECT_TRUE(keys.contains(known)) << known;
  }
  for (const std::string& other : kNotKeys) {
    EXPECT_TRUE(keys.contains(other)) << other << " is no longer in a localizing file: drop it from kNotKeys";
    keys.erase(other);
  }
  EXPECT_GT(keys.size(), 150u);

  ASSERT_TRUE(util::PackagedResources::RegisterText(TranslationPackage::kResourceName, "Localization.tsv",
                                                    std::uintmax_t{8} * 1024 * 1024));
  TranslationPackage package;
  ASSERT_TRUE(package.LoadFromResource());
  EXPECT_EQ(package.CurrentLanguageCode(), "EN");
  EXPECT_TRUE(capture_->Messages().empty()) << capture_->Messages().front();
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const std::string text = package.GetTranslation(key, {});
    EXPECT_FALSE(text.empty());
    // Texts are formats (the code fills "{0}"): a stray brace would show the template instead.
    const std::string value = "7";
    const core::FormatArg args[] = {core::FormatArg(value)};
    EXPECT_TRUE(core::TryFormat(text, args).has_value()) << text;
  }
}

}  // namespace
}  // namespace kavrik::app::localization
