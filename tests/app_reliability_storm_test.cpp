// The event storm: the real main window on the offscreen platform, hit by a
// long seeded random sequence of mouse presses, moves, releases and double
// clicks of every button, key presses, releases and typed characters with
// modifiers, focus changes, repeat ticks,
// style, palette and colour changes, resizes, the radio group and the track
// bar by mouse, keyboard and code, the dial's pop-up menu and its drags, and
// handlers that fail. The dial's and the window's invariants, and the rules
// of the drag and menu events, are checked after every event; so are those of
// its keyboard and focus events: keys only while it holds the window's focus,
// no empty character typed, OnEnter and OnExit in turn, and entered whenever
// focused.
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
#include "platform/stock/Memo.h"
#include "platform/stock/RadioGroup.h"
#include "platform/stock/TrackBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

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
            TrackBarChange(Sender);
            MaybeFail(FailTrackBar);
        });
        const auto RadioClick = Form.rg1->OnClick();
        Form.rg1->SetOnClick([this, RadioClick](QObject* Sender) {
            if (Form.rg1->ItemIndex() >= 0)
                Model.Style = TTickStyle(Form.rg1->ItemIndex());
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
        Dial.EndDrag(false);
        if (QMenu* Shown = Menu.Showing())
            Shown->close();
        Dial.SetPopupMenu(nullptr);
        rotaview::SetExceptionReporter(FPreviousReporter);
        ForgetQTestMouseButtons();
        QTest::simulateEvent(Form.windowHandle(), false, Qt::Key_Shift, Qt::NoModifier, QString(), false);
    }

    // One event; empty when every invariant holds after it, else what broke.
    std::string Step()
    {
        const int Kind = Pick(106);
        try {
            if (Kind < 40)
                Mouse();
            else if (Kind < 60)
                Key();
            else if (Kind < 66)
                Focus();
            else if (Kind < 76)
                Tick();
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
                Visibility();
            else
                DragAndMenu();
        } catch (const TInjected&) {
            return "a handler's failure crossed Qt's event delivery";
        }
        return Broken();
    }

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
        static constexpr Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        const Qt::MouseButton Button = Buttons[Pick(4)];
        const QPoint P = Point();
        switch (Pick(8)) {
        case 0:
        case 1: QTest::mousePress(Window(), Button, Modifiers(), P); break;
        case 2:
        case 3: QTest::mouseRelease(Window(), Button, Modifiers(), P); break;
        case 4:
        case 5:
        case 6: QTest::mouseMove(Window(), P); break;
        default: QTest::mouseDClick(Window(), Button, Modifiers(), P); break;
        }
    }

    void Key()
    {
        static constexpr Qt::Key Keys[] = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,  Qt::Key_PageUp,
                                           Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,    Qt::Key_Tab,   Qt::Key_Backtab,
                                           Qt::Key_Space,  Qt::Key_A,      Qt::Key_Escape, Qt::Key_Return, Qt::Key_F1,
                                           Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_5,   Qt::Key_Slash,  Qt::Key_Menu,
                                           Qt::Key_F10};
        const Qt::Key K = Keys[Pick(int(std::size(Keys)))];
        Qt::KeyboardModifiers M = Modifiers();
        if (Pick(6) == 0)
            M |= Qt::KeypadModifier;
        switch (Pick(5)) {
        case 4: {
            // A typed character the layout gives, in a press and its release.
            static constexpr char Typed[] = {'a', 'Z', '7', ' ', '%', '[', '\r'};
            QTest::keyClick(Window(), Typed[Pick(int(std::size(Typed)))], M);
            break;
        }
        case 0: QTest::keyPress(Window(), K, M); break;
        case 1: QTest::keyRelease(Window(), K, M); break;
        case 2:
            // What the keyboard reports as held from now on: the repeat reads
            // it at every tick.
            QTest::simulateEvent(Window(), Pick(2) == 0, Qt::Key_Shift, M, QString(), false);
            break;
        default: QTest::keyClick(Window(), K, M); break;
        }
    }

    void Focus()
    {
        QWidget* const Targets[] = {&Dial, Form.rg1->Button(Pick(3)), Form.trkbar1, Form.ed1};
        Targets[Pick(4)]->setFocus(Qt::OtherFocusReason);
    }

    // A repeat tick while the repeat runs, as the timer's own dispatch
    // delivers it from the loop.
    void Tick()
    {
        TTimer* Timer = RepeatTimerOf(Dial);
        if (!Timer || !Timer->Running())
            return;
        try {
            Timer->OnTimer()(Timer);
        } catch (...) {
            rotaview::ShowException(std::current_exception());
        }
    }

    void Faults()
    {
        bool* const Flags[] = {&FailChange, &FailDraw, &FailRadio, &FailTrackBar, &FailKeys, &FailFocus, &FailDragPopup};
        bool& Flag = *Flags[Pick(int(std::size(Flags)))];
        Flag = !Flag;
    }

    void Pointer()
    {
        switch (Pick(3)) {
        case 0: Dial.SetPointerShape(TDialPointerShape(Pick(4))); break;
        case 1: Dial.SetPointerSize(Pick(120) - 10); break;
        default: Dial.SetButtonEdge(Pick(120) - 10); break;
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

    // The dial's drag mode, drags begun and ended by code, and a choice in
    // the menu while it shows.
    void DragAndMenu()
    {
        switch (Pick(5)) {
        case 0: Dial.SetDragMode(Dial.DragMode() == dmManual ? dmAutomatic : dmManual); break;
        case 1: Direct([this] { Dial.BeginDrag(Pick(2) == 0, Pick(12) - 1); }); break;
        case 2: Direct([this] { Dial.EndDrag(Pick(2) == 0); }); break;
        default:
            if (QMenu* Shown = Menu.Showing()) {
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

    void Visibility()
    {
        if (Form.isVisible() && Pick(2)) {
            Form.hide();
        } else {
            Form.show();
            QApplication::setActiveWindow(&Form);
        }
    }

    std::string Broken()
    {
        if (!EventFaults.isEmpty())
            return "events: " + EventFaults.join("; ").toStdString();
        if (this->Dial.hasFocus() && !Entered)
            return "the dial has the focus but was not entered";
        if (!UnexpectedReports.isEmpty())
            return "reported: " + UnexpectedReports.join("; ").toStdString();
        if (Thrown != Reported + Caught)
            return std::to_string(Thrown) + " handler failures thrown, " + std::to_string(Reported) + " reported, "
                   + std::to_string(Caught) + " caught by the caller";
        const std::string Events = Protocol.Broken();
        if (!Events.empty())
            return "drag or menu: " + Events;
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
    std::mt19937 Random;
    TModel Model;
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

} // namespace
