// The dial's keyboard under real delivery: the key code every key reaches
// OnKeyDown with, Tab through the key-down hook, key preview on the parent
// form and on that form's own parent form, the typed characters of
// OnKeyPress and the releases of OnKeyUp.
#include "dial/DialButton.h"
#include "platform/application/Form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

// QTest presses the modifiers as keys of their own before the key they go with, so Ctrl+Tab brings
// VK_CONTROL and then VK_TAB. Handlers that count or log presses drop the modifiers through this
// check; without it that click would count as two key-downs.
bool IsModifier(uint16_t AKey)
{
    return AKey == VK_SHIFT || AKey == VK_CONTROL || AKey == VK_MENU;
}

// An outer form holding an inner form (a form placed inside another) that
// holds a line edit, the dial and a second line edit, in this tab order. The
// dial has the focus, at Position 50 in 0..100.
class DialKeyboard : public testing::Test {
protected:
    void SetUp() override
    {
        Outer.resize(360, 200);
        Inner = new TForm(&Outer);
        // Qt::Widget embeds the inner form in Outer as a plain child rather than a window of its
        // own. Changing window flags can hide a widget, so this comes before Outer.show(), which
        // shows the children too.
        Inner->setWindowFlags(Qt::Widget);
        Inner->setGeometry(10, 10, 330, 160);
        Before = new QLineEdit(Inner);
        Before->setGeometry(10, 10, 80, 24);
        Dial = new TDialButton(Inner);
        Dial->SetBounds(100, 10, 100, 100);
        After = new QLineEdit(Inner);
        After->setGeometry(210, 10, 80, 24);
        // The dial stands between the two edits so that the focus tells the directions apart: Tab
        // from it must land on After, Shift+Tab on Before.
        Inner->SetTabOrder(Before, 0);
        Inner->SetTabOrder(Dial, 1);
        Inner->SetTabOrder(After, 2);
        Dial->SetPosition(50);
        // Records the key as the handler receives it and leaves it unchanged, so whatever the key
        // does by default still happens.
        Dial->SetOnKeyDown([this](QObject*, uint16_t& Key, TShiftState Shift) {
            if (!IsModifier(Key))
                Downs.push_back({Key, Shift});
        });
        Outer.show();
        Outer.activateWindow();
        // A widget has the keyboard focus only while its window is active, so the wait must come
        // before SetFocus. A failed ASSERT here in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Outer));
        Dial->SetFocus();
        ASSERT_TRUE(Dial->hasFocus());
    }

    struct TKeyDown {
        uint16_t Key;
        TShiftState Shift;
    };

    // Outer owns the inner form, and that form owns the edits and the dial, through Qt's parent
    // links. The raw pointers below are therefore never deleted by hand.
    TForm Outer;
    TForm* Inner = nullptr;
    QLineEdit* Before = nullptr;
    TDialButton* Dial = nullptr;
    QLineEdit* After = nullptr;
    // Filled by the handler set in SetUp and never emptied by it, so a test that counts presses
    // clears it before sending a key.
    std::vector<TKeyDown> Downs;
};

TEST_F(DialKeyboard, EveryKeyReachesOnKeyDownWithItsVirtualKeyCode)
{
    struct Case {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        uint16_t Code; // as OnKeyDown sees it: 0 for a key the dial consumed
        TShiftState Shift;
        int32_t Position;
        const char* FocusEnds; // "dial", "before" or "after"
    };
    // The code names the key, not the character or Qt's name for it: Shift+1 arrives from Qt as
    // Key_Exclam but is expected as '1', and Backtab as VK_TAB with ssShift. The keypad modifier
    // alone separates VK_NUMPAD0 + 7 from '7'. The arrows move the value one step from 50, to 51
    // or 49, and reach the handler as 0, while Shift still reports a held Alt.
    const Case Cases[] = {
        {"F1", Qt::Key_F1, Qt::NoModifier, VK_F1, 0, 50, "dial"},
        {"F12", Qt::Key_F12, Qt::NoModifier, VK_F12, 0, 50, "dial"},
        {"Space", Qt::Key_Space, Qt::NoModifier, VK_SPACE, 0, 50, "dial"},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, VK_DELETE, 0, 50, "dial"},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, VK_INSERT, 0, 50, "dial"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, VK_BACK, 0, 50, "dial"},
        {"Return", Qt::Key_Return, Qt::NoModifier, VK_RETURN, 0, 50, "dial"},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE, 0, 50, "dial"},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, VK_TAB, 0, 50, "after"},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB, ssShift, 50, "before"},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, VK_TAB, ssCtrl, 50, "dial"},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, VK_NUMPAD0 + 7, 0, 50, "dial"},
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, VK_ADD, 0, 50, "dial"},
        {"keypad /", Qt::Key_Slash, Qt::KeypadModifier, VK_DIVIDE, 0, 50, "dial"},
        {"7", Qt::Key_7, Qt::NoModifier, '7', 0, 50, "dial"},
        {"letter", Qt::Key_Q, Qt::NoModifier, 'Q', 0, 50, "dial"},
        {"Shift+letter", Qt::Key_Q, Qt::ShiftModifier, 'Q', ssShift, 50, "dial"},
        {"Shift+1", Qt::Key_Exclam, Qt::ShiftModifier, '1', ssShift, 50, "dial"},
        {"slash", Qt::Key_Slash, Qt::NoModifier, VK_OEM_2, 0, 50, "dial"},
        {"bracket", Qt::Key_BracketLeft, Qt::NoModifier, VK_OEM_4, 0, 50, "dial"},
        {"Right", Qt::Key_Right, Qt::NoModifier, 0, 0, 51, "dial"},
        {"Down", Qt::Key_Down, Qt::NoModifier, 0, 0, 49, "dial"},
        {"Alt+Left", Qt::Key_Left, Qt::AltModifier, 0, ssAlt, 49, "dial"},
        {"Alt+Q", Qt::Key_Q, Qt::AltModifier, 'Q', ssAlt, 50, "dial"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The Tab cases leave the focus on an edit and the arrows leave another value, so both are
        // put back before the next key; otherwise the click below would go to the edit.
        Dial->SetFocus();
        Dial->SetPosition(50);
        Downs.clear();
        QTest::keyClick(QApplication::focusWidget(), C.Key, C.Modifiers);
        // ASSERT rather than EXPECT, because the lines below read Downs[0]. A failure here ends
        // the whole test, later cases included.
        ASSERT_EQ(Downs.size(), 1u) << "one key-down per press";
        EXPECT_EQ(Downs[0].Key, C.Code);
        EXPECT_EQ(Downs[0].Shift, C.Shift);
        EXPECT_EQ(Dial->Position(), C.Position);
        // The names are compared as std::string, since comparing the char pointers would compare
        // addresses. The cast gives the branches QWidget* as a common type, which a dial and a
        // line edit pointer lack by themselves.
        const QWidget* Expected = std::string(C.FocusEnds) == "dial" ? static_cast<QWidget*>(Dial)
                                  : std::string(C.FocusEnds) == "before" ? Before
                                                                         : After;
        EXPECT_EQ(QApplication::focusWidget(), Expected);
    }
}

TEST_F(DialKeyboard, TabZeroedByAHandlerKeepsTheFocus)
{
    std::u16string Typed;
    Dial->SetOnKeyDown([](QObject*, uint16_t& Key, TShiftState) {
        if (Key == VK_TAB)
            Key = 0;
    });
    Dial->SetOnKeyPress([&](QObject*, char16_t& Key) { Typed += Key; });
    QTest::keyClick(Dial, Qt::Key_Tab);
    QTest::keyClick(Dial, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Dial->hasFocus());
    // Zeroed in OnKeyDown, the key still types its character.
    EXPECT_EQ(Typed, u"\t\t");
}

TEST_F(DialKeyboard, PreviewingFormsSeeTheKeyFirstAndMayEndIt)
{
    std::vector<std::string> Log;
    // Builds a handler that logs a key and then zeroes it if it is AZeroed. The parameters are
    // captured by value because they are gone by the time the handler runs; Log is captured by
    // reference and outlives the clicks.
    const auto Logger = [&](const char* AWho, uint16_t AZeroed) {
        return [&Log, AWho, AZeroed](QObject*, uint16_t& Key, TShiftState) {
            if (IsModifier(Key))
                return;
            // Logged before the zeroing, so the log also names the form that ended the key, as in
            // "inner 88" for X.
            Log.push_back(std::string(AWho) + " " + std::to_string(Key));
            if (Key == AZeroed)
                Key = 0;
        };
    };
    Inner->SetOnKeyDown(Logger("inner", 'X'));
    Outer.SetOnKeyDown(Logger("outer", VK_RIGHT));
    // No key sent here has the code 0xFFFF, so the dial's logger never zeroes one.
    Dial->SetOnKeyDown(Logger("dial", 0xFFFF));

    // Without preview the forms see nothing.
    QTest::keyClick(Dial, Qt::Key_A);
    EXPECT_EQ(Log, std::vector<std::string>{"dial 65"});

    Inner->SetKeyPreview(true);
    Outer.SetKeyPreview(true);
    Log.clear();
    QTest::keyClick(Dial, Qt::Key_A);
    QTest::keyClick(Dial, Qt::Key_X);
    QTest::keyClick(Dial, Qt::Key_Right);
    // The inner form comes first, then the outer, then the dial. A (65) passes all three, X (88)
    // ends at the inner form, and the right arrow (39) passes the inner form and ends at the
    // outer.
    const std::vector<std::string> Expected = {"inner 65", "outer 65", "dial 65", "inner 88", "inner 39", "outer 39"};
    EXPECT_EQ(Log, Expected);
    EXPECT_EQ(Dial->Position(), 50) << "the outer form took the arrow before the dial";

    // A zeroed Tab moves no focus, wherever it was zeroed.
    Inner->SetOnKeyDown([](QObject*, uint16_t& Key, TShiftState) {
        if (Key == VK_TAB)
            Key = 0;
    });
    // Both forms still preview, and the dial's own handler does not zero Tab, so it is the inner
    // form's zeroing that keeps the focus here.
    QTest::keyClick(Dial, Qt::Key_Tab);
    EXPECT_TRUE(Dial->hasFocus());
}

TEST_F(DialKeyboard, KeyPressGetsTheTypedCharacterAfterKeyDown)
{
    struct Case {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::u16string Typed;
    };
    // With Ctrl a letter types its place in the alphabet: A gives 1 and Z gives 26, which is 0x1A.
    // Ctrl also turns Return's \r into \n. An empty string means that OnKeyPress must not be
    // called at all.
    const Case Cases[] = {
        {"letter", Qt::Key_Q, Qt::NoModifier, u"q"},
        {"digit", Qt::Key_7, Qt::NoModifier, u"7"},
        {"keypad digit", Qt::Key_7, Qt::KeypadModifier, u"7"},
        {"Space", Qt::Key_Space, Qt::NoModifier, u" "},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, u"\b"},
        {"Return", Qt::Key_Return, Qt::NoModifier, u"\r"},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, u"\n"},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, u"\x1B"},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, u"\x01"},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, u"\x1A"},
        {"Alt+A", Qt::Key_A, Qt::AltModifier, u""},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, u""},
        {"F1", Qt::Key_F1, Qt::NoModifier, u""},
        {"arrow", Qt::Key_Up, Qt::NoModifier, u""},
    };
    std::vector<std::string> Order;
    std::u16string Typed;
    Dial->SetOnKeyDown([&](QObject*, uint16_t& Key, TShiftState) {
        if (!IsModifier(Key))
            Order.push_back("down");
    });
    Dial->SetOnKeyPress([&](QObject*, char16_t& Key) {
        Order.push_back("press");
        Typed += Key;
    });
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Order.clear();
        Typed.clear();
        QTest::keyClick(Dial, C.Key, C.Modifiers);
        EXPECT_EQ(Typed, C.Typed);
        // One key-down plus one press per typed character: Space leaves two entries, F1 just the
        // one.
        EXPECT_EQ(Order.size(), 1 + C.Typed.size());
        EXPECT_EQ(Order.front(), "down");
    }
    // The text comes from the keyboard's layout, as Qt reports it.
    Typed.clear();
    // This overload takes the character itself instead of a Qt::Key, so the capital Q and the
    // percent sign are the text the event carries.
    QTest::keyClick(Dial, 'Q', Qt::ShiftModifier);
    QTest::keyClick(Dial, '%', Qt::ShiftModifier);
    EXPECT_EQ(Typed, u"Q%");
}

TEST_F(DialKeyboard, ACharacterChangedOrSwallowedOnTheWay)
{
    std::u16string DialSaw;
    Dial->SetOnKeyPress([&](QObject*, char16_t& Key) { DialSaw += Key; });
    Inner->SetKeyPreview(true);
    Inner->SetOnKeyPress([](QObject*, char16_t& Key) {
        if (Key == u'a')
            Key = u'b';
        else if (Key == u'x')
            Key = 0;
    });
    // The events are built by hand because keyClick would not let the test read their accepted
    // flag afterwards. sendEvent delivers at once and takes no ownership, so they can live on the
    // stack.
    QKeyEvent A(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(Dial, &A);
    QKeyEvent X(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(Dial, &X);
    EXPECT_EQ(DialSaw, u"b") << "the form changed a, swallowed x";
    EXPECT_FALSE(A.isAccepted()) << "a key nobody consumed goes on to the parent";
    EXPECT_TRUE(X.isAccepted()) << "a swallowed character goes no further";

    // The dial's own handler may swallow it too.
    Dial->SetOnKeyPress([](QObject*, char16_t& Key) { Key = 0; });
    QKeyEvent Q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(Dial, &Q);
    EXPECT_TRUE(Q.isAccepted());
}

TEST_F(DialKeyboard, KeyUpReportsTheKeyAndTheShiftStateAtTheRelease)
{
    struct TKeyUp {
        uint16_t Key;
        TShiftState Shift;
        // Lets EXPECT_EQ compare whole vectors of releases, order included.
        bool operator==(const TKeyUp&) const = default;
    };
    std::vector<TKeyUp> Ups;
    // Modifiers are not filtered out here, as their own releases are part of what is checked.
    Dial->SetOnKeyUp([&](QObject*, uint16_t& Key, TShiftState Shift) { Ups.push_back({Key, Shift}); });
    QTest::keyClick(Dial, Qt::Key_Q, Qt::ShiftModifier);
    QTest::keyClick(Dial, Qt::Key_Right);
    QTest::keyClick(Dial, Qt::Key_F1, Qt::ControlModifier);
    // QTest presses and releases the modifiers around the key: a modifier's
    // own release no longer counts it as held.
    const std::vector<TKeyUp> Expected = {{'Q', ssShift},      {VK_SHIFT, 0}, {VK_RIGHT, 0},
                                          {VK_F1, ssCtrl},     {VK_CONTROL, 0}};
    EXPECT_EQ(Ups, Expected);

    // A held key repeats its presses only.
    Ups.clear();
    // The last argument marks the event as an auto-repeat, the kind sent while a key is held down;
    // such a release must not reach OnKeyUp.
    QKeyEvent Repeated(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(Dial, &Repeated);
    EXPECT_TRUE(Ups.empty());

    // A previewing form that zeroes the release ends it there.
    Inner->SetKeyPreview(true);
    Inner->SetOnKeyUp([](QObject*, uint16_t& Key, TShiftState) { Key = 0; });
    // A release without a press is enough, and Ups is still empty from the step before, so an
    // entry could come only from this key passing the form.
    QTest::keyRelease(Dial, Qt::Key_Q);
    EXPECT_TRUE(Ups.empty());
}

} // namespace
