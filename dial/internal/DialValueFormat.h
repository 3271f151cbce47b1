// The dial's value as a number with decimals, written and read in a locale,
// exactly on the integer: no floating point on the way. Not installed.
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace rotaview {

// The largest number of decimals a value is read with.
constexpr int MaxValueDecimals = 9;

// AValue read with ADecimals (0..MaxValueDecimals) decimals, -35 with 1 as
// -3.5, in ALocale's digits, decimal point and minus sign. No group
// separators: the number is read back in the C locale too, where a German
// group separator is the decimal point.
QString FormatValue(int32_t AValue, int ADecimals, const QLocale& ALocale);

// A number typed in ALocale or the C locale (their digits, decimal points
// and signs; spaces around it and the locale's direction marks ignored) as
// a value with ADecimals decimals. Further decimals are rounded half away
// from zero, and a number beyond 32 bits is saturated to them. False when
// the text is no number.
bool ParseValue(const QString& AText, int ADecimals, const QLocale& ALocale, int32_t& AValue);

// Whether typing AChar begins a number in ALocale: a digit, a minus sign or
// the locale's decimal point.
bool BeginsNumber(char16_t AChar, const QLocale& ALocale);

} // namespace rotaview
