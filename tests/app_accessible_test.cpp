// The main window as a screen reader meets it: every control has a role and
// a name that says what it is for.
#include "app/Unit1.h"

#include "AppTestSupport.h"

#include "dial/DialButton.h"
#include "platform/stock/Memo.h"
#include "platform/stock/RadioGroup.h"
#include "platform/stock/TrackBar.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <memory>

TEST(WindowAccessibility, EveryControlHasARoleAndAName)
{
    const auto Form = std::make_unique<TForm1>();
    // Declared after the window, so it is destroyed first and clears Form1 while the window still
    // exists.
    const TMainFormScope MainForm(*Form);
    struct Case {
        QWidget* Control;
        QAccessible::Role Role;
        QString Name;
    };
    const Case Cases[] = {
        {Form->DialButton1, QAccessible::Dial, "Dial"},
        {Form->rg1, QAccessible::Grouping, "Tick style"},
        {Form->trkbar1, QAccessible::Slider, "Dial change"},
        {Form->ed1, QAccessible::EditableText, "Dial changes of the track bar"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name.toStdString());
        QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(C.Control);
        // Ends the test on a missing interface, since the checks below call through the pointer;
        // the trace names the control.
        ASSERT_NE(Interface, nullptr);
        EXPECT_EQ(Interface->role(), C.Role);
        EXPECT_EQ(Interface->text(QAccessible::Name), C.Name);
    }
    // The name tells what the track bar is for, and the description has to carry its setting: the
    // stored layout gives the dial a Max of 1000.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(Form->trkbar1)->text(QAccessible::Description).contains("Max 1000"));
}
