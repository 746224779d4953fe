// Readers of the facts Linux keeps in files (/proc, /sys, /etc), shared by the providers that run
// on it. Every reader takes the file's text and returns nullopt (or an empty list) for what it
// cannot find, so nothing here fails.
//
// Pure functions except ReadSystemFile; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrik::core::linux_files {

// The whole text of a small system file, or nullopt when it cannot be read.
std::optional<std::string> ReadSystemFile(const std::string& path);

// The number of a "Key:   123 kB" line (/proc/meminfo, /proc/<pid>/status), in the file's unit.
std::optional<std::int64_t> ColonValue(std::string_view text, std::string_view key);

// The text after "Key\t: " of the first line with that key (/proc/cpuinfo).
std::optional<std::string> CpuInfoField(std::string_view text, std::string_view key);

struct CpuCounts {
  int logical = 0;   // "processor" entries
  int physical = 0;  // distinct (physical id, core id) pairs; the logical count when absent
};
CpuCounts CountCpus(std::string_view cpuInfo);

// The value of KEY=value or KEY="value" (/etc/os-release).
std::optional<std::string> OsReleaseField(std::string_view text, std::string_view key);

// "de_DE.UTF-8@euro" -> "de-DE"; "C", "POSIX" and empty text -> nullopt.
std::optional<std::string> LocaleToLanguageTag(std::string_view locale);

// "6.1.0-18-amd64" -> "6.1.0": the leading dotted numbers of a kernel release.
std::string LeadingVersionText(std::string_view release);

}  // namespace kavrik::core::linux_files
