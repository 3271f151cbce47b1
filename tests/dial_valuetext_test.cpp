// The dial's value in words: the number with its decimals in the default
// locale, exact at the ends of 32 bits, the prefix and suffix around it, the
// handler that replaces it, and what assistive technology reads.
#include "dial/DialButton.h"

#include "ReportLog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLocale>

#include <climits>
#include <stdexcept>

namespace {

// The default locale as the case sets it; the C locale again afterwards.
class DialValueText : public testing::Test {
protected:
    // The default locale belongs to the whole process, so a case that left de_DE behind would put
    // a comma into the numbers of the tests after it. GoogleTest calls this after a failed
    // assertion too.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Built anew for each test, so decimals, affixes and a handler set in one test do not reach
    // the next; within a test they stay until written again.
    TDialButton Dial;
};

// The decimals only shift the point, as if dividing by a power of ten: 5 with two decimals is
// 0.05, padded with zeros, and 1000 with three is 1.000.
TEST_F(DialValueText, TheNumberIsTheValueWithItsDecimalsWrittenInTheDefaultLocale)
{
    struct Case {
        const char* Locale;
        int Decimals;
        int32_t Value;
        // UTF-16, since the Swedish minus sign and the Persian digits lie outside Latin-1.
        const char16_t* Text;
    };
    // Two kinds of row are easy to break. For -5 with one decimal the whole part is 0, which
    // carries no sign of its own, yet the text must be -0.5. INT32_MIN has no positive counterpart
    // in 32 bits, so taking its absolute value there would overflow.
    const Case Cases[] = {
        {"C", 0, 0, u"0"},
        {"C", 0, -35, u"-35"},
        {"C", 1, -35, u"-3.5"},
        {"C", 1, -5, u"-0.5"},
        {"C", 1, 0, u"0.0"},
        {"C", 2, 5, u"0.05"},
        {"C", 3, 1000, u"1.000"},
        // No group separators, however large.
        {"C", 0, 1234567, u"1234567"},
        {"C", 0, INT32_MIN, u"-2147483648"},
        {"C", 0, INT32_MAX, u"2147483647"},
        {"C", 9, INT32_MIN, u"-2.147483648"},
        {"C", 9, INT32_MAX, u"2.147483647"},
        {"C", 9, -1, u"-0.000000001"},
        {"C", 9, 999999999, u"0.999999999"},
        {"de_DE", 1, -35, u"-3,5"},
        {"de_DE", 0, 1234567, u"1234567"},
        {"de_DE", 2, 100, u"1,00"},
        {"en_US", 0, -1234, u"-1234"},
        // A minus sign of its own, U+2212.
        {"sv_SE", 1, -35, u"\u22123,5"},
        {"sv_SE", 9, INT32_MIN, u"\u22122,147483648"},
        // Digits, decimal point and a direction mark before the minus.
        {"fa_IR", 1, -35, u"\u200E\u2212\u06F3\u066B\u06F5"},
        {"fa_IR", 0, 120, u"\u06F1\u06F2\u06F0"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Locale << ", " << C.Decimals << " decimals, " << C.Value);
        // One dial serves all the rows, so its text must follow the default locale at the time of
        // the call, not the one it was built under.
        QLocale::setDefault(QLocale(QString::fromLatin1(C.Locale)));
        Dial.SetValueDecimals(C.Decimals);
        EXPECT_EQ(Dial.ValueText(C.Value), QString::fromUtf16(C.Text));
    }
}

TEST_F(DialValueText, WithEveryDefaultTheTextIsThePlainNumber)
{
    EXPECT_EQ(Dial.ValueDecimals(), 0);
    EXPECT_EQ(Dial.ValuePrefix(), QString());
    EXPECT_EQ(Dial.ValueSuffix(), QString());
    EXPECT_FALSE(Dial.OnValueText());
    // QString::number ignores the default locale and writes plain digits without grouping, which
    // makes it a fair yardstick here.
    for (const int32_t Value : {0, 1, -1, 100, -30, 1000000, INT32_MIN, INT32_MAX})
        EXPECT_EQ(Dial.ValueText(Value), QString::number(Value)) << Value;
}

TEST_F(DialValueText, DecimalsOutsideZeroToNineAreClamped)
{
    const struct {
        int Written;
        int Kept;
    } Cases[] = {{-1, 0}, {INT32_MIN, 0}, {0, 0}, {9, 9}, {10, 9}, {INT32_MAX, 9}};
    for (const auto& C : Cases) {
        Dial.SetValueDecimals(C.Written);
        EXPECT_EQ(Dial.ValueDecimals(), C.Kept) << C.Written;
        // Writing the property by name must end in the same clamped number as the setter: 10 is
        // kept as 9, -1 as 0.
        Dial.setProperty("ValueDecimals", C.Written);
        EXPECT_EQ(Dial.property("ValueDecimals").toInt(), C.Kept) << C.Written;
    }
}

TEST_F(DialValueText, PrefixAndSuffixStandAroundTheNumber)
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    Dial.SetValueDecimals(1);
    Dial.SetValuePrefix(QStringLiteral("Gain "));
    Dial.SetValueSuffix(QStringLiteral(" dB"));
    // The spaces belong to the prefix and the suffix; the dial adds none between them and the
    // number.
    EXPECT_EQ(Dial.ValueText(-35), QStringLiteral("Gain -3,5 dB"));
    Dial.setProperty("ValuePrefix", QString());
    EXPECT_EQ(Dial.ValueText(-35), QStringLiteral("-3,5 dB"));
}

TEST_F(DialValueText, AHandlerMayReplaceTheText)
{
    // A pan: left and right of the centre.
    Dial.SetParams(0, -100, 100);
    Dial.SetValueSuffix(QStringLiteral(" %"));
    // Keeps the text as the handler receives it, before it is overwritten. The last check thus
    // shows that the suffix was already in place and that the handler ran once for each call.
    QStringList Offered;
    Dial.SetOnValueText([&](QObject* Sender, int32_t Value, QString& Text) {
        EXPECT_EQ(Sender, &Dial);
        Offered << Text;
        if (Value < 0)
            Text = QStringLiteral("L%1").arg(-Value);
        else if (Value > 0)
            Text = QStringLiteral("R%1").arg(Value);
        else
            Text = QStringLiteral("C");
    });
    EXPECT_EQ(Dial.ValueText(-20), QStringLiteral("L20"));
    EXPECT_EQ(Dial.ValueText(0), QStringLiteral("C"));
    EXPECT_EQ(Dial.ValueText(20), QStringLiteral("R20"));
    EXPECT_EQ(Offered, QStringList({"-20 %", "0 %", "20 %"}));
}

// The handler writes into the text before it throws, so the dial must not return the string the
// handler was working on.
TEST_F(DialValueText, AHandlerThatRaisesLeavesTheDialsOwnText)
{
    TReportLog Log;
    Dial.SetValueDecimals(1);
    Dial.SetOnValueText([](QObject*, int32_t, QString& Text) {
        Text = QStringLiteral("half written");
        throw std::runtime_error("no words");
    });
    EXPECT_EQ(Dial.ValueText(-35), QStringLiteral("-3.5"));
    // Stops the test here if nothing was reported, since first() must not be called on an empty
    // list.
    ASSERT_EQ(Log.Texts.size(), 1);
    EXPECT_TRUE(Log.Texts.first().contains(QStringLiteral("no words"))) << Log.Texts.first().toStdString();
}

TEST_F(DialValueText, AssistiveTechnologyReadsTheValueTextAndTheNumberAsBefore)
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    Dial.SetParams(-35, -100, 100);
    // Qt keeps and deletes the interface itself; the test must not.
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(&Dial);
    ASSERT_NE(Interface, nullptr);
    QAccessibleValueInterface* Value = Interface->valueInterface();
    ASSERT_NE(Value, nullptr);
    EXPECT_EQ(Interface->text(QAccessible::Value), QStringLiteral("-35"));

    Dial.SetValueDecimals(1);
    Dial.SetValueSuffix(QStringLiteral(" dB"));
    // The interface was fetched before the decimals and suffix were set, so the text has to be
    // made when it is asked for.
    EXPECT_EQ(Interface->text(QAccessible::Value), QStringLiteral("-3,5 dB"));
    Dial.SetOnValueText([](QObject*, int32_t, QString& Text) { Text = QStringLiteral("quiet"); });
    EXPECT_EQ(Interface->text(QAccessible::Value), QStringLiteral("quiet"));
    // The numbers stay the integers.
    EXPECT_EQ(Value->currentValue(), QVariant(-35));
    EXPECT_EQ(Value->minimumValue(), QVariant(-100));
    EXPECT_EQ(Value->maximumValue(), QVariant(100));
    // One step of the integer, although with one decimal it reads as 0.1.
    EXPECT_EQ(Value->minimumStepSize(), QVariant(1));
}

} // namespace
