// The dial's Qt face, every one of its writers in one place: what
// setProperty, style sheets, Qt Designer and uic-generated code call (the
// lower-case setXxx), each through the exception guard, and the pointer
// colours as QColor. The dial's own setters (SetXxx) are with the part that
// owns the property.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"

#include "platform/application/Guarded.h"
#include "platform/canvas/Colors.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using rotaview::Guarded;

namespace {

// Angles and repeat times are 16 bits wide; an int from outside is clamped
// to them rather than wrapped, so -1 means the low end, not the high one.
uint16_t Clamped16(int AValue)
{
    return uint16_t(std::clamp(AValue, 0, 0xFFFF));
}

// Positions separated by commas or spaces, in the C locale's digits; none
// when any part is no 32-bit number.
std::optional<std::vector<int32_t>> ReadPositions(const QString& AText)
{
    static const QRegularExpression Separators(QStringLiteral("[,\\s]+"));
    std::vector<int32_t> Positions;
    for (const QString& Part : AText.split(Separators, Qt::SkipEmptyParts)) {
        bool Read = false;
        const int Position = Part.toInt(&Read, 10);
        if (!Read)
            return std::nullopt;
        Positions.push_back(Position);
    }
    return Positions;
}

// A value the setter would refuse is refused here with a warning, as Qt's
// widgets treat a bad property value, and the setter is never called: a
// writer that uic, Designer or setProperty call must not raise, nor stop
// the program at an error box.
bool Refused(const QObject& ADial, bool ARefused, const char* AProperty, const QString& AValue, const char* AWhy)
{
    if (ARefused)
        qWarning("%s: %s %s refused (%s); nothing changed", ADial.metaObject()->className(), AProperty,
                 qPrintable(AValue), AWhy);
    return ARefused;
}

TColor FromColorProperty(const QColor& AValue)
{
    return rotaview::FromQColor(AValue.toRgb());
}

} // namespace

void TCustomDialButton::setPosition(int AValue) { Guarded([&] { SetPosition(AValue); }); }
void TCustomDialButton::setBehavior(TDialBehavior AValue) { Guarded([&] { SetBehavior(AValue); }); }
void TCustomDialButton::setMin(int AValue)
{
    if (!Refused(*this, AValue > Max(), "Min", QString::number(AValue), "above Max"))
        Guarded([&] { SetMin(AValue); });
}

void TCustomDialButton::setMax(int AValue)
{
    if (!Refused(*this, AValue < Min(), "Max", QString::number(AValue), "below Min"))
        Guarded([&] { SetMax(AValue); });
}

void TCustomDialButton::setAngle(int AValue) { Guarded([&] { SetAngle(Clamped16(AValue)); }); }
void TCustomDialButton::setMinAngle(int AValue)
{
    if (!Refused(*this, Clamped16(AValue) > MaxAngle(), "MinAngle", QString::number(AValue), "above MaxAngle"))
        Guarded([&] { SetMinAngle(Clamped16(AValue)); });
}

void TCustomDialButton::setMaxAngle(int AValue)
{
    if (!Refused(*this, Clamped16(AValue) < MinAngle(), "MaxAngle", QString::number(AValue), "below MinAngle"))
        Guarded([&] { SetMaxAngle(Clamped16(AValue)); });
}

void TCustomDialButton::setSmallChange(int AValue) { Guarded([&] { SetSmallChange(AValue); }); }
void TCustomDialButton::setLargeChange(int AValue) { Guarded([&] { SetLargeChange(AValue); }); }
void TCustomDialButton::setDefaultPos(int AValue) { Guarded([&] { SetDefaultPos(AValue); }); }
void TCustomDialButton::setFrequency(int AValue) { Guarded([&] { SetFrequency(AValue); }); }
void TCustomDialButton::setTickStyle(TTickStyle AValue) { Guarded([&] { SetTickStyle(AValue); }); }
void TCustomDialButton::setRadius(int AValue) { Guarded([&] { SetRadius(AValue); }); }
void TCustomDialButton::setButtonEdge(int AValue) { Guarded([&] { SetButtonEdge(AValue); }); }
void TCustomDialButton::setPointerSize(int AValue) { Guarded([&] { SetPointerSize(AValue); }); }
void TCustomDialButton::setPointerShape(TDialPointerShape AValue) { Guarded([&] { SetPointerShape(AValue); }); }
void TCustomDialButton::setState(bool AValue) { Guarded([&] { SetState(AValue); }); }
void TCustomDialButton::setRepeatDelay(int AValue) { Guarded([&] { SetRepeatDelay(Clamped16(AValue)); }); }
void TCustomDialButton::setRepeatRate(int AValue) { Guarded([&] { SetRepeatRate(Clamped16(AValue)); }); }
void TCustomDialButton::setBorderStyle(TBorderStyle AValue) { Guarded([&] { SetBorderStyle(AValue); }); }
void TCustomDialButton::setWheelPolicy(TDialWheelPolicy AValue) { Guarded([&] { SetWheelPolicy(AValue); }); }
void TCustomDialButton::setTurnMode(TDialTurnMode AValue) { Guarded([&] { SetTurnMode(AValue); }); }
void TCustomDialButton::setTurnDistance(int AValue) { Guarded([&] { SetTurnDistance(AValue); }); }
void TCustomDialButton::setFineTurn(bool AValue) { Guarded([&] { SetFineTurn(AValue); }); }
void TCustomDialButton::setResetOnDoubleClick(bool AValue) { Guarded([&] { SetResetOnDoubleClick(AValue); }); }
void TCustomDialButton::setWrapping(bool AValue) { Guarded([&] { SetWrapping(AValue); }); }
void TCustomDialButton::setHoldEnds(bool AValue) { Guarded([&] { SetHoldEnds(AValue); }); }
void TCustomDialButton::setSkew(double AValue)
{
    if (!Refused(*this, !rotaview::TDialArc::SkewAllowed(AValue), "Skew", QString::number(AValue), "not a positive number"))
        Guarded([&] { SetSkew(AValue); });
}
void TCustomDialButton::setDetentHold(int AValue) { Guarded([&] { SetDetentHold(AValue); }); }
void TCustomDialButton::setValueDecimals(int AValue) { Guarded([&] { SetValueDecimals(AValue); }); }
void TCustomDialButton::setValuePrefix(const QString& AValue) { Guarded([&] { SetValuePrefix(AValue); }); }
void TCustomDialButton::setValueSuffix(const QString& AValue) { Guarded([&] { SetValueSuffix(AValue); }); }
void TCustomDialButton::setShowValue(TDialShowValue AValue) { Guarded([&] { SetShowValue(AValue); }); }
void TCustomDialButton::setEditable(bool AValue) { Guarded([&] { SetEditable(AValue); }); }
void TCustomDialButton::setAlignment(Qt::Alignment AValue) { Guarded([&] { SetAlignment(AValue); }); }
void TCustomDialButton::setValueMenu(bool AValue) { Guarded([&] { SetValueMenu(AValue); }); }
void TCustomDialButton::setValueArc(TDialValueArc AValue) { Guarded([&] { SetValueArc(AValue); }); }
void TCustomDialButton::setValueArcWidth(int AValue) { Guarded([&] { SetValueArcWidth(AValue); }); }
void TCustomDialButton::setScaleLabels(int AValue) { Guarded([&] { SetScaleLabels(AValue); }); }
void TCustomDialButton::setFaceStyle(TDialFaceStyle AValue) { Guarded([&] { SetFaceStyle(AValue); }); }
void TCustomDialButton::setSkinFile(const QString& AValue) { Guarded([&] { SetSkinFile(AValue); }); }

QColor TCustomDialButton::pointerColorOn() const
{
    return rotaview::ToQColor(ColorToRGB(d->Painter().FPointerColor, palette()));
}

void TCustomDialButton::setPointerColorOn(const QColor& AValue)
{
    // An invalid colour names no colour at all; the pointer keeps its own.
    if (AValue.isValid())
        Guarded([&] { SetPointerColorOn(FromColorProperty(AValue)); });
}

void TCustomDialButton::resetPointerColorOn()
{
    Guarded([&] { SetPointerColorOn(clBtnText); });
}

QColor TCustomDialButton::pointerColorOff() const
{
    return rotaview::ToQColor(ColorToRGB(d->Painter().FPointerColorOff, palette()));
}

void TCustomDialButton::setPointerColorOff(const QColor& AValue)
{
    if (AValue.isValid())
        Guarded([&] { SetPointerColorOff(FromColorProperty(AValue)); });
}

void TCustomDialButton::resetPointerColorOff()
{
    Guarded([&] { SetPointerColorOff(clGrayText); });
}

QColor TCustomDialButton::valueArcColor() const
{
    return rotaview::ToQColor(ColorToRGB(ValueArcColor(), palette()));
}

void TCustomDialButton::setValueArcColor(const QColor& AValue)
{
    if (AValue.isValid())
        Guarded([&] { SetValueArcColor(FromColorProperty(AValue)); });
}

void TCustomDialButton::resetValueArcColor()
{
    Guarded([&] { SetValueArcColor(clHighlight); });
}

QString TCustomDialButton::detentsText() const
{
    QStringList Parts;
    for (const int32_t Position : Detents())
        Parts.append(QString::number(Position));
    return Parts.join(QStringLiteral(", "));
}

void TCustomDialButton::setDetents(const QString& AValue)
{
    std::optional<std::vector<int32_t>> Positions = ReadPositions(AValue);
    if (!Refused(*this, !Positions, "Detents", AValue, "not a list of positions"))
        Guarded([&] { SetDetents(std::move(*Positions)); });
}
