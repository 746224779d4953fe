// Composite formatting: the system's "{0}" templates, culture-invariant, on top of fmt.
//
// A template holds items "{index[,alignment][:format]}"; "{{" and "}}" stand for braces.
// Numbers take the numeric formats of number_format.h ("{0:D2}", "{0:N0}", "{0:x2}", "{0:R}"),
// dates the date patterns of date_time.h ("{0:yyyyMMdd HH:mm:ss.fff}"); text, booleans and other
// values ignore the format part, as on the platform. Alignment pads with blanks, counted in UTF-16
// units (negative: left-aligned). A null-like argument writes nothing.
//
// A template that does not parse, that names an argument it was not given, or that gives a format
// its argument cannot take, is never an error: Format returns the template unformatted (the
// logging rule), TryFormat returns nullopt.
//
// FormatArg refers to the caller's value without copying it: build the arguments in the call's
// own expression. Pure functions otherwise; any thread.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/text/date_time.h"
#include "core/text/number_format.h"
#include "core/text/to_text.h"

namespace kavrik::core {

class FormatArg {
 public:
  template <typename T>
  requires(!std::is_same_v<std::decay_t<T>, FormatArg>)
      FormatArg(const T& value) {  // NOLINT: implicit by design, arguments convert at the call
    Assign(value);
  }

  // Appends the argument in `formatString`; false when the formatString does not apply to it.
  bool Append(std::string& out, std::string_view formatString) const;

 private:
  enum class Kind { Null, Text, Number, Date, Custom };

  template <typename T>
  void Assign(const T& value) {
    if (IsNull(value)) return;
    // bool and char are integral but are shown as themselves, not as numbers: the last branch.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
      kind_ = Kind::Number;
      number_.byteWidth = sizeof(T);
      if constexpr (std::is_signed_v<T>)
        number_.i = value;
      else
        number_.kind = NumberValue::Kind::Unsigned, number_.u = value;
    } else if constexpr (std::is_floating_point_v<T>) {
      kind_ = Kind::Number;
      number_.kind = NumberValue::Kind::Floating;
      number_.d = static_cast<double>(value);
      number_.isFloat = std::is_same_v<T, float>;
    } else if constexpr (detail::TextLike<T>) {
      kind_ = Kind::Text;
      text_ = std::string_view(value);
    } else if constexpr (detail::IsTimePoint<T>::value) {
      kind_ = Kind::Date;
      date_ = LocalDateTime{std::chrono::floor<Ticks>(value), std::chrono::minutes{0}};
      isUtc_ = true;
    } else if constexpr (std::is_same_v<T, LocalDateTime>) {
      kind_ = Kind::Date;
      date_ = value;
    } else if constexpr (detail::IsOptional<T>::value) {
      Assign(*value);
    } else {
      SetCustom(value);
    }
  }

  template <typename T>
  void SetCustom(const T& value) {
    kind_ = Kind::Custom;
    custom_ = &value;
    append_ = [](std::string& out, const void* p) { AppendText(out, *static_cast<const T*>(p)); };
  }

  Kind kind_ = Kind::Null;
  NumberValue number_{};
  std::string_view text_;
  LocalDateTime date_{};
  bool isUtc_ = false;
  const void* custom_ = nullptr;
  void (*append_)(std::string&, const void*) = nullptr;
};

// Appends the formatted template to `out`; on failure `out` is left as it was and false returned.
bool AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args);

// Formats, or returns the template unformatted.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <typename... A>
std::string Format(std::string_view format, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return FormatArgs(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(format, list);
  }
}

}  // namespace kavrik::core
