// A form drawn in Qt Designer and compiled by uic: the generated code sets
// the dial's properties through its Qt-style writers.
#include "dial/DialButton.h"

#include "ui_dial_spinform.h"
#include "ui_dial_uicform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(DialUicForm, GeneratedCodeSetsTheDialsProperties)
{
    QWidget Form;
    Ui::DialForm Ui;
    Ui.setupUi(&Form);
    TDialButton* Dial = Ui.dial;
    EXPECT_EQ(Dial->Min(), 200);
    EXPECT_EQ(Dial->Max(), 300);
    EXPECT_EQ(Dial->Position(), 250);
    EXPECT_EQ(Dial->LargeChange(), 10);
    EXPECT_EQ(Dial->SmallChange(), 5);
    EXPECT_EQ(Dial->TickStyle(), tsManual);
    EXPECT_EQ(Dial->PointerShape(), psDot);
    EXPECT_EQ(Dial->PointerColorOn(), clRed);
    EXPECT_FALSE(Dial->State());
    EXPECT_TRUE(Dial->ValueMenu());
    // Geometry set on a hidden widget reaches the dial when Qt delivers the
    // resize, at the first show.
    Form.show();
    EXPECT_EQ(Dial->Width(), 100);
    EXPECT_EQ(Dial->Radius(), 38);
}

TEST(DialUicForm, GeneratedCodeSetsThePlatformBasesMembers)
{
    QWidget Form;
    Ui::DialForm Ui;
    Ui.setupUi(&Form);
    TDialButton* Dial = Ui.baseDial;
    EXPECT_EQ(Dial->Align(), alClient);
    EXPECT_EQ(Dial->DragMode(), dmAutomatic);
    EXPECT_EQ(Dial->Color(), clRed);
    EXPECT_FALSE(Dial->Ctl3D());
    EXPECT_TRUE(Dial->ShowHint());
    EXPECT_FALSE(Dial->TabStop());
    EXPECT_EQ(Dial->DragCursor(), crHandPoint);
    EXPECT_EQ(Dial->Hint(), "Volume");
    Form.show();
    EXPECT_EQ(QRect(Dial->Left(), Dial->Top(), Dial->Width(), Dial->Height()), QRect(0, 0, 200, 120));
}

// A form wired in Designer's signal and slot editor, as the Qt tutorials
// wire a dial to a spin box: uic connects by name, so the dial's signals and
// its writers must be what Qt's meta-object system calls signals and slots.
TEST(DialUicForm, ConnectionsByNameSyncADialAndASpinBoxBothWays)
{
    TWarningLog Warnings;
    QWidget Form;
    Ui::SpinForm Ui;
    Ui.setupUi(&Form);
    EXPECT_TRUE(Warnings.Warnings.isEmpty()) << Warnings.Warnings.join('\n').toStdString();
    EXPECT_EQ(Ui.dial->maximum(), 200);
    EXPECT_EQ(Ui.dial->singleStep(), 5);
    EXPECT_EQ(Ui.dial->pageStep(), 3) << "stored as given, below the single step";
    EXPECT_FALSE(Ui.dial->hasTracking());
    Ui.spinBox->setValue(120);
    EXPECT_EQ(Ui.dial->value(), 120);
    EXPECT_EQ(Ui.position->Position(), 100) << "setPosition by name, clamped into 0..100";
    Ui.dial->setValue(42);
    EXPECT_EQ(Ui.spinBox->value(), 42);
}
