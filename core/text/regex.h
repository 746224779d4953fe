// Regex: a compiled PCRE2 pattern for patterns that come from files (log rules).
//
// Patterns are compiled Unicode-aware (UTF and Unicode properties); a match looks for the pattern
// anywhere in the subject. Each match runs under a match and depth limit, so a hostile pattern
// cannot stall the caller: a match that hits a limit, or subject text that is not valid UTF-8,
// counts as no match.
//
// Compile throws ArgumentException with PCRE2's message for an invalid pattern. A compiled Regex
// is immutable and may be used from several threads at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kavrik::core {

class Regex {
 public:
  static constexpr unsigned kMatchLimit = 100000;
  static constexpr unsigned kDepthLimit = 1000;

  static std::shared_ptr<const Regex> Compile(std::string_view pattern);

  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  bool IsMatch(std::string_view subject) const;
  const std::string& Pattern() const { return pattern_; }

 private:
  struct Handles;
  Regex(std::string pattern, std::unique_ptr<Handles> handles);

  std::string pattern_;
  std::unique_ptr<Handles> handles_;
};

}  // namespace kavrik::core
