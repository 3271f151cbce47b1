// The platform's radio group, track bar, memo, form and the reporting of
// exceptions that escape handlers.
#include "platform/application/Application.h"
#include "platform/application/Form.h"
#include "platform/canvas/Colors.h"
#include "platform/control/CustomControl.h"
#include "platform/stock/Memo.h"
#include "platform/stock/RadioGroup.h"
#include "platform/stock/TrackBar.h"

#include "ReportLog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QFontInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include <stdexcept>

namespace {

// A click on a radio button's indicator, where it reacts.
void ClickItem(TRadioGroup& AGroup, int AIndex)
{
    // The point lies 6 pixels in from the button's left edge and half way down, so the button must
    // already have its size from the layout when this runs.
    QRadioButton* Button = AGroup.Button(AIndex);
    QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(6, Button->height() / 2));
}

// Delivers one mouse event directly, so its handlers have run by the time this returns. AAt is in
// the widget's own coordinates. AButtons names the buttons held once the event has happened: the
// left one for a press or a drag move, none for the release.
void SendMouse(QWidget* AWidget, QEvent::Type AType, QPoint AAt, Qt::MouseButtons AButtons)
{
    // Qt reports a move as caused by no button; a button held during a drag shows in AButtons
    // instead.
    const Qt::MouseButton Button = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent Event(AType, AAt, AWidget->mapToGlobal(AAt), Button, AButtons, Qt::NoModifier);
    QApplication::sendEvent(AWidget, &Event);
}

// ---------------------------------------------------------------- radio group

class RadioGroup : public testing::Test {
protected:
    void SetUp() override
    {
        Group.SetBounds(0, 0, 120, 120);
        Group.SetCaption("group");
        Group.SetItems({"a", "b", "c"});
        Group.SetItemIndex(1);
        // Installed after the starting index is set, so the selection of item 1 above leaves no
        // entry in SeenIndex.
        Group.SetOnClick([this](QObject* Sender) {
            EXPECT_EQ(Sender, &Group);
            SeenIndex.push_back(Group.ItemIndex());
        });
        Group.show();
        // Lays the buttons out at once instead of at the next layout event. ClickItem needs their
        // heights, and the column test compares their positions.
        Group.layout()->activate();
    }

    TRadioGroup Group;
    // ItemIndex as each click handler found it.
    std::vector<int> SeenIndex;
};

TEST_F(RadioGroup, ClickFiresOnlyWhenAnotherItemBecomesSelected)
{
    // Each case starts with item 1 of three selected. WantClicks lists the index as the handler
    // read it, so it shows both how often the handler ran and that the new index was already in
    // place.
    struct {
        const char* How;
        std::function<void(TRadioGroup&)> Act;
        int WantIndex;
        std::vector<int> WantClicks;
    } const Cases[] = {
        {"mouse on an unselected item", [](TRadioGroup& G) { ClickItem(G, 2); }, 2, {2}},
        {"mouse on the selected item", [](TRadioGroup& G) { ClickItem(G, 1); }, 1, {}},
        {"arrow down", [](TRadioGroup& G) { QTest::keyClick(G.Button(1), Qt::Key_Down); }, 2, {2}},
        {"arrow up", [](TRadioGroup& G) { QTest::keyClick(G.Button(1), Qt::Key_Up); }, 0, {0}},
        {"arrow right wraps at the end", [](TRadioGroup& G) {
             // The second key goes to the button the first one selected: 1 moves to 2, then 2
             // wraps to 0, which gives the clicks 2 and 0.
             QTest::keyClick(G.Button(1), Qt::Key_Right);
             QTest::keyClick(G.Button(2), Qt::Key_Right);
         }, 0, {2, 0}},
        {"arrow left wraps at the start", [](TRadioGroup& G) {
             // The mirror of the case above: 1 moves to 0, then 0 wraps to 2.
             QTest::keyClick(G.Button(1), Qt::Key_Left);
             QTest::keyClick(G.Button(0), Qt::Key_Left);
         }, 2, {0, 2}},
        {"space on an unselected item", [](TRadioGroup& G) { QTest::keyClick(G.Button(0), Qt::Key_Space); }, 0, {0}},
        {"code, another index", [](TRadioGroup& G) { G.SetItemIndex(0); }, 0, {0}},
        {"code, the same index", [](TRadioGroup& G) { G.SetItemIndex(1); }, 1, {}},
        {"code, above the items", [](TRadioGroup& G) { G.SetItemIndex(7); }, 2, {2}},
        {"code, below -1", [](TRadioGroup& G) { G.SetItemIndex(-5); }, -1, {-1}},
    };
    for (const auto& C : Cases) {
        // Going back to item 1 fires the handler itself when the previous case ended on another
        // item, so the log is cleared after this step and not before it.
        Group.SetItemIndex(1);
        SeenIndex.clear();
        C.Act(Group);
        EXPECT_EQ(Group.ItemIndex(), C.WantIndex) << C.How;
        EXPECT_EQ(SeenIndex, C.WantClicks) << C.How;
        // The buttons must agree with the index. For the wanted index -1 the comparison is false
        // for all three, so no button may be checked.
        for (int I = 0; I < 3; ++I)
            EXPECT_EQ(Group.Button(I)->isChecked(), I == C.WantIndex) << C.How << ", item " << I;
    }
}

TEST_F(RadioGroup, ItemsStandInOneColumnUnderTheCaption)
{
    EXPECT_EQ(Group.title(), "group");
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(Group.Button(I)->text(), Group.Items()[I]);
    EXPECT_EQ(Group.Button(0)->x(), Group.Button(2)->x());
    EXPECT_LT(Group.Button(0)->y(), Group.Button(1)->y());
    EXPECT_LT(Group.Button(1)->y(), Group.Button(2)->y());
}

TEST_F(RadioGroup, TabEntersAtTheSelectedItem)
{
    // The fixture starts at item 1, so this order makes each step a real change of selection;
    // beginning with 1 would test nothing moving.
    for (int Selected : {0, 2, 1}) {
        Group.SetItemIndex(Selected);
        for (int I = 0; I < 3; ++I)
            EXPECT_EQ(bool(Group.Button(I)->focusPolicy() & Qt::TabFocus), I == Selected) << Selected << ", item " << I;
    }
}

TEST_F(RadioGroup, ReplacingTheItemsKeepsAValidIndexWithoutAClick)
{
    Group.SetItemIndex(2);
    // Drops the click that selecting item 2 just caused, so that the final check sees what
    // replacing the items does and nothing else.
    SeenIndex.clear();
    Group.SetItems({"x", "y"});
    // Index 2 no longer exists among two items, so the selection falls back to the last one, 1.
    // With no items at all it becomes -1.
    EXPECT_EQ(Group.ItemIndex(), 1);
    EXPECT_TRUE(Group.Button(1)->isChecked());
    Group.SetItems({});
    EXPECT_EQ(Group.ItemIndex(), -1);
    EXPECT_TRUE(SeenIndex.empty());
}

TEST(RadioGroupLoading, IndexStoredBeforeTheItemsTakesEffectSilently)
{
    TRadioGroup Group;
    int Clicks = 0;
    Group.SetOnClick([&](QObject*) { ++Clicks; });
    // From here until Loaded the index may run ahead of the items. The 1 set next has to survive
    // while the list is still empty, whereas in normal use an index above the items is cut down to
    // the last one.
    Group.BeginLoading();
    Group.SetItemIndex(1);
    EXPECT_EQ(Group.ItemIndex(), 1);
    Group.SetItems({"tsNone", "tsAuto", "tsManual "});
    Group.Loaded();
    EXPECT_FALSE(Group.Loading());
    EXPECT_EQ(Group.ItemIndex(), 1);
    EXPECT_TRUE(Group.Button(1)->isChecked());
    // The text ends in a space on purpose: item texts must come through without being trimmed.
    EXPECT_EQ(Group.Button(2)->text(), "tsManual ");
    EXPECT_EQ(Clicks, 0);
    // Once loaded, code changes click as usual.
    Group.SetItemIndex(0);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(RadioGroup, HandlerExceptions)
{
    // Takes the place of the fixture's handler. It records the index before it throws, so
    // SeenIndex still proves that the handler ran and which item it found selected.
    Group.SetOnClick([this](QObject*) {
        SeenIndex.push_back(Group.ItemIndex());
        throw std::runtime_error("click failed");
    });
    {
        // From the mouse: reported, and the group stays as the handler left it.
        TReportLog Log;
        // Qt does not support exceptions passing through its event delivery, so one raised by a
        // click has to stop at the control and go to the reporter. The second click shows that the
        // group still works after the first failure.
        ClickItem(Group, 0);
        EXPECT_EQ(Log.Texts, QStringList{"click failed"});
        EXPECT_EQ(Log.Captions, QStringList{TApplication::Title()});
        EXPECT_EQ(Group.ItemIndex(), 0);
        ClickItem(Group, 2);
        EXPECT_EQ(Group.ItemIndex(), 2);
        EXPECT_EQ(Log.Texts.size(), 2);
    }
    // From code: the caller gets it.
    TReportLog Log;
    // Here no Qt event lies between the caller and the handler, so the exception travels up to the
    // caller and nothing is reported. The index is changed before the handler runs and is not
    // rolled back, hence 1 afterwards.
    EXPECT_THROW(Group.SetItemIndex(1), std::runtime_error);
    EXPECT_EQ(Group.ItemIndex(), 1);
    EXPECT_TRUE(Log.Texts.isEmpty());
    EXPECT_EQ(SeenIndex, (std::vector<int>{0, 2, 1}));
}

// ------------------------------------------------------------------ track bar

class TrackBar : public testing::Test {
protected:
    // Leaves a vertical bar running from 1 to 4, standing at 1, with line size 1 and page size 2
    // as created. The handler comes after these settings, so Seen starts empty.
    void SetUp() override
    {
        Bar.SetBounds(0, 0, 45, 150);
        Bar.SetMax(4);
        Bar.SetMin(1);
        Bar.SetOrientation(trVertical);
        Bar.SetPosition(1);
        Bar.SetPositionToolTip(ptTop);
        Bar.SetOnChange([this](QObject* Sender) {
            EXPECT_EQ(Sender, &Bar);
            Seen.push_back(Bar.Position());
        });
        Bar.show();
    }

    // Asks the style where it puts the handle, in the bar's own coordinates. The option is filled
    // from the bar's public properties and has to match what the bar uses when it draws itself;
    // otherwise a press aimed at this rectangle could miss the thumb.
    QRect Thumb()
    {
        QStyleOptionSlider Option;
        Option.initFrom(&Bar);
        Option.subControls = QStyle::SC_All;
        Option.orientation = Bar.orientation();
        Option.minimum = Bar.minimum();
        Option.maximum = Bar.maximum();
        Option.sliderPosition = Bar.sliderPosition();
        Option.sliderValue = Bar.value();
        // Qt puts the minimum of a vertical slider at the bottom unless its appearance is
        // inverted. For a vertical bar with inverted appearance this gives true != true, so false,
        // which places the minimum at the top.
        Option.upsideDown = Bar.invertedAppearance() != (Bar.orientation() == Qt::Vertical);
        Option.tickPosition = Bar.tickPosition();
        Option.tickInterval = Bar.tickInterval();
        return Bar.style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderHandle, &Bar);
    }

    TTrackBar Bar;
    // Position as each change handler found it.
    std::vector<int> Seen;
};

TEST(TrackBarDefaults, AsTheControlIsCreated)
{
    // A new bar and not the fixture's, because SetUp there changes several of these values.
    TTrackBar Bar;
    EXPECT_EQ(Bar.Min(), 0);
    EXPECT_EQ(Bar.Max(), 10);
    EXPECT_EQ(Bar.Position(), 0);
    EXPECT_EQ(Bar.Orientation(), trHorizontal);
    EXPECT_EQ(Bar.Frequency(), 1);
    EXPECT_EQ(Bar.LineSize(), 1);
    EXPECT_EQ(Bar.PageSize(), 2);
    EXPECT_EQ(Bar.TickStyle(), tsAuto);
    EXPECT_EQ(Bar.TickMarks(), tmBottomRight);
    EXPECT_EQ(Bar.PositionToolTip(), ptNone);
}

TEST_F(TrackBar, VerticalBarHasItsMinAtTheTopAndTicksOnTheRight)
{
    // The rectangle is taken before the position changes, since Thumb reads the bar's present
    // state. Y grows downwards, so the smaller top at Min means the higher place.
    const QRect AtMin = Thumb();
    Bar.SetPosition(4);
    const QRect AtMax = Thumb();
    EXPECT_LT(AtMin.top(), AtMax.top());
    EXPECT_EQ(Bar.tickPosition(), QSlider::TicksRight);
    EXPECT_EQ(Bar.tickInterval(), 1);
}

TEST_F(TrackBar, TickStyleAndMarksPickWhereTicksAre)
{
    // The fixture's range is 1 to 4, so the interval 3 wanted for tsManual spans all of it and
    // leaves a tick at either end. The -1 for tsNone means that the interval is not checked.
    struct {
        TTickStyle Style;
        TTickMark Marks;
        QSlider::TickPosition WantPosition;
        int WantInterval;
    } const Cases[] = {
        {tsAuto, tmBottomRight, QSlider::TicksRight, 1},
        {tsAuto, tmTopLeft, QSlider::TicksLeft, 1},
        {tsAuto, tmBoth, QSlider::TicksBothSides, 1},
        {tsManual, tmBottomRight, QSlider::TicksRight, 3},
        {tsNone, tmBoth, QSlider::NoTicks, -1},
    };
    for (const auto& C : Cases) {
        Bar.SetTickStyle(C.Style);
        Bar.SetTickMarks(C.Marks);
        EXPECT_EQ(Bar.tickPosition(), C.WantPosition) << C.Style << " " << C.Marks;
        if (C.WantInterval > 0) {
            EXPECT_EQ(Bar.tickInterval(), C.WantInterval) << C.Style << " " << C.Marks;
        }
    }
}

TEST_F(TrackBar, NavigationKeysMoveByLineAndPageSizes)
{
    // The range is 1 to 4, a line is 1 and a page is 2. Page down from 3 would reach 5 and stops
    // at 4; page up from 2 would reach 0 and stops at 1.
    struct {
        Qt::Key Key;
        int From, Want;
    } const Cases[] = {
        {Qt::Key_Down, 1, 2},     {Qt::Key_Right, 2, 3},   {Qt::Key_Up, 3, 2},      {Qt::Key_Left, 2, 1},
        {Qt::Key_Up, 1, 1},       {Qt::Key_Down, 4, 4},    {Qt::Key_PageDown, 1, 3}, {Qt::Key_PageDown, 3, 4},
        {Qt::Key_PageUp, 4, 2},   {Qt::Key_PageUp, 2, 1},  {Qt::Key_End, 2, 4},     {Qt::Key_Home, 3, 1},
    };
    for (const auto& C : Cases) {
        Bar.SetPosition(C.From);
        QTest::keyClick(&Bar, C.Key);
        EXPECT_EQ(Bar.Position(), C.Want) << QTest::toString(C.Key) << " from " << C.From;
    }
}

TEST_F(TrackBar, KeysStepByTheSizesSet)
{
    Bar.SetMax(20);
    Bar.SetLineSize(3);
    Bar.SetPageSize(5);
    // Starting from 1: a line of 3 gives 4, a page of 5 gives 9, and a line back gives 6.
    QTest::keyClick(&Bar, Qt::Key_Down);
    EXPECT_EQ(Bar.Position(), 4);
    QTest::keyClick(&Bar, Qt::Key_PageDown);
    EXPECT_EQ(Bar.Position(), 9);
    QTest::keyClick(&Bar, Qt::Key_Left);
    EXPECT_EQ(Bar.Position(), 6);
}

TEST_F(TrackBar, ChangeFiresForEachStepAndOnceMoreAtTheEnd)
{
    // A navigation key reports each step as it happens and then once more when it is released, so
    // one press of Down from 1 gives 2 and 2. Up at 1 makes no step and leaves just the closing
    // report. A position set from code has no release and reports once, or not at all if nothing
    // changed.
    struct {
        const char* How;
        std::function<void(TTrackBar&)> Act;
        std::vector<int> Want;
    } const Cases[] = {
        {"one key press", [](TTrackBar& B) { QTest::keyClick(&B, Qt::Key_Down); }, {2, 2}},
        {"a held key", [](TTrackBar& B) {
             QTest::keyPress(&B, Qt::Key_Down);
             // The first true makes this a press and the last one marks it as auto-repeat, as when
             // the key stays down. One press and two repeats step to 2, 3 and 4, and the release
             // adds the second 4.
             QTest::simulateEvent(&B, true, Qt::Key_Down, Qt::NoModifier, QString(), true);
             QTest::simulateEvent(&B, true, Qt::Key_Down, Qt::NoModifier, QString(), true);
             QTest::keyRelease(&B, Qt::Key_Down);
         }, {2, 3, 4, 4}},
        {"a key at the end of the range", [](TTrackBar& B) { QTest::keyClick(&B, Qt::Key_Up); }, {1}},
        {"page down", [](TTrackBar& B) { QTest::keyClick(&B, Qt::Key_PageDown); }, {3, 3}},
        {"code, another position", [](TTrackBar& B) { B.SetPosition(3); }, {3}},
        {"code, the same position", [](TTrackBar& B) { B.SetPosition(1); }, {}},
        {"code, above Max", [](TTrackBar& B) { B.SetPosition(9); }, {4}},
        {"a Min that moves the position", [](TTrackBar& B) { B.SetMin(2); }, {2}},
        {"a Min above Max is ignored", [](TTrackBar& B) { B.SetMin(5); }, {}},
        {"a key that is no navigation key", [](TTrackBar& B) { QTest::keyClick(&B, Qt::Key_A); }, {}},
    };
    for (const auto& C : Cases) {
        // Min goes back first: after the case that raises it to 2, the position 1 would otherwise
        // lie outside the range. Both calls may fire the handler, so Seen is cleared after them.
        Bar.SetMin(1);
        Bar.SetPosition(1);
        Seen.clear();
        C.Act(Bar);
        EXPECT_EQ(Seen, C.Want) << C.How;
    }
}

TEST_F(TrackBar, RangeEndsThatWouldCrossAreIgnored)
{
    // With a range of 1 to 4, a Min of 5 lies above Max and a Max of 0 lies below Min, so both
    // calls leave the range and the position alone.
    Bar.SetMin(5);
    Bar.SetMax(0);
    EXPECT_EQ(Bar.Min(), 1);
    EXPECT_EQ(Bar.Max(), 4);
    // Min may equal Max. The range shrinks to the single value 4, which pushes the position from 1
    // to 4 and fires one change.
    Bar.SetMin(4);
    EXPECT_EQ(Bar.Min(), 4);
    EXPECT_EQ(Bar.Position(), 4);
    EXPECT_EQ(Seen, std::vector<int>{4});
}

TEST_F(TrackBar, DraggingTheThumbShowsThePositionAndEndsWithAChange)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar));
    // Pressing at the centre of the thumb takes hold of it without moving it, so the tool tip
    // first shows 1 and no change is recorded yet.
    const QPoint Start = Thumb().center();
    SendMouse(&Bar, QEvent::MouseButtonPress, Start, Qt::LeftButton);
    EXPECT_EQ(QToolTip::text(), "1");
    // Down to the far end of the groove, one position at a time.
    for (int Y = Start.y(); Y <= Bar.height(); Y += 4)
        SendMouse(&Bar, QEvent::MouseMove, QPoint(Start.x(), Y), Qt::LeftButton);
    EXPECT_EQ(Bar.Position(), 4);
    EXPECT_EQ(QToolTip::text(), "4");
    SendMouse(&Bar, QEvent::MouseButtonRelease, QPoint(Start.x(), Bar.height()), Qt::NoButton);
    // Three steps spread over a bar 150 pixels high lie much more than 4 pixels apart, so the
    // moves pass through 2, 3 and 4 without skipping one. The release adds the last 4.
    EXPECT_EQ(Seen, (std::vector<int>{2, 3, 4, 4}));
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(TrackBar, DisabledBarIsDeafToInput)
{
    Bar.SetEnabled(false);
    QTest::keyClick(&Bar, Qt::Key_Down);
    // A spot near the Max end, well away from the thumb at 1, so that a reaction to the click
    // would show as a changed position.
    QTest::mouseClick(&Bar, Qt::LeftButton, {}, QPoint(Bar.width() / 2, Bar.height() - 5));
    EXPECT_EQ(Bar.Position(), 1);
    EXPECT_TRUE(Seen.empty());
    Bar.SetEnabled(true);
    QTest::keyClick(&Bar, Qt::Key_Down);
    EXPECT_EQ(Bar.Position(), 2);
}

TEST_F(TrackBar, HandlerExceptions)
{
    Bar.SetOnChange([this](QObject*) {
        Seen.push_back(Bar.Position());
        throw std::runtime_error("change failed");
    });
    {
        TReportLog Log;
        // The handler runs twice for this key, at the step and at the release, and throws both
        // times. Two reports therefore show that the first exception does not keep the closing
        // change from firing.
        QTest::keyClick(&Bar, Qt::Key_Down);
        EXPECT_EQ(Bar.Position(), 2);
        EXPECT_EQ(Log.Texts, (QStringList{"change failed", "change failed"}));
    }
    TReportLog Log;
    // As with the radio group, a change made from code hands the exception to its caller, and the
    // new position stands.
    EXPECT_THROW(Bar.SetPosition(4), std::runtime_error);
    EXPECT_EQ(Bar.Position(), 4);
    EXPECT_TRUE(Log.Texts.isEmpty());
}

// ----------------------------------------------------------------------- memo

TEST(Memo, LinesComeBackExactlyAsStored)
{
    // The edges are the point here. An empty text document still has one block, yet an empty list
    // must come back as no lines. Empty lines in the middle or at the end and blanks around the
    // text must survive too.
    const QStringList Cases[] = {
        {},
        {"one"},
        {"1 ->  Frequency := 10;", "", "", "2 ->  Max := 100;"},
        {"", "trailing blank ", "  leading"},
        {"last line empty", ""},
    };
    for (const QStringList& Lines : Cases) {
        TMemo Memo;
        Memo.SetLines(Lines);
        EXPECT_EQ(Memo.Lines(), Lines) << Lines.join('|').toStdString();
    }
}

TEST(Memo, ReadOnlyTextCanBeSelectedAndCopiedButNotChanged)
{
    TMemo Memo;
    Memo.SetLines({"alpha", "beta"});
    Memo.SetReadOnly(true);
    Memo.show();
    Memo.setFocus();
    QTest::keyClicks(&Memo, "xyz");
    QTest::keyClick(&Memo, Qt::Key_Backspace);
    QTest::keyClick(&Memo, Qt::Key_Delete);
    EXPECT_EQ(Memo.Lines(), (QStringList{"alpha", "beta"}));
    QTest::keyClick(&Memo, Qt::Key_A, Qt::ControlModifier);
    // Qt separates the paragraphs of a cursor's selected text with U+2029 and not with a newline.
    // The plain text on the clipboard has ordinary newlines, so the two checks expect different
    // separators.
    EXPECT_EQ(Memo.textCursor().selectedText(), QString("alpha") + QChar::ParagraphSeparator + "beta");
    QTest::keyClick(&Memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha\nbeta");
    EXPECT_TRUE(Memo.focusPolicy() & Qt::TabFocus);
}

TEST(Memo, LongLinesWrapAndNoScrollBarShows)
{
    TMemo Memo;
    // Far too low for twenty wrapped lines, so the text overflows and a scroll bar would have a
    // reason to appear.
    Memo.SetBounds(0, 0, 120, 40);
    QStringList Many;
    for (int I = 0; I < 20; ++I)
        Many << "a line long enough that it has to wrap at least once";
    Memo.SetLines(Many);
    Memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Memo));
    // Counts the visual lines the first paragraph was broken into. This is known once the text has
    // been laid out, which is why the memo is shown first.
    EXPECT_GT(Memo.document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_FALSE(Memo.verticalScrollBar()->isVisible());
    EXPECT_FALSE(Memo.horizontalScrollBar()->isVisible());
}

// ----------------------------------------------------------------------- form

TEST(Form, FontHasThePixelHeightEvenWhereTheFamilyIsMissing)
{
    for (const char* Family : {"Tahoma", "No Such Family Anywhere"}) {
        TForm Form;
        // A negative height gives the size of the characters in pixels, so -11 has to end up as a
        // pixel size of 11.
        Form.SetFont(Family, -11);
        // QFontInfo describes the font that was really found and not the one asked for, so for the
        // missing family these checks apply to its substitute.
        const QFontInfo Info(Form.font());
        EXPECT_EQ(Info.pixelSize(), 11) << Family;
        EXPECT_FALSE(Info.family().isEmpty()) << Family;
        EXPECT_NE(Form.font().styleHint(), QFont::Serif);
    }
}

TEST(Form, ClientAreaIsPaintedInTheFormColour)
{
    // A system colour that depends on the palette, a plain named colour, and a value whose three
    // bytes all differ, so that swapped channels would be noticed.
    struct {
        TColor Color;
    } const Cases[] = {{clBtnFace}, {clRed}, {0x123456}};
    for (const auto& C : Cases) {
        TForm Form;
        Form.SetClientWidth(40);
        Form.SetClientHeight(30);
        Form.SetColor(C.Color);
        EXPECT_EQ(Form.ClientWidth(), 40);
        EXPECT_EQ(Form.ClientHeight(), 30);
        const QImage Shot = Form.grab().toImage();
        // The middle of the 40 by 30 client area. ColorToRGB resolves a system colour such as
        // clBtnFace through the form's palette, since the pixel can hold nothing but the final RGB
        // value.
        EXPECT_EQ(rotaview::FromQColor(Shot.pixelColor(20, 15)), ColorToRGB(C.Color, Form.palette())) << std::hex << C.Color;
        // The property keeps the colour as it was set, with a system colour still unresolved.
        EXPECT_EQ(Form.property("TColor").toUInt(), C.Color);
    }
}

TEST(Form, ControlsThatFollowTheFormTakeItsNewColour)
{
    TForm Form;
    auto* Follower = new TCustomControl(&Form);
    auto* Own = new TCustomControl(&Form);
    // Setting a colour of its own stops the control from following the form, which the last check
    // confirms after the form has turned red.
    Own->SetColor(clLime);
    EXPECT_EQ(Follower->Color(), clBtnFace);
    Form.SetColor(clRed);
    EXPECT_EQ(Follower->Color(), clRed);
    EXPECT_EQ(Own->Color(), clLime);
}

// Drawing on a control's canvas outside Paint reaches the screen through
// updates; inside a batch, as one update of the bounding box once the
// outermost batch ends.
TEST(CanvasUpdateBatch, DrawingReachesTheScreenAsOneUpdateWhenTheOutermostBatchEnds)
{
    class TUpdateLog : public QObject {
    public:
        QRegion Area;

    protected:
        // Adds up the regions the control is asked to repaint. Returning false lets the event go
        // on to the control, so watching does not stop it from painting.
        bool eventFilter(QObject*, QEvent* AEvent) override
        {
            if (AEvent->type() == QEvent::Paint)
                Area += static_cast<QPaintEvent*>(AEvent)->region();
            return false;
        }
    };
    QWidget Host;
    Host.resize(200, 200);
    auto* Control = new TCustomControl(&Host);
    Control->SetBounds(10, 10, 100, 100);
    Host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    // Works off the paints that belong to showing the window before the filter goes in, so that
    // they do not count as drawing.
    QApplication::processEvents();
    TUpdateLog Log;
    Control->installEventFilter(&Log);

    Control->Canvas()->Brush.Color = clRed;
    Control->Canvas()->FillRect(rotaview::Rect(5, 5, 7, 7));
    Control->Canvas()->FillRect(rotaview::Rect(40, 30, 41, 31));
    QApplication::processEvents();
    // Right and bottom of a rectangle are exclusive: 5 to 7 covers two pixels and 40 to 41 covers
    // one.
    EXPECT_EQ(Log.Area, QRegion(5, 5, 2, 2) + QRegion(40, 30, 1, 1)) << "without a batch, each step its own";

    Log.Area = QRegion();
    {
        const TCanvasUpdateBatch Outer(*Control);
        {
            const TCanvasUpdateBatch Inner(*Control);
            Control->Canvas()->FillRect(rotaview::Rect(5, 5, 7, 7));
        }
        Control->Canvas()->FillRect(rotaview::Rect(40, 30, 41, 31));
        // The inner batch has ended but the outer one is still open, so even a turn of the event
        // loop must bring no paint event.
        QApplication::processEvents();
        EXPECT_TRUE(Log.Area.isEmpty()) << "shown before the outermost batch ended";
    }
    QApplication::processEvents();
    // The box around both rectangles runs from 5,5 to 41,31, which makes it 36 wide and 26 high.
    EXPECT_EQ(Log.Area, QRegion(5, 5, 36, 26));
    EXPECT_EQ(rotaview::FromQColor(Control->grab().toImage().pixelColor(40, 30)), ColorToRGB(clRed, Control->palette()));

    // A batch that outlives its control does nothing at its end.
    auto* Gone = new TCustomControl(&Host);
    {
        const TCanvasUpdateBatch Batch(*Gone);
        Gone->Canvas()->FillRect(rotaview::Rect(0, 0, 1, 1));
        // The batch is destroyed at the closing brace below, after its control. Deleting a child
        // also takes it off its parent, so Host does not delete it a second time.
        delete Gone;
    }
    Control->removeEventFilter(&Log);
}

// A control keeps no picture between paints, yet drawing on its canvas
// outside a paint lands on what the window shows, without running Paint
// again; a canvas pointer kept across a long pause still draws; and what
// the window showed over the control never becomes its picture.
TEST(CanvasOutsidePaint, DrawsOnTheShownPictureAlsoThroughAKeptPointer)
{
    class TPainted : public TCustomControl {
    public:
        using TCustomControl::TCustomControl;
        int Paints = 0;

    protected:
        void Paint() override
        {
            // Counts the runs of Paint. The blue square goes on after the inherited painting and
            // serves as a mark that came from Paint, to be told apart from what the test draws
            // outside it.
            ++Paints;
            TCustomControl::Paint();
            Canvas()->Brush.Color = clBlue;
            Canvas()->FillRect(rotaview::Rect(0, 0, 50, 50));
        }
    };
    QWidget Host;
    Host.resize(200, 200);
    auto* Control = new TPainted(&Host);
    Control->SetBounds(10, 10, 100, 100);
    Host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    QApplication::processEvents();
    // Taken once the window has settled, so a higher count later means that Paint ran again.
    const int PaintsShown = Control->Paints;
    ASSERT_GE(PaintsShown, 1);
    const auto PixelAt = [Control](int X, int Y) {
        return rotaview::FromQColor(Control->grab().toImage().pixelColor(X, Y));
    };

    TCanvas* Kept = Control->Canvas();
    Kept->Brush.Color = clRed;
    // Outside the blue square, which ends at 50, so this pixel and the one at 10,10 can be checked
    // independently.
    Kept->FillRect(rotaview::Rect(60, 60, 61, 61));
    QApplication::processEvents();
    EXPECT_EQ(PixelAt(60, 60), ColorToRGB(clRed, Control->palette()));
    EXPECT_EQ(PixelAt(10, 10), ColorToRGB(clBlue, Control->palette())) << "the painted picture is kept";

    // Long enough for the control to give its own image back.
    QTest::qWait(2500);
    // The same pointer as before the pause. It must still lead to a working canvas, and the new
    // pixel must join the earlier picture instead of replacing it.
    Kept->Brush.Color = clLime;
    Kept->FillRect(rotaview::Rect(70, 70, 71, 71));
    QApplication::processEvents();
    EXPECT_EQ(PixelAt(70, 70), ColorToRGB(clLime, Control->palette()));
    EXPECT_EQ(PixelAt(60, 60), ColorToRGB(clRed, Control->palette())) << "the earlier drawing is still shown";
    // PixelAt renders the control through grab, so the equal count covers those grabs as well as
    // the drawing.
    EXPECT_EQ(Control->Paints, PaintsShown) << "drawing outside a paint ran Paint";

    // A sibling that covered part of the control moves off, and the control
    // draws before Qt repaints what it uncovered: the window still shows the
    // sibling there, but the control comes back with its own picture.
    QTest::qWait(2500);
    // Created after the control and so stacked above it. The automatic fill makes it paint its red
    // background, which gives the covered pixels a colour the control never uses there.
    auto* Cover = new QWidget(&Host);
    Cover->setAutoFillBackground(true);
    QPalette Red;
    Red.setColor(QPalette::Window, Qt::red);
    Cover->setPalette(Red);
    // The same corner as the control in Host, so it hides the control's first 30 by 30 pixels,
    // among them the one at 10,10 checked below.
    Cover->setGeometry(10, 10, 30, 30);
    Cover->show();
    // Gives the cover time to reach the window; without that there would be no foreign pixels for
    // the control to pick up.
    QTest::qWait(50);
    Cover->move(150, 150);
    // Must come before the events are processed, while the window still holds the cover's pixels
    // over the control. The brush is still clLime from the drawing above, as the last check
    // expects.
    Kept->FillRect(rotaview::Rect(90, 90, 91, 91));
    QApplication::processEvents();
    EXPECT_EQ(PixelAt(10, 10), ColorToRGB(clBlue, Control->palette())) << "the sibling's pixels kept";
    EXPECT_EQ(PixelAt(90, 90), ColorToRGB(clLime, Control->palette()));
}

// A control's font is part of its picture: while the control holds the
// image it drew on outside a paint, a new font paints it afresh, so words
// it draws in its font show in the new one, as on a control given the font
// before it was shown.
TEST(CanvasOutsidePaint, ANewFontPaintsTheControlAfresh)
{
    class TWords : public TCustomControl {
    public:
        using TCustomControl::TCustomControl;
        int Paints = 0;

    protected:
        void Paint() override
        {
            ++Paints;
            TCustomControl::Paint();
            Canvas()->TextOut(4, 4, QStringLiteral("Words"), font(), clWindowText);
        }
    };
    QFont Large = QApplication::font();
    Large.setPixelSize(24);
    QWidget Host;
    Host.resize(260, 100);
    auto* Changed = new TWords(&Host);
    Changed->SetBounds(10, 10, 110, 60);
    // The reference: the same size and the same words, but given the large font before it is
    // shown. The other control has to look like this after its font changes.
    auto* Fresh = new TWords(&Host);
    Fresh->SetBounds(130, 10, 110, 60);
    Fresh->setFont(Large);
    Host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    QApplication::processEvents();
    // Reads the control's area out of the window's own backing store. A grab would have the
    // control render itself again and could hide that the window still shows the old picture.
    const auto Shown = [&Host](const QWidget& AControl) {
        QApplication::processEvents();
        // The cast relies on a backing store that paints into a QImage, as Qt's raster backing
        // stores do.
        const QImage& Store = *static_cast<const QImage*>(Host.backingStore()->paintDevice());
        const qreal Ratio = Host.devicePixelRatioF();
        // Widget coordinates are logical, so position and size are multiplied by the window's
        // ratio to find the pixels in the store. A common format keeps the comparison to the
        // colours.
        return Store.copy(QRectF(QPointF(AControl.pos()) * Ratio, QSizeF(AControl.size()) * Ratio).toAlignedRect())
            .convertToFormat(QImage::Format_RGB32);
    };
    // Makes sure that the two fonts give different pictures at all; without it the equality below
    // could hold for no good reason.
    ASSERT_NE(Shown(*Changed), Shown(*Fresh));
    // Writes a pixel back with its own colour. The picture stays the same, but it counts as
    // drawing outside a paint, so the control now holds an image that the font change has to
    // replace.
    Changed->Canvas()->SetPixel(0, 0, Changed->Canvas()->Pixel(0, 0));
    QApplication::processEvents();
    const int Paints = Changed->Paints;
    Changed->setFont(Large);
    EXPECT_EQ(Shown(*Changed), Shown(*Fresh));
    // One further Paint is wanted, no more: the new font causes a single repaint, and reading the
    // store causes none.
    EXPECT_EQ(Changed->Paints, Paints + 1);
}

class FormTabOrder : public testing::Test {
protected:
    void SetUp() override
    {
        // Created in another order than the tab order.
        Memo = new TMemo(&Form);
        Bar = new TTrackBar(&Form);
        Group = new TRadioGroup(&Form);
        Group->SetItems({"a", "b", "c"});
        Group->SetItemIndex(1);
        First = new QLineEdit(&Form);
        // Each insertion at 0 pushes the earlier ones up by one, so the order ends as First,
        // Group, Bar, Memo, the reverse of these calls and of the creation.
        Form.SetTabOrder(Memo, 0);
        Form.SetTabOrder(Bar, 0);
        Form.SetTabOrder(Group, 0);
        Form.SetTabOrder(First, 0);
    }

    // Parent of the four controls below and so the one that deletes them; the pointers are not
    // owners.
    TForm Form;
    QLineEdit* First;
    TRadioGroup* Group;
    TTrackBar* Bar;
    TMemo* Memo;
};

TEST_F(FormTabOrder, InsertingMovesTheOthersUp)
{
    EXPECT_EQ(Form.TabOrder(First), 0);
    EXPECT_EQ(Form.TabOrder(Group), 1);
    EXPECT_EQ(Form.TabOrder(Bar), 2);
    EXPECT_EQ(Form.TabOrder(Memo), 3);
    // A place past the end is cut down to the last one, 3.
    Form.SetTabOrder(Memo, 99);
    EXPECT_EQ(Form.TabOrder(Memo), 3);
    // Taking place 1 pushes Group from 1 to 2. The form is not among its own controls, so asking
    // for its place gives -1.
    Form.SetTabOrder(Memo, 1);
    EXPECT_EQ(Form.TabOrder(Group), 2);
    EXPECT_EQ(Form.TabOrder(&Form), -1);
}

TEST_F(FormTabOrder, FocusStartsAtTheFirstControlAndTabFollowsTheOrder)
{
    Form.show();
    // A widget gets the keyboard focus while its window is active, so the checks below have to
    // wait for that.
    QApplication::setActiveWindow(&Form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    EXPECT_EQ(QApplication::focusWidget(), First);
    // Sends each Tab to the widget that has the focus at that moment, so the walk goes on from
    // wherever the last one ended. Four presses pass the four controls once and return to First,
    // where the second walk then begins.
    const auto TabStops = [&] {
        std::vector<QWidget*> Stops;
        for (int I = 0; I < 4; ++I) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Stops.push_back(QApplication::focusWidget());
        }
        return Stops;
    };
    EXPECT_EQ(TabStops(), (std::vector<QWidget*>{Group->Button(1), Bar, Memo, First}));
    // A disabled bar is passed over, which leaves three stops, so the fourth Tab comes round to
    // the group again. The group is entered at its selected item, now Button(2).
    Bar->SetEnabled(false);
    Group->SetItemIndex(2);
    EXPECT_EQ(TabStops(), (std::vector<QWidget*>{Group->Button(2), Memo, First, Group->Button(2)}));
}

// ------------------------------------------------------------ exception boxes

TEST(ExceptionReport, ShowsTheTitleAndTheExceptionText)
{
    // The second text has a letter outside ASCII, to show that the message keeps its encoding on
    // the way to the box. The thrown int is no std::exception and has no text, so a fixed one
    // stands in.
    struct {
        std::function<void()> Throw;
        QString WantText;
    } const Cases[] = {
        {[] { throw std::runtime_error("Value must be between 0 and 10"); }, "Value must be between 0 and 10"},
        {[] { throw std::out_of_range("übel"); }, "übel"},
        {[] { throw 42; }, "Unknown exception"},
    };
    for (const auto& C : Cases) {
        TReportLog Log;
        try {
            C.Throw();
        } catch (...) {
            // std::current_exception gives the exception while it is being handled, so the call
            // has to stand inside the catch block.
            rotaview::ShowException(std::current_exception());
        }
        EXPECT_EQ(Log.Captions, QStringList{QCoreApplication::applicationName()});
        EXPECT_EQ(Log.Texts, QStringList{C.WantText});
    }
}

TEST(ExceptionReport, ReplacingTheReporterHandsBackThePreviousOne)
{
    int First = 0;
    int Second = 0;
    // Kept so that the reporter in place before this test can be put back; the lambdas refer to
    // local counters that end with the test.
    const rotaview::TExceptionReporter Original = rotaview::SetExceptionReporter([&](const QString&, const QString&) { ++First; });
    rotaview::ShowException(std::make_exception_ptr(std::runtime_error("x")));
    const rotaview::TExceptionReporter Previous = rotaview::SetExceptionReporter([&](const QString&, const QString&) { ++Second; });
    rotaview::ShowException(std::make_exception_ptr(std::runtime_error("x")));
    // A null pointer holds no exception, so nothing is reported and Second stays at 1.
    rotaview::ShowException(nullptr);
    rotaview::SetExceptionReporter(Original);
    // Calls the returned reporter directly. It raises First from 1 to 2, which proves that it is
    // the one installed first and that it still works after being replaced.
    Previous(QString(), QString());
    EXPECT_EQ(First, 2);
    EXPECT_EQ(Second, 1);
}

} // namespace
