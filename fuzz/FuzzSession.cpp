// The session: the dial's life, its handlers, and one operation after
// another with the rules checked after each.
#include "fuzz/FuzzSession.h"

#include "fuzz/DialInvariants.h"

#include "platform/application/Exceptions.h"
#include "platform/application/Timer.h"
#include "platform/control/DragControl.h"
#include "platform/control/ToolTip.h"
#include "platform/stock/InlineEdit.h"

#include <QApplication>
#include <QLineEdit>

#include <climits>
#include <cstdio>
#include <memory>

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
    FPreviousReporter = rotaview::SetExceptionReporter([this](const QString& ACaption, const QString& AText) {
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
    World().Host->setEnabled(true);
    // Posted events (repaints, deferred deletes) of this input are done
    // with before the next one starts.
    QCoreApplication::sendPostedEvents();
    rotaview::SetExceptionReporter(FPreviousReporter);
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
    FDeleteIn = diNone;
    FDeletedLater = false;
    if (!(How & 2))
        Dial->show();
    FFitChecked = true;
    FQtSteps = false;
    FButtons = Qt::NoButton;
    FMouse.reset();
    FProtocol->Attach(*Dial, *FMenu);
}

// A handler that writes back into the dial, which notifies again: one
// level deep, the handler called from its own write does nothing.
template <class F> void TSession::OneLevelDeep(F&& AWrite)
{
    if (FInHandler)
        return;
    FInHandler = true;
    try {
        AWrite();
    } catch (...) {
        FInHandler = false;
        throw;
    }
    FInHandler = false;
}

void TSession::OnChange()
{
    switch (FChangeMode) {
    case hmThrow: ++Thrown; throw TInjectedFault();
    case hmWriteBack: OneLevelDeep([this] { WriteBack(); }); return;
    case hmDelete: DeleteFromHandler(); return;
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
        OneLevelDeep([this] {
            Dial->SetState(!Dial->State());
            // stateChanged may have deleted the dial.
            if (Dial)
                Dial->SetPosition(Dial->Position() == INT32_MIN ? INT32_MAX : Dial->Position() - 1);
        });
        return;
    case hmDelete: DeleteFromHandler(); return;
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

// Sets or clears the dial's own handlers and those of the platform base,
// each doing what the input asks of it.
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
    const uint8_t Present = In.Byte();
    const uint8_t Fails = In.Byte();
    BaseHandlers(Present, Fails);
    // The four bits the two modes leave: clear in every input kept before
    // (fuzz/corpus), which so arm nothing.
    ArmDeletion(B >> 4);
}

// The events of the platform base: each absent (its bit in APresent clear),
// or present and failing (its bit in AFails set) or not.
void TSession::BaseHandlers(uint8_t APresent, uint8_t AFails)
{
    const auto Handler = [this, AFails](int ABit) {
        return [this, Fail = bool(AFails & (1 << ABit))] {
            if (Fail) {
                ++Thrown;
                throw TInjectedFault();
            }
        };
    };
    using TMouse = TMouseEvent;
    using TKey = TKeyEvent;
    using TNotify = TNotifyEvent;
    Dial->SetOnMouseDown(APresent & 1 ? TMouse([H = Handler(0)](QObject*, TMouseButton, TShiftState, int, int) { H(); }) : nullptr);
    Dial->SetOnMouseUp(APresent & 2 ? TMouse([H = Handler(1)](QObject*, TMouseButton, TShiftState, int, int) { H(); }) : nullptr);
    Dial->SetOnMouseMove(APresent & 4 ? TMouseMoveEvent([H = Handler(2)](QObject*, TShiftState, int, int) { H(); })
                                      : nullptr);
    Dial->SetOnKeyDown(APresent & 8 ? TKey([H = Handler(3)](QObject*, uint16_t&, TShiftState) { H(); }) : nullptr);
    Dial->SetOnClick(APresent & 16 ? TNotify([H = Handler(4)](QObject*) { H(); }) : nullptr);
    Dial->SetOnEnter(APresent & 32 ? TNotify([H = Handler(5)](QObject*) { H(); }) : nullptr);
    Dial->SetOnExit(APresent & 64 ? TNotify([H = Handler(6)](QObject*) { H(); }) : nullptr);
    // The rest of the keyboard; a typed character is sometimes swallowed.
    Dial->SetOnKeyUp(APresent & 128 ? TKey([H = Handler(7)](QObject*, uint16_t&, TShiftState) { H(); }) : nullptr);
    Dial->SetOnKeyPress(APresent & 128 ? TKeyPressEvent([H = Handler(7)](QObject*, char16_t& Key) {
        Key = Key % 3 == 0 ? 0 : Key;
        H();
    })
                                       : nullptr);
}

// Puts a handler that deletes the dial on the event AWhich names, over
// whatever BaseHandlers() put there.
void TSession::ArmDeletion(uint8_t AWhich)
{
    // The one event BaseHandlers() leaves alone: a deletion armed there
    // before goes with the new arming.
    Dial->SetOnDblClick(nullptr);
    QObject::disconnect(FDeleteSignal);
    if (FDeleteIn == diValueText)
        Dial->SetOnValueText(nullptr);
    FDeleteIn = AWhich < diCount ? TDeleteIn(AWhich) : diNone;
    const auto Delete = [this] { DeleteFromHandler(); };
    const TMouseEvent Mouse = [Delete](QObject*, TMouseButton, TShiftState, int, int) { Delete(); };
    const TKeyEvent Key = [Delete](QObject*, uint16_t&, TShiftState) { Delete(); };
    const TNotifyEvent Notify = [Delete](QObject*) { Delete(); };
    switch (FDeleteIn) {
    case diChange:
        FChangeMode = hmDelete;
        Dial->SetOnChange([this](QObject*) { OnChange(); });
        break;
    case diDrawPointer:
        FDrawMode = hmDelete;
        Dial->SetOnDrawPointer([this](TCustomDialButton* Sender, TRect ARect) { OnDrawPointer(Sender, ARect); });
        break;
    case diMouseDown: Dial->SetOnMouseDown(Mouse); break;
    case diMouseUp: Dial->SetOnMouseUp(Mouse); break;
    case diMouseMove: Dial->SetOnMouseMove([Delete](QObject*, TShiftState, int, int) { Delete(); }); break;
    case diClick: Dial->SetOnClick(Notify); break;
    case diDblClick: Dial->SetOnDblClick(Notify); break;
    case diKeyDown: Dial->SetOnKeyDown(Key); break;
    case diKeyPress: Dial->SetOnKeyPress([Delete](QObject*, char16_t&) { Delete(); }); break;
    case diKeyUp: Dial->SetOnKeyUp(Key); break;
    case diEnter: Dial->SetOnEnter(Notify); break;
    case diExit: Dial->SetOnExit(Notify); break;
    case diPositionChanged: FDeleteSignal = QObject::connect(Dial, &TCustomDialButton::positionChanged, Delete); break;
    case diStateChanged: FDeleteSignal = QObject::connect(Dial, &TCustomDialButton::stateChanged, Delete); break;
    case diValueText:
        Dial->SetScaleLabels(1);
        Dial->SetOnValueText([Delete, Calls = std::make_shared<int>(0)](QObject*, int32_t, QString&) {
            if (++*Calls == 3)
                Delete();
        });
        break;
    default: break;
    }
}

// Qt reads a widget after its paint event, and after its hide event or
// focus events in QWidget::setVisible and setFocus: a handler run there
// deletes the dial once Qt is done, as any handler there must.
void TSession::DeleteFromHandler()
{
    if (Dial->testAttribute(Qt::WA_WState_InPaintEvent) || FQtReadsAfter) {
        FDeletedLater = true;
        Dial->deleteLater();
    } else {
        delete Dial.data();
    }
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

// A handler deleted the dial in operation AName: it took its mouse capture,
// its drag and the drag's cursor with it. A new dial goes on.
void TSession::ReplaceDeleted(const std::string& AName)
{
    if (QWidget::mouseGrabber())
        Fail("the mouse stays grabbed after a handler deleted the dial in " + AName);
    if (TDragSession::Instance().Source())
        Fail("a drag outlived the dial a handler deleted in " + AName);
    if (QGuiApplication::overrideCursor())
        Fail("a cursor stays after a handler deleted the dial in " + AName);
    if (Tracing())
        std::fprintf(stderr, "%s: a handler deleted the dial\n", AName.c_str());
    FProtocol->Forget();
    Create();
}

// A byte modulo the count of the first operations, as the corpus was
// written; a byte of 254, which no input kept there has for an operation,
// is followed by one that picks a later operation. So operations added at
// the end leave every kept input meaning what it did.
TSession::TOp TSession::NextOp()
{
    const uint8_t B = In.Byte();
    if (B != 254)
        return TOp(B % opFirstCount);
    return TOp(opFirstCount + In.Byte() % (opCount - opFirstCount));
}

void TSession::Step()
{
    const TOp Op = NextOp();
    const std::string Name = "operation " + std::to_string(Op);
    FRangeErrorDue = false;
    FDelivering = false;
    const bool RangeError = ApplyCaught(Op, Name);
    if (RangeError != FRangeErrorDue)
        Fail(Name + (RangeError ? " raised a range error its arguments do not call for" : " raised no range error"));
    ++Totals().Operations;
    Totals().RangeErrors += RangeError;
    if (FDeletedLater)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!Dial && FDeleteIn == diNone)
        Fail("the dial is gone after " + Name);
    if (!Dial)
        ReplaceDeleted(Name);
    if (Thrown != Reported + Caught)
        Fail("after " + Name + ", handler failures thrown " + std::to_string(Thrown) + ", reported "
             + std::to_string(Reported) + ", caught by the caller " + std::to_string(Caught));
    if (Tracing())
        Trace(Name);
    CheckRules(Name);
}

// Applies the operation and checks what it threw: a range error with the
// right text that changed nothing, a handler's failure that reached the
// caller without crossing Qt's event delivery, or the timers' shortage.
// True when it raised a range error.
bool TSession::ApplyCaught(TOp AOp, const std::string& AName)
{
    const auto Before = SnapshotOf(*Dial);
    const int32_t Min = Dial->Min(), Max = Dial->Max();
    try {
        Apply(AOp);
    } catch (const EInvalidOperation& E) {
        // A range error comes before anything has changed.
        const std::string Want = AOp == opTick ? rotaview::Format(SOutOfRange, int(Min), int(Max))
                                               : rotaview::Format(SPropertyOutOfRange, "TFuzzDial");
        if (E.what() != Want)
            Fail(AName + " raised \"" + E.what() + "\", not \"" + Want + "\"");
        if (!Dial || !(SnapshotOf(*Dial) == Before))
            Fail(AName + " raised \"" + E.what() + "\" and changed the dial");
        return true;
    } catch (const TInjectedFault&) {
        if (FDelivering)
            Fail("a handler's failure crossed Qt's event delivery in " + AName);
        ++Caught;
        FInHandler = false;
    } catch (const EOutOfResources& E) {
        if (FDelivering || E.what() != std::string(SNoTimers))
            Fail(AName + " raised " + E.what());
    }
    return false;
}

void TSession::Trace(const std::string& AName) const
{
    std::fprintf(stderr, "%s: Position %d in %d..%d, bounds %d,%d %dx%d, radius %d, %zu ticks\n", AName.c_str(),
                 Dial->Position(), Dial->Min(), Dial->Max(), Dial->Left(), Dial->Top(), Dial->Width(),
                 Dial->Height(), Dial->Radius(), Dial->Ticks().size());
}

// The dial's invariants and the rules of the drag and menu events.
void TSession::CheckRules(const std::string& AName)
{
    const std::string Broken = BrokenInvariant(*Dial, FFitChecked, FQtSteps);
    if (!Broken.empty())
        Fail("after " + AName + ": " + Broken);
    const std::string Events = FProtocol->Broken();
    if (!Events.empty())
        Fail("after " + AName + ", drag or menu: " + Events);
    const std::string Value = BrokenValueFeatures();
    if (!Value.empty())
        Fail("after " + AName + ": " + Value);
}

// An editor shows only over the dial while it is editable and in reach, and
// none outlives its dial; the readout shows only while the dial is in reach.
std::string TSession::BrokenValueFeatures() const
{
    const bool InReach = Dial->isVisible() && Dial->isEnabled();
    for (QWidget* W : QApplication::allWidgets()) {
        const auto* Edit = dynamic_cast<TInlineEdit*>(W);
        if (Edit && Edit->isVisible() && (Edit->parentWidget() != Dial || !InReach || !Dial->Editable()))
            return "an editor shows without an editable dial in reach under it";
    }
    if (rotaview::ToolTipShown(Dial) && (!InReach || Dial->ShowValue() == TDialButton::svNever))
        return "the readout shows while the dial is out of reach or has it off";
    return {};
}

} // namespace rotaview::fuzz
