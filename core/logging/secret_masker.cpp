#include "core/logging/secret_masker.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

namespace kavrik::core::logging {

namespace {

constexpr std::array<std::string_view, 16> kSecretWords = {
    "token", "password",  "passwd",  "pwd",      "secret", "key",    "apikey", "pin",
    "hash",  "signature", "receipt", "receipts", "nonce",  "cookie", "otp",    "authorization"};
constexpr std::array<std::string_view, 8> kCodePrefixes = {
    "auth", "linking", "verification", "recovery", "pin", "security", "access", "confirmation"};
constexpr std::array<std::string_view, 4> kFillerWords = {"value", "string", "text", "data"};
// Query parameters that only a pre-signed address carries.
constexpr std::array<std::string_view, 4> kPresignedMarks = {"signature=", "x-amz-", "x-goog-", "sig="};
constexpr std::string_view kCollectorPath = "/receiver/v1/http/";

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool IsAlnum(char c) { return IsUpper(c) || IsLowerOrDigit(c); }
bool IsSeparator(char c) { return c == '_' || c == '-' || c == '.'; }
bool IsNameChar(char c) { return IsAlnum(c) || IsSeparator(c); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool EndsBareValue(char c) {
  return IsSpace(c) || IsQuote(c) || c == ',' || c == ';' || c == '&' || c == '|' || c == ')' || c == ']' ||
         c == '}' || c == '\\';
}
bool EndsAddress(char c) { return IsSpace(c) || IsQuote(c) || c == '\\' || c == '<' || c == '>'; }

// `lower` is lower case already.
bool EqualsIgnoreCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != lower[i]) return false;
  }
  return true;
}

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  for (const std::string_view candidate : words) {
    if (EqualsIgnoreCase(word, candidate)) return true;
  }
  return false;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view lower) {
  if (lower.size() > text.size()) return false;
  for (std::size_t i = 0; i + lower.size() <= text.size(); ++i) {
    if (EqualsIgnoreCase(text.substr(i, lower.size()), lower)) return true;
  }
  return false;
}

// The last words of a name, last first: split at separators and at camel-case boundaries
// ("devKey", "APIKey" -> "API" "Key").
struct Words {
  std::array<std::string_view, 4> word{};
  std::size_t count = 0;
};

Words LastWords(std::string_view name) {
  Words words;
  std::size_t end = name.size();
  while (end > 0 && words.count < words.word.size()) {
    while (end > 0 && IsSeparator(name[end - 1])) --end;
    if (end == 0) break;
    std::size_t start = end - 1;
    while (start > 0 && !IsSeparator(name[start - 1])) {
      const char current = name[start];
      const char before = name[start - 1];
      if (IsUpper(current) && !IsUpper(before)) break;
      if (IsUpper(current) && IsUpper(before) && start + 1 < end && !IsUpper(name[start + 1])) break;
      --start;
    }
    words.word[words.count++] = name.substr(start, end - start);
    end = start;
  }
  return words;
}

bool IsHeaderLikeName(std::string_view name) {
  const Words words = LastWords(name);
  return words.count > 0 &&
         (EqualsIgnoreCase(words.word[0], "authorization") || EqualsIgnoreCase(words.word[0], "cookie"));
}

struct Span {
  std::size_t begin;
  std::size_t end;
};

// The end of a quoted value whose content starts at `start`. An escaped opening quote (the value
// sits inside another JSON string) closes at the next escaped quote; otherwise escapes are skipped.
std::size_t QuotedEnd(std::string_view text, std::size_t start, char quote, bool escaped) {
  for (std::size_t k = start; k < text.size(); ++k) {
    if (text[k] == '\\') {
      std::size_t run = k;
      while (run < text.size() && text[run] == '\\') ++run;
      if (escaped && run < text.size() && text[run] == quote) return k;
      if (!escaped)
        ++k;
      else
        k = run - 1;
      continue;
    }
    if (text[k] == quote && !escaped) return k;
  }
  return text.size();
}

// The value that follows the name ending at `p`, when the name is followed by ":" or "=".
std::optional<Span> NamedValue(std::string_view text, std::size_t p, bool headerLike) {
  const std::size_t n = text.size();
  std::size_t q = p;
  while (q < n && text[q] == '\\') ++q;
  if (q < n && IsQuote(text[q])) p = q + 1;
  while (p < n && IsBlank(text[p])) ++p;
  if (p >= n || (text[p] != ':' && text[p] != '=')) return std::nullopt;
  if (p + 1 < n && text[p + 1] == text[p]) return std::nullopt;  // "::" and "==" are not assignments
  ++p;
  while (p < n && IsBlank(text[p])) ++p;
  std::size_t v = p;
  while (v < n && text[v] == '\\') ++v;
  if (v < n && IsQuote(text[v])) {
    const std::size_t start = v + 1;
    return Span{start, QuotedEnd(text, start, text[v], v > p)};
  }
  if (p >= n || text[p] == '{' || text[p] == '[') return std::nullopt;
  std::size_t end = p;
  while (end < n && !EndsBareValue(text[end])) ++end;
  if (headerLike && end < n && IsBlank(text[end])) {
    // "Bearer abc", "token abc": the scheme stays readable, its credentials are masked.
    std::size_t credentials = end;
    while (credentials < n && IsBlank(text[credentials])) ++credentials;
    std::size_t credentialsEnd = credentials;
    while (credentialsEnd < n && !EndsBareValue(text[credentialsEnd])) ++credentialsEnd;
    if (credentialsEnd > credentials) return Span{credentials, credentialsEnd};
  }
  const std::string_view value = text.substr(p, end - p);
  if (value == "true" || value == "false" || value == "null") return std::nullopt;
  return Span{p, end};
}

std::optional<Span> BearerValue(std::string_view text, std::size_t p) {
  if (p >= text.size() || !IsBlank(text[p])) return std::nullopt;
  while (p < text.size() && IsBlank(text[p])) ++p;
  std::size_t end = p;
  while (end < text.size() && !EndsBareValue(text[end])) ++end;
  return Span{p, end};
}

// The query of the address around the "?" at `at` when it is pre-signed.
std::optional<Span> PresignedQuery(std::string_view text, std::size_t at) {
  std::size_t start = at;
  while (start > 0 && !EndsAddress(text[start - 1])) --start;
  if (text.substr(start, at - start).find("://") == std::string_view::npos) return std::nullopt;
  std::size_t end = at + 1;
  while (end < text.size() && !EndsAddress(text[end])) ++end;
  const std::string_view query = text.substr(at + 1, end - at - 1);
  for (const std::string_view mark : kPresignedMarks) {
    if (ContainsIgnoreCase(query, mark)) return Span{at + 1, end};
  }
  return std::nullopt;
}

// Calls `sink` with each span to mask, in increasing order, never overlapping; stops when it
// returns false.
template <typename Sink>
void ForEachSecretSpan(std::string_view text, Sink&& sink) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (!IsNameChar(c)) {
      std::optional<Span> span;
      if (c == '?') {
        span = PresignedQuery(text, i);
      } else if (c == '/' && text.substr(i, kCollectorPath.size()) == kCollectorPath) {
        std::size_t end = i + kCollectorPath.size();
        while (end < n && !EndsAddress(text[end]) && text[end] != '/' && text[end] != '?') ++end;
        span = Span{i + kCollectorPath.size(), end};
      }
      if (span && span->end > span->begin) {
        if (!sink(*span)) return;
        i = span->end;
      } else {
        ++i;
      }
      continue;
    }
    std::size_t end = i;
    while (end < n && IsNameChar(text[end])) ++end;
    const std::string_view name = text.substr(i, end - i);
    std::optional<Span> span;
    if (EqualsIgnoreCase(name, "bearer")) {
      span = BearerValue(text, end);
    } else if (end < n &&
               (text[end] == ':' || text[end] == '=' || IsBlank(text[end]) || IsQuote(text[end]) ||
                text[end] == '\\') &&
               SecretMasker::IsSecretName(name)) {
      span = NamedValue(text, end, IsHeaderLikeName(name));
    }
    if (span && span->end > span->begin) {
      if (!sink(*span)) return;
      i = span->end;
    } else {
      i = end;
    }
  }
}

struct Registry {
  std::shared_mutex mutex;
  std::vector<std::string> secrets;
  std::atomic<bool> any{false};
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Replaces every registered value in `text`; true when one was found. A mask next to the text
// around it can spell a registered value again, so the search steps back and repeats until nothing
// is found; every replacement shortens the text, so it ends.
bool MaskRegistered(std::string& text) {
  Registry& registry = TheRegistry();
  if (!registry.any.load(std::memory_order_acquire)) return false;
  std::shared_lock lock(registry.mutex);
  bool found = false;
  for (bool again = true; again;) {
    again = false;
    for (const std::string& secret : registry.secrets) {
      for (std::size_t pos = text.find(secret); pos != std::string::npos;
           pos = text.find(secret, pos >= secret.size() ? pos - secret.size() + 1 : 0)) {
        text.replace(pos, secret.size(), SecretMasker::kMask);
        found = again = true;
      }
    }
  }
  return found;
}

}  // namespace

bool SecretMasker::IsSecretName(std::string_view name) {
  const Words words = LastWords(name);
  std::size_t i = 0;
  while (i + 1 < words.count && IsOneOf(words.word[i], kFillerWords)) ++i;
  if (i >= words.count) return false;
  if (IsOneOf(words.word[i], kSecretWords)) return true;
  return EqualsIgnoreCase(words.word[i], "code") && i + 1 < words.count &&
         IsOneOf(words.word[i + 1], kCodePrefixes);
}

bool SecretMasker::MaskInPlace(std::string& text) {
  std::string out;
  std::size_t copied = 0;
  bool masked = false;
  ForEachSecretSpan(text, [&](Span span) {
    if (!masked) out.reserve(text.size());
    masked = true;
    out.append(text, copied, span.begin - copied);
    out += kMask;
    copied = span.end;
    return true;
  });
  if (masked) {
    out.append(text, copied, std::string::npos);
    text = std::move(out);
  }
  return MaskRegistered(text) || masked;
}

std::string SecretMasker::Mask(std::string_view text) {
  std::string out(text);
  MaskInPlace(out);
  return out;
}

std::string SecretMasker::MaskHeaderValue(std::string_view name, std::string_view value) {
  if (IsSecretName(name)) return std::string(kMask);
  return Mask(value);
}

std::map<std::string, std::string> SecretMasker::MaskHeaders(
    const std::map<std::string, std::string>& headers) {
  std::map<std::string, std::string> masked;
  for (const auto& [name, value] : headers) masked.emplace(name, MaskHeaderValue(name, value));
  return masked;
}

void SecretMasker::AddSecret(std::string_view value) {
  if (value.size() < kMinSecretLength) return;
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  for (const std::string& known : registry.secrets) {
    if (known == value) return;
  }
  registry.secrets.emplace_back(value);
  // Longer values first, so a value that holds a shorter one is masked whole.
  std::sort(registry.secrets.begin(), registry.secrets.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  registry.any.store(true, std::memory_order_release);
}

void SecretMasker::ResetForTests() {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  registry.secrets.clear();
  registry.any.store(false, std::memory_order_release);
}

}  // namespace kavrik::core::logging
