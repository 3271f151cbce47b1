// The dial as a window: border styles, re-creation, the focus frame, colour
// reactions and the end of loading.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "platform/application/Form.h"
#include "platform/canvas/Colors.h"
#include "platform/control/internal/CustomControlPrivate.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include <functional>

// The dial with its window style in reach, counting full repaints and the
// frames painted outside them.
class TWindowProbe : public TPaintCountingDial {
public:
    using TPaintCountingDial::TPaintCountingDial;

    // Fills a fresh structure, so it tells how a window would be created now. WindowHasSunkenEdge
    // below reads what the last creation stored instead.
    TCreateParams Params()
    {
        TCreateParams P;
        CreateParams(P);
        return P;
    }

    // Counts PaintFrame calls made while Paint is not running; Settle sets it back to zero.
    int LoneFrames = 0;

protected:
    void Paint() override
    {
        // Raised around the inherited Paint, so that a frame drawn as part of a full repaint is
        // not taken for a lone one.
        FInPaint = true;
        TPaintCountingDial::Paint();
        FInPaint = false;
    }
    void PaintFrame() override
    {
        if (!FInPaint)
            ++LoneFrames;
        TDialButton::PaintFrame();
    }

private:
    bool FInPaint = false;
};

namespace {

// A shown window with the dial (100 by 100) and a second control to take the
// focus, both painted once.
class DialWindow : public testing::Test {
protected:
    // The neighbour takes the focus so that the tests start with an unfocused dial. The window
    // must be active first, as a widget gets the real keyboard focus only in an active window. The
    // closing Settle lets the first paint happen and drops it from the counts.
    void SetUp() override
    {
        Form.resize(200, 120);
        Dial = new TWindowProbe(&Form);
        Dial->SetBounds(0, 0, 100, 100);
        Neighbour = new QLineEdit(&Form);
        Neighbour->setGeometry(110, 10, 80, 24);
        Form.show();
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        Neighbour->setFocus();
        Settle();
    }

    // Runs what is pending, then starts the counts afresh.
    void Settle()
    {
        // Events come first: zeroing the counters before them would charge the pending paints to
        // the test.
        QApplication::processEvents();
        Dial->Paints = 0;
        Dial->LoneFrames = 0;
    }

    // Parent of the dial and the line edit, which Qt deletes with it; the two pointers below own
    // nothing.
    TForm Form;
    TWindowProbe* Dial = nullptr;
    QLineEdit* Neighbour = nullptr;
};

// A single border is either a line or, with Ctl3D, a static edge, never both. Without a border
// Ctl3D adds nothing to the style.
TEST(DialWindowStyle, FollowsBorderStyleAndCtl3D)
{
    struct Case {
        TBorderStyle Border;
        bool Ctl3D;
        bool Line;
        bool Edge;
    };
    const Case Cases[] = {
        {bsNone, false, false, false},
        {bsNone, true, false, false},
        {bsSingle, false, true, false},
        {bsSingle, true, false, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "border " << C.Border << " Ctl3D " << C.Ctl3D);
        QWidget Form;
        auto* Dial = new TWindowProbe(&Form);
        Dial->SetBounds(0, 0, 100, 80);
        // Look and border are written before the window is shown, so it is created with them and
        // nothing has to be re-created.
        Dial->SetCtl3D(C.Ctl3D);
        Dial->SetBorderStyle(C.Border);
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
        const TCreateParams P = Dial->Params();
        EXPECT_EQ(bool(P.Style & WS_BORDER), C.Line);
        EXPECT_EQ(bool(P.ExStyle & WS_EX_STATICEDGE), C.Edge);
        EXPECT_TRUE(P.Style & WS_TABSTOP);
        // Line and edge alike take one pixel on each side, so a bordered dial of 100 by 80 has a
        // client area of 98 by 78.
        const int Inset = C.Border == bsSingle ? 1 : 0;
        EXPECT_EQ(Dial->ClientRect(), rotaview::Rect(0, 0, 100 - 2 * Inset, 80 - 2 * Inset));
    }
}

namespace {

// The 3-D look the dial's window was last created with: a sunken edge
// rather than a line for its border.
bool WindowHasSunkenEdge(TCustomControl* AControl)
{
    // Reads the stored parameters, so a look that changed without the window being created again
    // would still show the old edge.
    return rotaview::TCustomControlPrivate::get(AControl)->FParams.ExStyle & WS_EX_STATICEDGE;
}

// Shows AWindow, active, with the focus on a line edit of its own: a focused
// dial draws its face again at once when its window is re-created, which
// would hide a face gone stale.
void ShowWithTheFocusElsewhere(QWidget& AWindow)
{
    auto* Neighbour = new QLineEdit(&AWindow);
    // Below the controls of both tests that use this, which end at 150 and 120, so the line edit
    // covers no dial.
    Neighbour->move(0, 160);
    AWindow.show();
    QApplication::setActiveWindow(&AWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&AWindow));
    Neighbour->setFocus();
    // Also lets the faces be painted, which the callers check before they change anything.
    QApplication::processEvents();
}

} // namespace

// A bordered dial two controls deep, so a change of the outer control's look
// must pass through the inner one to reach it.
TEST(DialParentCtl3D, FollowsItsParentControlsUntilItsOwnLookIsWritten)
{
    QWidget Window;
    auto* Outer = new TCustomControl(&Window);
    Outer->SetBounds(0, 0, 200, 150);
    auto* Inner = new TCustomControl(Outer);
    Inner->SetBounds(10, 10, 180, 130);
    auto* Dial = new TWindowProbe(Inner);
    Dial->SetBounds(10, 10, 100, 100);
    Dial->SetBorderStyle(bsSingle);
    ShowWithTheFocusElsewhere(Window);
    ASSERT_FALSE(Dial->hasFocus());
    // The first row switches the look off, which is a change only if it starts switched on.
    ASSERT_TRUE(Dial->Ctl3D());

    struct Case {
        const char* Name;
        std::function<void()> Change;
        bool Ctl3D;
        bool ParentCtl3D;
        bool Reacts;
    };
    // The rows build on each other and must keep their order. Writing the look the dial already
    // has changes nothing visible but ends the following, so the next row's switch passes it by.
    // Following again then picks up the outer control's flat look without any further change
    // there.
    const Case Cases[] = {
        {"outer look off, followed", [&] { Outer->SetCtl3D(false); }, false, true, true},
        {"outer look on, followed", [&] { Outer->SetCtl3D(true); }, true, true, true},
        {"own look written, the same", [&] { Dial->SetCtl3D(true); }, true, false, false},
        {"outer look off, no longer followed", [&] { Outer->SetCtl3D(false); }, true, false, false},
        {"following again takes the look at once", [&] { Dial->SetParentCtl3D(true); }, false, true, true},
        {"outer look on, followed again", [&] { Outer->SetCtl3D(true); }, true, true, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Gives each row a freshly painted face, so that a stale one afterwards comes from that
        // row's change alone.
        Dial->Invalidate();
        QApplication::processEvents();
        ASSERT_FALSE(Dial->BitmapInvalid()) << "the face has not been painted";
        C.Change();
        // The inner control's own look is never written, so it goes on following even in the rows
        // where the dial does not.
        EXPECT_EQ(Inner->Ctl3D(), Outer->Ctl3D());
        EXPECT_EQ(Dial->Ctl3D(), C.Ctl3D);
        EXPECT_EQ(Dial->ParentCtl3D(), C.ParentCtl3D);
        // Looked at before events run again, as a repaint would make the face valid. The edge
        // checked next must likewise be up to date by the time the setter returns.
        EXPECT_EQ(Dial->BitmapInvalid(), C.Reacts);
        EXPECT_EQ(WindowHasSunkenEdge(Dial), C.Ctl3D);
    }
}

TEST(DialParentCtl3D, TakesTheLookOfANewParentControlWhileFollowing)
{
    QWidget Window;
    auto* Flat = new TCustomControl(&Window);
    Flat->SetBounds(0, 0, 120, 120);
    Flat->SetCtl3D(false);
    auto* Plain = new QWidget(&Window);
    Plain->setGeometry(120, 0, 120, 120);
    auto* Following = new TDialButton(Plain);
    auto* Own = new TDialButton(Plain);
    // The same look as before, written only to stop this dial from following its parent.
    Own->SetCtl3D(true);
    ShowWithTheFocusElsewhere(Window);
    ASSERT_FALSE(Following->BitmapInvalid()) << "the face has not been painted";
    // Under a plain widget the dial keeps the look it has.
    EXPECT_TRUE(Following->Ctl3D());

    // Qt hides a widget when its parent changes, and nothing shows it again here, so no repaint
    // clears the stale mark before it is checked.
    Following->setParent(Flat);
    Own->setParent(Flat);
    EXPECT_FALSE(Following->Ctl3D());
    EXPECT_TRUE(Following->BitmapInvalid());
    EXPECT_TRUE(Own->Ctl3D());

    // A plain widget has no look to hand on, so the dial keeps the flat one it took from the last
    // parent control while still set to follow.
    Following->setParent(Plain);
    EXPECT_FALSE(Following->Ctl3D());
    EXPECT_TRUE(Following->ParentCtl3D());
}

TEST(DialWindowStyle, BorderStyleBeforeTheWindowIsOnlyStored)
{
    QWidget Form;
    auto* Dial = new TWindowProbe(&Form);
    Dial->SetBounds(0, 0, 100, 100);
    Dial->SetBorderStyle(bsSingle);
    // Setting the border must not itself bring the window into being; the border takes its pixel
    // per side once the form is shown.
    EXPECT_FALSE(Dial->HandleAllocated());
    EXPECT_EQ(Dial->LoneFrames, 0);
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    EXPECT_EQ(Dial->ClientRect(), rotaview::Rect(0, 0, 98, 98));
}

TEST_F(DialWindow, BorderStyleRecreatesTheWindowAndLeavesTheRadiusAlone)
{
    ASSERT_EQ(Dial->Radius(), 38);

    // The same value: nothing happens.
    Dial->SetBorderStyle(bsNone);
    QApplication::processEvents();
    EXPECT_EQ(Dial->LoneFrames, 0);
    EXPECT_EQ(Dial->Paints, 0);

    Dial->SetBorderStyle(bsSingle);
    // The frame is drawn inside the setter, before events run, while the full repaint comes only
    // with the events below.
    EXPECT_EQ(Dial->LoneFrames, 1);
    EXPECT_EQ(Dial->ClientRect(), rotaview::Rect(0, 0, 98, 98));
    QApplication::processEvents();
    EXPECT_EQ(Dial->Paints, 1);
    // The radius and the minimum size follow only the next bounds.
    EXPECT_EQ(Dial->Radius(), 38);
    EXPECT_EQ(rotaview::TCustomDialButtonPrivate::get(*Dial).FSize, 99);
    // Moves nothing, but setting the bounds is enough to measure again. FSize is one less than the
    // client side in both states: 99 for 100, then 97 for 98.
    Dial->SetLeft(0);
    EXPECT_EQ(Dial->Radius(), 37);
    EXPECT_EQ(rotaview::TCustomDialButtonPrivate::get(*Dial).FSize, 97);
}

TEST_F(DialWindow, RecreatedWindowKeepsTheFocusAndRepaintsTheFrame)
{
    Dial->setFocus();
    ASSERT_TRUE(Dial->hasFocus());
    // Drops the frame drawn for taking the focus, leaving only those of the re-creation to be
    // counted.
    Settle();
    Dial->SetBorderStyle(bsSingle);
    EXPECT_TRUE(Dial->hasFocus());
    // Once for the focus the new window takes, once for the new border.
    EXPECT_EQ(Dial->LoneFrames, 2);
}

// The focus shows in the frame alone, so the stored face must stay valid and no full repaint may
// follow.
TEST_F(DialWindow, FocusChangesRepaintOnlyTheFrame)
{
    ASSERT_FALSE(Dial->BitmapInvalid()) << "the face has not been painted";
    Dial->setFocus();
    ASSERT_TRUE(Dial->hasFocus());
    QApplication::processEvents();
    EXPECT_EQ(Dial->LoneFrames, 1);
    EXPECT_EQ(Dial->Paints, 0);
    EXPECT_FALSE(Dial->BitmapInvalid());

    Neighbour->setFocus();
    QApplication::processEvents();
    // The counter is not reset in between: one frame for gaining the focus and one for losing it.
    EXPECT_EQ(Dial->LoneFrames, 2);
    EXPECT_EQ(Dial->Paints, 0);
    EXPECT_FALSE(Dial->BitmapInvalid());
}

TEST_F(DialWindow, ColourChangesMarkTheFaceStale)
{
    struct Case {
        const char* Name;
        std::function<void()> Change;
        // Whether a full repaint follows. The face is expected to go stale in each row, even in
        // the one without a repaint.
        bool Repaints;
    };
    const Case Cases[] = {
        {"own colour", [&] { Dial->SetColor(clRed); }, true},
        {"parent's colour, followed",
         [&] {
             Dial->SetParentColor(true);
             // Uses up the repaint that starting to follow may cause, so the one counted later
             // belongs to the form's new colour.
             Settle();
             Form.SetColor(clLime);
         },
         true},
        {"parent's colour, not followed",
         [&] {
             Dial->SetColor(clBlue);
             // Paints the blue and forgets it. The form's white then marks the face stale but must
             // not cause a repaint, as the dial has its own colour again.
             Settle();
             Form.SetColor(clWhite);
         },
         false},
        {"3-D look", [&] { Dial->SetCtl3D(!Dial->Ctl3D()); }, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Needed after the row that is not followed: it leaves a stale face with no repaint
        // pending, and the check below would fail for the next row.
        Dial->Invalidate();
        Settle();
        ASSERT_FALSE(Dial->BitmapInvalid()) << "the face has not been painted";
        C.Change();
        EXPECT_TRUE(Dial->BitmapInvalid());
        QApplication::processEvents();
        EXPECT_EQ(Dial->Paints, C.Repaints ? 1 : 0);
    }
    // Followed, the parent's colour becomes the dial's.
    Dial->SetParentColor(true);
    // White is the form's colour since the third row; the dial takes it as soon as it follows
    // again.
    EXPECT_EQ(Dial->Color(), clWhite);
    EXPECT_TRUE(Dial->ParentColor());
}

TEST_F(DialWindow, SystemColourChangeRepaintsTheFaceInTheNewColours)
{
    ASSERT_EQ(Dial->Color(), clBtnFace);
    ASSERT_NE(Dial->Bitmap(), nullptr) << "the face has not been painted";
    const TPoint C = Dial->Center();
    const TColor Before = Dial->Bitmap()->Canvas()->Pixel(C.X, C.Y);

    // The palette belongs to the whole application. The destructor puts it back even when an
    // assertion leaves the test early, and runs the events so that the widgets take it in before
    // the fixture goes.
    struct PaletteBack {
        QPalette Original = QApplication::palette();
        ~PaletteBack()
        {
            QApplication::setPalette(Original);
            QApplication::processEvents();
        }
    } Restore;
    QPalette Changed = Restore.Original;
    Changed.setColor(QPalette::Button, QColor(0x20, 0x60, 0xA0));
    QApplication::setPalette(Changed);
    // The change reaches the widgets through posted events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Dial->Paints > 0; }));
    const TColor After = Dial->Bitmap()->Canvas()->Pixel(C.X, C.Y);
    EXPECT_EQ(After, rotaview::FromQColor(QColor(0x20, 0x60, 0xA0)));
    // Guards against a starting palette that already had this colour, with which the check above
    // would prove nothing.
    EXPECT_NE(After, Before);
    EXPECT_FALSE(Dial->BitmapInvalid());
}

TEST(DialLoading, FiresOnChangeOnceAtTheEnd)
{
    TDialButton Dial;
    int Changes = 0;
    QObject* Sender = nullptr;
    Dial.SetOnChange([&](QObject* S) {
        ++Changes;
        Sender = S;
    });
    // Adds the loading flag to the state by hand and keeps the other flags. Loaded must then clear
    // it and call the handler once with the dial as sender, though no position was written.
    Dial.SetControlState(Dial.ControlState() | csLoading);
    Dial.Loaded();
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Sender, &Dial);
    EXPECT_FALSE(Dial.ControlState() & csLoading);
}

} // namespace
