#include "core/logging/secret_masker.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kavrik::core::logging {

namespace {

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

// What a word of a name says about the name, as bits.
enum WordKind : unsigned {
  kPlainWord = 0,
  kSecretWord = 1,  // token, password, key, receipt, ...
  kFillerWord = 2,  // value, string, text, data: the word before them decides
  kCodeWord = 4,    // "code": secret after one of the prefixes
  kCodePrefix = 8,  // auth, linking, verification, ...
};

// One switch on the length and one comparison per candidate: this runs for every name that is
// assigned a value in a log line.
unsigned Classify(std::string_view word) {
  constexpr std::size_t kLongest = 13;  // "authorization"
  if (word.empty() || word.size() > kLongest) return kPlainWord;
  char buffer[kLongest];
  for (std::size_t i = 0; i < word.size(); ++i) buffer[i] = Lower(word[i]);
  const std::string_view w(buffer, word.size());
  switch (w.size()) {
    case 3:
      if (w == "pin") return kSecretWord | kCodePrefix;
      return (w == "pwd" || w == "key" || w == "otp") ? kSecretWord : kPlainWord;
    case 4:
      if (w == "hash") return kSecretWord;
      if (w == "code") return kCodeWord;
      if (w == "auth") return kCodePrefix;
      return (w == "text" || w == "data") ? kFillerWord : kPlainWord;
    case 5:
      if (w == "token" || w == "nonce") return kSecretWord;
      return w == "value" ? kFillerWord : kPlainWord;
    case 6:
      if (w == "passwd" || w == "secret" || w == "apikey" || w == "cookie") return kSecretWord;
      if (w == "access") return kCodePrefix;
      return w == "string" ? kFillerWord : kPlainWord;
    case 7:
      if (w == "receipt") return kSecretWord;
      return w == "linking" ? kCodePrefix : kPlainWord;
    case 8:
      if (w == "password" || w == "receipts") return kSecretWord;
      return (w == "recovery" || w == "security") ? kCodePrefix : kPlainWord;
    case 9: return w == "signature" ? kSecretWord : kPlainWord;
    case 12: return (w == "verification" || w == "confirmation") ? kCodePrefix : kPlainWord;
    case 13: return w == "authorization" ? kSecretWord : kPlainWord;
    default: return kPlainWord;
  }
}

// The word of a name that ends at `end`, moving `end` to its start: words split at separators and
// at camel-case boundaries ("devKey", "APIKey" -> "API" "Key"). Empty when none is left.
std::string_view PreviousWord(std::string_view name, std::size_t& end) {
  while (end > 0 && IsSeparator(name[end - 1])) --end;
  if (end == 0) return {};
  std::size_t start = end - 1;
  while (start > 0 && !IsSeparator(name[start - 1])) {
    const char current = name[start];
    const char before = name[start - 1];
    if (IsUpper(current) && !IsUpper(before)) break;
    if (IsUpper(current) && IsUpper(before) && start + 1 < end && !IsUpper(name[start + 1])) break;
    --start;
  }
  const std::string_view word = name.substr(start, end - start);
  end = start;
  return word;
}

bool IsHeaderLikeName(std::string_view name) {
  std::size_t end = name.size();
  const std::string_view last = PreviousWord(name, end);
  return EqualsIgnoreCase(last, "authorization") || EqualsIgnoreCase(last, "cookie");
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

// The value that starts at `p`, after an assignment and its blanks.
std::optional<Span> NamedValue(std::string_view text, std::size_t p, bool headerLike) {
  const std::size_t n = text.size();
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

// The lower-case last three letters of a word, packed: most assigned names are ruled out by them
// before their words are split. Zero when the name is shorter.
constexpr std::uint32_t Suffix(char a, char b, char c) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 | static_cast<unsigned char>(c);
}

// The endings of every secret, filler and code word, and of "sig".
bool MayEndSecretWord(std::uint32_t suffix) {
  switch (suffix) {
    case Suffix('k', 'e', 'n'):
    case Suffix('o', 'r', 'd'):
    case Suffix('s', 'w', 'd'):
    case Suffix('p', 'w', 'd'):
    case Suffix('r', 'e', 't'):
    case Suffix('k', 'e', 'y'):
    case Suffix('p', 'i', 'n'):
    case Suffix('a', 's', 'h'):
    case Suffix('u', 'r', 'e'):
    case Suffix('i', 'p', 't'):
    case Suffix('p', 't', 's'):
    case Suffix('n', 'c', 'e'):
    case Suffix('k', 'i', 'e'):
    case Suffix('o', 't', 'p'):
    case Suffix('i', 'o', 'n'):
    case Suffix('o', 'd', 'e'):
    case Suffix('l', 'u', 'e'):
    case Suffix('i', 'n', 'g'):
    case Suffix('e', 'x', 't'):
    case Suffix('a', 't', 'a'):
    case Suffix('s', 'i', 'g'): return true;
    default: return false;
  }
}

// Whether a query parameter of this name is the signature of a pre-signed address.
bool IsSignatureName(std::string_view name) {
  std::size_t end = name.size();
  return EqualsIgnoreCase(name, "sig") || EqualsIgnoreCase(PreviousWord(name, end), "signature");
}

// The query of the address whose parameter is assigned at `at`, from after its "?" (not before
// `floor`) to the address's end; none when `at` is not inside the query of an address.
// An address inside a JSON string may have every "/" written "\/": that pair belongs to the
// address, a backslash before anything else ends it.
bool EndsAddressAt(std::string_view text, std::size_t i) {
  return EndsAddress(text[i]) && !(text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '/');
}

std::optional<Span> AddressQuery(std::string_view text, std::size_t at, std::size_t floor) {
  std::size_t query = at;
  while (query > 0 && text[query - 1] != '?' && !EndsAddressAt(text, query - 1)) --query;
  if (query == 0 || text[query - 1] != '?') return std::nullopt;
  std::size_t start = query - 1;
  while (start > 0 && !EndsAddressAt(text, start - 1)) --start;
  const std::string_view address = text.substr(start, query - start);
  if (address.find("://") == std::string_view::npos && address.find(":\\/\\/") == std::string_view::npos)
    return std::nullopt;
  std::size_t end = at;
  while (end < text.size() && !EndsAddressAt(text, end)) ++end;
  return Span{std::max(query, floor), end};
}

// The value assigned by the ":" or "=" at `at` when the name before it is secret. The name may
// close a quoted, even an escaped quoted, name; it never reaches before `floor`.
std::optional<Span> AssignedValue(std::string_view text, std::size_t at, std::size_t floor) {
  const std::size_t n = text.size();
  const char c = text[at];
  if ((at + 1 < n && text[at + 1] == c) || (at > floor && text[at - 1] == c)) return std::nullopt;  // "::"
  std::size_t end = at;
  while (end > floor && IsBlank(text[end - 1])) --end;
  if (end > floor && IsQuote(text[end - 1])) {
    --end;
    while (end > floor && text[end - 1] == '\\') --end;
  }
  if (end < floor + 3 || !IsNameChar(text[end - 1]) || !IsNameChar(text[end - 2]) ||
      !IsNameChar(text[end - 3]))
    return std::nullopt;
  if (!MayEndSecretWord(Suffix(Lower(text[end - 3]), Lower(text[end - 2]), Lower(text[end - 1]))))
    return std::nullopt;
  std::size_t start = end;
  while (start > floor && IsNameChar(text[start - 1])) --start;
  // A path segment followed by ":" ("players/55/pin: POST ...") names no value.
  if (start > floor && text[start - 1] == '/') return std::nullopt;
  const std::string_view name = text.substr(start, end - start);
  if (!SecretMasker::IsSecretName(name)) return std::nullopt;
  if (c == '=' && IsSignatureName(name)) {
    if (auto query = AddressQuery(text, at, floor)) return query;
  }
  return NamedValue(text, at + 1, IsHeaderLikeName(name));
}

std::optional<Span> SpanAt(std::string_view text, std::size_t i, std::size_t floor) {
  const std::size_t n = text.size();
  switch (text[i]) {
    case '/': {
      if (text.substr(i, kCollectorPath.size()) != kCollectorPath) return std::nullopt;
      std::size_t end = i + kCollectorPath.size();
      while (end < n && !EndsAddress(text[end]) && text[end] != '/' && text[end] != '?') ++end;
      return Span{i + kCollectorPath.size(), end};
    }
    case 'b':
    case 'B': {
      if (i > floor && IsNameChar(text[i - 1])) return std::nullopt;
      if (!EqualsIgnoreCase(text.substr(i, 6), "bearer")) return std::nullopt;
      if (i + 6 < n && IsNameChar(text[i + 6])) return std::nullopt;
      return BearerValue(text, i + 6);
    }
    default: return AssignedValue(text, i, floor);
  }
}

// Where a secret can begin to show: at an assignment, at the "/r" of a collector's path and at the
// "be" of "Bearer". The first at or after `i`, or the text's size.
bool IsTrigger(std::string_view text, std::size_t i) {
  const char c = text[i];
  if (c == ':' || c == '=') return true;
  if (i + 1 >= text.size()) return false;
  const char next = text[i + 1];
  return (c == '/' && next == 'r') || ((c == 'b' || c == 'B') && (next == 'e' || next == 'E'));
}

// Sixteen characters at a time where the processor offers it: this loop is what a line without
// secrets costs.
std::size_t NextTrigger(std::string_view text, std::size_t i) {
  const std::size_t n = text.size();
#if defined(__SSE2__)
  const auto is = [](__m128i chunk, char c) { return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)); };
  for (; i + 17 <= n; i += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 1));
    const __m128i assignments = _mm_or_si128(is(here, ':'), is(here, '='));
    const __m128i collector = _mm_and_si128(is(here, '/'), is(next, 'r'));
    const __m128i bearer =
        _mm_and_si128(_mm_or_si128(is(here, 'b'), is(here, 'B')), _mm_or_si128(is(next, 'e'), is(next, 'E')));
    const __m128i hits = _mm_or_si128(assignments, _mm_or_si128(collector, bearer));
    if (const int mask = _mm_movemask_epi8(hits); mask != 0)
      return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  while (i < n && !IsTrigger(text, i)) ++i;
  return i;
}

// Calls `sink` with each span to mask, in increasing order, never overlapping; stops when it
// returns false.
template <typename Sink>
void ForEachSecretSpan(std::string_view text, Sink&& sink) {
  const std::size_t n = text.size();
  std::size_t floor = 0;
  for (std::size_t i = 0;; ++i) {
    i = NextTrigger(text, i);
    if (i >= n) return;
    const std::optional<Span> span = SpanAt(text, i, floor);
    if (!span || span->end <= span->begin) continue;
    if (!sink(*span)) return;
    floor = span->end;
    i = span->end - 1;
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
  // The billing plugins' signed purchase (with its token), whose last word says nothing.
  if (EqualsIgnoreCase(name, "INAPP_PURCHASE_DATA")) return true;
  std::size_t end = name.size();
  std::string_view word = PreviousWord(name, end);
  unsigned kind = Classify(word);
  while (kind & kFillerWord) {
    word = PreviousWord(name, end);
    if (word.empty()) return false;
    kind = Classify(word);
  }
  // A bare "key" is a map's key ("equal key: b"); "api_key" and "DevKey" are secrets.
  if (kind & kSecretWord) return !(EqualsIgnoreCase(word, "key") && PreviousWord(name, end).empty());
  return (kind & kCodeWord) && (Classify(PreviousWord(name, end)) & kCodePrefix);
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

void SecretMasker::RemoveSecret(std::string_view value) {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  std::erase_if(registry.secrets, [value](const std::string& known) { return known == value; });
  registry.any.store(!registry.secrets.empty(), std::memory_order_release);
}

std::size_t SecretMasker::SecretCount() {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  return registry.secrets.size();
}

void SecretMasker::ResetForTests() {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  registry.secrets.clear();
  registry.any.store(false, std::memory_order_release);
}

}  // namespace kavrik::core::logging
