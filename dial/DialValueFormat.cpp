// Writing and reading the dial's value as a number with decimals, in a
// locale (internal/DialValueFormat.h). The value is an integer and so is
// every step here: the magnitude is held in 64 bits, where INT32_MIN's is
// no overflow.
#include "dial/internal/DialValueFormat.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace {

using TCodePoints = QList<uint>;

// Direction marks around a locale's signs are part of how it writes them,
// never of what is typed.
QString WithoutMarks(const QString& AText)
{
    QString Out;
    for (const QChar C : AText)
        if (C.category() != QChar::Other_Format)
            Out += C;
    return Out;
}

char32_t ZeroOf(const QLocale& ALocale)
{
    const TCodePoints Zero = ALocale.zeroDigit().toUcs4();
    return Zero.isEmpty() ? U'0' : Zero.first();
}

// ASCII digits in the locale's own.
QString Localised(const std::string& ADigits, char32_t AZero)
{
    QString Out;
    for (const char D : ADigits) {
        const char32_t C = AZero + char32_t(D - '0');
        Out += QString::fromUcs4(&C, 1);
    }
    return Out;
}

// The value of a digit in ASCII or the locale's digits; -1 for no digit.
int DigitValue(char32_t AChar, char32_t AZero)
{
    if (AChar >= U'0' && AChar <= U'9')
        return int(AChar - U'0');
    if (AChar >= AZero && AChar <= AZero + 9)
        return int(AChar - AZero);
    return -1;
}

// Takes ASign from the front of AText when it stands there.
bool TakeSign(QString& AText, const QString& ASign)
{
    if (ASign.isEmpty() || !AText.startsWith(ASign))
        return false;
    AText.remove(0, ASign.size());
    return true;
}

// A magnitude well beyond 32 bits, where further digits only saturate.
constexpr uint64_t Saturated = uint64_t(1) << 34;

uint64_t Shifted(uint64_t AMagnitude, int ADigit)
{
    return std::min(AMagnitude * 10 + uint64_t(ADigit), Saturated);
}

// The digits of a number as they are read: the magnitude with the decimals
// kept so far, and whether the first decimal beyond them rounds it up (half
// away from zero, as it is the magnitude that rounds).
class TNumberReader {
public:
    explicit TNumberReader(int ADecimals)
        : FDecimals(ADecimals)
    {
    }

    bool AnyDigit = false;

    // False for a second decimal point.
    bool TakePoint()
    {
        if (FKept >= 0)
            return false;
        FKept = 0;
        return true;
    }

    void TakeDigit(int ADigit)
    {
        AnyDigit = true;
        if (FKept < 0) {
            FMagnitude = Shifted(FMagnitude, ADigit);
        } else if (FKept < FDecimals) {
            FMagnitude = Shifted(FMagnitude, ADigit);
            ++FKept;
        } else if (FKept == FDecimals) {
            FRoundUp = ADigit >= 5;
            ++FKept;
        }
    }

    int32_t Value(bool ANegative) const
    {
        uint64_t Magnitude = FMagnitude;
        for (int I = std::max(FKept, 0); I < FDecimals; ++I)
            Magnitude = Shifted(Magnitude, 0);
        Magnitude += FRoundUp ? 1 : 0;
        const int64_t Signed = ANegative ? -int64_t(Magnitude) : int64_t(Magnitude);
        return int32_t(std::clamp<int64_t>(Signed, INT32_MIN, INT32_MAX));
    }

private:
    const int FDecimals;
    uint64_t FMagnitude = 0;
    // Decimals read so far, -1 before the decimal point.
    int FKept = -1;
    bool FRoundUp = false;
};

} // namespace

QString rotaview::FormatValue(int32_t AValue, int ADecimals, const QLocale& ALocale)
{
    ADecimals = std::clamp(ADecimals, 0, MaxValueDecimals);
    const uint64_t Magnitude = AValue < 0 ? uint64_t(-int64_t(AValue)) : uint64_t(AValue);
    uint64_t Scale = 1;
    for (int I = 0; I < ADecimals; ++I)
        Scale *= 10;
    const char32_t Zero = ZeroOf(ALocale);
    QString Text = AValue < 0 ? ALocale.negativeSign() : QString();
    Text += Localised(std::to_string(Magnitude / Scale), Zero);
    if (ADecimals > 0) {
        const std::string Fraction = std::to_string(Magnitude % Scale);
        Text += ALocale.decimalPoint();
        Text += Localised(std::string(size_t(ADecimals) - Fraction.size(), '0') + Fraction, Zero);
    }
    return Text;
}

bool rotaview::ParseValue(const QString& AText, int ADecimals, const QLocale& ALocale, int32_t& AValue)
{
    QString Text = WithoutMarks(AText).trimmed();
    const bool Negative = TakeSign(Text, QStringLiteral("-")) || TakeSign(Text, WithoutMarks(ALocale.negativeSign()));
    if (!Negative && !TakeSign(Text, QStringLiteral("+")))
        TakeSign(Text, WithoutMarks(ALocale.positiveSign()));
    const QString Point = WithoutMarks(ALocale.decimalPoint());
    const char32_t Zero = ZeroOf(ALocale);
    TNumberReader Reader(std::clamp(ADecimals, 0, MaxValueDecimals));
    const TCodePoints Chars = Text.toUcs4();
    const TCodePoints PointChars = Point.toUcs4();
    for (qsizetype At = 0; At < Chars.size(); ++At) {
        const bool IsPoint = Chars[At] == U'.' || (PointChars.size() == 1 && Chars[At] == PointChars.first());
        if (IsPoint && Reader.TakePoint())
            continue;
        const int Digit = DigitValue(Chars[At], Zero);
        if (Digit < 0)
            return false;
        Reader.TakeDigit(Digit);
    }
    if (!Reader.AnyDigit)
        return false;
    AValue = Reader.Value(Negative);
    return true;
}

bool rotaview::BeginsNumber(char16_t AChar, const QLocale& ALocale)
{
    if (AChar == u'-' || DigitValue(AChar, ZeroOf(ALocale)) >= 0)
        return true;
    const QString Own = WithoutMarks(ALocale.negativeSign()) + WithoutMarks(ALocale.decimalPoint());
    return Own.contains(QChar(AChar));
}
