// The operations of a session: one entry of a table each, reading its
// arguments from the input and calling the dial. Before a call whose
// arguments call for a range error an operation says so in FRangeErrorDue;
// around a call that goes through Qt's event delivery it sets FDelivering.
//
// The arguments are read in the order the corpus was written for: each
// call reads them in one expression as it always did, so the inputs kept in
// fuzz/corpus keep doing what they did.
#include "fuzz/FuzzSession.h"

#include "platform/application/Timer.h"

#include <QApplication>
#include <QRect>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>
#include <cstdint>
#include <iterator>

namespace rotaview::fuzz {

void TSession::Apply(TOp AOp)
{
    using S = TSession;
    using D = TFuzzDial;
    // In the order of TOp.
    static constexpr TOperation Operations[] = {
        {opPosition, [](S& Self, D& Dial) { Dial.SetPosition(Self.In.Int()); }},
        {opMin, [](S& Self, D&) { Self.WriteMin(); }},
        {opMax, [](S& Self, D&) { Self.WriteMax(); }},
        {opParams, [](S& Self, D&) { Self.WriteParams(); }},
        {opAngle, [](S& Self, D& Dial) { Dial.SetAngle(Self.In.Angle()); }},
        {opMinAngle, [](S& Self, D&) { Self.WriteMinAngle(); }},
        {opMaxAngle, [](S& Self, D&) { Self.WriteMaxAngle(); }},
        {opAngleParams, [](S& Self, D&) { Self.WriteAngleParams(); }},
        {opSmallChange, [](S& Self, D& Dial) { Dial.SetSmallChange(Self.In.Int()); }},
        {opLargeChange, [](S& Self, D& Dial) { Dial.SetLargeChange(Self.In.Int()); }},
        {opDefaultPos, [](S& Self, D& Dial) { Dial.SetDefaultPos(Self.In.Int()); }},
        {opFrequency, [](S& Self, D& Dial) { Dial.SetFrequency(Self.In.Int()); }},
        {opTickStyle, [](S& Self, D& Dial) { Dial.SetTickStyle(TTickStyle(Self.In.Byte() % 3)); }},
        {opTick, [](S& Self, D&) { Self.WriteTick(); }},
        {opTickInRange, [](S& Self, D&) { Self.WriteTickInRange(); }},
        {opBounds, [](S& Self, D&) { Self.WriteBounds(); }},
        {opRadius, [](S& Self, D& Dial) { Dial.SetRadius(Self.In.Int()); }},
        {opButtonEdge, [](S& Self, D& Dial) { Dial.SetButtonEdge(Self.In.Int()); }},
        {opPointerColorOn, [](S& Self, D& Dial) { Dial.SetPointerColorOn(Self.In.Color()); }},
        {opPointerColorOff, [](S& Self, D& Dial) { Dial.SetPointerColorOff(Self.In.Color()); }},
        {opPointerSize, [](S& Self, D& Dial) { Dial.SetPointerSize(Self.In.Int()); }},
        {opPointerShape, [](S& Self, D& Dial) { Dial.SetPointerShape(TDialPointerShape(Self.In.Byte() % 4)); }},
        {opState, [](S& Self, D& Dial) { Dial.SetState(Self.In.Bool()); }},
        {opRepeatDelay, [](S& Self, D& Dial) { Dial.SetRepeatDelay(TRepeatValue(Self.In.Int())); }},
        {opRepeatRate, [](S& Self, D& Dial) { Dial.SetRepeatRate(TRepeatValue(Self.In.Int())); }},
        {opBorderStyle, [](S& Self, D&) { Self.WriteBorderStyle(); }},
        {opRepaint, [](S& Self, D& Dial) { Self.Delivering([&] { Dial.repaint(); }); }},
        {opFlushPosted, [](S& Self, D&) { Self.Delivering([] { QCoreApplication::sendPostedEvents(); }); }},
        {opMouseEvent, [](S& Self, D&) { Self.SendMouse(); }},
        {opDirectMouse, [](S& Self, D&) { Self.DirectMouse(); }},
        {opKeyEvent, [](S& Self, D&) { Self.SendKey(); }},
        {opDirectKey, [](S& Self, D&) { Self.DirectKey(); }},
        {opFocus, [](S& Self, D&) { Self.Focus(); }},
        {opTimerTick, [](S& Self, D&) { Self.TimerTick(); }},
        {opStyle, [](S& Self, D&) { Self.Style(); }},
        {opColour, [](S& Self, D&) { Self.Colour(); }},
        {opCtl3D, [](S& Self, D& Dial) { Dial.SetCtl3D(Self.In.Bool()); }},
        {opEnabled, [](S& Self, D&) { Self.Enable(); }},
        {opVisible, [](S& Self, D& Dial) { Self.Delivering([&] { Self.QtReadsAfter([&] { Dial.setVisible(Self.In.Bool()); }); }); }},
        {opHandlers, [](S& Self, D&) { Self.Handlers(); }},
        {opLoaded, [](S&, D& Dial) { Dial.Loaded(); }},
        {opRecreate, [](S& Self, D&) { Self.Recreate(); }},
        {opTimers, [](S& Self, D&) { TTimer::SetSystemTimersAvailable(Self.In.Byte() % 4 != 0); }},
        {opResizeFromOutside, [](S& Self, D&) { Self.ResizeFromOutside(); }},
        {opWheel, [](S& Self, D&) { Self.Wheel(); }},
        {opDragMode, [](S& Self, D&) { Self.DragOrMenu(opDragMode); }},
        {opBeginDrag, [](S& Self, D&) { Self.DragOrMenu(opBeginDrag); }},
        {opEndDrag, [](S& Self, D&) { Self.DragOrMenu(opEndDrag); }},
        {opPopupMenu, [](S& Self, D&) { Self.DragOrMenu(opPopupMenu); }},
        {opContextKey, [](S& Self, D&) { Self.DragOrMenu(opContextKey); }},
        {opMenuChoice, [](S& Self, D&) { Self.DragOrMenu(opMenuChoice); }},
        {opValueMenu, [](S& Self, D&) { Self.ValueMenu(); }},
        {opValueMenuChoice, [](S& Self, D&) { Self.ValueMenuChoice(); }},
        {opWaysOfTurning, [](S& Self, D&) { Self.WaysOfTurning(); }},
        {opQDialNames, [](S& Self, D&) { Self.QDialNames(); }},
    };
    static_assert(std::size(Operations) == opCount);
    static_assert(std::ranges::all_of(Operations, [I = 0](const TOperation& AEntry) mutable { return AEntry.Op == I++; }));
    if (AOp < opCount)
        Operations[AOp].Run(*this, *Dial);
}

// A call into Qt that reads the dial after the handlers it runs (hiding
// reads it after its hide event): a handler there deletes it afterwards.
void TSession::QtReadsAfter(const std::function<void()>& ACall)
{
    FQtReadsAfter = true;
    ACall();
    FQtReadsAfter = false;
}

// Bit 0: enabled or not. Bits 1-2: the program's own SetEnabled (0, 1),
// Qt's setEnabled on the dial (2) or on its window (3): Qt reads the
// widgets after the handlers it runs there, so they delete later.
void TSession::Enable()
{
    const uint8_t Bits = In.Byte();
    const bool Enabled = Bits & 1;
    Delivering([&] {
        switch ((Bits >> 1) & 3) {
        case 2: QtReadsAfter([&] { Dial->setEnabled(Enabled); }); break;
        case 3: QtReadsAfter([&] { World().Host->setEnabled(Enabled); }); break;
        default: Dial->SetEnabled(Enabled); break;
        }
    });
}

// A call that Qt's event delivery could make: whatever a handler throws
// must end at the control's own boundary. A failure that does get out
// leaves FDelivering set, for Step() to see.
template <class F> void TSession::Delivering(F&& ACall)
{
    FDelivering = true;
    ACall();
    FDelivering = false;
}

void TSession::WriteMin()
{
    const int32_t V = In.Int();
    FRangeErrorDue = V > Dial->Max();
    Dial->SetMin(V);
}

void TSession::WriteMax()
{
    const int32_t V = In.Int();
    FRangeErrorDue = V < Dial->Min();
    Dial->SetMax(V);
}

void TSession::WriteParams()
{
    const int32_t P = In.Int(), Lo = In.Int(), Hi = In.Int();
    FRangeErrorDue = Lo > Hi;
    Dial->SetParams(P, Lo, Hi);
}

void TSession::WriteMinAngle()
{
    const TDialAngle V = In.Angle();
    FRangeErrorDue = V > Dial->MaxAngle();
    Dial->SetMinAngle(V);
}

void TSession::WriteMaxAngle()
{
    const TDialAngle V = In.Angle();
    FRangeErrorDue = V < Dial->MinAngle();
    Dial->SetMaxAngle(V);
}

void TSession::WriteAngleParams()
{
    const TDialAngle A = In.Angle(), Lo = In.Angle(), Hi = In.Angle();
    FRangeErrorDue = Lo > Hi;
    Dial->SetAngleParams(A, Lo, Hi);
}

void TSession::WriteTick()
{
    const int32_t V = In.Int();
    FRangeErrorDue = V < Dial->Min() || V > Dial->Max();
    Dial->SetTick(V, TTickLength(In.Byte() % 3));
}

// A tick at a value inside Min..Max, in 64 bits: the span of the whole
// 32-bit range does not fit in 32.
void TSession::WriteTickInRange()
{
    const uint64_t Span = uint64_t(int64_t(Dial->Max()) - Dial->Min()) + 1;
    const uint32_t At = In.Raw32();
    Dial->SetTick(int32_t(Dial->Min() + int64_t(At % Span)), TTickLength(In.Byte() % 3));
}

void TSession::WriteBounds()
{
    const int L = In.Int(), T = In.Int(), W = In.Side(), H = In.Side();
    Dial->SetBounds(L, T, W, H);
    FFitChecked = true;
}

// A change of the border style leaves the radius as it was until the
// bounds are set again.
void TSession::WriteBorderStyle()
{
    const TBorderStyle B = TBorderStyle(In.Byte() % 2);
    if (B != Dial->BorderStyle())
        FFitChecked = false;
    Dial->SetBorderStyle(B);
}

void TSession::DirectKey()
{
    static constexpr uint16_t Keys[] = {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP,
                                        VK_RIGHT, VK_DOWN, VK_TAB, 0, 'A', 0xFFFF};
    uint16_t Key = Keys[In.Byte() % std::size(Keys)];
    Dial->KeyDown(Key, Shift(In.Byte()));
}

// As a layout does it: straight through Qt, past SetBounds. Qt tells the
// control only of a geometry that differs, and a hidden one only once it
// is shown.
void TSession::ResizeFromOutside()
{
    const QRect Before = Dial->geometry();
    FDelivering = true;
    const int Left = In.Int() % 4096, Top = In.Int() % 4096, Width = In.Side(), Height = In.Side();
    Dial->setGeometry(Left, Top, std::max(Width, 0), std::max(Height, 0));
    FDelivering = false;
    // A handler run by the resize may have deleted the dial.
    if (Dial && Dial->geometry() != Before && Dial->isVisible())
        FFitChecked = true;
}

// The high half of the modifiers' byte, when set, first turns the dial's
// opt-in turning on in one of its forms and makes the wheel's delta extreme,
// horizontal or inverted; the inputs of the corpus leave it clear.
void TSession::Wheel()
{
    const TPoint P = PointFor(In.Byte());
    const int Eighths = In.Int() % 1000;
    uint8_t Turning = In.Byte();
    QWheelEvent E(QPointF(P.X, P.Y), QPointF(P.X, P.Y), QPoint(), QPoint(0, Eighths), FButtons, Modifiers(Turning),
                  Qt::NoScrollPhase, false);
    Turning >>= 4;
    if (Turning == 0) {
        Deliver(E);
        return;
    }
    Dial->SetWheelPolicy(TDialWheelPolicy(Turning % 3));
    Dial->SetTurnMode(TDialTurnMode((Turning >> 2) % 3));
    Dial->SetFineTurn(Turning & 1);
    Dial->SetResetOnDoubleClick(Turning & 2);
    Dial->SetTurnDistance(Turning & 8 ? 1 : 200);
    const int64_t Raw = Turning & 8 ? int64_t(E.angleDelta().y()) << 22 : E.angleDelta().y();
    const int Delta = int(std::clamp<int64_t>(Raw, INT_MIN, INT_MAX));
    const QPoint Angle = Turning & 4 ? QPoint(Delta, 0) : QPoint(0, Delta);
    QWheelEvent Turned(E.position(), E.globalPosition(), QPoint(), Angle, FButtons, E.modifiers(), Qt::NoScrollPhase,
                       bool(Turning & 2));
    Deliver(Turned);
}

// Wrapping, held ends, a skew (extreme ones and refused ones among them),
// its midpoint, detent lists and the hold.
void TSession::WaysOfTurning()
{
    switch (In.Byte() % 6) {
    case 0: Dial->SetWrapping(In.Bool()); break;
    case 1: Dial->SetHoldEnds(In.Bool()); break;
    case 2: WriteSkew(); break;
    case 3: {
        const int32_t Middle = In.Int();
        FRangeErrorDue = Middle <= Dial->Min() || Middle >= Dial->Max();
        Dial->SetSkewMidPosition(Middle);
        break;
    }
    case 4: WriteDetents(); break;
    default: Dial->SetDetentHold(In.Int()); break;
    }
}

void TSession::WriteSkew()
{
    static constexpr double Skews[] = {1.0, 0.5, 2.0, 0.1, 10.0, 1e-300, 1e300, 5e-324, 0.0, -1.0,
                                       std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN()};
    const double Skew = Skews[In.Byte() % std::size(Skews)];
    FRangeErrorDue = !(Skew > 0) || !std::isfinite(Skew);
    Dial->SetSkew(Skew);
}

// A few positions from the input, each maybe near the value or an end; or
// a detent at every value of a narrow range.
void TSession::WriteDetents()
{
    const uint8_t Kind = In.Byte();
    std::vector<int32_t> Detents;
    if (Kind & 0x80) {
        for (int64_t V = Dial->Min(); V <= Dial->Max() && Detents.size() < 4096; ++V)
            Detents.push_back(int32_t(V));
    } else {
        for (int I = 0; I < Kind % 8; ++I) {
            const int32_t Near[] = {Dial->Position(), Dial->Min(), Dial->Max(), 0};
            const uint8_t How = In.Byte();
            Detents.push_back(How & 4 ? In.Int() : int32_t(std::clamp<int64_t>(int64_t(Near[How % 4]) + int8_t(In.Byte()), INT32_MIN, INT32_MAX)));
        }
    }
    Dial->SetDetents(std::move(Detents));
}

// QDial's names: tracking, the slider held down and moved, actions, the
// inversions, ranges that cross, steps in any order, the notches and where
// the face sits in its control.
void TSession::QDialNames()
{
    static constexpr Qt::Alignment Places[] = {Qt::AlignLeft | Qt::AlignTop, Qt::AlignCenter,
                                               Qt::AlignRight | Qt::AlignBottom, Qt::AlignHCenter | Qt::AlignTop};
    switch (In.Byte() % 10) {
    case 0: Dial->setTracking(In.Bool()); break;
    case 1: Dial->setSliderDown(In.Bool()); break;
    case 2: Dial->setSliderPosition(In.Int()); break;
    case 3: Dial->triggerAction(QAbstractSlider::SliderAction(In.Byte() % 8)); break;
    case 4: Dial->setInvertedAppearance(In.Bool()); break;
    case 5: Dial->setInvertedControls(In.Bool()); break;
    case 6: {
        const int32_t Low = In.Int();
        Dial->setRange(Low, In.Int());
        break;
    }
    case 7: {
        FQtSteps = true;
        const bool Single = In.Bool();
        const int32_t Step = In.Int();
        Single ? Dial->setSingleStep(Step) : Dial->setPageStep(Step);
        break;
    }
    case 8: Dial->setNotchesVisible(In.Bool()); break;
    default: Dial->SetAlignment(Places[In.Byte() % std::size(Places)]); break;
    }
}

} // namespace rotaview::fuzz
