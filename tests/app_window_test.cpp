// The main window: its state after construction and what its three
// controls do to the dial.
#include "app/Unit1.h"

#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "platform/application/Application.h"
#include "platform/stock/Memo.h"
#include "platform/stock/RadioGroup.h"
#include "platform/stock/TrackBar.h"

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "StyleScope.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyleOptionSlider>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Reduces a TDialTick to the two numbers the tests compare. The memberwise == lets whole vectors
// be compared, and << prints a mismatch as value/length, such as 70/6 for a middle tick at 70.
struct TTick {
    int32_t Value;
    int32_t Length;
    friend bool operator==(const TTick&, const TTick&) = default;
    friend std::ostream& operator<<(std::ostream& S, const TTick& T) { return S << T.Value << "/" << T.Length; }
};

constexpr int32_t Long = 10;
constexpr int32_t Middle = 6;

// Keeps the dial's own tick order, so comparisons built on it check order as well as content.
std::vector<TTick> TicksOf(const TDialButton& ADial)
{
    std::vector<TTick> Result;
    for (const TDialTick& T : ADial.Ticks())
        Result.push_back({T.Value, T.Length});
    return Result;
}

// The automatic ticks for Min -30: both ends long, then every AFrequency
// from the first multiple above -30 alternating middle and long.
std::vector<TTick> AutoTicks(int32_t AMax, int32_t AFrequency)
{
    std::vector<TTick> Result{{-30, Long}, {AMax, Long}};
    bool IsMiddle = true;
    // V stops short of AMax because that end tick is already in the list: with AMax 1000 and
    // AFrequency 10 the steps land exactly on 1000 and would add it twice. With AMax 100 and
    // AFrequency 100 just 70 fits, as a middle tick.
    for (int32_t V = -30 + AFrequency; V < AMax; V += AFrequency, IsMiddle = !IsMiddle)
        Result.push_back({V, IsMiddle ? Middle : Long});
    return Result;
}

// Twelve ticks: the ends -30 and 1000, then 70, 170 and so on up to 970. Start copies this vector,
// so it must stay defined above Start: objects at namespace scope are initialised in the order of
// their definitions.
const std::vector<TTick> StartTicks = AutoTicks(1000, 100);

// The cases fill this by position, and the first five members share one type, so reordering them
// would change the meaning of the brace lists without a compile error.
struct TDialState {
    int32_t Min, Max, Position, Angle, Frequency;
    TTickStyle TickStyle;
    std::vector<TTick> Ticks;
};

// Uses EXPECT throughout, so one wrong setter shows all the values it disturbed. AContext names
// the case, since failures from a loop would otherwise all point at the same lines here.
void ExpectDial(const TDialButton& ADial, const TDialState& AWant, const std::string& AContext)
{
    EXPECT_EQ(ADial.Min(), AWant.Min) << AContext;
    EXPECT_EQ(ADial.Max(), AWant.Max) << AContext;
    EXPECT_EQ(ADial.Position(), AWant.Position) << AContext;
    EXPECT_EQ(ADial.Angle(), AWant.Angle) << AContext;
    EXPECT_EQ(ADial.Frequency(), AWant.Frequency) << AContext;
    EXPECT_EQ(ADial.TickStyle(), AWant.TickStyle) << AContext;
    EXPECT_EQ(TicksOf(ADial), AWant.Ticks) << AContext;
}

// The angle fits a linear map of Min..Max onto 300..3300, fraction dropped: 300 + (500 + 30) *
// 3000 / 1030 = 1843.
const TDialState Start{-30, 1000, 500, 1843, 100, tsAuto, StartTicks};

class Window : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm1>();
        MainForm.emplace(*Form);
    }

    void ClickItem(int AIndex)
    {
        QRadioButton* Button = Form->rg1->Button(AIndex);
        // A radio button takes clicks on its indicator and label, not on the empty space beside
        // them. The default click point, the widget's centre, can miss both, so this one stays
        // near the left edge.
        QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(6, Button->height() / 2));
    }

    // Moves the track bar as the user does: one key press per step.
    void MoveTrackBarTo(int APosition)
    {
        // At most one of the two loops runs. The bar must be enabled and APosition within its
        // range of 1 to 4, or the position never gets there and the loop does not end.
        while (Form->trkbar1->Position() < APosition)
            QTest::keyClick(Form->trkbar1, Qt::Key_Down);
        while (Form->trkbar1->Position() > APosition)
            QTest::keyClick(Form->trkbar1, Qt::Key_Up);
    }

    // Declared before MainForm so that, when the fixture is destroyed, the scope ends first, while
    // the form it was given still exists.
    std::unique_ptr<TForm1> Form;
    // SetUp runs again for each case of a test, with a new window.
    std::optional<TMainFormScope> MainForm;
};

TEST_F(Window, StateAfterConstruction)
{
    EXPECT_EQ(Form->windowTitle(), "Form1");
    EXPECT_EQ(Form->ClientWidth(), 528);
    EXPECT_EQ(Form->ClientHeight(), 235);
    EXPECT_EQ(Form->Color(), clBtnFace);
    EXPECT_EQ(Form->font().pixelSize(), 11);
    EXPECT_FALSE(Form->isVisible());
    const Qt::WindowFlags Flags = Form->windowFlags();
    EXPECT_TRUE(Flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(Flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes would pin the window, so this checks that it can be resized.
    EXPECT_NE(Form->minimumSize(), Form->maximumSize());

    TDialButton* Dial = Form->DialButton1;
    ASSERT_NE(Dial, nullptr);
    ExpectDial(*Dial, Start, "start");
    EXPECT_EQ(Dial->geometry(), QRect(56, 40, 53, 53));
    EXPECT_EQ(Dial->MinAngle(), 300);
    EXPECT_EQ(Dial->MaxAngle(), 3300);
    EXPECT_EQ(Dial->Radius(), 15);
    EXPECT_EQ(rotaview::TCustomDialButtonPrivate::get(*Dial).FSize, 53);
    EXPECT_EQ(Dial->ButtonEdge(), 20);
    EXPECT_EQ(Dial->PointerSize(), 40);
    EXPECT_EQ(Dial->DefaultPos(), 0);
    EXPECT_EQ(Dial->Color(), clBtnFace);
    EXPECT_FALSE(Dial->OnChange());
    EXPECT_FALSE(Dial->OnDrawPointer());
    EXPECT_FALSE(Dial->ControlState() & csLoading);

    ASSERT_NE(Form->rg1, nullptr);
    EXPECT_EQ(Form->rg1->geometry(), QRect(56, 112, 105, 105));
    EXPECT_EQ(Form->rg1->Caption(), "rg1");
    // The caption "tsManual " ends in a space, and the comparison is exact.
    EXPECT_EQ(Form->rg1->Items(), (QStringList{"tsNone", "tsAuto", "tsManual "}));
    EXPECT_EQ(Form->rg1->ItemIndex(), 1);
    EXPECT_TRUE(Form->rg1->Button(1)->isChecked());

    ASSERT_NE(Form->trkbar1, nullptr);
    EXPECT_EQ(Form->trkbar1->geometry(), QRect(256, 32, 45, 150));
    EXPECT_EQ(Form->trkbar1->Min(), 1);
    EXPECT_EQ(Form->trkbar1->Max(), 4);
    EXPECT_EQ(Form->trkbar1->Position(), 1);
    EXPECT_EQ(Form->trkbar1->Orientation(), trVertical);
    EXPECT_EQ(Form->trkbar1->PositionToolTip(), ptTop);
    EXPECT_TRUE(Form->trkbar1->Enabled());

    ASSERT_NE(Form->ed1, nullptr);
    EXPECT_EQ(Form->ed1->geometry(), QRect(307, 32, 177, 150));
    EXPECT_EQ(Form->ed1->Lines(), (QStringList{"1 ->  Frequency := 10;", "", "", "2 ->  Max := 100;", "", "",
                                               "3 ->  Max := 1000;", "", "", "4 ->  Frequency := 100;"}));
    EXPECT_TRUE(Form->ed1->ReadOnly());

    // The array order is the expected tab order: dial 0, radio group 1, track bar 2, memo 3.
    const QWidget* Controls[] = {Dial, Form->rg1, Form->trkbar1, Form->ed1};
    for (int I = 0; I < 4; ++I) {
        EXPECT_EQ(Form->TabOrder(Controls[I]), I);
        EXPECT_EQ(Controls[I]->parentWidget(), Form.get());
    }
}

TEST_F(Window, ControlsStayInPlaceWhenTheWindowIsResized)
{
    Form->resize(900, 600);
    EXPECT_EQ(Form->DialButton1->geometry(), QRect(56, 40, 53, 53));
    EXPECT_EQ(Form->rg1->geometry(), QRect(56, 112, 105, 105));
    EXPECT_EQ(Form->trkbar1->geometry(), QRect(256, 32, 45, 150));
    EXPECT_EQ(Form->ed1->geometry(), QRect(307, 32, 177, 150));
}

TEST_F(Window, TickStyleChoices)
{
    // The window is kept between cases, so each one starts from the item before it. Beginning at
    // item 1, the order 0, 2, 1, 2, 0, 1 makes each of the six possible changes between two
    // different items once.
    struct {
        int Item;
        TTickStyle Style;
        std::vector<TTick> Ticks;
        bool TrackBarEnabled;
    } const Cases[] = {
        {0, tsNone, {}, false},
        {2, tsManual, {{-30, Long}, {1000, Long}}, false},
        {1, tsAuto, StartTicks, true},
        {2, tsManual, {{-30, Long}, {1000, Long}}, false},
        {0, tsNone, {}, false},
        {1, tsAuto, StartTicks, true},
    };
    for (const auto& C : Cases) {
        ClickItem(C.Item);
        const std::string Context = "item " + std::to_string(C.Item);
        EXPECT_EQ(Form->rg1->ItemIndex(), C.Item) << Context;
        ExpectDial(*Form->DialButton1, {-30, 1000, 500, 1843, 100, C.Style, C.Ticks}, Context);
        EXPECT_EQ(Form->trkbar1->Enabled(), C.TrackBarEnabled) << Context;
    }
}

TEST_F(Window, ClickingTheSelectedItemRunsNothing)
{
    int Clicks = 0;
    // Keeps a copy of the form's own handler, so that the counting wrapper can still call it after
    // taking its place.
    const auto Handler = Form->rg1->OnClick();
    Form->rg1->SetOnClick([&](QObject* Sender) {
        ++Clicks;
        Handler(Sender);
    });
    // Three ways to choose the item already selected: mouse, keyboard and code. None may reach the
    // handler.
    ClickItem(1);
    QTest::keyClick(Form->rg1->Button(1), Qt::Key_Space);
    Form->rg1->SetItemIndex(1);
    EXPECT_EQ(Clicks, 0);
    ExpectDial(*Form->DialButton1, Start, "after clicks on tsAuto");
}

TEST_F(Window, TrackBarPositionsFromTheStart)
{
    // Each case gets a new window, so it shows one position's effect alone. Position 2 lowers Max
    // to 100, which pulls Position from 500 down to 100 and the angle to 3300. Positions 3 and 4
    // write values the dial already has.
    struct {
        int Position;
        TDialState Want;
    } const Cases[] = {
        {1, {-30, 1000, 500, 1843, 10, tsAuto, AutoTicks(1000, 10)}},
        {2, {-30, 100, 100, 3300, 100, tsAuto, {{-30, Long}, {100, Long}, {70, Middle}}}},
        {3, Start},
        {4, Start},
    };
    for (const auto& C : Cases) {
        SetUp();
        const std::string Context = "position " + std::to_string(C.Position);
        if (C.Position == 1) {
            // Already there: a key that cannot move it still ends a move.
            QTest::keyClick(Form->trkbar1, Qt::Key_Up);
        } else {
            // Straight there by code, as a single change event.
            Form->trkbar1->SetPosition(C.Position);
        }
        EXPECT_EQ(Form->trkbar1->Position(), C.Position) << Context;
        ExpectDial(*Form->DialButton1, C.Want, Context);
    }
}

TEST_F(Window, TrackBarPositionsInSequence)
{
    // Here the effects add up. Position 3 restores Max to 1000, but the dial stays at the 100 it
    // was clamped to, so the angle is 300 + 130 * 3000 / 1030 = 678. In the last step Frequency is
    // still 10, because neither 2 nor 3 sets it.
    struct {
        int Position;
        TDialState Want;
    } const Steps[] = {
        {2, {-30, 100, 100, 3300, 100, tsAuto, {{-30, Long}, {100, Long}, {70, Middle}}}},
        {3, {-30, 1000, 100, 678, 100, tsAuto, StartTicks}},
        {4, {-30, 1000, 100, 678, 100, tsAuto, StartTicks}},
        // Back up through 3 and 2 (Max 100) to 1.
        {1, {-30, 100, 100, 3300, 10, tsAuto, AutoTicks(100, 10)}},
        // Down through 2 to 3 (Max 1000).
        {3, {-30, 1000, 100, 678, 10, tsAuto, AutoTicks(1000, 10)}},
    };
    for (const auto& S : Steps) {
        MoveTrackBarTo(S.Position);
        EXPECT_EQ(Form->trkbar1->Position(), S.Position);
        ExpectDial(*Form->DialButton1, S.Want, "moved to " + std::to_string(S.Position));
    }
    // Checks the expectation helper itself: -20 to 990 in tens is 102 ticks, and -20 to 90 is 12,
    // each plus the two ends.
    EXPECT_EQ(AutoTicks(1000, 10).size(), 104u);
    EXPECT_EQ(AutoTicks(100, 10).size(), 14u);
}

TEST_F(Window, DisabledTrackBarAppliesNothing)
{
    for (int Item : {0, 2}) {
        SetUp();
        ClickItem(Item);
        ASSERT_FALSE(Form->trkbar1->Enabled());
        for (Qt::Key Key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown})
            QTest::keyClick(Form->trkbar1, Key);
        // The point lies near the lower end of the 150 pixel bar, the side of the higher positions
        // and away from the thumb at 1.
        QTest::mouseClick(Form->trkbar1, Qt::LeftButton, {}, QPoint(20, 140));
        EXPECT_EQ(Form->trkbar1->Position(), 1) << "item " << Item;
        // Position 1 would have set Frequency to 10 and position 2 would have set Max to 100, so
        // the start values show that no handler ran.
        EXPECT_EQ(Form->DialButton1->Frequency(), 100) << "item " << Item;
        EXPECT_EQ(Form->DialButton1->Max(), 1000) << "item " << Item;
    }
}

TEST_F(Window, TurningTheDialLeavesTheOtherControlsAlone)
{
    Form->show();
    QApplication::setActiveWindow(Form.get());
    // Keyboard focus is given to a widget once its window is active, so the focus check has to
    // wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_EQ(QApplication::focusWidget(), Form->DialButton1);
    for (Qt::Key Key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(Form->DialButton1, Key);
    EXPECT_NE(Form->DialButton1->Position(), 500);
    EXPECT_EQ(Form->rg1->ItemIndex(), 1);
    EXPECT_EQ(Form->trkbar1->Position(), 1);
    EXPECT_EQ(Form->DialButton1->Max(), 1000);
    EXPECT_EQ(Form->DialButton1->Frequency(), 100);
}

TEST_F(Window, FocusStartsOnTheDialAndTabFollowsTheLayout)
{
    Form->show();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Form->DialButton1);
    // Sends Tab to whichever widget has the focus and returns the one that has it afterwards, so
    // each call continues from the last.
    const auto Tab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    // The radio group is a single tab stop, entered at its checked button.
    EXPECT_EQ(Tab(), Form->rg1->Button(1));
    EXPECT_EQ(Tab(), Form->trkbar1);
    EXPECT_EQ(Tab(), Form->ed1);
    EXPECT_EQ(Tab(), Form->DialButton1);
    // Selecting tsManual by keyboard disables the track bar, which Tab then skips.
    Tab();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Form->rg1->ItemIndex(), 2);
    EXPECT_EQ(Form->DialButton1->TickStyle(), tsManual);
    EXPECT_EQ(Tab(), Form->ed1);
}

TEST_F(Window, HandlerExceptionIsReportedAndTheWindowGoesOn)
{
    QStringList Reports;
    const rotaview::TExceptionReporter Previous = rotaview::SetExceptionReporter([&](const QString& ACaption, const QString& AText) {
        Reports << ACaption + ": " + AText;
    });
    const auto Handler = Form->rg1->OnClick();
    Form->rg1->SetOnClick([&](QObject* Sender) {
        // The form's handler runs before the throw, so its changes to the dial and track bar are
        // complete when the exception leaves.
        Handler(Sender);
        if (Form->rg1->ItemIndex() == 0)
            throw std::runtime_error("no ticks wanted");
    });
    ClickItem(0);
    // As the handler left it: the style applied, the track bar disabled.
    EXPECT_EQ(Reports, QStringList{QCoreApplication::applicationName() + ": no ticks wanted"});
    EXPECT_EQ(Form->DialButton1->TickStyle(), tsNone);
    EXPECT_FALSE(Form->trkbar1->Enabled());
    // And the window still answers.
    ClickItem(1);
    EXPECT_EQ(Reports.size(), 1);
    ExpectDial(*Form->DialButton1, Start, "after tsAuto");
    MoveTrackBarTo(2);
    EXPECT_EQ(Form->DialButton1->Max(), 100);
    // The reporter outlives the window and its lambda refers to the local Reports, so it must be
    // put back before the test returns. Failed EXPECTs do not return early and cannot skip this.
    rotaview::SetExceptionReporter(Previous);
}

TEST_F(Window, TrackBarThumbHasItsStoredLengthInEveryStyle)
{
    EXPECT_EQ(Form->trkbar1->ThumbLength(), 20);
    Form->show();
    // The style changes while the window is up: the thumb follows the new
    // style and keeps its length across the bar.
    for (const char* Style : {"Fusion", "Windows"}) {
        SCOPED_TRACE(Style);
        // Lives for one pass of the loop, so it ends before the next style is set.
        TStyleScope Scope(Style);
        QStyleOptionSlider Option;
        Option.initFrom(Form->trkbar1);
        Option.orientation = Qt::Vertical;
        Option.minimum = Form->trkbar1->Min();
        Option.maximum = Form->trkbar1->Max();
        Option.tickPosition = QSlider::TicksBelow;
        // The thumb is measured through the bar's own style, while the length along the bar is
        // expected from the application's style. On a vertical bar the width runs across and the
        // height along.
        const QStyle* BarStyle = Form->trkbar1->style();
        const QRect Thumb = BarStyle->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderHandle, Form->trkbar1);
        EXPECT_EQ(Thumb.width(), 20);
        // Along the bar the thumb is as long as the style makes it.
        EXPECT_EQ(Thumb.height(), QApplication::style()->pixelMetric(QStyle::PM_SliderLength, &Option, Form->trkbar1));
    }
}

} // namespace

