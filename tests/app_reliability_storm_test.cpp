// The event storm: the real main window on the offscreen platform, hit by a
// long seeded random sequence of mouse presses, moves, releases and double
// clicks of every button, key presses, releases and typed characters with
// modifiers, focus changes, repeat ticks,
// style, palette and colour changes, resizes, the radio group and the track
// bar by mouse, keyboard and code, the dial's pop-up menu and its drags, its
// opt-in turning ways and its tracking with wheel events of any size, its value's text,
// readout and editor (opened, filled, committed and cancelled by its keys,
// and left by clicks), its value menu (shown in place of the pop-up menu
// while that is taken away), and handlers that fail. The dial's and the window's invariants, and the rules
// of the drag and menu events, are checked after every event; so are those of
// its keyboard and focus events: keys only while it holds the window's focus,
// no empty character typed, OnEnter and OnExit in turn, and entered whenever
// focused.
//
// A second storm arms a handler of the dial that deletes the dial or the
// whole window when it next runs, and storms on until it has: nothing the
// dial held (the mouse, a drag, the drag's cursor) may stay behind, and a
// window left without its dial still takes input.
//
// ROTAVIEW_STORM_EVENTS (default 3000) and ROTAVIEW_STORM_SEED (default 1)
// set the length and the sequence. A broken invariant names the seed and the
// event, and the same seed makes the same events again; only Qt's own timers
// (a track bar held down repeats its page step) may add changes on a slower
// machine, and the model follows those as well.
#include "app/Unit1.h"

#include "dial/DialButton.h"

#include "AppTestSupport.h"
#include "TestSupport.h"
#include "fuzz/DialInvariants.h"
#include "fuzz/DragPopupProtocol.h"
#include "platform/application/Application.h"
#include "platform/application/Clipboard.h"
#include "platform/application/Timer.h"
#include "platform/control/PopupMenu.h"
#include "platform/stock/Memo.h"
#include "platform/stock/RadioGroup.h"
#include "platform/stock/TrackBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using rotaview::reliability::BrokenInvariant;
using rotaview::reliability::TDragPopupProtocol;

struct TInjected : std::runtime_error {
    TInjected()
        : std::runtime_error("storm fault")
    {
    }
};

long EnvNumber(const char* AName, long ADefault)
{
    bool Ok = false;
    const long Value = qEnvironmentVariable(AName).toLong(&Ok);
    return Ok ? Value : ADefault;
}

// What the track bar's positions have applied to the dial, followed through
// every change event it raised.
struct TModel {
    int32_t Max = 1000;
    int32_t Frequency = 100;
    // The last item selected; code may also select none.
    TTickStyle Style = tsAuto;
};

class TStorm {
public:
    TStorm(TForm1& AForm, unsigned ASeed)
        : Form(AForm)
        , Dial(*AForm.DialButton1)
        , LiveForm(&AForm)
        , LiveDial(AForm.DialButton1)
        , Random(ASeed)
        , Protocol([this] { MaybeFail(FailDragPopup); }, [this] { return Pick(2) == 0; })
    {
        // The repeat ticks come from the storm only: the real timer would
        // fire after a wall-clock time, which no replay could repeat.
        Dial.SetRepeatDelay(65535);
        Dial.SetRepeatRate(65535);

        const auto TrackBarChange = Form.trkbar1->OnChange();
        Form.trkbar1->SetOnChange([this, TrackBarChange](QObject* Sender) {
            switch (Form.trkbar1->Position()) {
            case 1: Model.Frequency = 10; break;
            case 2: Model.Max = 100; break;
            case 3: Model.Max = 1000; break;
            case 4: Model.Frequency = 100; break;
            default: break;
            }
            const QScopedValueRollback<bool> InWindow(InWindowCode, true);
            // The window's code writes to its dial: not once a handler
            // deleted the dial behind its back.
            if (LiveDial)
                TrackBarChange(Sender);
            MaybeFail(FailTrackBar);
        });
        const auto RadioClick = Form.rg1->OnClick();
        Form.rg1->SetOnClick([this, RadioClick](QObject* Sender) {
            if (Form.rg1->ItemIndex() >= 0)
                Model.Style = TTickStyle(Form.rg1->ItemIndex());
            const QScopedValueRollback<bool> InWindow(InWindowCode, true);
            if (LiveDial)
                RadioClick(Sender);
            MaybeFail(FailRadio);
        });
        Dial.SetOnChange([this](QObject*) { MaybeFail(FailChange); });
        WatchKeyboardAndFocus();
        // The window's first activation entered the dial before it was watched.
        Entered = Dial.hasFocus();
        Dial.SetOnDrawPointer([this](TCustomDialButton* Sender, TRect ARect) {
            Sender->Canvas()->FillRect(ARect);
            MaybeFail(FailDraw);
        });
        // The dial's menu and drags; the dial is the only control that
        // takes part in a drag, as source and as target.
        Menu.Add("Choose");
        Menu.Add("-");
        Menu.Add("Other");
        Protocol.Attach(Dial, Menu);
        Dial.SetPopupMenu(&Menu);
        FPreviousReporter = rotaview::SetExceptionReporter([this](const QString&, const QString& AText) {
            if (AText == QLatin1String("storm fault"))
                ++Reported;
            else
                UnexpectedReports << AText;
        });
    }

    ~TStorm()
    {
        FailDragPopup = false;
        QObject::disconnect(DeleteOnSignal);
        if (LiveDial)
            Dial.EndDrag(false);
        if (QMenu* Shown = ShownMenu())
            Shown->close();
        if (LiveDial)
            Dial.SetPopupMenu(nullptr);
        ForgetQTestMouseButtons();
        // Still under the storm's reporter: the key's handlers may fail as
        // injected, and the error box would wait for a click that never comes.
        if (LiveForm)
            QTest::simulateEvent(Form.windowHandle(), false, Qt::Key_Shift, Qt::NoModifier, QString(), false);
        rotaview::SetExceptionReporter(FPreviousReporter);
    }

    // One event; empty when every invariant holds after it, else what broke.
    // Once the dial is gone there are no more events.
    std::string Step()
    {
        if (!LiveDial)
            return {};
        const std::string Crossed = Event();
        if (!Crossed.empty())
            return Crossed;
        if (LiveDial)
            return Broken();
        Protocol.Forget();
        return BrokenWithoutTheDial();
    }

    // The handlers (named as in TDeletable) that may delete the window: they
    // run on mouse and key input, never inside a change of the active
    // window, which Qt goes on reading the window's widgets after.
    static bool MayDeleteTheWindow(const std::string& AHandler)
    {
        return AHandler != "OnDrawPointer" && AHandler != "OnEnter" && AHandler != "OnExit" && AHandler != "OnValueText";
    }

    // From now on AHandler (one of Deletable()) deletes the dial, or with
    // AWindow the whole window, when it next runs.
    void ArmDeletion(const std::string& AHandler, bool AWindow)
    {
        DeleteWindow = AWindow;
        Armed = true;
        // Owner-drawn, so that OnDrawPointer runs at all.
        if (AHandler == "OnDrawPointer")
            Dial.SetPointerShape(psOwnerDraw);
        for (const TDeletable& D : Deletable())
            if (AHandler == D.Name)
                D.Arm(*this);
    }

    // The dial's handlers a test may arm, by name.
    struct TDeletable {
        const char* Name;
        void (*Arm)(TStorm& AStorm);
    };

    static const std::vector<TDeletable>& Deletable()
    {
        using S = TStorm;
        static const std::vector<TDeletable> All = {
            {"OnChange", [](S& T) { T.Dial.SetOnChange(T.ThenDelete(T.Dial.OnChange())); }},
            {"OnDrawPointer", [](S& T) { T.Dial.SetOnDrawPointer(T.ThenDelete(T.Dial.OnDrawPointer())); }},
            {"OnClick", [](S& T) { T.Dial.SetOnClick(T.ThenDelete(T.Dial.OnClick())); }},
            {"OnMouseDown", [](S& T) { T.Dial.SetOnMouseDown(T.ThenDelete(T.Dial.OnMouseDown())); }},
            {"OnMouseUp", [](S& T) { T.Dial.SetOnMouseUp(T.ThenDelete(T.Dial.OnMouseUp())); }},
            {"OnKeyDown", [](S& T) { T.Dial.SetOnKeyDown(T.ThenDelete(T.Dial.OnKeyDown())); }},
            {"OnKeyPress", [](S& T) { T.Dial.SetOnKeyPress(T.ThenDelete(T.Dial.OnKeyPress())); }},
            {"OnKeyUp", [](S& T) { T.Dial.SetOnKeyUp(T.ThenDelete(T.Dial.OnKeyUp())); }},
            {"OnEnter", [](S& T) { T.Dial.SetOnEnter(T.ThenDelete(T.Dial.OnEnter())); }},
            {"OnExit", [](S& T) { T.Dial.SetOnExit(T.ThenDelete(T.Dial.OnExit())); }},
            // Labels at every tick, and the words' handler deletes halfway
            // through the labels of a face drawn outside a paint (for the
            // focus frame): at the third label, after those of the first
            // and the last tick.
            {"OnValueText",
             [](S& T) {
                 T.WordsAsked = std::make_shared<std::vector<int32_t>>();
                 T.Dial.SetScaleLabels(1);
                 T.Dial.SetOnValueText(T.Words());
             }},
            {"positionChanged",
             [](S& T) {
                 T.DeleteOnSignal = QObject::connect(&T.Dial, &TCustomDialButton::positionChanged, [&T] { T.DeleteVictim(); });
             }},
        };
        return All;
    }

    bool DialGone() const { return !LiveDial; }
    bool WindowGone() const { return !LiveForm; }

private:
    // Empty unless a handler's failure crossed Qt's event delivery.
    std::string Event()
    {
        const int Kind = Pick(118);
        try {
            if (Kind < 40)
                Mouse();
            else if (Kind < 60)
                Key();
            else if (Kind < 66)
                Focus();
            else if (Kind < 76)
                return Tick();
            else if (Kind < 80)
                Faults();
            else if (Kind < 84)
                Direct([this] { Pointer(); });
            else if (Kind < 88)
                Colours();
            else if (Kind < 89)
                Style();
            else if (Kind < 92)
                Resize();
            else if (Kind < 96)
                Direct([this] { ControlsByCode(); });
            else if (Kind < 98)
                QCoreApplication::sendPostedEvents();
            else if (Kind < 100)
                WindowChange();
            else if (Kind < 106)
                DragAndMenu();
            else if (Kind < 112)
                return Turning();
            else
                Value();
        } catch (const TInjected&) {
            return "a handler's failure crossed Qt's event delivery";
        }
        return {};
    }

    // The handler AHandler, then the deletion.
    template <class TEvent> TEvent ThenDelete(TEvent AHandler)
    {
        return [this, AHandler](auto&&... AArgs) {
            if (AHandler)
                AHandler(AArgs...);
            DeleteVictim();
        };
    }

    // A handler run inside a paint or a right press leaves the deletion for
    // its next run: Qt reads a widget after its paint event, and sends the
    // context menu event to the receiver of a right press after the press.
    // So does one run from QWidget::setFocus, which reads the widget after
    // its focus events (the layer runs OnEnter and OnExit after its own focus
    // moves, not after those of code that calls Qt directly, nor of a window
    // that hides, shows or activates); and one the
    // window's code runs from the track bar's or the radio group's handlers,
    // when the window would go: those controls go on after their handlers.
    void DeleteVictim()
    {
        if (!Armed || RightPress || InSetFocus || Dial.testAttribute(Qt::WA_WState_InPaintEvent)
            || (DeleteWindow && InWindowCode))
            return;
        Armed = false;
        if (DeleteWindow)
            delete LiveForm.data();
        else
            delete LiveDial.data();
    }

public:
    long Thrown = 0;
    long Reported = 0;
    long Caught = 0;
    long Drags() const { return Protocol.Drags(); }
    long Popups() const { return Protocol.Popups(); }

private:
    int Pick(int ACount) { return std::uniform_int_distribution<int>(0, ACount - 1)(Random); }

    void MaybeFail(bool AEnabled)
    {
        if (AEnabled && Pick(3) == 0) {
            ++Thrown;
            throw TInjected();
        }
    }

    // The dial's keyboard and focus events, checked as they come.
    void WatchKeyboardAndFocus()
    {
        const auto KeyEvent = [this](const char* AName) {
            return [this, AName](QObject* Sender, uint16_t&, TShiftState) { KeyArrived(Sender, AName); };
        };
        Dial.SetOnKeyDown(KeyEvent("OnKeyDown"));
        Dial.SetOnKeyUp(KeyEvent("OnKeyUp"));
        Dial.SetOnKeyPress([this](QObject* Sender, char16_t& Key) {
            if (Key == 0)
                EventFaults << "OnKeyPress with #0";
            // Sometimes the handler swallows the character.
            if (Pick(4) == 0)
                Key = 0;
            KeyArrived(Sender, "OnKeyPress");
        });
        Dial.SetOnEnter([this](QObject*) {
            if (Entered)
                EventFaults << "OnEnter twice without OnExit";
            Entered = true;
            MaybeFail(FailFocus);
        });
        Dial.SetOnExit([this](QObject*) {
            if (!Entered)
                EventFaults << "OnExit without OnEnter";
            Entered = false;
            MaybeFail(FailFocus);
        });
    }

    void KeyArrived(QObject* ASender, const char* AName)
    {
        // The window's focus widget, which keys reach also while the window
        // is not active (as the storm delivers them).
        if (ASender != &Dial || Form.focusWidget() != &Dial)
            EventFaults << QString::fromLatin1(AName) + " while the dial is not the window's focus";
        MaybeFail(FailKeys);
    }

    // A call from code, not from Qt's event delivery: a handler's failure
    // reaches the caller.
    template <class F> void Direct(F ACall)
    {
        try {
            ACall();
        } catch (const TInjected&) {
            ++Caught;
        }
    }

    QWindow* Window() const { return Form.windowHandle(); }

    // A point in the window: mostly on or near the dial, else on the other
    // controls or anywhere. The window may have shrunk over a control.
    QPoint Point()
    {
        const QPoint P = AnyPoint();
        return QPoint(std::clamp(P.x(), 0, Form.width() - 1), std::clamp(P.y(), 0, Form.height() - 1));
    }

    QPoint AnyPoint()
    {
        const auto Inside = [this](const QWidget* AWidget, int AMargin) {
            const QRect G = AWidget->geometry().adjusted(-AMargin, -AMargin, AMargin, AMargin);
            return QPoint(G.left() + Pick(G.width()), G.top() + Pick(G.height()));
        };
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3: return Inside(&Dial, 4);
        case 4: {
            const TRect R = Dial.PointerRect();
            return Dial.geometry().topLeft() + QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        }
        case 5: {
            const QRadioButton* Button = Form.rg1->Button(Pick(3));
            return Button->mapTo(&Form, QPoint(6, Button->height() / 2));
        }
        case 6: return Inside(Form.trkbar1, 0);
        case 7: return Inside(Form.ed1, 0);
        default: return QPoint(Pick(Form.width()), Pick(Form.height()));
        }
    }

    Qt::KeyboardModifiers Modifiers()
    {
        static constexpr Qt::KeyboardModifier All[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        Qt::KeyboardModifiers M;
        for (Qt::KeyboardModifier Modifier : All)
            if (Pick(4) == 0)
                M |= Modifier;
        return M;
    }

    void Mouse()
    {
        // A click that leaves the dial's editor moves the focus by Qt's own
        // hand, and the commit's handlers run inside that move.
        const QScopedValueRollback<bool> InFocus(InSetFocus, InSetFocus || EditorOpen());
        static constexpr Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        const Qt::MouseButton Button = Buttons[Pick(4)];
        const QPoint P = Point();
        const int Kind = Pick(8);
        RightPress = Button == Qt::RightButton && (Kind < 2 || Kind == 7);
        MouseAt(P);
        // A press or a release elsewhere comes after the pointer's move
        // there, as the window system reports them; Qt learns where the
        // pointer is only from what it delivers, and drops a release of a
        // button that is not held, place and all.
        if (Kind != 4 && Kind != 5 && Kind != 6) {
            QTest::mouseMove(Window(), P);
            if (!LiveForm)
                return;
        }
        // Nor does a mouse press a button that is down already: it comes
        // up first. (Qt takes a second press of a held button as a fresh
        // one of the widget under the pointer, which then has the mouse,
        // and the first press's widget never hears of its release.)
        if ((Kind < 2 || Kind == 7) && (QGuiApplication::mouseButtons() & Button)) {
            QTest::mouseRelease(Window(), Button, Modifiers(), P);
            if (!LiveForm)
                return;
        }
        switch (Kind) {
        case 0:
        case 1: QTest::mousePress(Window(), Button, Modifiers(), P); break;
        case 2:
        case 3: QTest::mouseRelease(Window(), Button, Modifiers(), P); break;
        case 4:
        case 5:
        case 6: QTest::mouseMove(Window(), P); break;
        default: QTest::mouseDClick(Window(), Button, Modifiers(), P); break;
        }
        RightPress = false;
    }

    void Key()
    {
        static constexpr Qt::Key Keys[] = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,  Qt::Key_PageUp,
                                           Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,    Qt::Key_Tab,   Qt::Key_Backtab,
                                           Qt::Key_Space,  Qt::Key_A,      Qt::Key_Escape, Qt::Key_Return, Qt::Key_F1,
                                           Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_5,   Qt::Key_Slash,  Qt::Key_Menu,
                                           Qt::Key_F10};
        const Qt::Key K = Keys[Pick(int(std::size(Keys)))];
        const QScopedValueRollback<bool> InFocus(InSetFocus, InSetFocus || QtMovesTheFocus(K));
        Qt::KeyboardModifiers M = Modifiers();
        if (Pick(6) == 0)
            M |= Qt::KeypadModifier;
        switch (Pick(5)) {
        case 4: {
            // A typed character the layout gives, in a press and its release.
            static constexpr char Typed[] = {'a', 'Z', '7', ' ', '%', '[', '\r'};
            const char C = Typed[Pick(int(std::size(Typed)))];
            if (Armed && DeleteWindow)
                KeyAlone(QTest::asciiToKey(C), M, true, true);
            else
                QTest::keyClick(Window(), C, M);
            break;
        }
        case 0: Armed &&DeleteWindow ? KeyAlone(K, M, true, false) : QTest::keyPress(Window(), K, M); break;
        case 1: Armed &&DeleteWindow ? KeyAlone(K, M, false, true) : QTest::keyRelease(Window(), K, M); break;
        case 2:
            // What the keyboard reports as held from now on: the repeat reads
            // it at every tick.
            QTest::simulateEvent(Window(), Pick(2) == 0, Qt::Key_Shift, M, QString(), false);
            break;
        default: Armed &&DeleteWindow ? KeyAlone(K, M, true, true) : QTest::keyClick(Window(), K, M); break;
        }
    }

    // While the window's deletion is armed, single key events that carry the
    // modifiers: QTest presses and releases them as keys of their own around
    // the key, in the window a handler may have deleted meanwhile.
    void KeyAlone(Qt::Key AKey, Qt::KeyboardModifiers AModifiers, bool APress, bool ARelease)
    {
        const char Ascii = QTest::keyToAscii(AKey);
        const QString Text = Ascii ? QString(QChar::fromLatin1(Ascii)) : QString();
        if (APress)
            QTest::simulateEvent(Window(), true, AKey, AModifiers, Text, false);
        if (ARelease && LiveForm)
            QTest::simulateEvent(Window(), false, AKey, AModifiers, Text, false);
    }

    void Focus()
    {
        QWidget* const Targets[] = {&Dial, Form.rg1->Button(Pick(3)), Form.trkbar1, Form.ed1};
        const QScopedValueRollback<bool> InFocus(InSetFocus, true);
        Targets[Pick(4)]->setFocus(Qt::OtherFocusReason);
    }

    // A repeat tick while the repeat runs, as the timer's own dispatch
    // delivers it from the loop; what broke, if anything. During a turn that
    // does not track the step goes on from the pointer: a tick from inside
    // the range moves it.
    std::string Tick()
    {
        TTimer* Timer = RepeatTimerOf(Dial);
        if (!Timer || !Timer->Running())
            return {};
        const int32_t Pointer = Dial.sliderPosition();
        const bool Ahead = !Dial.hasTracking() && Dial.isSliderDown() && Pointer > Dial.Min() && Pointer < Dial.Max();
        try {
            Timer->OnTimer()(Timer);
        } catch (...) {
            rotaview::ShowException(std::current_exception());
        }
        if (LiveDial && Ahead && Dial.sliderPosition() == Pointer)
            return "a repeat tick of a turn that does not track left the pointer at " + std::to_string(Pointer);
        return {};
    }

    void Faults()
    {
        bool* const Flags[] = {&FailChange, &FailDraw, &FailRadio, &FailTrackBar, &FailKeys, &FailFocus, &FailDragPopup};
        bool& Flag = *Flags[Pick(int(std::size(Flags)))];
        Flag = !Flag;
    }

    void Pointer()
    {
        switch (Pick(4)) {
        case 0: Dial.SetPointerShape(TDialPointerShape(Pick(4))); break;
        case 1: Dial.SetPointerSize(Pick(120) - 10); break;
        case 2: Look(); break;
        default: Dial.SetButtonEdge(Pick(120) - 10); break;
        }
    }

    // The dial's look switched at random: a value arc of each kind and
    // width, labels, the flat face, and skins, a missing file and drawings
    // that name files (themselves, a picture beside them) among them, which
    // must raise and change nothing.
    void Look()
    {
        static QTemporaryDir Folder;
        static const QString Strip = [] {
            const QString Path = Folder.filePath(QStringLiteral("strip.png"));
            QImage Image(12, 48, QImage::Format_RGB32);
            Image.fill(Qt::darkYellow);
            Image.save(Path);
            return Path;
        }();
        static const auto Naming = [](const QString& AName, const QString& ATarget) {
            const QString Path = Folder.filePath(AName);
            QFile File(Path);
            if (File.open(QIODevice::WriteOnly))
                File.write("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                           "width='10' height='10'><image width='10' height='10' xlink:href='"
                           + ATarget.toUtf8() + "'/></svg>");
            return Path;
        };
        static const QString Self = Naming(QStringLiteral("self.svg"), Folder.filePath(QStringLiteral("self.svg")));
        static const QString Picture = Naming(QStringLiteral("picture.svg"), Strip);
        switch (Pick(5)) {
        case 0: Dial.SetValueArc(TDialValueArc(Pick(3))); break;
        case 1: Dial.SetValueArcWidth(Pick(40) - 2); break;
        case 2: Dial.SetScaleLabels(Pick(4)); break;
        case 3: Dial.SetFaceStyle(TDialFaceStyle(Pick(2))); break;
        default: {
            const QString Files[] = {QString(), Strip, Folder.filePath(QStringLiteral("missing.png")), Self, Picture};
            const QString& File = Files[Pick(int(std::size(Files)))];
            const bool Usable = &File == &Files[0] || &File == &Files[1];
            const QString Before = Dial.SkinFile();
            try {
                Dial.SetSkinFile(File);
                if (!Usable)
                    EventFaults << QStringLiteral("the skin ") + File + QStringLiteral(" raised no error");
            } catch (const EInvalidOperation&) {
                if (Usable || Dial.SkinFile() != Before)
                    EventFaults << QStringLiteral("the skin ") + File + QStringLiteral(" raised or changed the dial");
            }
        }
        }
    }

    void Colours()
    {
        const QColor Colour = QColor::fromRgb(std::uniform_int_distribution<QRgb>()(Random));
        switch (Pick(4)) {
        case 0: Form.SetColor(Pick(2) ? TColor(Colour.rgb() & 0xFFFFFF) : clBtnFace); break;
        case 1: {
            QPalette P = QApplication::palette();
            P.setColor(QPalette::Button, Colour);
            P.setColor(QPalette::ButtonText, Colour.darker());
            QApplication::setPalette(P);
            break;
        }
        case 2: Dial.SetColor(TColor(Colour.rgb() & 0xFFFFFF)); break;
        default:
            QApplication::setPalette(QPalette());
            Dial.SetParentColor(true);
            break;
        }
    }

    void Style() { QApplication::setStyle(Pick(2) ? QStringLiteral("Windows") : QStringLiteral("Fusion")); }

    void Resize() { Form.resize(150 + Pick(900), 100 + Pick(600)); }

    void ControlsByCode()
    {
        if (Pick(2))
            Form.rg1->SetItemIndex(Pick(5) - 1);
        else
            Form.trkbar1->SetPosition(Pick(6));
    }

    // Where the mouse went last, in the window and in the dial, and the
    // dial's centre then.
    void MouseAt(QPoint AInWindow)
    {
        LastMouse = AInWindow;
        const QPoint InDial = Dial.mapFrom(&Form, AInWindow);
        LastInDial = TPoint{InDial.x(), InDial.y()};
        LastCentre = Dial.Center();
    }

    // A move of one pixel from where the mouse was last, Shift held or not:
    // it turns the dial by at most what the pixel is worth, whatever came
    // since the last move.
    std::string Nudge()
    {
        static constexpr QPoint Steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        // A dial moved in the window since took the mouse's place along.
        if (!LastMouse || Dial.mapFrom(&Form, *LastMouse) != QPoint(LastInDial.X, LastInDial.Y))
            return {};
        const QPoint To = *LastMouse + Steps[Pick(4)];
        if (!Form.rect().contains(To))
            return {};
        const Qt::KeyboardModifiers M = Pick(2) ? Qt::ShiftModifier : Qt::NoModifier;
        const TPoint From = LastInDial;
        const TPoint Centre = LastCentre;
        MouseAt(To);
        const int64_t Worth = rotaview::reliability::OnePixelWorth(Dial, From, LastInDial, Centre, M & Qt::ShiftModifier);
        // The pointer, which runs ahead of the value where the dial does
        // not track.
        const int32_t Before = Dial.sliderPosition();
        QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, M, To);
        const int64_t Turned = LiveDial ? rotaview::reliability::TurnedBy(Dial, Before, Dial.sliderPosition()) : 0;
        if (Worth >= 0 && Turned > Worth)
            return "a move of one pixel turned the dial by " + std::to_string(Turned) + ", more than the "
                   + std::to_string(Worth) + " it is worth";
        return {};
    }

    // The dial's opt-in turning ways and its tracking, switched at random,
    // wheel events of any size, direction and modifiers over the dial, and
    // moves of one pixel; what broke, if anything.
    std::string Turning()
    {
        switch (Pick(9)) {
        case 0: Dial.SetWheelPolicy(TDialWheelPolicy(Pick(3))); break;
        case 1: Dial.SetTurnMode(TDialTurnMode(Pick(3))); break;
        case 2: Dial.SetTurnDistance(Pick(2) ? 1 + Pick(400) : INT32_MAX); break;
        case 3: Dial.SetFineTurn(!Dial.FineTurn()); break;
        case 4: Dial.SetResetOnDoubleClick(!Dial.ResetOnDoubleClick()); break;
        case 5: Dial.setTracking(!Dial.hasTracking()); break;
        case 7: WaysOfTurning(); break;
        case 6: return Nudge();
        default: {
            static const int Deltas[] = {120, -120, 60, -40, 1, 360, INT_MAX, INT_MIN};
            const int Delta = Deltas[Pick(8)];
            const QPoint Angle = Pick(2) ? QPoint(0, Delta) : QPoint(Delta, 0);
            const QPointF At(26, 26);
            QWheelEvent Wheel(At, Dial.mapToGlobal(At), QPoint(), Angle, Qt::NoButton, Modifiers(), Qt::NoScrollPhase,
                              Pick(2) == 0);
            QApplication::sendEvent(&Dial, &Wheel);
            break;
        }
        }
        return {};
    }

    // Wrapping, held ends, skews from gentle to extreme, detents near the
    // value and the hold, switched at random.
    void WaysOfTurning()
    {
        static const double Skews[] = {1.0, 0.25, 3.0, 1e-9, 1e9};
        switch (Pick(5)) {
        case 0: Dial.SetWrapping(!Dial.Wrapping()); break;
        case 1: Dial.SetHoldEnds(!Dial.HoldEnds()); break;
        case 2: Dial.SetSkew(Skews[Pick(5)]); break;
        case 3: {
            const int64_t Near = std::clamp<int64_t>(int64_t(Dial.Position()) + Pick(5) - 2, INT32_MIN, INT32_MAX);
            Dial.SetDetents({int32_t(Near), Dial.Min(), Dial.Max()});
            break;
        }
        default: Dial.SetDetentHold(Pick(3) * 8); break;
        }
    }

    // The dial's value text, readout, editor and value menu switched at
    // random, with something or nothing to paste, and the editor opened,
    // filled and ended by its keys.
    void Value()
    {
        switch (Pick(9)) {
        case 0: Dial.SetValueDecimals(Pick(12) - 1); break;
        case 1: Dial.SetValueSuffix(Pick(2) ? QStringLiteral(" dB") : QString()); break;
        case 2: Dial.SetShowValue(TDialShowValue(Pick(2))); break;
        case 3: Dial.SetEditable(!Dial.Editable()); break;
        case 8: {
            static const QString Clipped[] = {QString(), QStringLiteral("12.5"), QStringLiteral("junk")};
            Dial.SetValueMenu(!Dial.ValueMenu());
            Clipboard().SetAsText(Clipped[Pick(3)]);
            break;
        }
        case 4:
            OwnWords = Pick(2) == 0;
            Dial.SetOnValueText(Words());
            break;
        case 5: {
            static const QString Typed[] = {QStringLiteral("-12.5"), QStringLiteral("abc"), QStringLiteral("99999999999"),
                                            QStringLiteral("0,5"), QStringLiteral(" 7 ")};
            // Typed into the window, as a keyboard types: Qt gives the keys
            // to a shown menu, else to the window's focus, which for a window
            // hidden meanwhile need not be the application's. Key by key: a
            // handler of one may delete the window typed into.
            for (const QChar C : Typed[Pick(int(std::size(Typed)))]) {
                if (!LiveForm)
                    break;
                KeyAlone(QTest::asciiToKey(C.toLatin1()), {}, true, true);
            }
            break;
        }
        default: {
            static constexpr Qt::Key Keys[] = {Qt::Key_F2, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_5};
            const Qt::Key K = Keys[Pick(int(std::size(Keys)))];
            const QScopedValueRollback<bool> InFocus(InSetFocus, InSetFocus || QtMovesTheFocus(K));
            Armed && DeleteWindow ? KeyAlone(K, {}, true, true) : QTest::keyClick(Window(), K);
        }
        }
    }

    // The value text's handler: the storm's own words, or none; and once a
    // deletion by it is armed (WordsAsked), the deletion at the third label.
    TDialValueTextEvent Words()
    {
        if (!OwnWords && !WordsAsked)
            return nullptr;
        return [this, Own = OwnWords, Asked = WordsAsked](QObject*, int32_t AValue, QString& AText) {
            if (Own) {
                MaybeFail(FailChange);
                AText = QString::number(AValue / 10);
            }
            if (!Asked)
                return;
            // The readout asks for the words too; the labels' third are
            // those of a tick between the two ends, right after theirs.
            Asked->push_back(AValue);
            const size_t N = Asked->size();
            if (N >= 3 && Dial.Ticks().size() > 2 && (*Asked)[N - 3] == Dial.Min() && (*Asked)[N - 2] == Dial.Max()
                && AValue > Dial.Min() && AValue < Dial.Max())
                DeleteVictim();
        };
    }

    // Tab in a plain Qt widget (the dial's editor, the memo) is Qt's own
    // focus move.
    static bool QtMovesTheFocus(Qt::Key AKey)
    {
        return (AKey == Qt::Key_Tab || AKey == Qt::Key_Backtab)
               && !dynamic_cast<TCustomControl*>(QApplication::focusWidget());
    }

    // The dial's editor is open.
    bool EditorOpen() const
    {
        if (!LiveDial)
            return false;
        for (const QLineEdit* Edit : Dial.findChildren<QLineEdit*>())
            if (Edit->isVisible())
                return true;
        return false;
    }

    // The menu on the screen: the dial's pop-up menu or its value menu.
    static QMenu* ShownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // The dial's drag mode, drags begun and ended by code, its pop-up menu
    // taken away (the value menu shows then, when on) and given back, and a
    // choice in the menu while it shows.
    void DragAndMenu()
    {
        switch (Pick(6)) {
        case 0: Dial.SetDragMode(Dial.DragMode() == dmManual ? dmAutomatic : dmManual); break;
        case 1: Direct([this] { Dial.BeginDrag(Pick(2) == 0, Pick(12) - 1); }); break;
        case 2: Direct([this] { Dial.EndDrag(Pick(2) == 0); }); break;
        case 3: Dial.SetPopupMenu(Dial.PopupMenu() ? nullptr : &Menu); break;
        default:
            if (QMenu* Shown = ShownMenu()) {
                if (Pick(3) == 0) {
                    QTest::keyClick(Shown, Qt::Key_Escape);
                } else {
                    QTest::keyClick(Shown, Qt::Key_Down);
                    QTest::keyClick(Shown, Qt::Key_Return);
                }
            }
            break;
        }
    }

    // Not while the window's deletion is armed: a handler run in a change
    // of the active window must not delete the window.
    void WindowChange()
    {
        if (!(Armed && DeleteWindow))
            Visibility();
    }

    // Qt moves the focus itself as the window hides, shows and activates.
    void Visibility()
    {
        const QScopedValueRollback<bool> InFocus(InSetFocus, true);
        if (Form.isVisible() && Pick(2)) {
            Form.hide();
        } else {
            Form.show();
            QApplication::setActiveWindow(&Form);
        }
    }

    // The rules that hold with or without the dial.
    std::string BrokenWithoutTheDial() const
    {
        if (!EventFaults.isEmpty())
            return "events: " + EventFaults.join("; ").toStdString();
        if (!UnexpectedReports.isEmpty())
            return "reported: " + UnexpectedReports.join("; ").toStdString();
        if (Thrown != Reported + Caught)
            return std::to_string(Thrown) + " handler failures thrown, " + std::to_string(Reported) + " reported, "
                   + std::to_string(Caught) + " caught by the caller";
        const std::string Events = Protocol.Broken();
        if (!Events.empty())
            return "drag or menu: " + Events;
        return {};
    }

    std::string Broken()
    {
        const std::string Rules = BrokenWithoutTheDial();
        if (!Rules.empty())
            return Rules;
        if (this->Dial.hasFocus() && !Entered)
            return "the dial has the focus but was not entered";
        std::string Dial = BrokenInvariant(this->Dial);
        if (!Dial.empty())
            return "dial: " + Dial;
        const int Item = Form.rg1->ItemIndex();
        if (this->Dial.TickStyle() != Model.Style || Form.trkbar1->Enabled() != (Item == 1))
            return "tick style " + std::to_string(this->Dial.TickStyle()) + " with item " + std::to_string(Item);
        if (this->Dial.Min() != -30 || this->Dial.Max() != Model.Max || this->Dial.Frequency() != Model.Frequency)
            return "range " + std::to_string(this->Dial.Min()) + ".." + std::to_string(this->Dial.Max()) + ", Frequency "
                   + std::to_string(this->Dial.Frequency()) + "; the track bar asked for Max "
                   + std::to_string(Model.Max) + ", Frequency " + std::to_string(Model.Frequency);
        // Only the window's handlers build the tick list: nothing is added
        // to what the style builds.
        const size_t Built = Model.Style == tsNone     ? 0
                             : Model.Style == tsManual ? 2
                                                       : 2 + size_t((Model.Max - 1 + 30 - Model.Frequency) / Model.Frequency + 1);
        if (this->Dial.Ticks().size() != Built)
            return std::to_string(this->Dial.Ticks().size()) + " ticks, not " + std::to_string(Built) + " for style "
                   + std::to_string(this->Dial.TickStyle()) + " in -30.." + std::to_string(Model.Max) + " every "
                   + std::to_string(Model.Frequency);
        const QRect Places[] = {QRect(56, 40, 53, 53), QRect(56, 112, 105, 105), QRect(256, 32, 45, 150), QRect(307, 32, 177, 150)};
        const QWidget* Controls[] = {&this->Dial, Form.rg1, Form.trkbar1, Form.ed1};
        for (int I = 0; I < 4; ++I)
            if (Controls[I]->geometry() != Places[I])
                return "control " + std::to_string(I) + " moved";
        if (Form.trkbar1->Position() < 1 || Form.trkbar1->Position() > 4)
            return "track bar at " + std::to_string(Form.trkbar1->Position());
        return {};
    }

    TForm1& Form;
    TDialButton& Dial;
    // What a handler may delete; Form and Dial are touched only while these
    // hold.
    QPointer<TForm1> LiveForm;
    QPointer<TDialButton> LiveDial;
    // A deleting handler is armed, for the window or the dial alone.
    bool Armed = false;
    bool DeleteWindow = false;
    bool RightPress = false;
    bool InWindowCode = false;
    bool InSetFocus = false;
    // The mouse's last place in the window and in the dial, and the dial's
    // centre then (MouseAt); none before the first mouse event.
    std::optional<QPoint> LastMouse;
    TPoint LastInDial{0, 0};
    TPoint LastCentre{0, 0};
    QMetaObject::Connection DeleteOnSignal;
    std::mt19937 Random;
    TModel Model;
    // The storm's own value words are on; the values an armed deleting
    // words handler was asked for, none while none is armed.
    bool OwnWords = false;
    std::shared_ptr<std::vector<int32_t>> WordsAsked;
    bool FailChange = false;
    bool FailDraw = false;
    bool FailRadio = false;
    bool FailTrackBar = false;
    bool FailKeys = false;
    bool FailFocus = false;
    // Between OnEnter and OnExit.
    bool Entered = false;
    QStringList EventFaults;
    bool FailDragPopup = false;
    TPopupMenu Menu;
    TDragPopupProtocol Protocol;
    QStringList UnexpectedReports;
    rotaview::TExceptionReporter FPreviousReporter;
};

TEST(EventStorm, TheWindowAndTheDialHoldTheirInvariantsThroughout)
{
    const long Events = EnvNumber("ROTAVIEW_STORM_EVENTS", 3000);
    const unsigned Seed = unsigned(EnvNumber("ROTAVIEW_STORM_SEED", 1));
    const QString Style = QApplication::style()->name();
    {
        TForm1 Form;
        const TMainFormScope MainForm(Form);
        Form.show();
        QApplication::setActiveWindow(&Form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        TStorm Storm(Form, Seed);
        for (long I = 0; I < Events; ++I) {
            const std::string Broken = Storm.Step();
            ASSERT_EQ(Broken, "") << "seed " << Seed << ", event " << I;
        }
        // Figures for the long runs.
        std::printf("storm: seed %u, %ld events, %ld handler failures injected: %ld reported, %ld caught by the caller; "
                    "%ld drags, %ld menus\n",
                    Seed, Events, Storm.Thrown, Storm.Reported, Storm.Caught, Storm.Drags(), Storm.Popups());
    }
    QApplication::setStyle(Style);
    QApplication::setPalette(QPalette());
}

// One round of the deleting storm: seeded ordinary events, then the
// handler armed and events until it has deleted its victim.
void StormUntilDeleted(unsigned ASeed, const std::string& AHandler, bool AWindow)
{
    const QPointer<TForm1> Form = new TForm1;
    const TMainFormScope MainForm(*Form);
    Form->show();
    QApplication::setActiveWindow(Form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form));
    const QPointer<TMemo> Memo = Form->ed1;
    const QSize Size = Form->size();
    {
        TStorm Storm(*Form, ASeed);
        std::mt19937 Random(ASeed);
        const long Ordinary = std::uniform_int_distribution<long>(0, 300)(Random);
        for (long I = 0; I < Ordinary; ++I)
            ASSERT_EQ(Storm.Step(), "") << "event " << I;
        Storm.ArmDeletion(AHandler, AWindow);
        for (long I = 0; I < 20000 && !Storm.DialGone(); ++I)
            ASSERT_EQ(Storm.Step(), "") << "armed, event " << I;
        ASSERT_TRUE(Storm.DialGone()) << "the handler never ran";
        EXPECT_EQ(Storm.WindowGone(), AWindow);
    }
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(TDragSession::Instance().Source(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    if (Form) {
        // The storm may have left the window hidden, or too small for the
        // memo.
        Form->resize(Size);
        Form->show();
        QApplication::setActiveWindow(Form);
        ASSERT_EQ(QApplication::activeWindow(), Form.data());
        QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, Memo->geometry().center());
        EXPECT_EQ(QApplication::focusWidget(), Memo.data());
    }
    ForgetQTestMouseButtons();
    delete Form.data();
}

TEST(EventStorm, AHandlerThatDeletesTheDialOrItsWindowEndsTheStormCleanly)
{
    const unsigned Seed = unsigned(EnvNumber("ROTAVIEW_STORM_SEED", 1));
    const QString Style = QApplication::style()->name();
    unsigned Round = 0;
    for (const bool Window : {false, true}) {
        for (const auto& Handler : TStorm::Deletable()) {
            if (Window && !TStorm::MayDeleteTheWindow(Handler.Name))
                continue;
            SCOPED_TRACE(testing::Message() << "seed " << Seed << ", round " << Round << ": " << Handler.Name
                                            << " deletes " << (Window ? "the window" : "the dial"));
            StormUntilDeleted(Seed * 1000 + Round++, Handler.Name, Window);
            QApplication::setStyle(Style);
            QApplication::setPalette(QPalette());
        }
    }
}

} // namespace
