// JsonWriter's check of serialized text: one pass that copies the text into the writer while
// checking each significant character against the one before it, and re-emits structure in the
// writer's own layout (white space outside strings is dropped).
#include "core/json/json_text.h"
#include "core/json/json_writer.h"
#include "core/text/format.h"
#include "core/util/exception.h"

namespace kavrik::core {

// Run feeds the piece to Step, which sends each significant character to a handler that checks it
// against previous_, copies to the sink and returns the index to go on from. Groups go straight
// onto the writer's stack, so EmitNewline indents the piece as if the writer had produced it. For
// [1, 2] previous_ goes Start, Open, ValueEnd, Comma, ValueEnd, ValueEnd.
class JsonWriter::SerializedValidator {
 public:
  SerializedValidator(JsonWriter& writer, std::string_view json)
      : writer_(writer), out_(*writer.mWriter_), json_(json), baseDepth_(writer.groups_.size()) {}

  void Run() {
    for (std::size_t i = 0; i < json_.size();) i = Step(i);
    // Checked here because no later character is left to expose it: the piece 1, ends with
    // previous_ at Comma.
    if (previous_ == Previous::Comma) Throw("Ending comma in serialized JSON string.  String: {0}", Whole());
  }

 private:
  enum class Previous { Start, Open, Colon, Comma, StringEnd, ValueEnd };

  template <typename... A>
  [[noreturn]] void Throw(std::string_view format, const A&... args) const {
    throw ArgumentException(Format(format, args...));
  }
  std::size_t Index(std::size_t i) const { return json_detail::Utf16Index(json_, i); }
  std::string Whole() const { return json_detail::CutForMessage(json_); }
  std::string_view CharAt(std::size_t i) const { return json_detail::CharacterAt(json_, i); }
  // True when a value has just ended, so that another cannot start before a comma. A string counts
  // even when it is a key, until its colon is read.
  bool AfterValue() const { return previous_ == Previous::StringEnd || previous_ == Previous::ValueEnd; }

  // Handles the significant character at `i`; returns where to continue.
  std::size_t Step(std::size_t i) {
    const char c = json_[i];
    switch (c) {
      case ' ':
      case '\t':
      case '\n':
      // Leaves previous_ alone, so a blank does not separate values: in 1 2 the 2 still meets
      // ValueEnd and is refused.
      case '\r': return i + 1;
      case '{':
        return Open(i, GroupType::Object,
                    "Unexpected object start in serialized JSON string at index {0}.  String: {1}");
      case '[':
        return Open(i, GroupType::Array,
                    "Unexpected array start in serialized JSON string at index {0}.  String: {1}");
      case '}':
        return Close(
            i, GroupType::Object,
            "Serialized JSON string will unexpectedly terminate an object at index {0}.  String: {1}");
      case ']':
        return Close(
            i, GroupType::Array,
            "Serialized JSON string will unexpectedly terminate an array at index {0}.  String: {1}");
      case ',': return Comma(i);
      case ':': return Colon(i);
      case '"': return String(i);
      case 't':
      case 'f':
      case 'n': return Literal(i);
      default: break;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(i);
    // Picks the message: in 12x the x sits at valueEnd_, 2, touching the number; in 12 x it sits
    // at 3 and gets the quoted form.
    if (i == valueEnd_)
      Throw("Unexpected character {0} in serialized JSON string at index {1}.  String: {2}", CharAt(i),
            Index(i), Whole());
    Throw("Unexpected character '{0}' in serialized JSON string at index {1}.  String: {2}", CharAt(i),
          Index(i), Whole());
  }

  std::size_t Open(std::size_t i, GroupType type, std::string_view error) {
    if (AfterValue()) Throw(error, Index(i), Whole());
    out_ += json_[i];
    // Pushed before the line break so that the depth counts the new group. Commas inside the piece
    // come from Comma, not from the writer's comma_ flag.
    writer_.groups_.push_back(type);
    writer_.EmitNewline(writer_.groups_.size());
    previous_ = Previous::Open;
    return i + 1;
  }

  std::size_t Close(std::size_t i, GroupType type, std::string_view error) {
    // The size test comes first: it keeps back() off an empty stack and stops the piece from
    // closing groups it did not open. With one array open on entry, a lone ] finds 1 > 1 false and
    // is refused although the type matches.
    const bool open = writer_.groups_.size() > baseDepth_ && writer_.groups_.back() == type;
    if (!open || previous_ == Previous::Colon || previous_ == Previous::Comma)
      Throw(error, Index(i), Whole());
    writer_.groups_.pop_back();
    writer_.EmitNewline(writer_.groups_.size());
    out_ += json_[i];
    previous_ = Previous::ValueEnd;
    return i + 1;
  }

  std::size_t Comma(std::size_t i) {
    if (!AfterValue())
      Throw("Unexpected comma in serialized JSON string at index {0}.  String: {1}", Index(i), Whole());
    out_ += ',';
    writer_.EmitNewline(writer_.groups_.size());
    previous_ = Previous::Comma;
    return i + 1;
  }

  std::size_t Colon(std::size_t i) {
    if (previous_ != Previous::StringEnd) {
      Throw("Unexpected colon not after a string terminator for an object key at index {0}.  String: {1}",
            Index(i), Whole());
    }
    out_ += ':';
    previous_ = Previous::Colon;
    return i + 1;
  }

  std::size_t String(std::size_t i) {
    if (AfterValue())
      Throw("Unexpected string start in serialized json string at index {0}.  String: {1}", Index(i),
            Whole());
    std::size_t j = i + 1;
    while (j < json_.size() && json_[j] != '"') {
      // The cast keeps bytes from 0x80 up, which are negative where char is signed, from being
      // taken for control characters.
      if (static_cast<unsigned char>(json_[j]) < 0x20) {
        Throw("Unescaped control character {0} found in JSON string at index {1}.  String: {2}",
              static_cast<int>(json_[j]), Index(j), Whole());
      }
      // An escape is stepped over whole, so the quote in \" does not end the string.
      j = json_[j] == '\\' ? Escape(j) : j + 1;
    }
    if (j >= json_.size()) Throw("String unterminated in serialized JSON string.  String: {0}", Whole());
    // Copied raw, with both quotes and with escapes unchanged. For "ab" at index 0, j is 3 and 4
    // characters are taken.
    out_ += json_.substr(i, j + 1 - i);
    previous_ = Previous::StringEnd;
    return j + 1;
  }

  // The escape whose backslash is at `j`; returns the index after it.
  std::size_t Escape(std::size_t j) {
    if (j + 1 >= json_.size()) Throw("String unterminated in serialized JSON string.  String: {0}", Whole());
    const char letter = json_[j + 1];
    if (letter != 'u') {
      if (json_detail::SimpleEscapeValue(letter) < 0) {
        Throw("Unexpected escape sequence \\{0} in JSON string at index {1}.  String: {2}", CharAt(j + 1),
              Index(j), Whole());
      }
      return j + 2;
    }
    for (std::size_t k = j + 2; k < j + 6; ++k) {
      if (k >= json_.size()) {
        Throw(
            "Unexpected end of string where hex digit is expected in serialized JSON string at index {0}.  "
            "String: {1}",
            Index(k), Whole());
      }
      if (json_detail::HexDigitValue(json_[k]) < 0) {
        Throw(
            "Unexpected character {0} where hex digit expected in serialized JSON string at index {1}.  "
            "String: {2}",
            CharAt(k), Index(k), Whole());
      }
    }
    return j + 6;
  }

  std::size_t Number(std::size_t i) {
    if (AfterValue()) {
      Throw("Unexpected number start {0} in serialized json string at index {1}.  String: {2}", CharAt(i),
            Index(i), Whole());
    }
    bool decimal = false;
    bool exponent = false;
    // Skips a leading minus, so a sign met in the loop is never the first character and json_[j -
    // 1] stays within the number.
    std::size_t j = json_[i] == '-' ? i + 1 : i;
    for (; j < json_.size(); ++j) {
      const char c = json_[j];
      if (c >= '0' && c <= '9') continue;
      if (c == '.') {
        if (decimal || exponent)
          Throw("Serialized json string has an unexpected decimal at index {0}.  String: {1}", Index(j),
                Whole());
        decimal = true;
      } else if (c == 'e' || c == 'E') {
        if (exponent)
          Throw("Serialized JSON string has a number with multiple exponents at index {0}.  String: {1}",
                Index(j), Whole());
        exponent = true;
      } else if (c == '+' || c == '-') {
        if (json_[j - 1] != 'e' && json_[j - 1] != 'E') {
          Throw(
              "Serialized json string has {0} not at beginning or immediately after exponent at index {1}.  "
              "String: {2}",
              CharAt(j), Index(j), Whole());
        }
      } else {
        // Any other character ends the number and is left for Step to judge. In 1.5e-3, the scan
        // sets decimal, then exponent, takes the minus because it follows e, and stops at the
        // comma.
        break;
      }
    }
    return EndValue(i, j);
  }

  std::size_t Literal(std::size_t i) {
    const std::string_view word = json_[i] == 't' ? "true" : json_[i] == 'f' ? "false" : "null";
    // substr clips at the end of the text, so a cut-off tru compares unequal. In truex the word
    // passes and the next Step refuses the x.
    if (AfterValue() || json_.substr(i, word.size()) != word) {
      Throw("Unexpected token in serialized JSON string at index {0}.  String: {1}", Index(i), Whole());
    }
    return EndValue(i, i + word.size());
  }

  // Copies the number or literal [i, end) and records where it ended.
  std::size_t EndValue(std::size_t i, std::size_t end) {
    out_ += json_.substr(i, end - i);
    previous_ = Previous::ValueEnd;
    valueEnd_ = end;
    return end;
  }

  JsonWriter& writer_;
  std::string& out_;
  std::string_view json_;
  std::size_t baseDepth_;
  Previous previous_ = Previous::Start;
  // No index equals this, so the test in Step cannot match until a number or literal has ended.
  std::size_t valueEnd_ = static_cast<std::size_t>(-1);
};

void JsonWriter::ValidateAndWriteString(std::string_view json) { SerializedValidator(*this, json).Run(); }

}  // namespace kavrik::core
