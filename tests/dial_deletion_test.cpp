// A handler that deletes the dial, or the window the dial is in, from any
// of the dial's events and signals: the input goes through the window as Qt
// delivers it, so Qt's own frames above the handler are in play too. After
// each case the repeat, the mouse capture and any drag the dial owned are
// gone, and the window (when it is left) still takes input. The sanitizer
// build's address checker watches every case.
#include "dial/DialButton.h"

#include "StyleScope.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

// The dial at 50 of 0..100, pointing straight up, with a second dial beside
// it for drags and a line edit to take the focus and clicks afterwards.
class DialDeletion : public testing::Test {
public:
    using TDelete = std::function<void()>;

    // Runs again for each case, with a new window.
    void SetUp() override
    {
        delete Window.data();
        Window = new QWidget;
        Window->resize(420, 130);
        Dial = new TDialButton(Window);
        Dial->SetBounds(10, 10, 100, 100);
        Dial->SetPosition(50);
        // A quick repeat, so the wait for one is short.
        Dial->SetRepeatDelay(30);
        Dial->SetRepeatRate(10);
        Other = new TDialButton(Window);
        Other->SetBounds(150, 10, 100, 100);
        Edit = new QLineEdit(Window);
        Edit->setGeometry(280, 10, 120, 24);
        Window->show();
        QApplication::setActiveWindow(Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
        Handle = Window->windowHandle();
        Dial->repaint();
        ASSERT_GE(Dial->PointerRect().Left, 0) << "the pointer has not been painted";
    }

    void TearDown() override
    {
        ForgetQTestMouseButtons();
        delete Window.data();
    }

    // Window points: left of the centre, beside the pointer; on the pointer;
    // on the other dial; on the line edit.
    static QPoint Beside() { return QPoint(30, 60); }
    QPoint OnPointer() const
    {
        const TRect R = Dial->PointerRect();
        return Dial->mapTo(Window, QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }
    static QPoint OnOther() { return QPoint(200, 60); }
    static QPoint OnEdit() { return QPoint(340, 22); }

    // The mouse, the keys and the wait, each doing nothing once the window
    // has gone.
    void Press(QPoint AAt, Qt::MouseButton AButton = Qt::LeftButton)
    {
        if (Handle)
            QTest::mousePress(Handle, AButton, {}, AAt);
    }
    void Release(QPoint AAt, Qt::MouseButton AButton = Qt::LeftButton)
    {
        if (Handle)
            QTest::mouseRelease(Handle, AButton, {}, AAt);
    }
    void Move(QPoint ATo)
    {
        if (Handle)
            QTest::mouseMove(Handle, ATo);
    }
    void Key(Qt::Key AKey)
    {
        if (Handle)
            QTest::keyClick(Handle, AKey);
    }
    // Long enough for the repeat's first steps, had it survived.
    static void WaitForRepeats() { QTest::qWait(100); }

    // What a deleted dial must not leave behind; the window, when left and
    // active again, takes the next click.
    void NothingLeftBehind()
    {
        WaitForRepeats();
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(TDragSession::Instance().Source(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        if (!Window)
            return;
        QApplication::setActiveWindow(Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
        QTest::mouseClick(Handle, Qt::LeftButton, {}, OnEdit());
        EXPECT_TRUE(Edit->hasFocus());
        EXPECT_EQ(QApplication::focusWidget(), Edit.data());
    }

    QPointer<QWidget> Window;
    QPointer<QWindow> Handle;
    QPointer<TDialButton> Dial;
    QPointer<TDialButton> Other;
    QPointer<QLineEdit> Edit;
};

// One way of reaching a handler: Run installs the handler, which calls
// Delete, and then does what triggers it.
// WholeWindow false: the window may not go there. Qt reads the widgets
// around some events of its own after sending them: it sends a change of
// the active window to each widget of the window in turn, and reads a
// widget after its paint event. A handler run there deletes the window, or
// the dial in a paint, with deleteLater.
struct TDeletionCase {
    const char* Handler;
    const char* Trigger;
    std::function<void(DialDeletion&, const DialDeletion::TDelete& Delete)> Run;
    bool WholeWindow = true;
};

using F = DialDeletion;
using D = DialDeletion::TDelete;

// Handler setters that ignore what the event carries.
void OnMouse(TDialButton* ADial, void (TCustomControl::*ASetter)(TMouseEvent), const D& ADelete)
{
    (ADial->*ASetter)([ADelete](QObject*, TMouseButton, TShiftState, int, int) { ADelete(); });
}
void OnKey(TDialButton* ADial, void (TKeyEvents::*ASetter)(TKeyEvent), const D& ADelete)
{
    (ADial->*ASetter)([ADelete](QObject*, uint16_t&, TShiftState) { ADelete(); });
}
void OnNotify(TDialButton* ADial, void (TCustomControl::*ASetter)(TNotifyEvent), const D& ADelete)
{
    (ADial->*ASetter)([ADelete](QObject*) { ADelete(); });
}

// Labels at every tick, their face not drawn yet, whose words' handler
// deletes on its third call: in the middle of the labels. The themed path
// redraws a stale face for the frame too, outside a paint.
void LabelsThatDelete(TDialButton* ADial, const D& ADelete)
{
    ADial->SetScaleLabels(1);
    ADial->SetOnValueText([ADelete, Calls = std::make_shared<int>(0)](QObject*, int32_t, QString&) {
        if (++*Calls == 3)
            ADelete();
    });
}

const TDeletionCase DeletionCases[] = {
    {"OnChange", "an arrow key",
     [](F& T, const D& Delete) {
         T.Dial->SetOnChange([Delete](QObject*) { Delete(); });
         T.Dial->SetFocus();
         T.Key(Qt::Key_Right);
     }},
    {"OnChange", "SetPosition",
     [](F& T, const D& Delete) {
         T.Dial->SetOnChange([Delete](QObject*) { Delete(); });
         T.Dial->SetPosition(70);
     }},
    {"OnChange", "the step of a press beside the pointer",
     [](F& T, const D& Delete) {
         T.Dial->SetOnChange([Delete](QObject*) { Delete(); });
         T.Press(F::Beside());
         T.Release(F::Beside());
     }},
    {"OnChange", "a repeat step",
     [](F& T, const D& Delete) {
         T.Press(F::Beside());
         T.Dial->SetOnChange([Delete](QObject*) { Delete(); });
         F::WaitForRepeats();
         T.Release(F::Beside());
     }},
    {"OnChange", "a turn by the pointer",
     [](F& T, const D& Delete) {
         T.Press(T.OnPointer());
         T.Dial->SetOnChange([Delete](QObject*) { Delete(); });
         T.Move(QPoint(100, 60));
         T.Release(QPoint(100, 60));
     }},
    {"OnChange", "a typed value's Return",
     [](F& T, const D& Delete) {
         T.Dial->SetEditable(true);
         T.Dial->SetOnChange([Delete](QObject*) { Delete(); });
         T.Dial->SetFocus();
         T.Key(Qt::Key_F2);
         T.Key(Qt::Key_7);
         T.Key(Qt::Key_Return);
     }},
    // The click moves the focus out of the editor: Qt's own focus move.
    {"OnChange", "a typed value's editor left by a click",
     [](F& T, const D& Delete) {
         T.Dial->SetEditable(true);
         T.Dial->SetOnChange([Delete](QObject*) { Delete(); });
         T.Dial->SetFocus();
         T.Key(Qt::Key_7);
         T.Press(F::OnEdit());
         T.Release(F::OnEdit());
     },
     false},
    {"OnValueText", "the readout of a key's step",
     [](F& T, const D& Delete) {
         T.Dial->SetShowValue(svWhileTurning);
         T.Dial->SetOnValueText([Delete](QObject*, int32_t, QString&) { Delete(); });
         T.Dial->SetFocus();
         T.Key(Qt::Key_Right);
     }},
    {"OnValueText", "the labels of the focus frame as the dial takes the focus",
     [](F& T, const D& Delete) {
         const TStyleScope Themed("Fusion");
         T.Other->SetFocus();
         LabelsThatDelete(T.Dial, Delete);
         T.Dial->SetFocus();
     }},
    {"OnValueText", "the labels of the focus frame as the focus leaves",
     [](F& T, const D& Delete) {
         const TStyleScope Themed("Fusion");
         T.Dial->SetFocus();
         LabelsThatDelete(T.Dial, Delete);
         T.Other->SetFocus();
     }},
    {"OnValueText", "the labels of the frame a new border draws",
     [](F& T, const D& Delete) {
         const TStyleScope Themed("Fusion");
         T.Other->SetFocus();
         LabelsThatDelete(T.Dial, Delete);
         T.Dial->SetBorderStyle(bsSingle);
     }},
    {"OnValueText", "the labels of the focus frame a new border's window draws",
     [](F& T, const D& Delete) {
         const TStyleScope Themed("Fusion");
         T.Dial->SetFocus();
         LabelsThatDelete(T.Dial, Delete);
         T.Dial->SetBorderStyle(bsSingle);
     }},
    {"OnValueText", "the labels of the focus frame a new 3-D look's window draws",
     [](F& T, const D& Delete) {
         const TStyleScope Themed("Fusion");
         T.Dial->SetFocus();
         LabelsThatDelete(T.Dial, Delete);
         T.Dial->SetCtl3D(!T.Dial->Ctl3D());
     }},
    {"OnValueText", "the labels of the focus frame at the program's SetEnabled(false)",
     [](F& T, const D& Delete) {
         const TStyleScope Themed("Fusion");
         T.Dial->SetFocus();
         LabelsThatDelete(T.Dial, Delete);
         T.Dial->SetEnabled(false);
     }},
    {"OnDrawPointer", "a change of value",
     [](F& T, const D& Delete) {
         T.Dial->SetPointerShape(psOwnerDraw);
         T.Dial->repaint();
         T.Dial->SetOnDrawPointer([Delete](TCustomDialButton*, TRect) { Delete(); });
         T.Dial->SetPosition(70);
     }},
    {"OnDrawPointer", "a change of State",
     [](F& T, const D& Delete) {
         T.Dial->SetPointerShape(psOwnerDraw);
         T.Dial->repaint();
         T.Dial->SetOnDrawPointer([Delete](TCustomDialButton*, TRect) { Delete(); });
         T.Dial->SetState(!T.Dial->State());
     }},
    {"OnClick", "a click on the pointer",
     [](F& T, const D& Delete) {
         OnNotify(T.Dial, &TCustomControl::SetOnClick, Delete);
         T.Press(T.OnPointer());
         T.Release(T.OnPointer());
     }},
    {"OnDblClick", "a double click",
     [](F& T, const D& Delete) {
         OnNotify(T.Dial, &TCustomControl::SetOnDblClick, Delete);
         if (T.Handle)
             QTest::mouseDClick(T.Handle, Qt::LeftButton, {}, T.OnPointer());
     }},
    {"OnMouseDown", "a press beside the pointer",
     [](F& T, const D& Delete) {
         OnMouse(T.Dial, &TCustomControl::SetOnMouseDown, Delete);
         T.Press(F::Beside());
         T.Release(F::Beside());
     }},
    {"OnMouseDown", "a press on the pointer",
     [](F& T, const D& Delete) {
         OnMouse(T.Dial, &TCustomControl::SetOnMouseDown, Delete);
         T.Press(T.OnPointer());
         T.Move(QPoint(100, 60));
         T.Release(QPoint(100, 60));
     }},
    {"OnMouseMove", "a move while turning",
     [](F& T, const D& Delete) {
         T.Press(T.OnPointer());
         T.Dial->SetOnMouseMove([Delete](QObject*, TShiftState, int, int) { Delete(); });
         T.Move(QPoint(100, 60));
         T.Release(QPoint(100, 60));
     }},
    {"OnMouseUp", "a release during the repeat",
     [](F& T, const D& Delete) {
         OnMouse(T.Dial, &TCustomControl::SetOnMouseUp, Delete);
         T.Press(F::Beside());
         T.Release(F::Beside());
     }},
    {"OnMouseUp", "the press ended by another window",
     [](F& T, const D& Delete) {
         T.Press(F::Beside());
         OnMouse(T.Dial, &TCustomControl::SetOnMouseUp, Delete);
         QWidget Elsewhere;
         Elsewhere.show();
         EXPECT_TRUE(QTest::qWaitForWindowExposed(&Elsewhere));
         QApplication::setActiveWindow(&Elsewhere);
         (void)QTest::qWaitFor([&] { return !T.Window || !T.Window->isActiveWindow(); });
     },
     false},
    {"OnKeyDown", "an arrow key",
     [](F& T, const D& Delete) {
         OnKey(T.Dial, &TKeyEvents::SetOnKeyDown, Delete);
         T.Dial->SetFocus();
         T.Key(Qt::Key_Right);
     }},
    {"OnKeyDown", "a key the dial leaves alone",
     [](F& T, const D& Delete) {
         OnKey(T.Dial, &TKeyEvents::SetOnKeyDown, Delete);
         T.Dial->SetFocus();
         T.Key(Qt::Key_F5);
     }},
    {"OnKeyPress", "a letter",
     [](F& T, const D& Delete) {
         T.Dial->SetOnKeyPress([Delete](QObject*, char16_t&) { Delete(); });
         T.Dial->SetFocus();
         T.Key(Qt::Key_A);
     }},
    {"OnKeyUp", "a key's release",
     [](F& T, const D& Delete) {
         OnKey(T.Dial, &TKeyEvents::SetOnKeyUp, Delete);
         T.Dial->SetFocus();
         T.Key(Qt::Key_Right);
     }},
    {"OnEnter", "a press on the dial",
     [](F& T, const D& Delete) {
         T.Edit->setFocus();
         OnNotify(T.Dial, &TCustomControl::SetOnEnter, Delete);
         T.Press(F::Beside());
         T.Release(F::Beside());
     }},
    {"OnEnter", "Shift+Tab from the other dial",
     [](F& T, const D& Delete) {
         T.Other->SetFocus();
         OnNotify(T.Dial, &TCustomControl::SetOnEnter, Delete);
         T.Key(Qt::Key_Backtab);
     }},
    {"OnExit", "a press on the other dial",
     [](F& T, const D& Delete) {
         T.Dial->SetFocus();
         OnNotify(T.Dial, &TCustomControl::SetOnExit, Delete);
         T.Press(F::OnOther());
         T.Release(F::OnOther());
     }},
    {"OnExit", "Tab",
     [](F& T, const D& Delete) {
         T.Dial->SetFocus();
         OnNotify(T.Dial, &TCustomControl::SetOnExit, Delete);
         T.Key(Qt::Key_Tab);
     }},
    {"OnStartDrag", "an automatic drag",
     [](F& T, const D& Delete) {
         T.Dial->SetDragMode(dmAutomatic);
         T.Dial->SetOnStartDrag([Delete](QObject*) { Delete(); });
         T.Press(F::Beside());
         T.Move(F::OnOther());
         T.Release(F::OnOther());
     }},
    {"OnDragOver", "a drag from the other dial",
     [](F& T, const D& Delete) {
         T.Other->SetDragMode(dmAutomatic);
         T.Dial->SetOnDragOver([Delete](QObject*, QObject*, int, int, TDragState, bool&) { Delete(); });
         T.Press(F::OnOther());
         T.Move(F::Beside());
         T.Release(F::Beside());
     }},
    {"OnDragDrop", "a drop from the other dial",
     [](F& T, const D& Delete) {
         T.Other->SetDragMode(dmAutomatic);
         T.Dial->SetOnDragOver([](QObject*, QObject*, int, int, TDragState, bool& Accept) { Accept = true; });
         T.Dial->SetOnDragDrop([Delete](QObject*, QObject*, int, int) { Delete(); });
         T.Press(F::OnOther());
         T.Move(F::Beside());
         T.Release(F::Beside());
     }},
    {"OnEndDrag", "the end of its own drag",
     [](F& T, const D& Delete) {
         T.Dial->SetDragMode(dmAutomatic);
         T.Dial->SetOnEndDrag([Delete](QObject*, QObject*, int, int) { Delete(); });
         T.Press(F::Beside());
         T.Move(F::OnOther());
         T.Release(F::OnOther());
     }},
    // The program's own disable: Qt moves the focus and ends the press
    // inside its setEnabled.
    {"OnExit", "the program's SetEnabled(false)",
     [](F& T, const D& Delete) {
         OnNotify(T.Dial, &TCustomControl::SetOnExit, Delete);
         T.Dial->SetFocus();
         T.Dial->SetEnabled(false);
     }},
    {"OnMouseUp", "the program's SetEnabled(false) during a press",
     [](F& T, const D& Delete) {
         OnMouse(T.Dial, &TCustomControl::SetOnMouseUp, Delete);
         T.Press(F::Beside());
         T.Dial->SetEnabled(false);
         T.Release(F::Beside());
     }},
    // A popup took the focus, so the dial is left only when the focus comes
    // back to another widget of its window: the disable moves it there.
    {"OnExit", "the program's SetEnabled(false) while a popup has the focus",
     [](F& T, const D& Delete) {
         T.Other->SetTabStop(false);
         T.Dial->SetFocus();
         const QPointer<QWidget> Popup = new QWidget(T.Window, Qt::Popup);
         (new QLineEdit(Popup))->setFocus();
         Popup->show();
         OnNotify(T.Dial, &TCustomControl::SetOnExit, Delete);
         T.Dial->SetEnabled(false);
         if (Popup)
             Popup->close();
     }},
    // Qt disables the controls inside the dial after the dial itself.
    {"OnMouseUp", "the program's SetEnabled(false) during a press on a control inside the dial",
     [](F& T, const D& Delete) {
         auto* Inner = new TDialButton(T.Dial);
         Inner->SetBounds(25, 25, 51, 51);
         Inner->show();
         OnMouse(Inner, &TCustomControl::SetOnMouseUp, Delete);
         const QPoint At = Inner->mapTo(T.Window, QPoint(5, 25));
         T.Press(At);
         T.Dial->SetEnabled(false);
         T.Release(At);
     }},
    {"turnFinished", "the program's SetEnabled(false) during a drag",
     [](F& T, const D& Delete) {
         const QPoint At = T.OnPointer();
         T.Press(At);
         QObject::connect(T.Dial, &TCustomDialButton::turnFinished, Delete);
         T.Dial->SetEnabled(false);
         T.Release(At);
     }},
    {"positionChanged", "an arrow key",
     [](F& T, const D& Delete) {
         QObject::connect(T.Dial, &TCustomDialButton::positionChanged, Delete);
         T.Dial->SetFocus();
         T.Key(Qt::Key_Right);
     }},
    // QDial's feel: the press that jumps, its drag and release, the wheel
    // told as one move, a key's action, the defaults taken.
    {"valueChanged", "a press that jumps (dbQDial)",
     [](F& T, const D& Delete) {
         T.Dial->SetBehavior(dbQDial);
         QObject::connect(T.Dial, &TCustomDialButton::valueChanged, Delete);
         T.Press(F::Beside());
         T.Release(F::Beside());
     }},
    {"valueChanged", "a drag and its release (dbQDial)",
     [](F& T, const D& Delete) {
         T.Dial->SetBehavior(dbQDial);
         T.Press(F::Beside());
         QObject::connect(T.Dial, &TCustomDialButton::valueChanged, Delete);
         T.Move(QPoint(80, 30));
         T.Release(QPoint(80, 30));
     }},
    {"actionTriggered", "a wheel event (dbQDial)",
     [](F& T, const D& Delete) {
         T.Dial->SetBehavior(dbQDial);
         QObject::connect(T.Dial, &TCustomDialButton::actionTriggered, Delete);
         QWheelEvent Notch(QPointF(50, 50), T.Dial->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                           {}, Qt::NoScrollPhase, false);
         QApplication::sendEvent(T.Dial, &Notch);
     }},
    {"valueChanged", "a wheel event's value (dbQDial)",
     [](F& T, const D& Delete) {
         T.Dial->SetBehavior(dbQDial);
         QObject::connect(T.Dial, &TCustomDialButton::valueChanged, Delete);
         QWheelEvent Notch(QPointF(50, 50), T.Dial->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                           {}, Qt::NoScrollPhase, false);
         QApplication::sendEvent(T.Dial, &Notch);
     }},
    {"actionTriggered", "a key (dbQDial)",
     [](F& T, const D& Delete) {
         T.Dial->SetBehavior(dbQDial);
         QObject::connect(T.Dial, &TCustomDialButton::actionTriggered, Delete);
         T.Dial->SetFocus();
         T.Key(Qt::Key_Up);
     }},
    {"rangeChanged", "SetBehavior(dbQDial)",
     [](F& T, const D& Delete) {
         QObject::connect(T.Dial, &TCustomDialButton::rangeChanged, Delete);
         T.Dial->SetBehavior(dbQDial);
     }},
    {"stateChanged", "a click on the pointer",
     [](F& T, const D& Delete) {
         QObject::connect(T.Dial, &TCustomDialButton::stateChanged, Delete);
         T.Press(T.OnPointer());
         T.Release(T.OnPointer());
     }},
};

} // namespace

TEST_F(DialDeletion, AHandlerMayDeleteTheDialOrItsWindow)
{
    for (const bool WholeWindow : {false, true}) {
        for (const TDeletionCase& C : DeletionCases) {
            if (WholeWindow && !C.WholeWindow)
                continue;
            SCOPED_TRACE(testing::Message() << C.Handler << " on " << C.Trigger << " deletes "
                                            << (WholeWindow ? "the window" : "the dial"));
            SetUp();
            QPointer<QWidget> Victim = WholeWindow ? Window.data() : static_cast<QWidget*>(Dial.data());
            C.Run(*this, [Victim] { delete Victim.data(); });
            EXPECT_TRUE(Victim.isNull()) << "the handler did not run";
            NothingLeftBehind();
            ForgetQTestMouseButtons();
        }
    }
}

namespace {

// A subclass that draws at once through the dial's own steps.
class TDrawingDial : public TDialButton {
public:
    using TDialButton::TDialButton;
    using TCustomDialButton::Paint;
    using TCustomDialButton::PaintBitmap;
    using TCustomDialButton::PaintFrame;
};

} // namespace

// Each level of the paint that holds the dial's canvas, painter or bitmap,
// called by a subclass outside a paint: the labels' handler deletes the dial
// or its window halfway through the labels, and the level it called, and
// the one it is, stop there.
TEST(DialDeletionInThePaint, EveryLevelStopsWhereTheLabelsDeletedTheDial)
{
    const TStyleScope Themed("Fusion");
    const struct {
        const char* Level;
        void (TDrawingDial::*Draw)();
    } Levels[] = {
        {"PaintBitmap", &TDrawingDial::PaintBitmap},
        {"PaintFrame", &TDrawingDial::PaintFrame},
        {"Paint", &TDrawingDial::Paint},
    };
    for (const auto& L : Levels) {
        for (const bool WholeWindow : {false, true}) {
            SCOPED_TRACE(testing::Message() << L.Level << ", deleting " << (WholeWindow ? "the window" : "the dial"));
            QPointer<QWidget> Window = new QWidget;
            Window->resize(200, 200);
            QPointer<TDrawingDial> Dial = new TDrawingDial(Window);
            Dial->SetBounds(10, 10, 150, 150);
            Window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
            Dial->repaint();
            const QPointer<QWidget> Victim = WholeWindow ? Window.data() : static_cast<QWidget*>(Dial.data());
            LabelsThatDelete(Dial, [Victim] { delete Victim.data(); });
            ((*Dial).*L.Draw)();
            EXPECT_TRUE(Victim.isNull()) << "the handler did not run";
            delete Window.data();
        }
    }
}
