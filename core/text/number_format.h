// Culture-invariant number text, as the platform's standard and simple custom numeric formats.
//
// Supported: the default form and "R" (shortest text that reads back to the same double, with
// "E+XX" exponents from 1E+15 up and below 1E-04), "D[n]", "X[n]"/"x[n]" (integers only;
// negatives as two's complement of their width), "N[n]" (groups of three with ","), "F[n]",
// "E[n]", "G[n]", and custom patterns of "0", "#", "." and "," (such as "0.00" or "#,##0").
// Midpoints round away from zero, as the platform does. Decimal point ".", no currency symbols.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavrik::core {

struct NumberValue {
  enum class Kind { Signed, Unsigned, Floating };
  Kind kind = Kind::Signed;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0;
  int byteWidth = 8;     // of the original integer type, for hexadecimal negatives
  bool isFloat = false;  // a 32-bit float: shortest text of the float, not of the widened double
};

// Appends `value` in `formatString` (empty: default form); false when the formatString does not apply.
bool AppendNumber(std::string& out, const NumberValue& value, std::string_view formatString);

void AppendInteger(std::string& out, std::int64_t value);
void AppendDouble(std::string& out, double value);  // default ("R") form
void AppendFloat(std::string& out, float value);

}  // namespace kavrik::core
