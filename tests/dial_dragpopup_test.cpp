// The dial's pop-up menu and its drag and drop, driven by mouse and keys
// through Qt's own delivery: the events in the order a host sees them.
#include "dial/DialButton.h"
#include "platform/control/PopupMenu.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

std::string NameOf(QObject* AObject)
{
    return AObject ? AObject->objectName().toStdString() : "none";
}

// Qt's shape of the cursor the program shows over everything, if any.
int OverrideShape()
{
    const QCursor* Cursor = QGuiApplication::overrideCursor();
    return Cursor ? int(Cursor->shape()) : -1;
}

} // namespace

class DialDragPopup : public testing::Test {
protected:
    void SetUp() override
    {
        Host.resize(400, 130);
        for (auto [Dial, Name, X] : {std::tuple{&A, "A", 10}, {&B, "B", 150}, {&C, "C", 280}}) {
            *Dial = new TDialButton(&Host);
            (*Dial)->setObjectName(Name);
            (*Dial)->SetBounds(X, 10, 100, 100);
            (*Dial)->SetPosition(50);
        }
        A->SetOnStartDrag([this](QObject* Sender) { Log.push_back("start " + NameOf(Sender)); });
        A->SetOnEndDrag([this](QObject* Sender, QObject* Target, int X, int Y) {
            Log.push_back("end " + NameOf(Sender) + " on " + NameOf(Target) + " at " + std::to_string(X) + ","
                          + std::to_string(Y));
        });
        A->SetOnMouseDown([this](QObject*, TMouseButton Button, TShiftState, int, int) {
            Log.push_back(Button == mbRight ? "down right" : "down");
        });
        A->SetOnMouseUp([this](QObject*, TMouseButton Button, TShiftState, int, int) {
            Log.push_back(Button == mbRight ? "up right" : "up");
        });
        for (TDialButton* Target : {B, C})
            Target->SetOnDragOver([this](QObject* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept) {
                static const char* const States[] = {"enter", "leave", "move"};
                Log.push_back("over " + NameOf(Sender) + " " + States[State] + " from " + NameOf(Source) + " at "
                              + std::to_string(X) + "," + std::to_string(Y));
                Accept = Sender == B;
            });
        B->SetOnDragDrop([this](QObject* Sender, QObject* Source, int X, int Y) {
            Log.push_back("drop on " + NameOf(Sender) + " from " + NameOf(Source) + " at " + std::to_string(X) + ","
                          + std::to_string(Y));
        });
        Host.show();
        QApplication::setActiveWindow(&Host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
    }

    void TearDown() override { ForgetQTestMouseButtons(); }

    QWindow* Window() { return Host.windowHandle(); }

    // Before the window: handlers may still log while it closes.
    TLog Log;
    QWidget Host;
    TDialButton* A = nullptr;
    TDialButton* B = nullptr;
    TDialButton* C = nullptr;
};

TEST_F(DialDragPopup, AnAutomaticDragOntoAControlThatAcceptsDrops)
{
    A->SetDragMode(dmAutomatic);
    A->SetDragCursor(crHandPoint);
    const bool State = A->State();
    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(60, 60));
    // The press starts the drag instead of reaching the dial.
    EXPECT_EQ(Log, (TLog{"start A"}));
    EXPECT_TRUE(A->Dragging());
    EXPECT_EQ(OverrideShape(), Qt::ForbiddenCursor);
    QTest::mouseMove(Window(), QPoint(200, 60));
    EXPECT_EQ(OverrideShape(), Qt::PointingHandCursor);
    QTest::mouseMove(Window(), QPoint(205, 64));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(205, 64));
    EXPECT_EQ(Log, (TLog{"start A", "over B enter from A at 50,50", "over B move from A at 55,54",
                         "drop on B from A at 55,54", "end A on B at 55,54"}));
    EXPECT_FALSE(A->Dragging());
    EXPECT_EQ(OverrideShape(), -1);
    // Neither turned nor clicked.
    EXPECT_EQ(A->Position(), 50);
    EXPECT_EQ(A->State(), State);
    EXPECT_EQ(B->Position(), 50);
}

TEST_F(DialDragPopup, AControlThatRefusesGetsNoDropAndTheSourceNoTarget)
{
    A->SetDragMode(dmAutomatic);
    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseMove(Window(), QPoint(200, 60));
    QTest::mouseMove(Window(), QPoint(330, 60));
    EXPECT_EQ(OverrideShape(), Qt::ForbiddenCursor);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(330, 60));
    EXPECT_EQ(Log, (TLog{"start A", "over B enter from A at 50,50", "over B leave from A at 180,50",
                         "over C enter from A at 50,50", "over C leave from A at 50,50", "end A on none at 0,0"}));
    EXPECT_EQ(OverrideShape(), -1);
    EXPECT_EQ(C->Position(), 50);
}

TEST_F(DialDragPopup, EscapeCancelsTheDragAndTheReleaseAfterwardsIsNobodys)
{
    A->SetDragMode(dmAutomatic);
    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseMove(Window(), QPoint(200, 60));
    QTest::keyClick(Window(), Qt::Key_Escape);
    EXPECT_EQ(Log, (TLog{"start A", "over B enter from A at 50,50", "over B leave from A at 50,50", "end A on none at 0,0"}));
    EXPECT_EQ(OverrideShape(), -1);
    const TLog Before = Log;
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_EQ(Log, Before);
    EXPECT_EQ(B->Position(), 50);
}

TEST_F(DialDragPopup, AManualDragWaitsForTheThresholdAndOtherwiseLeavesTheClick)
{
    A->SetOnMouseDown([this](QObject*, TMouseButton, TShiftState, int, int) {
        Log.push_back("down");
        A->BeginDrag(false, 8);
    });
    const bool State = A->State();
    // BeginDrag reads where the mouse is from the system, as the platform
    // does; QTest's events do not move the system's pointer.
    QCursor::setPos(Host.mapToGlobal(QPoint(60, 20)));
    // Released within the threshold: no drag, and the dial's own click.
    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(60, 20));
    QTest::mouseMove(Window(), QPoint(63, 23));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(63, 23));
    EXPECT_EQ(Log, (TLog{"down", "start A", "end A on none at 0,0", "up"}));
    EXPECT_NE(A->State(), State);

    // Past the threshold the drag runs, and ends the dial's press.
    Log.clear();
    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(60, 20));
    QTest::mouseMove(Window(), QPoint(200, 60));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_EQ(Log, (TLog{"down", "start A", "up", "over B enter from A at 50,50", "drop on B from A at 50,50",
                         "end A on B at 50,50"}));
    EXPECT_FALSE(A->MouseCapture());
}

TEST_F(DialDragPopup, ADragBegunInOnMouseDownEndsTheDialsOwnPress)
{
    struct Case {
        const char* Name;
        QPoint At;
    };
    // The pointer stands straight up.
    A->repaint();
    const TRect Pointer = A->PointerRect();
    ASSERT_GE(Pointer.Left, 0) << "the pointer has not been painted";
    const QPoint OnPointer = A->mapTo(&Host, QPoint((Pointer.Left + Pointer.Right) / 2, (Pointer.Top + Pointer.Bottom) / 2));
    const Case Cases[] = {{"beside the pointer", QPoint(30, 60)}, {"on the pointer", OnPointer}};
    A->SetRepeatDelay(100);
    A->SetRepeatRate(20);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Log.clear();
        A->SetOnMouseDown([this](QObject*, TMouseButton, TShiftState, int, int) { A->BeginDrag(true); });
        const bool State = A->State();
        QTest::mousePress(Window(), Qt::LeftButton, {}, C.At);
        EXPECT_TRUE(A->Dragging());
        EXPECT_FALSE(A->MouseCapture());
        EXPECT_FALSE(Repeating(*A));
        // Held well past the repeat's delay: no step, at the press or later.
        QTest::qWait(300);
        EXPECT_EQ(A->Position(), 50);
        QTest::mouseMove(Window(), QPoint(200, 60));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(200, 60));
        // The drag ended the press at once ("up"); the release was the drag's.
        EXPECT_EQ(Log, (TLog{"start A", "up", "over B enter from A at 50,50", "drop on B from A at 50,50",
                             "end A on B at 50,50"}));
        // No click at the release, and the dial does not follow the mouse
        // afterwards.
        EXPECT_EQ(A->State(), State);
        QTest::mouseMove(Window(), QPoint(100, 60));
        QTest::qWait(100);
        EXPECT_EQ(A->Position(), 50);

        // The next press is the dial's as usual.
        A->SetOnMouseDown(nullptr);
        QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(30, 60));
        EXPECT_EQ(A->Position(), 49);
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(30, 60));
        A->SetPosition(50);
    }
}

TEST_F(DialDragPopup, ADragPastItsThresholdEndsTheRepeatOfThePress)
{
    A->SetRepeatDelay(100);
    A->SetRepeatRate(20);
    A->SetOnMouseDown([this](QObject*, TMouseButton, TShiftState, int, int) { A->BeginDrag(false, 8); });
    const bool State = A->State();
    QCursor::setPos(Host.mapToGlobal(QPoint(30, 60)));
    // Within the threshold the press is the dial's: a step and the repeat.
    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(30, 60));
    EXPECT_EQ(A->Position(), 49);
    EXPECT_TRUE(Repeating(*A));
    QTest::mouseMove(Window(), QPoint(200, 60));
    EXPECT_FALSE(Repeating(*A));
    const int32_t AtTheDrag = A->Position();
    QTest::qWait(300);
    EXPECT_EQ(A->Position(), AtTheDrag);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_EQ(A->State(), State);
    EXPECT_FALSE(A->MouseCapture());
}

class DialPopupMenu : public DialDragPopup {
protected:
    void SetUp() override
    {
        DialDragPopup::SetUp();
        Menu = new TPopupMenu(&Host);
        Menu->Add("Reset", [this](QObject* Sender) { Log.push_back("click " + static_cast<TMenuItem*>(Sender)->Caption().toStdString()); });
        Menu->Add("-");
        Menu->Add("Off", [this](QObject*) { Log.push_back("click Off"); })->SetEnabled(false);
        Menu->Add("Lit")->SetChecked(true);
        Menu->SetOnPopup([this](QObject*) { Log.push_back("popup"); });
        A->SetPopupMenu(Menu);
    }

    // Chooses the first item with the keyboard, as a user would.
    void ChooseFirst()
    {
        QMenu* Shown = Menu->Showing();
        ASSERT_NE(Shown, nullptr);
        QTest::keyClick(Shown, Qt::Key_Down);
        QTest::keyClick(Shown, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([this] { return Log.back() == "click Reset"; }));
        EXPECT_EQ(Menu->Showing(), nullptr);
    }

    TPopupMenu* Menu = nullptr;
};

TEST_F(DialPopupMenu, ARightClickRunsThePressAndReleaseThenShowsTheMenuAtThePointer)
{
    // The menu takes no focus: the dial neither loses nor regains it.
    A->SetFocus();
    A->SetOnEnter([this](QObject*) { Log.push_back("enter"); });
    A->SetOnExit([this](QObject*) { Log.push_back("exit"); });
    // Beside the pointer (straight up): the right press steps toward it.
    QTest::mouseClick(Window(), Qt::RightButton, {}, QPoint(30, 60));
    EXPECT_EQ(A->Position(), 49);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Menu->Showing() != nullptr; }));
    EXPECT_EQ(Log, (TLog{"down right", "up right", "popup"}));
    EXPECT_EQ(Menu->Showing()->pos(), Host.mapToGlobal(QPoint(30, 60)));
    EXPECT_EQ(Menu->PopupComponent(), A);
    const QList<QAction*> Actions = Menu->Showing()->actions();
    ASSERT_EQ(Actions.size(), 4);
    EXPECT_TRUE(Actions[1]->isSeparator());
    EXPECT_FALSE(Actions[2]->isEnabled());
    EXPECT_TRUE(Actions[3]->isChecked());
    // The repeat of the press ended with its release.
    QTest::qWait(500);
    EXPECT_EQ(A->Position(), 49);
    QTest::mouseClick(Menu->Showing(), Qt::LeftButton, {}, Menu->Showing()->actionGeometry(Actions[2]).center());
    QApplication::processEvents();
    EXPECT_EQ(Log.back(), "popup");
    ChooseFirst();
    EXPECT_EQ(Log, (TLog{"down right", "up right", "popup", "click Reset"}));
    EXPECT_TRUE(A->Focused());
}

TEST_F(DialPopupMenu, AMenuShownDuringADragEndsTheDragWhoseReleaseGoesToTheMenu)
{
    const QPoint OnPointer = A->pos() + QPoint((A->PointerRect().Left + A->PointerRect().Right) / 2,
                                              (A->PointerRect().Top + A->PointerRect().Bottom) / 2);
    QTest::mousePress(Window(), Qt::LeftButton, {}, OnPointer);
    ASSERT_TRUE(A->MouseCapture());
    QTest::mousePress(Window(), Qt::RightButton, {}, OnPointer);
    QTest::mouseRelease(Window(), Qt::RightButton, {}, OnPointer);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Menu->Showing() != nullptr; }));
    // The left button's release will reach the menu, not the dial: the
    // press ends as it shows, with the dial's OnMouseUp.
    EXPECT_FALSE(A->MouseCapture());
    EXPECT_EQ(Log, (TLog{"down", "down right", "up right", "up", "popup"}));
    QTest::keyClick(Menu->Showing(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Menu->Showing() == nullptr; }));
    ForgetQTestMouseButtons();
    // The bare mouse turns nothing afterwards.
    const int32_t Before = A->Position();
    QTest::mouseMove(Window(), OnPointer + QPoint(40, 30));
    QTest::mouseMove(Window(), OnPointer + QPoint(-40, 30));
    EXPECT_EQ(A->Position(), Before);
}

// The focus given to the dial while its window was inactive came with no
// entering; the menu that shows meanwhile gives it back to the dial as the
// window becomes active again, and that entering is reported then.
TEST_F(DialPopupMenu, AMenuGivingBackTheFocusOfADialNotYetEnteredEntersIt)
{
    B->SetFocus();
    A->SetOnEnter([this](QObject*) { Log.push_back("enter A"); });
    B->SetOnExit([this](QObject*) { Log.push_back("exit B"); });
    QWidget Elsewhere;
    Elsewhere.show();
    QApplication::setActiveWindow(&Elsewhere);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Elsewhere));
    A->setFocus();
    A->ContextPopup(Host.mapToGlobal(QPoint(30, 60)));
    ASSERT_NE(Menu->Showing(), nullptr);
    QApplication::processEvents();
    QApplication::setActiveWindow(&Host);
    QApplication::processEvents();
    QTest::keyClick(Menu->Showing(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Menu->Showing() == nullptr; }));
    QApplication::processEvents();
    EXPECT_TRUE(A->Focused());
    EXPECT_EQ(Log, (TLog{"popup", "exit B", "enter A"}));
}

TEST_F(DialPopupMenu, TheContextMenuKeyAndShiftF10ShowTheMenuOfTheFocusedDial)
{
    A->SetFocus();
    for (const auto& [Key, Modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}, {Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(testing::Message() << "key " << Key);
        Log.clear();
        QTest::keyClick(Window(), Key, Modifiers);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Menu->Showing() != nullptr; }));
        EXPECT_EQ(Log, (TLog{"popup"}));
        ChooseFirst();
    }
    // A dial without a menu, or whose menu does not pop up by itself, shows none.
    Menu->SetAutoPopup(false);
    QTest::keyClick(Window(), Qt::Key_Menu);
    QTest::mouseClick(Window(), Qt::RightButton, {}, QPoint(30, 60));
    QApplication::processEvents();
    EXPECT_EQ(Menu->Showing(), nullptr);
}
