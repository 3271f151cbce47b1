// The mixer's gain and pan dials (MixerDials.h).
#include "MixerDials.h"

#include "dial/DialButton.h"

#include <cstdlib>

namespace {

constexpr int GainSide = 96;
constexpr int PanSide = 72;

// What every dial of the mixer does beyond the classic dial: the wheel
// only where the keys go, so scrolling over a strip never changes a level
// by accident; an up-and-down drag, slowed with Shift; a double click back
// to the start.
void TurnsLikeAMixer(TDialButton* ADial, int ATurnDistance)
{
    ADial->SetWheelPolicy(wpFocused);
    ADial->SetTurnMode(tmVertical);
    ADial->SetTurnDistance(ATurnDistance);
    ADial->SetFineTurn(true);
    ADial->SetResetOnDoubleClick(true);
    ADial->SetDefaultPos(0);
}

// A dial whose face is ASide pixels across: the layout asks it for that
// (sizeHint) and the face stays centred in whatever room the layout gives.
// A wide shaded rim makes it read as a knob in a light and a dark palette.
// A click toggles the dial's State, which the mixer does not use: the
// pointer keeps one colour, so focusing a dial by a click changes nothing.
TDialButton* NewDial(QWidget* AParent, int ASide)
{
    auto* Dial = new TDialButton(AParent);
    Dial->SetBounds(0, 0, ASide, ASide);
    Dial->SetAlignment(Qt::AlignCenter);
    Dial->SetButtonEdge(20);
    Dial->SetPointerColorOff(Dial->PointerColorOn());
    return Dial;
}

// What a value reads as, turning or typed: its text in a tool tip while
// the dial turns, an editor over the dial for a typed value, and a menu on
// a right click or the context-menu key to reset, type, copy or paste it.
void ShowsItsValue(TDialButton* ADial)
{
    ADial->SetShowValue(svWhileTurning);
    ADial->SetEditable(true);
    ADial->SetValueMenu(true);
}

// The level and the centre hold the hand for a few pixels on the way past.
void StopsAt(TDialButton* ADial, int32_t ADetent)
{
    ADial->SetDetents({ADetent});
}

// Hertz below a thousand, kilohertz with one decimal from there: 250 Hz,
// 1.2 kHz.
void FrequencyText(QObject*, int32_t AValue, QString& AText)
{
    AText = AValue < 1000 ? QStringLiteral("%1 Hz").arg(AValue) : QStringLiteral("%1 kHz").arg(AValue / 1000.0, 0, 'f', 1);
}

// Left of the centre, the centre, right of it: L20, C, R20.
void PanText(QObject*, int32_t AValue, QString& AText)
{
    if (AValue == 0)
        AText = QStringLiteral("C");
    else
        AText = (AValue < 0 ? QStringLiteral("L") : QStringLiteral("R")) + QString::number(std::abs(AValue));
}

} // namespace

TDialButton* mixer::NewGainDial(QWidget* AParent)
{
    TDialButton* Dial = NewDial(AParent, GainSide);
    Dial->SetParams(0, -600, 120);
    // A key step or a wheel notch of half a decibel, Page Up and Down three,
    // a tick every six.
    Dial->SetLargeChange(30);
    Dial->SetSmallChange(5);
    Dial->SetFrequency(60);
    TurnsLikeAMixer(Dial, 360);
    StopsAt(Dial, 0);
    Dial->SetValueDecimals(1);
    Dial->SetValueSuffix(QStringLiteral(" dB"));
    ShowsItsValue(Dial);
    return Dial;
}

TDialButton* mixer::NewPanDial(QWidget* AParent)
{
    TDialButton* Dial = NewDial(AParent, PanSide);
    Dial->SetParams(0, -50, 50);
    Dial->SetLargeChange(10);
    Dial->SetFrequency(10);
    TurnsLikeAMixer(Dial, 200);
    StopsAt(Dial, 0);
    Dial->SetOnValueText(PanText);
    ShowsItsValue(Dial);
    return Dial;
}

// A skewed arc gives each decade its share: 20 Hz to 1 kHz on the left half,
// 1 kHz to 20 kHz on the right, with ticks at 100 Hz, 1 kHz and 10 kHz. A
// drag or a wheel notch moves evenly along the arc; a key steps 50 Hz.
TDialButton* mixer::NewFilterDial(QWidget* AParent)
{
    TDialButton* Dial = NewDial(AParent, PanSide);
    Dial->SetParams(20, 20, 20000);
    Dial->SetSkewMidPosition(1000);
    Dial->SetLargeChange(500);
    Dial->SetSmallChange(50);
    Dial->SetTickStyle(tsManual);
    for (const int32_t Decade : {100, 1000, 10000})
        Dial->SetTick(Decade, tlMiddle);
    TurnsLikeAMixer(Dial, 300);
    Dial->SetDefaultPos(20);
    Dial->SetOnValueText(FrequencyText);
    ShowsItsValue(Dial);
    return Dial;
}
