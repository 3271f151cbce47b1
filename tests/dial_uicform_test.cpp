// A form drawn in Qt Designer and compiled by uic: the generated code sets
// the dial's properties through its Qt-style writers.
#include "dial/DialButton.h"

#include "ui_dial_uicform.h"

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
