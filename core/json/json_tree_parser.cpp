#include "core/json/json_tree_parser.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/json/json.h"
#include "core/json/json_text.h"
#include "core/logging/log.h"
#include "core/text/convert_invariant.h"
#include "core/text/utf16.h"

namespace kavrik::core::json_detail {

namespace {

// The platform parser's tokens, and two classes of characters that only the scan uses.
enum class Token : std::uint8_t {
  None,
  CurlyOpen,
  CurlyClose,
  SquaredOpen,
  SquaredClose,
  Colon,
  Comma,
  String,
  Number,
  True,
  False,
  Null,
  Blank,
  Word
};

struct Tables {
  std::array<Token, 256> tokens{};
  std::array<bool, 256> wordBreaks{};  // space, tab, line feed, carriage return, { } [ ] , : "
};

constexpr Tables MakeTables() {
  Tables t;
  for (auto& token : t.tokens) token = Token::Word;
  for (unsigned char c : std::string_view(" \t\n\r")) t.tokens[c] = Token::Blank;
  for (unsigned char c = '0'; c <= '9'; ++c) t.tokens[c] = Token::Number;
  t.tokens['-'] = Token::Number;
  t.tokens['{'] = Token::CurlyOpen;
  t.tokens['}'] = Token::CurlyClose;
  t.tokens['['] = Token::SquaredOpen;
  t.tokens[']'] = Token::SquaredClose;
  t.tokens[':'] = Token::Colon;
  t.tokens[','] = Token::Comma;
  t.tokens['"'] = Token::String;
  for (unsigned char c : std::string_view(" \t\n\r{}[],:\"")) t.wordBreaks[c] = true;
  return t;
}
constexpr Tables kTables = MakeTables();

bool IsWordBreak(char c) { return kTables.wordBreaks[static_cast<unsigned char>(c)]; }

// The offset of the first quote or backslash in text[from, end), or end; eight bytes at a time.
std::size_t FindQuoteOrBackslash(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  // The lowest flagged byte is exactly the first zero byte; bytes above it may be flagged wrongly.
  auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  const char* data = text.data();
  std::size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + i, 8);
    const std::uint64_t found = zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\'));
    if (found == 0) continue;
    if constexpr (std::endian::native == std::endian::little)
      return i + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    break;
  }
  while (i < text.size() && data[i] != '"' && data[i] != '\\') ++i;
  return i;
}

// Values read but not yet placed in their container: each array (object) keeps its elements
// (members) on the top of one shared stack while it is read, so that a finished container is
// allocated once at its final size and no level allocates a buffer of its own. Unwinding to the
// mark on every exit leaves the stack as the enclosing container left it.
template <typename T>
class StackMark {
 public:
  explicit StackMark(std::vector<T>& stack) : stack_(stack), base_(stack.size()) {}
  StackMark(const StackMark&) = delete;
  StackMark& operator=(const StackMark&) = delete;
  ~StackMark() { stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(base_), stack_.end()); }

  std::span<T> Entries() { return std::span<T>(stack_).subspan(base_); }

 private:
  std::vector<T>& stack_;
  std::size_t base_;
};

// The two stacks of a parse. Each thread keeps one pair between parses, so that their memory is
// reused rather than allocated (and, for large documents, mapped) again every time; a stack grown
// beyond kKeptBytes is released after its parse, and a parse nested in another on the same thread
// (a log appender that parses, say) gets a fresh pair.
struct ParseStacks {
  static constexpr std::size_t kKeptBytes = 1 << 20;

  std::vector<JsonValue> elements;
  std::vector<JsonObject::Member> members;

  void Trim() {
    if (elements.capacity() * sizeof(JsonValue) > kKeptBytes) std::vector<JsonValue>().swap(elements);
    if (members.capacity() * sizeof(JsonObject::Member) > kKeptBytes)
      std::vector<JsonObject::Member>().swap(members);
  }
};

class ParseStacksLease {
 public:
  ParseStacksLease() : stacks_(Kept().inUse ? own_ : Kept().stacks) {
    if (&stacks_ == &Kept().stacks) Kept().inUse = true;
  }
  ParseStacksLease(const ParseStacksLease&) = delete;
  ParseStacksLease& operator=(const ParseStacksLease&) = delete;
  ~ParseStacksLease() {
    if (&stacks_ != &Kept().stacks) return;
    stacks_.elements.clear();
    stacks_.members.clear();
    stacks_.Trim();
    Kept().inUse = false;
  }
  ParseStacks& Stacks() { return stacks_; }

 private:
  struct ThreadStacks {
    ParseStacks stacks;
    bool inUse = false;
  };
  static ThreadStacks& Kept() {
    thread_local ThreadStacks kept;
    return kept;
  }

  ParseStacks own_;
  ParseStacks& stacks_;
};

// A scanned number: built straight into its container, without a JsonValue on the way.
struct Number {
  enum class Kind { Null, Int, Double } kind = Kind::Null;
  std::int64_t integer = 0;
  double floating = 0;
};

class TreeParser {
 public:
  TreeParser(std::string_view text, const TreeParseOptions& options, ParseStacks& stacks)
      : text_(text), options_(options), elements_(stacks.elements), members_(stacks.members) {}

  JsonValue ParseDocument() {
    JsonValue value;
    ParseValue(NextToken(),
               [&value](auto&&... args) { value = JsonValue(std::forward<decltype(args)>(args)...); });
    if (aborted_) return {};
    return value;
  }

 private:
  // Counts one level of nesting for its lifetime; refuses a level beyond the limit.
  class Level {
   public:
    explicit Level(TreeParser& parser) : parser_(parser), entered_(parser.depth_ < kMaxTreeDepth) {
      if (entered_) {
        ++parser_.depth_;
      } else {
        parser_.Abort("VMiniJSON nesting deeper than {0} levels; the document is read as null",
                      kMaxTreeDepth);
      }
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level() {
      if (entered_) --parser_.depth_;
    }
    bool Entered() const { return entered_; }

   private:
    TreeParser& parser_;
    bool entered_;
  };

  bool AtEnd() const { return pos_ >= text_.size(); }

  template <typename... A>
  void Abort(std::string_view message, const A&... args) {
    if (aborted_) return;
    aborted_ = true;
    Log<Json>::Error(message, args...);
  }

  std::string_view NextWord() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsWordBreak(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // The next token; closing brackets, commas and words are consumed, the others are not.
  Token NextToken() {
    Token token = Token::None;
    for (; pos_ < text_.size(); ++pos_) {
      token = kTables.tokens[static_cast<unsigned char>(text_[pos_])];
      if (token != Token::Blank) break;
    }
    if (AtEnd()) return Token::None;
    switch (token) {
      case Token::CurlyClose:
      case Token::SquaredClose:
      case Token::Comma: ++pos_; return token;
      case Token::Word: {
        const std::string_view word = NextWord();
        if (word == "false") return Token::False;
        if (word == "true") return Token::True;
        if (word == "null") return Token::Null;
        return Token::None;
      }
      default: return token;
    }
  }

  // Reads the value that `token` starts and hands it to `place(args...)`, which builds it from
  // JsonValue constructor arguments where it is kept.
  template <typename Place>
  void ParseValue(Token token, Place&& place) {
    switch (token) {
      case Token::String: {
        std::string text;
        if (ParseString(text)) return place(std::move(text));
        return place(nullptr);
      }
      case Token::Number: {
        const Number number = ScanNumber();
        if (number.kind == Number::Kind::Int) return place(number.integer);
        if (number.kind == Number::Kind::Double) return place(number.floating);
        return place(nullptr);
      }
      case Token::CurlyOpen: return place(ParseObject());
      case Token::SquaredOpen: return place(ParseArray());
      case Token::True: return place(true);
      case Token::False: return place(false);
      default: return place(nullptr);
    }
  }

  JsonValue ParseObject() {
    const Level level(*this);
    if (!level.Entered()) return {};
    ++pos_;  // the opening brace
    StackMark<JsonObject::Member> mark(members_);
    for (;;) {
      const Token token = NextToken();
      if (token == Token::None) return {};
      if (token == Token::Comma) continue;
      if (token == Token::CurlyClose) {
        JsonObject object;
        object.Merge(mark.Entries());  // a repeated key keeps its first place and takes the last value
        return object;
      }
      const std::size_t index = members_.size();
      if (!ParseString(members_.emplace_back().first) || NextToken() != Token::Colon) return {};
      ++pos_;  // the colon
      ParseValue(NextToken(), [this, index](auto&&... args) {
        members_[index].second = JsonValue(std::forward<decltype(args)>(args)...);
      });
      if (aborted_) return {};
    }
  }

  JsonValue ParseArray() {
    const Level level(*this);
    if (!level.Entered()) return {};
    ++pos_;  // the opening bracket
    StackMark<JsonValue> mark(elements_);
    for (;;) {
      const Token token = NextToken();
      switch (token) {
        case Token::None: return {};
        case Token::Comma: continue;
        case Token::SquaredClose: {
          const std::span<JsonValue> entries = mark.Entries();
          return JsonValue::List(std::make_move_iterator(entries.begin()),
                                 std::make_move_iterator(entries.end()));
        }
        case Token::Colon:
          // Nothing consumes a colon here: the platform's parser looped for ever.
          Abort("VMiniJSON unexpected ':' in an array at {0}; the document is read as null",
                Utf16Index(text_, pos_));
          return {};
        default:
          ParseValue(token, [this](auto&&... args) {
            elements_.emplace_back(std::forward<decltype(args)>(args)...);
          });
      }
      if (aborted_) return {};
    }
  }

  // Reads a string into `out`; false when it is null (the text ends inside it, or a bad escape).
  bool ParseString(std::string& out) {
    if (!AtEnd()) ++pos_;  // the opening quote, or whatever character stands in its place
    const std::size_t special = FindQuoteOrBackslash(text_, pos_);
    if (special < text_.size() && text_[special] == '"') {  // no escapes: the common case
      out.assign(text_.data() + pos_, special - pos_);
      pos_ = special + 1;
      return true;
    }
    return ParseEscapedString(out, special);
  }

  bool ParseEscapedString(std::string& out, std::size_t special) {
    Utf16Joiner joiner;
    for (;;) {
      if (special > pos_) {
        joiner.Flush(out);
        out.append(text_.data() + pos_, special - pos_);
        pos_ = special;
      }
      if (AtEnd()) return false;
      if (text_[pos_++] == '"') {
        joiner.Flush(out);
        return true;
      }
      if (!ParseEscape(out, joiner)) return false;
      special = FindQuoteOrBackslash(text_, pos_);
    }
  }

  // The escape after a backslash; false when the string ends or the document is aborted.
  bool ParseEscape(std::string& out, Utf16Joiner& joiner) {
    if (AtEnd()) return false;
    const char letter = text_[pos_];
    if (const int value = SimpleEscapeValue(letter); value >= 0) {
      ++pos_;
      joiner.Flush(out);
      out += static_cast<char>(value);
      return true;
    }
    if (letter != 'u') {
      pos_ += Utf8SequenceLength(text_, pos_);  // an unknown escape is dropped with its character
      return true;
    }
    ++pos_;
    if (text_.size() - pos_ < 4) {
      pos_ = text_.size();
      return false;
    }
    const int unit = HexQuadValue(text_.substr(pos_, 4));
    if (unit < 0) {
      Abort("VMiniJSON invalid \\u escape at {0}; the document is read as null", Utf16Index(text_, pos_ - 2));
      return false;
    }
    pos_ += 4;
    joiner.Append(out, static_cast<char16_t>(unit));
    return true;
  }

  // The number word at pos_: an integer unless its text holds "." (or "e", "E").
  Number ScanNumber() {
    if (const auto plain = ScanPlainNumber()) return *plain;
    const std::size_t start = pos_;
    bool isFloat = false;
    for (; pos_ < text_.size() && !IsWordBreak(text_[pos_]); ++pos_) {
      const char c = text_[pos_];
      isFloat |= c == '.' || (!options_.floatOnlyWithDecimalPoint && (c == 'e' || c == 'E'));
    }
    const std::string_view word = text_.substr(start, pos_ - start);
    if (isFloat) {
      Number number{Number::Kind::Double};
      const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number.floating);
      if (error == std::errc() && end == word.data() + word.size()) return number;
      return Convert<double>(word, "VMiniJSON Double.Parse threw an exception: ");
    }
    Number number{Number::Kind::Int};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number.integer);
    if (error == std::errc() && end == word.data() + word.size()) return number;
    return Convert<std::int64_t>(word, "VMiniJSON Int64.Parse threw an exception: ");
  }

  // The common numbers in one pass: "-"? digits ("." digits)? with at most 15 significant digits,
  // followed by a word break. A decimal is then exactly m / 10^f, one correctly rounded division,
  // the same double the general conversion gives. Nullopt (nothing consumed) for other numbers.
  std::optional<Number> ScanPlainNumber() {
    constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* const begin = text_.data() + pos_;
    const char* const end = text_.data() + text_.size();
    const char* p = begin;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t mantissa = 0;
    auto digits = [&p, end, &mantissa] {
      const char* const first = p;
      for (; p < end && static_cast<unsigned>(*p - '0') < 10; ++p)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
      return p - first;
    };
    const std::ptrdiff_t integerDigits = digits();
    const bool decimal = p < end && *p == '.';
    std::ptrdiff_t fractionDigits = 0;
    if (decimal) {
      ++p;
      fractionDigits = digits();
      if (fractionDigits == 0) return std::nullopt;
    }
    const std::ptrdiff_t total = integerDigits + fractionDigits;
    if (total == 0 || total > 15 || (p < end && !IsWordBreak(*p))) return std::nullopt;
    pos_ += static_cast<std::size_t>(p - begin);
    if (!decimal) {
      const auto value = static_cast<std::int64_t>(mantissa);
      return Number{Number::Kind::Int, negative ? -value : value};
    }
    const double value = static_cast<double>(mantissa) / kPowers[fractionDigits];
    return Number{Number::Kind::Double, 0, negative ? -value : value};
  }

  // The invariant parse of a number the fast paths did not take (blanks, overflow, bad text).
  template <typename T>
  Number Convert(std::string_view word, std::string_view failure) {
    try {
      const T value = ConvertInvariant::To<T>(word);
      if constexpr (std::is_same_v<T, double>) {
        return Number{Number::Kind::Double, 0, value};
      } else {
        return Number{Number::Kind::Int, value};
      }
    } catch (const std::exception&) {
      if (options_.throwOnBadNumber) throw;
      Log<Json>::Error(std::current_exception(), failure);
      return {};
    }
  }

  std::string_view text_;
  const TreeParseOptions& options_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool aborted_ = false;
  std::vector<JsonValue>& elements_;
  std::vector<JsonObject::Member>& members_;
};

}  // namespace

JsonValue ParseTree(std::string_view text, const TreeParseOptions& options) {
  ParseStacksLease stacks;
  return TreeParser(text, options, stacks.Stacks()).ParseDocument();
}

}  // namespace kavrik::core::json_detail
