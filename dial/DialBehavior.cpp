// The dial's Behavior (DialButton.h): dbQDial takes QDial's defaults once,
// lays the range on QDial's arc, works out QDial's notch size and keeps the
// automatic ticks on it. The feel of the hand (press, drag, wheel) is the
// turning part's (DialQDialTurn.cpp); the arithmetic of program calls and
// keys is with QDial's names (DialQDialNames.cpp).
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"

#include "platform/LivePointer.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

using rotaview::TCustomDialButtonPrivate;

namespace {

// A fresh QDial's.
constexpr int32_t QDialMaximum = 99;
constexpr int32_t QDialPageStep = 10;
constexpr TDialAngle QDialMinAngle = 300;
constexpr TDialAngle QDialMaxAngle = 3300;
constexpr TDialAngle FullCircle = 3600;

} // namespace

TDialBehavior TCustomDialButton::Behavior() const { return d->Turning().QDialFeel() ? dbQDial : dbClassic; }

void TCustomDialButton::SetBehavior(TDialBehavior AValue)
{
    if (AValue == Behavior())
        return;
    d->Turning().SetQDialFeel(AValue == dbQDial);
    const TLivePointer<TCustomDialButton> Self(this);
    if (AValue == dbQDial)
        d->TakeQDialDefaults();
    // The size hints change with it; a receiver of the defaults' signals
    // may have deleted the dial.
    if (Self)
        updateGeometry();
}

// The range first: its signals may run a handler that deletes the dial.
// The rest are stores and repaints that tell nobody.
void TCustomDialButtonPrivate::TakeQDialDefaults()
{
    const TLivePointer<TCustomDialButton> Self(FDial);
    FDial->SetParams(FValue.FPosition, 0, QDialMaximum);
    if (!Self)
        return;
    FValue.FSmallChange = 1;
    FValue.FLargeChange = QDialPageStep;
    if (FDial->notchesVisible()) {
        Slider().ShownTicks = FDial->TickStyle();
        FDial->SetTickStyle(tsNone);
    }
    FDial->setNotchTarget(TDialQtSlider::DefaultNotchTarget);
    FDial->setTracking(true);
    FTurning.SetWrapping(false);
    FTurning.SetWheelPolicy(TDialTurning::wpAlways);
    FDial->SetAlignment(Qt::AlignCenter);
    PlaceQDialArc();
    SyncNotches();
}

// The pointer keeps its value and moves with the arc.
void TCustomDialButtonPrivate::PlaceQDialArc()
{
    const bool Whole = FTurning.Wrapping();
    if (FValue.StoreArc(Whole ? 0 : QDialMinAngle, Whole ? FullCircle : QDialMaxAngle))
        FPainter.InvalidateFace();
}

// QDial's own arithmetic, step by step: the arc's length in whole pixels
// (the radius half the smaller side), the share of one page step (whole
// pixels), of one single step, and how many single steps come nearest to
// notchTarget pixels, at least one. In 64 bits, where QDial's int may
// overflow.
int TCustomDialButtonPrivate::QDialNotchSize() const
{
    const int64_t Radius = std::min(FDial->width(), FDial->height()) / 2;
    int64_t Length = int64_t(double(Radius * (FTurning.Wrapping() ? 6 : 5)) * std::numbers::pi / 6);
    const int64_t Span = int64_t(FValue.FMax) - FValue.FMin;
    const int64_t Page = FValue.FLargeChange;
    const int64_t Single = FValue.FSmallChange;
    if (Span > Page)
        Length = Length * Page / Span;
    Length = std::max<int64_t>(Length * Single / (Page ? Page : 1), 1);
    const double Target = FDial->notchTarget();
    const int64_t Steps = int64_t(std::clamp(0.5 + Target / double(Length), 0.0, double(INT32_MAX)));
    return int(std::clamp<int64_t>(Single * std::max<int64_t>(Steps, 1), 0, INT32_MAX));
}

// Frequency rebuilds the automatic ticks and redraws the face when it
// changes.
void TCustomDialButtonPrivate::SyncNotches()
{
    if (!FTurning.QDialFeel())
        return;
    const int Size = QDialNotchSize();
    if (Size >= 1 && Size != FTickMarks.FFrequency)
        FDial->SetFrequency(Size);
}

int TCustomDialButtonPrivate::WheelScrollLines() const { return QApplication::wheelScrollLines(); }
