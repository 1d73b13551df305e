#include "game/derby/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {
/// Texts for the values that have no digits.
bool NotFinite(double value, std::string& out) {
    if (std::isnan(value)) out = "NaN";
    else if (std::isinf(value)) out = value > 0 ? "Infinity" : "-Infinity";
    else return false;
    return true;
}

/// printf of one value; zero is written "0", never "-0".
std::string Print(const char* format, double value) {
    std::string out;
    if (NotFinite(value, out)) return out;
    if (value == 0) return "0";
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}
} // namespace

// %G drops trailing zeros and writes a two-digit exponent past 7 digits ("E+07").
std::string FormatStandard(double value) { return Print("%.7G", value); }

std::string FormatWhole(double value) { return Print("%.0f", std::round(value)); } // halves away from zero

std::string FormatTwoDecimals(double value) {
    std::string out;
    if (NotFinite(value, out)) return out;
    const double cents = std::round(std::fabs(value) * 100); // halves away from zero
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", cents);
    std::string digits = buffer;
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    const std::string fraction = digits.substr(digits.size() - 2);
    const std::string whole = digits.substr(0, digits.size() - 2);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    const bool negative = value < 0 && cents > 0;
    return (negative ? "-" : "") + grouped + "." + fraction;
}

} // namespace game
