// The session: the dial's life, its handlers, and one operation after
// another with the rules checked after each.
#include "fuzz/FuzzSession.h"

#include "fuzz/DialInvariants.h"

#include "platform/Exceptions.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRect>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace rotaview::fuzz {

using reliability::BrokenInvariant;
using reliability::SnapshotOf;

TSession::TSession(const uint8_t* AData, size_t ASize)
    : In(AData, ASize)
{
    FMenu = std::make_unique<TPopupMenu>();
    FMenu->Add("Choose");
    FMenu->Add("-");
    FMenu->Add("Other")->SetEnabled(false);
    FProtocol = std::make_unique<reliability::TDragPopupProtocol>(
        [this] {
            if (FDragPopupFails) {
                ++Thrown;
                throw TInjectedFault();
            }
        },
        [this] { return In.Bool(); });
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

TSession::~TSession()
{
    delete Dial.data();
    FProtocol->Forget();
    FMenu.reset();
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
    TTotals& T = Totals();
    ++T.Inputs;
    T.FailuresInjected += Thrown;
    T.FailuresReported += Reported;
    T.FailuresToCaller += Caught;
    if (Thrown != Reported + Caught)
        Fail("handler failures thrown " + std::to_string(Thrown) + ", reported " + std::to_string(Reported)
             + ", caught by the caller " + std::to_string(Caught));
}

void TSession::Run()
{
    for (int Step = 0; Step < 400 && !In.Done(); ++Step)
        this->Step();
}

void TSession::Create()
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
    FProtocol->Attach(*Dial, *FMenu);
}

void TSession::OnChange()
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

void TSession::OnDrawPointer(TCustomDialButton* Sender, TRect ARect)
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
void TSession::WriteBack()
{
    switch (FWriteBackKind++ % 3) {
    case 0: Dial->SetPosition(Dial->Position() == INT32_MAX ? INT32_MIN : Dial->Position() + 1); break;
    case 1: Dial->SetFrequency(Dial->Frequency() == INT32_MAX ? 1 : Dial->Frequency() + 1); break;
    case 2: Dial->SetTickStyle(TTickStyle((Dial->TickStyle() + 1) % 3)); break;
    }
}

void TSession::Handlers()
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
    using TMouse = TMouseEvent;
    using TKey = TKeyEvent;
    using TNotify = TNotifyEvent;
    Dial->SetOnMouseDown(Present & 1 ? TMouse([H = Handler(0)](QObject*, TMouseButton, TShiftState, int, int) { H(); }) : nullptr);
    Dial->SetOnMouseUp(Present & 2 ? TMouse([H = Handler(1)](QObject*, TMouseButton, TShiftState, int, int) { H(); }) : nullptr);
    Dial->SetOnMouseMove(Present & 4 ? TMouseMoveEvent([H = Handler(2)](QObject*, TShiftState, int, int) { H(); })
                                     : nullptr);
    Dial->SetOnKeyDown(Present & 8 ? TKey([H = Handler(3)](QObject*, uint16_t&, TShiftState) { H(); }) : nullptr);
    Dial->SetOnClick(Present & 16 ? TNotify([H = Handler(4)](QObject*) { H(); }) : nullptr);
    Dial->SetOnEnter(Present & 32 ? TNotify([H = Handler(5)](QObject*) { H(); }) : nullptr);
    Dial->SetOnExit(Present & 64 ? TNotify([H = Handler(6)](QObject*) { H(); }) : nullptr);
    // The rest of the keyboard; a typed character is sometimes swallowed.
    Dial->SetOnKeyUp(Present & 128 ? TKey([H = Handler(7)](QObject*, uint16_t&, TShiftState) { H(); }) : nullptr);
    Dial->SetOnKeyPress(Present & 128 ? TKeyPressEvent([H = Handler(7)](QObject*, char16_t& Key) {
        Key = Key % 3 == 0 ? 0 : Key;
        H();
    })
                                      : nullptr);
}

void TSession::Recreate()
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
    FProtocol->Forget();
    Create();
}

// Applies one operation. Before a call whose arguments call for a range
// error it says so in FRangeErrorDue.
void TSession::Apply(TOp AOp)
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
    case opKeyEvent: SendKey(); return;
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
    case opDragMode:
    case opBeginDrag:
    case opEndDrag:
    case opPopupMenu:
    case opContextKey:
    case opMenuChoice: DragOrMenu(AOp); return;
    case opCount: break;
    }
}

void TSession::Step()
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
    ++Totals().Operations;
    Totals().RangeErrors += RangeError;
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
    const std::string Events = FProtocol->Broken();
    if (!Events.empty())
        Fail("after " + Name + ", drag or menu: " + Events);
}

} // namespace rotaview::fuzz
