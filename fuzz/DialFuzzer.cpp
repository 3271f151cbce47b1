// A fuzzer of the dial: each input is read as a sequence of operations on
// one dial in a shown window (every property write, SetParams,
// SetAngleParams, SetTick, SetBounds, style, colour and shape changes,
// paints, mouse, key, focus and timer events, handlers that fail or write
// back into the dial, the dial destroyed mid-way) with extreme values. After
// each operation the dial's invariants are checked; a range error must come
// exactly when the arguments call for it and leave the dial as it was; every
// failure of a handler must reach either the caller or the error report,
// once, and never cross Qt's event delivery.
//
// Built with libFuzzer and the sanitizers by clang, and as a plain program
// that replays a corpus (ReplayMain.cpp). A broken rule aborts with a line
// that says which.
#include "fuzz/DialInvariants.h"

#include "dial/DialButton.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QWheelEvent>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>

// The dial with its protected input hooks in reach, for the calls that come
// straight from code rather than from Qt's event delivery.
class TFuzzDial : public TDialButton {
public:
    using TDialButton::TDialButton;
    using TCustomDialButton::Click;
    using TCustomDialButton::KeyDown;
    using TCustomDialButton::MouseDown;
    using TCustomDialButton::MouseMove;
    using TCustomDialButton::MouseUp;
};

namespace {

using rotaview::reliability::BrokenInvariant;
using rotaview::reliability::SnapshotOf;

// What a failing handler throws: nothing of the dial's own raises it.
struct TInjectedFault : std::runtime_error {
    TInjectedFault()
        : std::runtime_error("injected fault")
    {
    }
};

// ROTAVIEW_FUZZ_TRACE=1 prints every operation and the dial after it, for
// reading what a crashing input does.
bool Tracing()
{
    static const bool On = qEnvironmentVariableIntValue("ROTAVIEW_FUZZ_TRACE") != 0;
    return On;
}

[[noreturn]] void Fail(const std::string& AWhat)
{
    std::fprintf(stderr, "dial fuzzer: %s\n", AWhat.c_str());
    std::fflush(stderr);
    std::abort();
}

// Reads the input: bytes, and values biased toward the limits.
class TInput {
public:
    TInput(const uint8_t* AData, size_t ASize)
        : FData(AData)
        , FSize(ASize)
    {
    }

    bool Done() const { return FAt >= FSize; }
    uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
    bool Bool() { return Byte() & 1; }
    uint32_t Raw32()
    {
        uint32_t V = 0;
        for (int I = 0; I < 4; ++I)
            V = (V << 8) | Byte();
        return V;
    }

    int32_t Int()
    {
        switch (Byte() % 16) {
        case 0: return INT32_MIN;
        case 1: return INT32_MAX;
        case 2: return 0;
        case 3: return -1;
        case 4: return 1;
        case 5: return INT16_MIN;
        case 6: return INT16_MAX;
        case 7: return UINT16_MAX;
        case 8: return INT32_MIN + 1;
        case 9: return INT32_MAX - 1;
        case 10: return int32_t(int8_t(Byte()));
        case 11: return int32_t(Byte()) * 10;
        case 12: return int32_t(uint16_t(Raw32()));
        default: return int32_t(Raw32());
        }
    }

    TDialAngle Angle()
    {
        switch (Byte() % 10) {
        case 0: return 0;
        case 1: return 65535;
        case 2: return 3600;
        case 3: return 300;
        case 4: return 3300;
        case 5: return 32767;
        case 6: return 32768;
        case 7: return TDialAngle(Byte() * 15);
        default: return TDialAngle(Raw32());
        }
    }

    // A side of the control. Memory grows with the area of a control (its
    // backing image and face bitmap), as with any widget, so large sides
    // stay within what a screen shows; the clamping below the minimum and
    // the 32-bit limits of the other arguments are what is tried here.
    int Side()
    {
        switch (Byte() % 8) {
        case 0: return INT32_MIN;
        case 1: return 0;
        case 2: return -1;
        case 3: return 52 + Byte() % 4;
        case 4: return 1 + Byte();
        case 5: return int(Raw32() % 1500);
        default: return int(Raw32() % 300) - 20;
        }
    }

    TColor Color()
    {
        switch (Byte() % 6) {
        case 0: return clBtnText;
        case 1: return clGrayText;
        case 2: return clSystemColor | Byte();
        case 3: return 0xFFFFFFFFu;
        case 4: return clNone;
        default: return Raw32() & 0x00FFFFFF;
        }
    }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FAt = 0;
};

// Shared by every input: the application, a shown and active window that
// hosts the dial, and a second control to take the focus.
struct TWorld {
    QWidget* Host = nullptr;
    QLineEdit* Other = nullptr;
    QString DefaultStyle;
    QPalette DefaultPalette;
};

TWorld& World()
{
    static TWorld W;
    return W;
}

// What a handler of the dial does: there is none, it does nothing, it
// fails, or it writes back into the dial.
enum THandlerMode { hmNone, hmQuiet, hmThrow, hmWriteBack, hmModeCount };

class TSession {
public:
    TSession(const uint8_t* AData, size_t ASize)
        : In(AData, ASize)
    {
        FPreviousReporter = SetExceptionReporter([this](const QString& ACaption, const QString& AText) {
            Q_UNUSED(ACaption);
            // A timer that cannot start is reported too, from a press or a
            // tick while the system has none.
            if (AText == QLatin1String(SNoTimers))
                return;
            if (AText != QLatin1String("injected fault"))
                Fail("unexpected report: " + AText.toStdString());
            ++Reported;
        });
        Create();
    }

    ~TSession()
    {
        delete Dial.data();
        TTimer::SetSystemTimersAvailable(true);
        if (FStyleChanged)
            QApplication::setStyle(World().DefaultStyle);
        if (FPaletteChanged)
            QApplication::setPalette(World().DefaultPalette);
        World().Host->setPalette(QPalette());
        // Posted events (repaints, deferred deletes) of this input are done
        // with before the next one starts.
        QCoreApplication::sendPostedEvents();
        SetExceptionReporter(FPreviousReporter);
        if (Thrown != Reported + Caught)
            Fail("handler failures thrown " + std::to_string(Thrown) + ", reported " + std::to_string(Reported)
                 + ", caught by the caller " + std::to_string(Caught));
    }

    void Run()
    {
        for (int Step = 0; Step < 400 && !In.Done(); ++Step)
            this->Step();
    }

private:
    enum TOp {
        opPosition, opMin, opMax, opParams, opAngle, opMinAngle, opMaxAngle, opAngleParams, opSmallChange,
        opLargeChange, opDefaultPos, opFrequency, opTickStyle, opTick, opTickInRange, opBounds, opRadius,
        opButtonEdge, opPointerColorOn, opPointerColorOff, opPointerSize, opPointerShape, opState, opRepeatDelay,
        opRepeatRate, opBorderStyle, opRepaint, opFlushPosted, opMouseEvent, opDirectMouse, opKeyEvent, opDirectKey,
        opFocus, opTimerTick, opStyle, opColour, opCtl3D, opEnabled, opVisible, opHandlers, opLoaded, opRecreate,
        opTimers, opResizeFromOutside, opWheel, opCount
    };

    void Create()
    {
        const uint8_t How = In.Byte();
        Dial = new TFuzzDial((How & 1) ? nullptr : World().Host);
        if (How & 1)
            Dial->setAttribute(Qt::WA_DontShowOnScreen);
        FChangeMode = FDrawMode = hmNone;
        if (!(How & 2))
            Dial->show();
        FFitChecked = true;
        FButtons = Qt::NoButton;
    }

    void OnChange()
    {
        switch (FChangeMode) {
        case hmThrow: ++Thrown; throw TInjectedFault();
        case hmWriteBack:
            // One level deep: a handler that writes back into the dial,
            // which notifies again.
            if (FInHandler)
                return;
            FInHandler = true;
            try {
                WriteBack();
            } catch (...) {
                FInHandler = false;
                throw;
            }
            FInHandler = false;
            return;
        default: return;
        }
    }

    void OnDrawPointer(TCustomDialButton* Sender, TRect ARect)
    {
        if (Sender != Dial)
            Fail("OnDrawPointer with another sender");
        if (!Sender->Canvas()->HasClip())
            Fail("OnDrawPointer called on an unclipped canvas");
        Sender->Canvas()->FillRect(ARect);
        switch (FDrawMode) {
        case hmThrow: ++Thrown; throw TInjectedFault();
        case hmWriteBack:
            if (FInHandler)
                return;
            FInHandler = true;
            try {
                Dial->SetState(!Dial->State());
                Dial->SetPosition(Dial->Position() == INT32_MIN ? INT32_MAX : Dial->Position() - 1);
            } catch (...) {
                FInHandler = false;
                throw;
            }
            FInHandler = false;
            return;
        default: return;
        }
    }

    // Writes that never raise a range error: the handler's own writes stand
    // apart from the operation's arguments.
    void WriteBack()
    {
        switch (FWriteBackKind++ % 3) {
        case 0: Dial->SetPosition(Dial->Position() == INT32_MAX ? INT32_MIN : Dial->Position() + 1); break;
        case 1: Dial->SetFrequency(Dial->Frequency() == INT32_MAX ? 1 : Dial->Frequency() + 1); break;
        case 2: Dial->SetTickStyle(TTickStyle((Dial->TickStyle() + 1) % 3)); break;
        }
    }

    TPoint PointFor(uint8_t AKind)
    {
        const TPoint C = Dial->Center();
        switch (AKind % 6) {
        case 0: return C;
        case 1: {
            const TRect R = Dial->PointerRect();
            return TPoint{int32_t((int64_t(R.Left) + R.Right) / 2), int32_t((int64_t(R.Top) + R.Bottom) / 2)};
        }
        case 2: return Dial->AngleToPoint(In.Angle(), C, int32_t(In.Byte() % 64));
        case 3: return TPoint{int32_t(int8_t(In.Byte())), int32_t(int8_t(In.Byte()))};
        case 4: return TPoint{In.Int(), In.Int()};
        default: return TPoint{int32_t(In.Byte()), int32_t(In.Byte())};
        }
    }

    static Qt::KeyboardModifiers Modifiers(uint8_t ABits)
    {
        Qt::KeyboardModifiers M;
        if (ABits & 1)
            M |= Qt::ShiftModifier;
        if (ABits & 2)
            M |= Qt::ControlModifier;
        if (ABits & 4)
            M |= Qt::AltModifier;
        return M;
    }

    static TShiftState Shift(uint8_t ABits)
    {
        return TShiftState(ABits) & (ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle | ssDouble);
    }

    TTimer* RepeatTimer() const
    {
        for (QObject* Child : Dial->children())
            if (auto* Timer = dynamic_cast<TTimer*>(Child))
                return Timer;
        return nullptr;
    }

    // A Qt event, delivered as Qt delivers it: whatever a handler throws must
    // end at the control's own boundary.
    void Deliver(QEvent& AEvent)
    {
        FDelivering = true;
        QCoreApplication::sendEvent(Dial, &AEvent);
        FDelivering = false;
    }

    void SendMouse()
    {
        static constexpr Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton};
        const uint8_t Kind = In.Byte();
        const Qt::MouseButton Button = Buttons[(Kind >> 2) % 4];
        const TPoint P = PointFor(In.Byte());
        const QPointF Local(P.X, P.Y);
        const Qt::KeyboardModifiers Mods = Modifiers(In.Byte());
        switch (Kind % 4) {
        case 0: {
            FButtons |= Button;
            QMouseEvent E(QEvent::MouseButtonPress, Local, Local, Button, FButtons, Mods);
            Deliver(E);
            break;
        }
        case 1: {
            FButtons &= ~Button;
            QMouseEvent E(QEvent::MouseButtonRelease, Local, Local, Button, FButtons, Mods);
            Deliver(E);
            break;
        }
        case 2: {
            QMouseEvent E(QEvent::MouseMove, Local, Local, Qt::NoButton, FButtons, Mods);
            Deliver(E);
            break;
        }
        default: {
            FButtons |= Button;
            QMouseEvent E(QEvent::MouseButtonDblClick, Local, Local, Button, FButtons, Mods);
            Deliver(E);
            break;
        }
        }
    }

    void DirectMouse()
    {
        const uint8_t Kind = In.Byte();
        const TMouseButton Button = TMouseButton(Kind / 4 % 3);
        const TPoint P = PointFor(In.Byte());
        const TShiftState S = Shift(In.Byte());
        switch (Kind % 4) {
        case 0: Dial->MouseDown(Button, S, P.X, P.Y); break;
        case 1: Dial->MouseUp(Button, S, P.X, P.Y); break;
        case 2: Dial->MouseMove(S, P.X, P.Y); break;
        default: Dial->Click(); break;
        }
    }

    static int KeyFor(uint8_t AKind)
    {
        static constexpr int Keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                       Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab, Qt::Key_A,
                                       Qt::Key_Space, Qt::Key_Shift, Qt::Key_Escape, Qt::Key_Return};
        return Keys[AKind % std::size(Keys)];
    }

    // Every way goes through Qt's focus events.
    void Focus()
    {
        FDelivering = true;
        switch (In.Byte() % 5) {
        case 0: Dial->SetFocus(); break;
        case 1: World().Other->setFocus(); break;
        case 2: Dial->clearFocus(); break;
        case 3: {
            QFocusEvent E(QEvent::FocusIn, Qt::OtherFocusReason);
            Deliver(E);
            break;
        }
        default: {
            QFocusEvent E(QEvent::FocusOut, Qt::OtherFocusReason);
            Deliver(E);
            break;
        }
        }
        FDelivering = false;
    }

    // One tick of the repeat, as the event loop delivers it while the timer
    // runs: the timer's own dispatch reports what its handler throws.
    void TimerTick()
    {
        TTimer* Timer = RepeatTimer();
        if (!Timer || !Timer->Running() || !Timer->OnTimer())
            return;
        try {
            Timer->OnTimer()(Timer);
        } catch (...) {
            ShowException(std::current_exception());
        }
    }

    void Style()
    {
        FStyleChanged = true;
        FDelivering = true;
        QApplication::setStyle(In.Bool() ? QStringLiteral("Windows") : QStringLiteral("Fusion"));
        FDelivering = false;
    }

    void Colour()
    {
        switch (In.Byte() % 4) {
        case 0: Dial->SetColor(In.Color()); break;
        case 1: Dial->SetParentColor(true); break;
        case 2: {
            FDelivering = true;
            QPalette P = World().Host->palette();
            P.setColor(QPalette::Window, QColor::fromRgb(In.Raw32()));
            P.setColor(QPalette::ButtonText, QColor::fromRgb(In.Raw32()));
            World().Host->setPalette(P);
            break;
        }
        default: {
            FDelivering = true;
            FPaletteChanged = true;
            QPalette P = QApplication::palette();
            P.setColor(QPalette::Button, QColor::fromRgb(In.Raw32()));
            P.setColor(QPalette::Light, QColor::fromRgb(In.Raw32()));
            QApplication::setPalette(P);
            break;
        }
        }
        FDelivering = false;
    }

    void Handlers()
    {
        const uint8_t B = In.Byte();
        FChangeMode = THandlerMode(B % hmModeCount);
        FDrawMode = THandlerMode((B >> 2) % hmModeCount);
        if (FChangeMode == hmNone)
            Dial->SetOnChange(nullptr);
        else
            Dial->SetOnChange([this](QObject*) { OnChange(); });
        if (FDrawMode == hmNone)
            Dial->SetOnDrawPointer(nullptr);
        else
            Dial->SetOnDrawPointer([this](TCustomDialButton* Sender, TRect ARect) { OnDrawPointer(Sender, ARect); });

        // The events of the platform base: each absent, or present and
        // failing or not.
        const uint8_t Present = In.Byte();
        const uint8_t Fails = In.Byte();
        const auto Handler = [this, Fails](int ABit) {
            return [this, Fail = bool(Fails & (1 << ABit))] {
                if (Fail) {
                    ++Thrown;
                    throw TInjectedFault();
                }
            };
        };
        using TMouse = TCustomControl::TMouseEvent;
        using TKey = TCustomControl::TKeyEvent;
        using TNotify = TCustomControl::TNotifyEvent;
        Dial->SetOnMouseDown(Present & 1 ? TMouse([H = Handler(0)](QObject*, TMouseButton, TShiftState, int, int) { H(); }) : nullptr);
        Dial->SetOnMouseUp(Present & 2 ? TMouse([H = Handler(1)](QObject*, TMouseButton, TShiftState, int, int) { H(); }) : nullptr);
        Dial->SetOnMouseMove(Present & 4 ? TCustomControl::TMouseMoveEvent([H = Handler(2)](QObject*, TShiftState, int, int) { H(); })
                                         : nullptr);
        Dial->SetOnKeyDown(Present & 8 ? TKey([H = Handler(3)](QObject*, uint16_t&, TShiftState) { H(); }) : nullptr);
        Dial->SetOnClick(Present & 16 ? TNotify([H = Handler(4)](QObject*) { H(); }) : nullptr);
        Dial->SetOnEnter(Present & 32 ? TNotify([H = Handler(5)](QObject*) { H(); }) : nullptr);
        Dial->SetOnExit(Present & 64 ? TNotify([H = Handler(6)](QObject*) { H(); }) : nullptr);
    }

    void Recreate()
    {
        // Destroyed in the middle of whatever it was doing: a drag, a
        // repeat, a focus, a paint pending.
        if (In.Bool()) {
            delete Dial.data();
        } else {
            Dial->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (Dial)
            Fail("the dial outlived its deletion");
        Create();
    }

    // Applies one operation. Before a call whose arguments call for a range
    // error it says so in FRangeErrorDue.
    void Apply(TOp AOp)
    {
        TFuzzDial& D = *Dial;
        switch (AOp) {
        case opPosition: D.SetPosition(In.Int()); return;
        case opMin: {
            const int32_t V = In.Int();
            FRangeErrorDue = V > D.Max();
            D.SetMin(V);
            return;
        }
        case opMax: {
            const int32_t V = In.Int();
            FRangeErrorDue = V < D.Min();
            D.SetMax(V);
            return;
        }
        case opParams: {
            const int32_t P = In.Int(), Lo = In.Int(), Hi = In.Int();
            FRangeErrorDue = Lo > Hi;
            D.SetParams(P, Lo, Hi);
            return;
        }
        case opAngle: D.SetAngle(In.Angle()); return;
        case opMinAngle: {
            const TDialAngle V = In.Angle();
            FRangeErrorDue = V > D.MaxAngle();
            D.SetMinAngle(V);
            return;
        }
        case opMaxAngle: {
            const TDialAngle V = In.Angle();
            FRangeErrorDue = V < D.MinAngle();
            D.SetMaxAngle(V);
            return;
        }
        case opAngleParams: {
            const TDialAngle A = In.Angle(), Lo = In.Angle(), Hi = In.Angle();
            FRangeErrorDue = Lo > Hi;
            D.SetAngleParams(A, Lo, Hi);
            return;
        }
        case opSmallChange: D.SetSmallChange(In.Int()); return;
        case opLargeChange: D.SetLargeChange(In.Int()); return;
        case opDefaultPos: D.SetDefaultPos(In.Int()); return;
        case opFrequency: D.SetFrequency(In.Int()); return;
        case opTickStyle: D.SetTickStyle(TTickStyle(In.Byte() % 3)); return;
        case opTick: {
            const int32_t V = In.Int();
            FRangeErrorDue = V < D.Min() || V > D.Max();
            D.SetTick(V, TTickLength(In.Byte() % 3));
            return;
        }
        case opTickInRange: {
            const uint64_t Span = uint64_t(int64_t(D.Max()) - D.Min()) + 1;
            D.SetTick(int32_t(D.Min() + int64_t(In.Raw32() % Span)), TTickLength(In.Byte() % 3));
            return;
        }
        case opBounds: {
            const int L = In.Int(), T = In.Int(), W = In.Side(), H = In.Side();
            D.SetBounds(L, T, W, H);
            FFitChecked = true;
            return;
        }
        case opRadius:
            D.SetRadius(In.Int());
            return;
        case opButtonEdge: D.SetButtonEdge(In.Int()); return;
        case opPointerColorOn: D.SetPointerColorOn(In.Color()); return;
        case opPointerColorOff: D.SetPointerColorOff(In.Color()); return;
        case opPointerSize: D.SetPointerSize(In.Int()); return;
        case opPointerShape: D.SetPointerShape(TDialPointerShape(In.Byte() % 4)); return;
        case opState: D.SetState(In.Bool()); return;
        case opRepeatDelay: D.SetRepeatDelay(TRepeatValue(In.Int())); return;
        case opRepeatRate: D.SetRepeatRate(TRepeatValue(In.Int())); return;
        case opBorderStyle: {
            const TBorderStyle B = TBorderStyle(In.Byte() % 2);
            if (B != D.BorderStyle())
                FFitChecked = false;
            D.SetBorderStyle(B);
            return;
        }
        case opRepaint:
            FDelivering = true;
            D.repaint();
            FDelivering = false;
            return;
        case opFlushPosted:
            FDelivering = true;
            QCoreApplication::sendPostedEvents();
            FDelivering = false;
            return;
        case opMouseEvent: SendMouse(); return;
        case opDirectMouse: DirectMouse(); return;
        case opKeyEvent: {
            const int Key = KeyFor(In.Byte());
            QKeyEvent E(QEvent::KeyPress, Key, Modifiers(In.Byte()), QString(), In.Bool());
            Deliver(E);
            return;
        }
        case opDirectKey: {
            static constexpr uint16_t Keys[] = {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP,
                                                VK_RIGHT, VK_DOWN, VK_TAB, 0, 'A', 0xFFFF};
            uint16_t Key = Keys[In.Byte() % std::size(Keys)];
            D.KeyDown(Key, Shift(In.Byte()));
            return;
        }
        case opFocus: Focus(); return;
        case opTimerTick: TimerTick(); return;
        case opStyle: Style(); return;
        case opColour: Colour(); return;
        case opCtl3D: D.SetCtl3D(In.Bool()); return;
        case opEnabled:
            FDelivering = true;
            D.SetEnabled(In.Bool());
            FDelivering = false;
            return;
        case opVisible:
            FDelivering = true;
            D.setVisible(In.Bool());
            FDelivering = false;
            return;
        case opHandlers: Handlers(); return;
        case opLoaded: D.Loaded(); return;
        case opRecreate: Recreate(); return;
        case opTimers: TTimer::SetSystemTimersAvailable(In.Byte() % 4 != 0); return;
        case opResizeFromOutside: {
            // As a layout does it: straight through Qt, past SetBounds. Qt
            // tells the control only of a geometry that differs, and a
            // hidden one only once it is shown.
            const QRect Before = D.geometry();
            FDelivering = true;
            D.setGeometry(In.Int() % 4096, In.Int() % 4096, std::max(In.Side(), 0), std::max(In.Side(), 0));
            FDelivering = false;
            if (D.geometry() != Before && D.isVisible())
                FFitChecked = true;
            return;
        }
        case opWheel: {
            const TPoint P = PointFor(In.Byte());
            QWheelEvent E(QPointF(P.X, P.Y), QPointF(P.X, P.Y), QPoint(), QPoint(0, In.Int() % 1000), FButtons,
                          Modifiers(In.Byte()), Qt::NoScrollPhase, false);
            Deliver(E);
            return;
        }
        case opCount: break;
        }
    }

    void Step()
    {
        const TOp Op = TOp(In.Byte() % opCount);
        const std::string Name = "operation " + std::to_string(Op);
        const auto Before = SnapshotOf(*Dial);
        const int32_t Min = Dial->Min(), Max = Dial->Max();
        FRangeErrorDue = false;
        FDelivering = false;
        bool RangeError = false;
        try {
            Apply(Op);
        } catch (const EInvalidOperation& E) {
            RangeError = true;
            // A range error comes before anything has changed.
            const std::string Want = Op == opTick ? Format(SOutOfRange, int(Min), int(Max))
                                                  : Format(SPropertyOutOfRange, "TFuzzDial");
            if (E.what() != Want)
                Fail(Name + " raised \"" + E.what() + "\", not \"" + Want + "\"");
            if (!(SnapshotOf(*Dial) == Before))
                Fail(Name + " raised \"" + E.what() + "\" and changed the dial");
        } catch (const TInjectedFault&) {
            if (FDelivering)
                Fail("a handler's failure crossed Qt's event delivery in " + Name);
            ++Caught;
            FInHandler = false;
        } catch (const EOutOfResources& E) {
            if (FDelivering || E.what() != std::string(SNoTimers))
                Fail(Name + " raised " + E.what());
        }
        if (RangeError != FRangeErrorDue)
            Fail(Name + (RangeError ? " raised a range error its arguments do not call for" : " raised no range error"));
        if (!Dial)
            Fail("the dial is gone after " + Name);
        if (Thrown != Reported + Caught)
            Fail("after " + Name + ", handler failures thrown " + std::to_string(Thrown) + ", reported "
                 + std::to_string(Reported) + ", caught by the caller " + std::to_string(Caught));
        if (Tracing())
            std::fprintf(stderr, "%s: Position %d in %d..%d, bounds %d,%d %dx%d, radius %d, %zu ticks\n", Name.c_str(),
                         Dial->Position(), Dial->Min(), Dial->Max(), Dial->Left(), Dial->Top(), Dial->Width(),
                         Dial->Height(), Dial->Radius(), Dial->Ticks().size());
        const std::string Broken = BrokenInvariant(*Dial, FFitChecked);
        if (!Broken.empty())
            Fail("after " + Name + ": " + Broken);
    }

    TInput In;
    QPointer<TFuzzDial> Dial;
    TExceptionReporter FPreviousReporter;
    THandlerMode FChangeMode = hmNone;
    THandlerMode FDrawMode = hmNone;
    unsigned FWriteBackKind = 0;
    bool FInHandler = false;
    bool FRangeErrorDue = false;
    bool FDelivering = false;
    bool FFitChecked = true;
    bool FStyleChanged = false;
    bool FPaletteChanged = false;
    Qt::MouseButtons FButtons;
    long Thrown = 0;
    long Reported = 0;
    long Caught = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_HASH_SEED", "0");
    static int Argc = 1;
    static char Name[] = "dial_fuzzer";
    static char* Argv[] = {Name, nullptr};
    // Lives as long as the process: the fuzzer never returns to tear it down.
    static QApplication* App = new QApplication(Argc, Argv);
    Q_UNUSED(App);

    TWorld& W = World();
    W.DefaultStyle = QApplication::style()->name();
    W.DefaultPalette = QApplication::palette();
    // What Qt builds once per process (the font database, each style's
    // caches) is built here, so that every input starts from the same state.
    for (const char* Style : {"Windows", "Fusion"}) {
        QApplication::setStyle(QString::fromLatin1(Style));
        QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("0"));
    }
    QApplication::setStyle(W.DefaultStyle);
    W.Host = new QWidget;
    W.Host->resize(400, 300);
    W.Other = new QLineEdit(W.Host);
    W.Other->setGeometry(300, 10, 80, 24);
    W.Host->show();
    QApplication::setActiveWindow(W.Host);
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    TSession Session(AData, ASize);
    Session.Run();
    return 0;
}
