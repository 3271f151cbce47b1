// One fuzzer input run as a session: a dial in a shown window, driven by a
// sequence of operations read from the input, with the dial's rules checked
// after each one.
#pragma once

#include "fuzz/DragPopupProtocol.h"
#include "fuzz/FuzzInput.h"

#include "dial/DialButton.h"
#include "platform/application/Application.h"
#include "platform/application/Timer.h"
#include "platform/control/PopupMenu.h"

#include <QPalette>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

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

namespace rotaview::fuzz {

// What a failing handler throws: nothing of the dial's own raises it.
struct TInjectedFault : std::runtime_error {
    TInjectedFault()
        : std::runtime_error("injected fault")
    {
    }
};

// Reports a broken rule and aborts, so that the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& AWhat);

// ROTAVIEW_FUZZ_TRACE=1 prints every operation and the dial after it, for
// reading what a crashing input does.
bool Tracing();

// Shared by every input: a shown and active window that hosts the dial, a
// second control to take the focus, and the application's own style and
// palette to go back to.
struct TWorld {
    QWidget* Host = nullptr;
    QLineEdit* Other = nullptr;
    QString DefaultStyle;
    QPalette DefaultPalette;
};

TWorld& World();

// What all inputs of a run have done, for the figures printed at the end.
struct TTotals {
    long Inputs = 0;
    long Operations = 0;
    long RangeErrors = 0;
    long FailuresInjected = 0;
    long FailuresReported = 0;
    long FailuresToCaller = 0;
};

TTotals& Totals();

// What a handler of the dial does: there is none, it does nothing, it
// fails, or it writes back into the dial. Two bits of the input choose one
// of these; deleting the dial is armed apart (TDeleteIn).
enum THandlerMode { hmNone, hmQuiet, hmThrow, hmWriteBack, hmModeCount, hmDelete = hmModeCount };

// The handler or signal that deletes the dial when it next runs, if any.
// The numbers are read from the input: new ones go at the end.
enum TDeleteIn {
    diNone, diChange, diDrawPointer, diMouseDown, diMouseUp, diMouseMove, diClick, diDblClick, diKeyDown,
    diKeyPress, diKeyUp, diEnter, diExit, diPositionChanged, diStateChanged,
    // Labels at every tick, whose words' handler deletes on its third run:
    // halfway through the labels.
    diValueText, diCount,
    // Not read from the input: an item of the value menu's handler deletes
    // the dial when chosen (TSession::ValueMenuHandler).
    diValueMenuItem = diCount
};

class TSession {
public:
    TSession(const uint8_t* AData, size_t ASize);
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    void Run();

private:
    enum TOp {
        opPosition, opMin, opMax, opParams, opAngle, opMinAngle, opMaxAngle, opAngleParams, opSmallChange,
        opLargeChange, opDefaultPos, opFrequency, opTickStyle, opTick, opTickInRange, opBounds, opRadius,
        opButtonEdge, opPointerColorOn, opPointerColorOff, opPointerSize, opPointerShape, opState, opRepeatDelay,
        opRepeatRate, opBorderStyle, opRepaint, opFlushPosted, opMouseEvent, opDirectMouse, opKeyEvent, opDirectKey,
        opFocus, opTimerTick, opStyle, opColour, opCtl3D, opEnabled, opVisible, opHandlers, opLoaded, opRecreate,
        opTimers, opResizeFromOutside, opWheel, opDragMode, opBeginDrag, opEndDrag, opPopupMenu, opContextKey,
        opMenuChoice, opValueMenu, opValueMenuChoice, opWaysOfTurning, opQDialNames, opLook, opCount,
        // The operations before the value menu's, which the inputs kept in
        // fuzz/corpus were written for (NextOp).
        opFirstCount = opValueMenu
    };

    // One entry of the table of operations: the operation and what it does.
    struct TOperation {
        TOp Op;
        void (*Run)(TSession& ASession, TFuzzDial& ADial);
    };

    // The session (FuzzSession.cpp).
    void Create();
    void OnChange();
    void OnDrawPointer(TCustomDialButton* Sender, TRect ARect);
    template <class F> void OneLevelDeep(F&& AWrite);
    void WriteBack();
    void Handlers();
    void BaseHandlers(uint8_t APresent, uint8_t AFails);
    void ArmDeletion(uint8_t AWhich);
    void DeleteFromHandler();
    void Recreate();
    void ReplaceDeleted(const std::string& AName);
    TOp NextOp();
    void Step();
    bool ApplyCaught(TOp AOp, const std::string& AName);
    void Trace(const std::string& AName) const;
    void CheckRules(const std::string& AName);
    std::string BrokenValueFeatures() const;

    // The operations (FuzzOperations.cpp).
    void Apply(TOp AOp);
    template <class F> void Delivering(F&& ACall);
    void QtReadsAfter(const std::function<void()>& ACall);
    void WriteMin();
    void WriteMax();
    void WriteParams();
    void WriteMinAngle();
    void WriteMaxAngle();
    void WriteAngleParams();
    void WriteTick();
    void WriteTickInRange();
    void WriteBounds();
    void WriteBorderStyle();
    void Enable();
    void DirectKey();
    void ResizeFromOutside();
    void Wheel();
    void WaysOfTurning();
    void QDialNames();
    void WriteSkew();
    void WriteDetents();

    // The look (FuzzLook.cpp).
    void Look();
    void WriteSkin();

    // Events and other changes from outside the dial (FuzzEvents.cpp).
    TPoint PointFor(uint8_t AKind);
    static Qt::KeyboardModifiers Modifiers(uint8_t ABits);
    static TShiftState Shift(uint8_t ABits);
    TTimer* RepeatTimer() const;
    void Deliver(QEvent& AEvent);
    void SendMouse();
    void DirectMouse();
    void MouseAt(TPoint AWidgetPoint);
    TPoint ClientOrigin() const;
    void Nudge(uint8_t ADirection);
    static int KeyFor(uint8_t AKind);
    void SendKey();
    void ValueFeatures(uint8_t ABits);
    void EditorKey(const QKeyEvent& AEvent, int AWhich);
    void Focus();
    void TimerTick();
    void Style();
    void Colour();
    void DragOrMenu(TOp AOp);
    void ContextKey();
    void MenuChoice();

    // The value menu (FuzzValueMenu.cpp).
    void ValueMenu();
    void ValueMenuHandler(uint8_t AMode);
    void ValueMenuChoice();

    TInput In;
    QPointer<TFuzzDial> Dial;
    rotaview::TExceptionReporter FPreviousReporter;
    THandlerMode FChangeMode = hmNone;
    THandlerMode FDrawMode = hmNone;
    // Armed by the input: a handler of the dial deletes it, perhaps once
    // the paint it runs in is done (FDeletedLater).
    TDeleteIn FDeleteIn = diNone;
    QMetaObject::Connection FDeleteSignal;
    bool FDeletedLater = false;
    bool FQtReadsAfter = false;
    unsigned FWriteBackKind = 0;
    bool FInHandler = false;
    bool FRangeErrorDue = false;
    bool FDelivering = false;
    bool FFitChecked = true;
    // The steps were written under QDial's names, in any order.
    bool FQtSteps = false;
    bool FStyleChanged = false;
    bool FPaletteChanged = false;
    Qt::MouseButtons FButtons;
    // Where the last mouse event put the mouse, and the dial's centre then,
    // both in the widget's pixels, as the window system places the mouse; no
    // place before the first (Nudge). A border that comes or goes moves the
    // client area, and with it the centre, under a mouse that stays.
    std::optional<TPoint> FMouse;
    TPoint FMouseCentre{0, 0};
    // The dial's pop-up menu, handed to it or taken away by operations, and
    // the rules of the drag and menu events; their handlers fail while
    // FDragPopupFails holds.
    std::unique_ptr<TPopupMenu> FMenu;
    std::unique_ptr<reliability::TDragPopupProtocol> FProtocol;
    bool FDragPopupFails = false;
    long Thrown = 0;
    long Reported = 0;
    long Caught = 0;
};

} // namespace rotaview::fuzz
