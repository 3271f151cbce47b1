// The dial as assistive technology sees it: role, name, value, range, step,
// actions, states and the value-change events.
#include "dial/DialButton.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

namespace {

// The value-change events of the dial under test.
std::vector<int>* ValueEvents = nullptr;
// RecordEvent is installed as a plain function pointer and can capture nothing, so the fixture
// reaches it through this pointer and ValueEvents. Both are set in SetUp and cleared in TearDown.
QObject* Watched = nullptr;

void RecordEvent(QAccessibleEvent* AEvent)
{
    // The type is tested first because the cast to QAccessibleValueChangeEvent holds only for
    // ValueChanged. The object test keeps out value changes of other widgets, such as the line
    // edit.
    if (AEvent->type() == QAccessible::ValueChanged && AEvent->object() == Watched && ValueEvents)
        ValueEvents->push_back(static_cast<QAccessibleValueChangeEvent*>(AEvent)->value().toInt());
}

// A shown dial as the demo window has it: Position 500 in -30..1000.
class DialAccessible : public testing::Test {
protected:
    // The dial gets its range and position before the handler goes in, so the setup's own move to
    // 500 is not in Events and each test starts from an empty list.
    void SetUp() override
    {
        Form.resize(200, 120);
        Dial = new TDialButton(&Form);
        Dial->SetBounds(10, 10, 100, 100);
        Dial->SetMax(1000);
        Dial->SetMin(-30);
        Dial->SetPosition(500);
        // A second widget that can hold the focus, so a test can take it away from the dial. It is
        // also the other of the form's two accessible children.
        Neighbour = new QLineEdit(&Form);
        Neighbour->setGeometry(120, 10, 60, 24);
        Form.show();
        // Focus counts only in an active window, so the focus and key tests depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        Interface = QAccessible::queryAccessibleInterface(Dial);
        ASSERT_NE(Interface, nullptr);
        // As a screen reader on the bus would: events are sent only then.
        QPlatformAccessibility* Platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(Platform, nullptr);
        Platform->setActive(true);
        Watched = Dial;
        ValueEvents = &Events;
        // Installing returns the handler that was there before, which TearDown puts back.
        Previous = QAccessible::installUpdateHandler(RecordEvent);
    }

    // Members are destroyed in reverse order, so Events goes before Form and the dial in it.
    // Clearing the two globals here keeps a late event from being written to a vector that is
    // gone.
    void TearDown() override
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(Previous);
        ValueEvents = nullptr;
        Watched = nullptr;
    }

    // Owns the dial and the line edit as their parent, so neither is deleted by hand.
    QWidget Form;
    TDialButton* Dial = nullptr;
    QLineEdit* Neighbour = nullptr;
    // Belongs to Qt's accessibility cache; the tests only borrow it.
    QAccessibleInterface* Interface = nullptr;
    std::vector<int> Events;
    QAccessible::UpdateHandler Previous = nullptr;
};

} // namespace

TEST_F(DialAccessible, IsADialNamedByItsAccessibleNameElseItsHintElseDial)
{
    EXPECT_EQ(Interface->role(), QAccessible::Dial);
    EXPECT_EQ(Interface->object(), Dial);
    EXPECT_EQ(Interface->text(QAccessible::Name), "Dial");
    Dial->SetHint("Volume");
    // The hint is still set when the accessible name is given below, so the last name check shows
    // which of the two wins.
    EXPECT_EQ(Interface->text(QAccessible::Name), "Volume");
    Dial->setAccessibleName("Balance");
    EXPECT_EQ(Interface->text(QAccessible::Name), "Balance");
    EXPECT_EQ(Interface->text(QAccessible::Value), "500");
    // The window lists the dial among its children.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Form)->childCount(), 2);
}

TEST_F(DialAccessible, ValueRangeAndStep)
{
    QAccessibleValueInterface* Value = Interface->valueInterface();
    ASSERT_NE(Value, nullptr);
    EXPECT_EQ(Value->currentValue(), QVariant(500));
    EXPECT_EQ(Value->minimumValue(), QVariant(-30));
    EXPECT_EQ(Value->maximumValue(), QVariant(1000));
    EXPECT_EQ(Value->minimumStepSize(), QVariant(1));
    Dial->SetLargeChange(10);
    Dial->SetSmallChange(3);
    // The step follows SmallChange, not the LargeChange of 10 set just before.
    EXPECT_EQ(Value->minimumStepSize(), QVariant(3));
}

// The cases run in sequence on one dial, each starting from the position the one before left.
TEST_F(DialAccessible, SettingTheValueGoesThroughPositionAndIsClamped)
{
    int Changes = 0;
    Dial->SetOnChange([&](QObject*) { ++Changes; });
    QAccessibleValueInterface* Value = Interface->valueInterface();
    ASSERT_NE(Value, nullptr);

    struct Case {
        QVariant Wanted;
        int32_t Expected;
    };
    // In -30..1000, 5000 and 1e300 both end at 1000, the latter although it is far outside 32
    // bits; 250.6 rounds to 251 rather than being cut to 250. "twelve" is no number, so the 12 of
    // the case before it stays.
    const Case Cases[] = {
        {750, 750}, {5000, 1000}, {-100, -30}, {250.6, 251}, {1e300, 1000}, {QString("12"), 12}, {QString("twelve"), 12},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Wanted.toString().toStdString());
        Value->setCurrentValue(C.Wanted);
        EXPECT_EQ(Dial->Position(), C.Expected);
        EXPECT_EQ(Value->currentValue(), QVariant(C.Expected));
    }
    // Seven cases but six changes: the refused "twelve" calls no OnChange and sends no event.
    EXPECT_EQ(Changes, 6);
    EXPECT_EQ(Events, (std::vector<int>{750, 1000, -30, 251, 1000, 12}));

    // A disabled dial takes no value, as it takes no input.
    Dial->setEnabled(false);
    Value->setCurrentValue(40);
    EXPECT_EQ(Dial->Position(), 12);
}

TEST_F(DialAccessible, IncreaseAndDecreaseMakeTheSmallStep)
{
    QAccessibleActionInterface* Actions = Interface->actionInterface();
    ASSERT_NE(Actions, nullptr);
    const QStringList Names = Actions->actionNames();
    EXPECT_TRUE(Names.contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_TRUE(Names.contains(QAccessibleActionInterface::decreaseAction()));
    Dial->SetLargeChange(10);
    Dial->SetSmallChange(4);
    Actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(Dial->Position(), 504);
    Actions->doAction(QAccessibleActionInterface::decreaseAction());
    Actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(Dial->Position(), 496);
    // The program's own move is told as well, hence the 999 in the list below. The increase then
    // asks for 999 + 4 = 1003 and stops at 1000.
    Dial->SetPosition(999);
    Actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(Dial->Position(), 1000);
    EXPECT_EQ(Events, (std::vector<int>{504, 500, 496, 999, 1000}));

    Dial->setEnabled(false);
    EXPECT_FALSE(Actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    // The action is called by name although it is no longer listed: a disabled dial must ignore
    // it, not just hide it.
    Actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(Dial->Position(), 1000);
}

TEST_F(DialAccessible, StatesFollowFocusEnablingAndVisibility)
{
    EXPECT_TRUE(Interface->state().focusable);
    // Puts the focus elsewhere first, so the unfocused state does not depend on which widget got
    // it when the window opened.
    Neighbour->setFocus();
    EXPECT_FALSE(Interface->state().focused);
    Dial->setFocus();
    EXPECT_TRUE(Interface->state().focused);
    EXPECT_FALSE(Interface->state().disabled);
    Dial->setEnabled(false);
    EXPECT_TRUE(Interface->state().disabled);
    EXPECT_FALSE(Interface->state().invisible);
    Dial->hide();
    EXPECT_TRUE(Interface->state().invisible);
}

TEST_F(DialAccessible, EveryChangeOfPositionSendsAValueChangeEvent)
{
    Dial->setFocus();
    ASSERT_TRUE(Dial->hasFocus());
    // Right adds the small step of 1, 500 to 501; End below goes to Max, 1000.
    QTest::keyClick(Dial, Qt::Key_Right);
    EXPECT_EQ(Events, std::vector<int>{501});
    QTest::keyClick(Dial, Qt::Key_End);
    Dial->SetPosition(20);
    // The range moves the value: clamped, and told.
    Dial->SetMax(10);
    // No change, no event.
    Dial->SetPosition(10);
    // Min is -30 already, so this sends nothing either, and the list ends with the 10 that SetMax
    // forced from 20.
    Dial->SetMin(-30);
    EXPECT_EQ(Events, (std::vector<int>{501, 1000, 20, 10}));
}

// With ValueMenu on the dial offers showMenu, as the context-menu key does;
// the menu is a popup menu whose items a screen reader presses.
TEST_F(DialAccessible, ShowMenuBringsUpTheValueMenuWhoseItemsArePressed)
{
    QAccessibleActionInterface* Actions = Interface->actionInterface();
    ASSERT_NE(Actions, nullptr);
    EXPECT_FALSE(Actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    Dial->SetValueMenu(true);
    Dial->SetDefaultPos(100);
    // The same Actions pointer now lists showMenu, so the names are worked out at each call and a
    // client need not ask for the interface again.
    EXPECT_TRUE(Actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_EQ(Actions->keyBindingsForAction(QAccessibleActionInterface::showMenuAction()),
              (QStringList{"Menu", "Shift+F10"}));
    // The call returns with the menu still open; if it waited for a choice, the checks below could
    // not run.
    Actions->doAction(QAccessibleActionInterface::showMenuAction());
    QWidget* Shown = QApplication::activePopupWidget();
    ASSERT_NE(Shown, nullptr);
    QAccessibleInterface* Menu = QAccessible::queryAccessibleInterface(Shown);
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->role(), QAccessible::PopupMenu);
    QAccessibleInterface* Reset = Menu->child(0);
    ASSERT_NE(Reset, nullptr);
    EXPECT_EQ(Reset->role(), QAccessible::MenuItem);
    EXPECT_EQ(Reset->text(QAccessible::Name), "Reset");
    Reset->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Lets events queued by the press run before the result is read: the position goes from 500 to
    // the default of 100 and the popup is closed.
    QApplication::processEvents();
    EXPECT_EQ(Dial->Position(), 100);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // A disabled dial offers no menu.
    Dial->setEnabled(false);
    EXPECT_FALSE(Actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    Actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}
