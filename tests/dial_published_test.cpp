// The platform base's published members on the dial: Align with the radius
// refitting at every resize of the parent, Cursor and DragCursor, Hint with
// ShowHint and ParentShowHint, TabOrder on the control, and Visible.
#include "dial/DialButton.h"
#include "platform/application/Form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <vector>

namespace {

// The radius a dial of AWidth by AHeight refits to, without a border.
int32_t FittingRadius(int AWidth, int AHeight)
{
    return std::max(15, (std::min(AWidth, AHeight) - 1) / 2 - 11);
}

QRect BoundsOf(const TCustomControl& AControl)
{
    return QRect(AControl.Left(), AControl.Top(), AControl.Width(), AControl.Height());
}

void Show(QWidget& AWindow)
{
    AWindow.show();
    QApplication::setActiveWindow(&AWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&AWindow));
}

} // namespace

TEST(DialAlign, EachSideAndTheClientAreaTakeTheirPlaceAndTheRadiusRefits)
{
    struct Case {
        TAlign Align;
        QRect At300x200;
        QRect At400x120;
    };
    const Case Cases[] = {
        {alNone, QRect(7, 9, 100, 100), QRect(7, 9, 100, 100)},
        {alTop, QRect(0, 0, 300, 100), QRect(0, 0, 400, 100)},
        {alBottom, QRect(0, 100, 300, 100), QRect(0, 20, 400, 100)},
        {alLeft, QRect(0, 0, 100, 200), QRect(0, 0, 100, 120)},
        {alRight, QRect(200, 0, 100, 200), QRect(300, 0, 100, 120)},
        {alClient, QRect(0, 0, 300, 200), QRect(0, 0, 400, 120)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "align " << C.Align);
        QWidget Parent;
        Parent.resize(300, 200);
        auto* Dial = new TDialButton(&Parent);
        Dial->SetBounds(7, 9, 100, 100);
        Dial->SetAlign(C.Align);
        Show(Parent);
        EXPECT_EQ(BoundsOf(*Dial), C.At300x200);
        EXPECT_EQ(Dial->Radius(), FittingRadius(C.At300x200.width(), C.At300x200.height()));
        Parent.resize(400, 120);
        EXPECT_EQ(BoundsOf(*Dial), C.At400x120);
        EXPECT_EQ(Dial->Radius(), FittingRadius(C.At400x120.width(), C.At400x120.height()));
    }
}

TEST(DialAlign, ALeftDialAndAClientDialShareAFormThroughItsResizes)
{
    TForm Form;
    Form.SetClientWidth(300);
    Form.SetClientHeight(200);
    auto* Client = new TDialButton(&Form);
    auto* Left = new TDialButton(&Form);
    Left->SetWidth(80);
    Client->SetAlign(alClient);
    Left->SetAlign(alLeft);
    Show(Form);
    EXPECT_EQ(BoundsOf(*Left), QRect(0, 0, 80, 200));
    EXPECT_EQ(BoundsOf(*Client), QRect(80, 0, 220, 200));
    EXPECT_EQ(Client->Radius(), FittingRadius(220, 200));

    Form.resize(500, 150);
    EXPECT_EQ(BoundsOf(*Left), QRect(0, 0, 80, 150));
    EXPECT_EQ(BoundsOf(*Client), QRect(80, 0, 420, 150));
    EXPECT_EQ(Left->Radius(), FittingRadius(80, 150));
    EXPECT_EQ(Client->Radius(), FittingRadius(420, 150));
    EXPECT_EQ(Client->Center(), (TPoint{Client->Radius() + 11, Client->Radius() + 11}));

    // The left dial widens: the client dial gives way at once.
    Left->SetWidth(120);
    EXPECT_EQ(BoundsOf(*Client), QRect(120, 0, 380, 150));
    // Hidden, the left dial leaves its room to the client dial.
    Left->SetVisible(false);
    EXPECT_EQ(BoundsOf(*Client), QRect(0, 0, 500, 150));
    // Below the dial's minimum side the dial keeps its minimum, and the
    // client dial starts after what the left one really took.
    Left->SetVisible(true);
    Left->SetWidth(10);
    EXPECT_EQ(Left->Width(), 53);
    EXPECT_EQ(BoundsOf(*Client), QRect(53, 0, 447, 150));
}

// CTest runs these once more at twice and at one and a half times the
// density: bounds are logical pixels at every scale, so the places are the
// same there.
TEST(ScaledAlign, EverySideAndTheClientAreaShareOnePlainParent)
{
    struct Case {
        TAlign Align;
        QRect Bounds;
        QRect Placed;
    };
    const Case Cases[] = {
        {alTop, QRect(0, 0, 80, 60), QRect(0, 0, 260, 60)},
        {alBottom, QRect(0, 0, 80, 55), QRect(0, 145, 260, 55)},
        {alLeft, QRect(0, 0, 60, 80), QRect(0, 60, 60, 85)},
        {alRight, QRect(0, 0, 70, 80), QRect(190, 60, 70, 85)},
        {alClient, QRect(0, 0, 80, 80), QRect(60, 60, 130, 85)},
    };
    QWidget Parent;
    Parent.resize(260, 200);
    std::vector<TDialButton*> Dials;
    for (const Case& C : Cases) {
        auto* Dial = new TDialButton(&Parent);
        Dial->SetBounds(C.Bounds.x(), C.Bounds.y(), C.Bounds.width(), C.Bounds.height());
        Dial->SetAlign(C.Align);
        Dials.push_back(Dial);
    }
    Show(Parent);
    SCOPED_TRACE(testing::Message() << "pixel ratio " << Parent.devicePixelRatioF());
    for (size_t I = 0; I < Dials.size(); ++I) {
        SCOPED_TRACE(testing::Message() << "align " << Cases[I].Align);
        EXPECT_EQ(BoundsOf(*Dials[I]), Cases[I].Placed);
        EXPECT_EQ(Dials[I]->geometry(), Cases[I].Placed);
        EXPECT_EQ(Dials[I]->Radius(), FittingRadius(Cases[I].Placed.width(), Cases[I].Placed.height()));
    }
}

TEST(ScaledAlign, DialsAtTheirMinimumSizeFillAParentOfExactlyThatRoom)
{
    QWidget Parent;
    Parent.resize(106, 53);
    auto* Left = new TDialButton(&Parent);
    auto* Client = new TDialButton(&Parent);
    Left->SetAlign(alLeft);
    Client->SetAlign(alClient);
    Show(Parent);
    SCOPED_TRACE(testing::Message() << "pixel ratio " << Parent.devicePixelRatioF());
    EXPECT_EQ(BoundsOf(*Left), QRect(0, 0, 53, 53));
    EXPECT_EQ(BoundsOf(*Client), QRect(53, 0, 53, 53));
    for (const TDialButton* Dial : {Left, Client})
        EXPECT_EQ(Dial->Radius(), TDialButton::MinRadius);
}

TEST(DialCursor, EveryCursorNumberShowsItsQtShape)
{
    const std::pair<TCursor, Qt::CursorShape> Table[] = {
        {crArrow, Qt::ArrowCursor},       {crCross, Qt::CrossCursor},          {crIBeam, Qt::IBeamCursor},
        {crSizeNESW, Qt::SizeBDiagCursor}, {crSizeNS, Qt::SizeVerCursor},      {crSizeNWSE, Qt::SizeFDiagCursor},
        {crSizeWE, Qt::SizeHorCursor},    {crUpArrow, Qt::UpArrowCursor},      {crHourGlass, Qt::WaitCursor},
        {crDrag, Qt::DragMoveCursor},     {crNoDrop, Qt::ForbiddenCursor},     {crHSplit, Qt::SplitHCursor},
        {crVSplit, Qt::SplitVCursor},     {crMultiDrag, Qt::DragCopyCursor},   {crSQLWait, Qt::WaitCursor},
        {crNo, Qt::ForbiddenCursor},      {crAppStart, Qt::BusyCursor},        {crHelp, Qt::WhatsThisCursor},
        {crHandPoint, Qt::PointingHandCursor}, {crSizeAll, Qt::SizeAllCursor}, {crNone, Qt::BlankCursor},
        {TCursor(-99), Qt::ArrowCursor},  {TCursor(7), Qt::ArrowCursor},
    };
    TDialButton Dial;
    EXPECT_EQ(Dial.Cursor(), crDefault);
    EXPECT_EQ(Dial.DragCursor(), crDrag);
    for (const auto& [Cursor, Shape] : Table) {
        SCOPED_TRACE(testing::Message() << "cursor " << Cursor);
        Dial.SetCursor(Cursor);
        EXPECT_EQ(Dial.Cursor(), Cursor);
        EXPECT_EQ(Dial.cursor().shape(), Shape);
    }
    // The default is the parent's cursor: the control sets none of its own.
    QWidget Parent;
    Parent.setCursor(Qt::CrossCursor);
    auto* Child = new TDialButton(&Parent);
    Child->SetCursor(crHandPoint);
    Child->SetCursor(crDefault);
    EXPECT_FALSE(Child->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(Child->cursor().shape(), Qt::CrossCursor);
}

TEST(DialVisible, HidingAndShowingIsTheControlsOwnFlag)
{
    QWidget Window;
    auto* Dial = new TDialButton(&Window);
    EXPECT_TRUE(Dial->Visible());
    Show(Window);
    Dial->SetVisible(false);
    EXPECT_FALSE(Dial->Visible());
    EXPECT_FALSE(Dial->isVisible());
    Dial->SetVisible(true);
    EXPECT_TRUE(Dial->isVisible());
    // Inside a hidden window the control is still Visible, as on the platform.
    Window.hide();
    EXPECT_TRUE(Dial->Visible());
    EXPECT_FALSE(Dial->isVisible());
}

TEST(DialTabOrder, SetOnTheControlOnAFormAndUnderAnyOtherParent)
{
    TForm Form;
    auto* Edit = new QLineEdit(&Form);
    auto* First = new TDialButton(&Form);
    auto* Second = new TDialButton(&Form);
    Form.SetTabOrder(Edit, 0);
    First->SetTabOrder(0);
    Second->SetTabOrder(1);
    EXPECT_EQ(First->TabOrder(), 0);
    EXPECT_EQ(Second->TabOrder(), 1);
    EXPECT_EQ(Form.TabOrder(Edit), 2);
    EXPECT_EQ(Form.TabOrder(Second), Second->TabOrder());

    QWidget Panel;
    TDialButton* Dials[3];
    for (auto*& D : Dials)
        D = new TDialButton(&Panel);
    Dials[2]->SetTabOrder(0);
    Dials[0]->SetTabOrder(1);
    Dials[1]->SetTabOrder(5); // clamped to the end
    EXPECT_EQ(Dials[2]->TabOrder(), 0);
    EXPECT_EQ(Dials[0]->TabOrder(), 1);
    EXPECT_EQ(Dials[1]->TabOrder(), 2);
    // Tab walks that order.
    Show(Panel);
    Dials[2]->SetFocus();
    QTest::keyClick(Dials[2], Qt::Key_Tab);
    EXPECT_TRUE(Dials[0]->hasFocus());
    QTest::keyClick(Dials[0], Qt::Key_Tab);
    EXPECT_TRUE(Dials[1]->hasFocus());

    TDialButton Orphan;
    Orphan.SetTabOrder(3);
    EXPECT_EQ(Orphan.TabOrder(), -1);
}

class DialHint : public testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientWidth(200);
        Form.SetClientHeight(120);
        Dial = new TDialButton(&Form);
        Dial->SetBounds(10, 10, 80, 80);
        Dial->SetHint("Volume");
        Show(Form);
    }
    void TearDown() override { QToolTip::hideText(); }

    // What Qt sends once the mouse has rested on the dial.
    bool HintShownByRest()
    {
        // A tip hides after a short delay of its own.
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
            return true;
        QHelpEvent Rest(QEvent::ToolTip, QPoint(40, 40), Dial->mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(Dial, &Rest);
        return QToolTip::isVisible() && QToolTip::text() == "Volume";
    }

    TForm Form;
    TDialButton* Dial = nullptr;
};

TEST_F(DialHint, TheHintShowsWhenTheMouseRestsOnTheDial)
{
    Dial->SetShowHint(true);
    EXPECT_FALSE(Dial->ParentShowHint());
    QTest::mouseMove(Form.windowHandle(), QPoint(45, 45));
    QTest::mouseMove(Form.windowHandle(), QPoint(50, 50));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), "Volume");
}

TEST_F(DialHint, ParentShowHintFollowsTheFormUntilShowHintIsWritten)
{
    EXPECT_TRUE(Dial->ParentShowHint());
    EXPECT_FALSE(Dial->ShowHint()); // the form shows none by default
    EXPECT_FALSE(HintShownByRest());
    Form.SetShowHint(true);
    EXPECT_TRUE(Dial->ShowHint());
    EXPECT_TRUE(HintShownByRest());
    Dial->SetShowHint(false);
    EXPECT_FALSE(Dial->ParentShowHint());
    EXPECT_FALSE(HintShownByRest());
    Dial->SetParentShowHint(true);
    EXPECT_TRUE(HintShownByRest());
    // Without a hint of its own the dial leaves the rest to its parent.
    Form.setToolTip("the form");
    Dial->SetHint("");
    EXPECT_FALSE(HintShownByRest());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "the form");
}
