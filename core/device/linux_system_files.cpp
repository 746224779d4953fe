#include "core/device/linux_system_files.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "core/text/string_util.h"

namespace kavrik::core::linux_files {

namespace {

// The lines of `text` as "key" and "value" split at the first `separator`, both trimmed.
template <typename F>
void ForEachField(std::string_view text, char separator, const F& visit) {
  for (const std::string& line : StringUtil::SplitLines(text)) {
    const std::size_t at = line.find(separator);
    if (at == std::string::npos) continue;
    if (visit(StringUtil::Trim(std::string_view(line).substr(0, at)),
              StringUtil::Trim(std::string_view(line).substr(at + 1)))) {
      return;
    }
  }
}

}  // namespace

std::optional<std::string> ReadSystemFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return text;
}

std::optional<std::int64_t> ColonValue(std::string_view text, std::string_view key) {
  std::optional<std::int64_t> found;
  ForEachField(text, ':', [&](std::string_view name, std::string_view value) {
    if (name != key) return false;
    const std::size_t end = value.find_first_not_of("0123456789");
    found = StringUtil::TryParseInvariant<std::int64_t>(value.substr(0, end));
    return true;
  });
  return found;
}

std::optional<std::string> CpuInfoField(std::string_view text, std::string_view key) {
  std::optional<std::string> found;
  ForEachField(text, ':', [&](std::string_view name, std::string_view value) {
    if (name != key) return false;
    found = std::string(value);
    return true;
  });
  return found;
}

CpuCounts CountCpus(std::string_view cpuInfo) {
  CpuCounts counts;
  std::set<std::pair<std::string, std::string>> cores;
  std::string physicalId;
  ForEachField(cpuInfo, ':', [&](std::string_view name, std::string_view value) {
    if (name == "processor") ++counts.logical;
    if (name == "physical id") physicalId = std::string(value);
    if (name == "core id") cores.emplace(physicalId, std::string(value));
    return false;
  });
  counts.physical = cores.empty() ? counts.logical : static_cast<int>(cores.size());
  return counts;
}

std::optional<std::string> OsReleaseField(std::string_view text, std::string_view key) {
  std::optional<std::string> found;
  ForEachField(text, '=', [&](std::string_view name, std::string_view value) {
    if (name != key) return false;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    found = std::string(value);
    return true;
  });
  return found;
}

std::optional<std::string> LocaleToLanguageTag(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
  std::string tag(locale);
  for (char& c : tag) {
    if (c == '_') c = '-';
  }
  return tag;
}

std::string LeadingVersionText(std::string_view release) {
  const std::size_t end = release.find_first_not_of("0123456789.");
  std::string_view version = release.substr(0, end);
  while (!version.empty() && version.back() == '.') version.remove_suffix(1);
  return std::string(version);
}

}  // namespace kavrik::core::linux_files
