/*
 * Masks secrets in a piece of text in two passes and returns the result as a new string. The first
 * pass walks the text once, splitting it into names and other characters, and replaces the value
 * that follows a secret name or the word "bearer". The second pass replaces each registered value
 * wherever it still occurs. The registered values sit in one process-wide set behind a mutex, so a
 * value is masked only in calls that take the lock after it was added.
 */
#include "app/reporting/secret_masker.h"

#include <array>
#include <cctype>
#include <mutex>
#include <set>

namespace kavrik::app::reporting {

namespace {

// Must stay lower case: EqualsIgnoreCase lowers only the text it is checking, not these words.
constexpr std::array<std::string_view, 5> kSecretNames = {"token", "password", "passwd", "secret", "key"};

struct Registry {
  std::mutex mutex;
  std::set<std::string, std::less<>> secrets;
};

// Built on first use, and C++ makes that initialisation thread-safe, so callers need no set-up
// order.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The cast matters here and below: the <cctype> functions are undefined for negative char values,
// which bytes of UTF-8 text can be.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }
bool EndsValue(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || IsQuote(c) ||
         std::string_view(",;&|)]}").find(c) != std::string_view::npos;
}

// `b` must already be lower case; only `a` is folded.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

// Whether the name ends in a secret word that starts at a word boundary of the name.
bool NamesSecret(std::string_view name) {
  for (std::string_view word : kSecretNames) {
    if (name.size() < word.size() || !EqualsIgnoreCase(name.substr(name.size() - word.size()), word))
      continue;
    const std::size_t start = name.size() - word.size();
    if (start == 0) return true;
    const char before = name[start - 1];
    // In "identityToken" the word starts at 8 with "T" after "y", so it counts. In "monkey" the
    // "k" is lower case and follows "n", so it does not.
    const bool camel = std::isupper(static_cast<unsigned char>(name[start])) &&
                       !std::isupper(static_cast<unsigned char>(before));
    if (before == '_' || before == '-' || camel) return true;
  }
  return false;
}

// Where the value named by the name ending at `pos` starts, or npos when no value follows.
std::size_t ValueStart(std::string_view text, std::size_t pos, bool bearer) {
  if (bearer) {
    // At least one blank is required, so "bearer=x" is not taken as credentials.
    if (pos >= text.size() || !IsBlank(text[pos])) return std::string_view::npos;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    return pos;
  }
  // Steps over the closing quote of a quoted name, as in "token": "abc".
  if (pos < text.size() && IsQuote(text[pos])) ++pos;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos >= text.size() || (text[pos] != ':' && text[pos] != '=')) return std::string_view::npos;
  ++pos;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  // The opening quote stays outside the value, so it is kept in the output and ValueEnd can find
  // it at pos - 1.
  if (pos < text.size() && IsQuote(text[pos])) ++pos;
  return pos;
}

// Where the value starting at `pos` ends: at its closing quote when it was quoted (blanks are then
// part of it), else at the first character that ends a bare value.
std::size_t ValueEnd(std::string_view text, std::size_t pos) {
  if (pos > 0 && IsQuote(text[pos - 1])) {
    // Only the same kind of quote closes the value; without one, the rest of the text is masked.
    const std::size_t close = text.find(text[pos - 1], pos);
    return close == std::string_view::npos ? text.size() : close;
  }
  while (pos < text.size() && !EndsValue(text[pos])) ++pos;
  return pos;
}

std::string MaskNamedValues(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsNameChar(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    // Takes the longest run of name characters, so a secret word is judged with what stands before
    // it.
    std::size_t end = i;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    const std::string_view name = text.substr(i, end - i);
    const bool bearer = EqualsIgnoreCase(name, "bearer");
    std::size_t value =
        (bearer || NamesSecret(name)) ? ValueStart(text, end, bearer) : std::string_view::npos;
    const std::size_t valueEnd = value == std::string_view::npos ? value : ValueEnd(text, value);
    // With no value or an empty one, only the name is copied and scanning resumes right after it.
    if (value == std::string_view::npos || valueEnd == value) {
      out.append(name);
      i = end;
      continue;
    }
    // For "token=abc123 seat=2", i is 0, value 6 and valueEnd 12: "token=" and the mask are
    // written, then scanning goes on at the blank.
    out.append(text.substr(i, value - i)).append(SecretMasker::kMask);
    i = valueEnd;
  }
  return out;
}

// `secret` must not be empty, or find would match at every position; AddSecret's minimum length
// ensures that. The search resumes after the inserted mask, so the mask itself is not searched
// again.
void ReplaceAll(std::string& text, std::string_view secret) {
  for (std::size_t pos = text.find(secret); pos != std::string::npos; pos = text.find(secret, pos)) {
    text.replace(pos, secret.size(), SecretMasker::kMask);
    pos += SecretMasker::kMask.size();
  }
}

}  // namespace

std::string SecretMasker::Mask(std::string_view text) {
  std::string masked = MaskNamedValues(text);
  Registry& registry = TheRegistry();
  // Held through the loop, since another thread's AddSecret or ResetForTests would change the set
  // being iterated.
  std::lock_guard lock(registry.mutex);
  for (const std::string& secret : registry.secrets) ReplaceAll(masked, secret);
  return masked;
}

void SecretMasker::AddSecret(std::string_view value) {
  if (value.size() < kMinSecretLength) return;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.secrets.emplace(value);
}

void SecretMasker::ResetForTests() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.secrets.clear();
}

}  // namespace kavrik::app::reporting
