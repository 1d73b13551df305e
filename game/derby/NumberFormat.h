#pragma once
/// The three ways the derby writes numbers into its texts, in one place so that the texts and
/// their tests agree: the standard form (up to 7 significant digits, no trailing zeros), a
/// whole number ("f0", halves away from zero) and two decimals with comma thousands ("N").
#include <string>

namespace game {

/// 5 -> "5", 0.25 -> "0.25", 1234567.8 -> "1234568", 12345678 -> "1.234568E+07".
std::string FormatStandard(double value);
/// 2.5 -> "3", -2.5 -> "-3", 1234.4 -> "1234".
std::string FormatWhole(double value);
/// 1234.5 -> "1,234.50", -0.125 -> "-0.13".
std::string FormatTwoDecimals(double value);

} // namespace game
