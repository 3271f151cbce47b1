// Typing the dial's value: the keys that open the editor, the handlers that
// keep it shut, the commit by Return and by leaving the editor, the reading
// of what was typed (locale, rounding, clamping), Escape, and the dial
// hidden, disabled or deleted while the editor is open.
#include "dial/DialButton.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include <climits>
#include <functional>

namespace {

// The window counts the keys that reach it past the dial.
class TKeyCountingWindow : public QWidget {
public:
    int Keys = 0;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override
    {
        ++Keys;
        AEvent->accept();
    }
};

// An editable dial of -1000..1000 at 35 with one decimal ("3.5"), focused
// in an active window with a line edit after it in the tab order; OnChange,
// OnEnter and OnExit counted. The C locale unless a case sets another.
class DialValueEditor : public testing::Test {
public:
    void SetUp() override
    {
        Host.resize(240, 120);
        Host.show();
        NewDial();
    }

    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    void NewDial()
    {
        delete Dial.data();
        delete Other.data();
        Dial = new TDialButton(&Host);
        Dial->SetBounds(10, 10, 100, 100);
        Dial->SetParams(35, -1000, 1000);
        Dial->SetValueDecimals(1);
        Dial->SetValueSuffix(QStringLiteral(" dB"));
        Dial->SetEditable(true);
        Dial->SetOnChange([this](QObject*) { ++Changes; });
        Dial->SetOnEnter([this](QObject*) { ++Enters; });
        Dial->SetOnExit([this](QObject*) { ++Exits; });
        Dial->show();
        Other = new QLineEdit(&Host);
        Other->setGeometry(120, 10, 100, 24);
        Other->show();
        QApplication::setActiveWindow(&Host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
        Dial->SetFocus();
        QApplication::processEvents();
        ASSERT_TRUE(Dial->hasFocus());
        Changes = Enters = Exits = 0;
        Host.Keys = 0;
    }

    // The open editor, or none.
    QLineEdit* Editor() const
    {
        for (QLineEdit* E : Dial->findChildren<QLineEdit*>())
            if (E->isVisible())
                return E;
        return nullptr;
    }

    // A key typing AText, sent to the focused widget.
    static void Type(Qt::Key AKey, const QString& AText)
    {
        QWidget* To = QApplication::focusWidget();
        ASSERT_NE(To, nullptr);
        QKeyEvent Press(QEvent::KeyPress, AKey, Qt::NoModifier, AText);
        QApplication::sendEvent(To, &Press);
        QKeyEvent Release(QEvent::KeyRelease, AKey, Qt::NoModifier, AText);
        QApplication::sendEvent(To, &Release);
    }
    static void Key(Qt::Key AKey) { QTest::keyClick(QApplication::focusWidget(), AKey); }
    // AText typed over all the editor holds, as the user types it.
    static void TypeOver(QLineEdit* AEditor, const QString& AText)
    {
        AEditor->selectAll();
        AEditor->insert(AText);
    }

    // Opens the editor with F2, puts AText in it and presses Return.
    void Commit(const QString& AText)
    {
        Key(Qt::Key_F2);
        ASSERT_NE(Editor(), nullptr);
        TypeOver(Editor(), AText);
        Key(Qt::Key_Return);
    }

    TKeyCountingWindow Host;
    QPointer<TDialButton> Dial;
    QPointer<QLineEdit> Other;
    int Changes = 0;
    int Enters = 0;
    int Exits = 0;
};

TEST_F(DialValueEditor, EachOpeningKeyOpensTheEditorOverTheDialWithTheNumber)
{
    struct Case {
        const char* Locale;
        Qt::Key Key;
        const char16_t* Typed;
        const char16_t* Text; // what the editor holds
        bool Selected;        // all of it
    };
    const Case Cases[] = {
        {"C", Qt::Key_F2, u"", u"3.5", true},
        {"C", Qt::Key_Return, u"\r", u"3.5", true},
        {"C", Qt::Key_Enter, u"\r", u"3.5", true},
        {"C", Qt::Key_7, u"7", u"7", false},
        {"C", Qt::Key_Minus, u"-", u"-", false},
        {"C", Qt::Key_Period, u".", u".", false},
        {"de_DE", Qt::Key_F2, u"", u"3,5", true},
        {"de_DE", Qt::Key_Comma, u",", u",", false},
        {"sv_SE", Qt::Key_Minus, u"\u2212", u"\u2212", false},
        {"fa_IR", Qt::Key_4, u"\u06F4", u"\u06F4", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Locale << ", key " << C.Key);
        QLocale::setDefault(QLocale(QString::fromLatin1(C.Locale)));
        NewDial();
        Type(C.Key, QString::fromUtf16(C.Typed));
        QLineEdit* Edit = Editor();
        ASSERT_NE(Edit, nullptr);
        EXPECT_TRUE(Edit->hasFocus());
        EXPECT_EQ(Edit->text(), QString::fromUtf16(C.Text));
        EXPECT_EQ(Edit->selectedText(), C.Selected ? Edit->text() : QString());
        EXPECT_EQ(Edit->font(), Dial->font());
        // Over the dial, centred on its face.
        EXPECT_TRUE(QRect(0, 0, Dial->width(), Dial->height()).contains(Edit->geometry()));
        EXPECT_LE(std::abs(Edit->geometry().center().x() - Dial->Center().X), 1);
        EXPECT_LE(std::abs(Edit->geometry().center().y() - Dial->Center().Y), 1);
        // The opening key did nothing else.
        EXPECT_EQ(Dial->Position(), 35);
        EXPECT_EQ(Host.Keys, 0);
    }
}

TEST_F(DialValueEditor, OtherKeysAndOtherLocalesPointsOpenNothing)
{
    struct Case {
        const char* Locale;
        Qt::Key Key;
        const char16_t* Typed;
    };
    const Case Cases[] = {
        {"C", Qt::Key_A, u"a"}, {"C", Qt::Key_Comma, u","}, {"C", Qt::Key_Space, u" "},
        {"de_DE", Qt::Key_Period, u"."}, {"C", Qt::Key_Plus, u"+"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Locale << ", " << QString::fromUtf16(C.Typed).toStdString());
        QLocale::setDefault(QLocale(QString::fromLatin1(C.Locale)));
        NewDial();
        Type(C.Key, QString::fromUtf16(C.Typed));
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_TRUE(Dial->hasFocus());
    }
    // Not editable: Return goes on to the window, F2 and digits open nothing.
    NewDial();
    EXPECT_FALSE(TDialButton().Editable());
    Dial->SetEditable(false);
    Key(Qt::Key_F2);
    Type(Qt::Key_5, QStringLiteral("5"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Host.Keys, 3);
}

TEST_F(DialValueEditor, AKeyHandlerThatZeroesTheKeyKeepsTheEditorShut)
{
    struct Case {
        const char* Handler;
        Qt::Key Key;
        const char* Typed;
        bool InKeyDown;
    };
    const Case Cases[] = {
        {"OnKeyDown", Qt::Key_F2, "", true},      {"OnKeyDown", Qt::Key_Return, "\r", true},
        {"OnKeyDown", Qt::Key_5, "5", true},      {"OnKeyPress", Qt::Key_Return, "\r", false},
        {"OnKeyPress", Qt::Key_5, "5", false},    {"OnKeyPress", Qt::Key_Minus, "-", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Handler << " zeroes " << C.Key);
        NewDial();
        if (C.InKeyDown)
            Dial->SetOnKeyDown([](QObject*, uint16_t& AKey, TShiftState) { AKey = 0; });
        else
            Dial->SetOnKeyPress([](QObject*, char16_t& AKey) { AKey = 0; });
        Type(C.Key, QString::fromLatin1(C.Typed));
        EXPECT_EQ(Editor(), nullptr);
    }
    // A handler that changes the character: the editor opens with the new one.
    NewDial();
    Dial->SetOnKeyPress([](QObject*, char16_t& AKey) {
        if (AKey == u'x')
            AKey = u'9';
    });
    Type(Qt::Key_X, QStringLiteral("x"));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("9"));
}

TEST_F(DialValueEditor, TypingReplacesTheNumberAndReturnCommitsIt)
{
    Type(Qt::Key_Minus, QStringLiteral("-"));
    QTest::keyClicks(Editor(), QStringLiteral("12.5"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("-12.5"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Dial->Position(), -125);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(Dial->hasFocus());
    // Return went no further than the editor.
    EXPECT_EQ(Host.Keys, 0);
    // Nothing entered or left: the editor is the dial's own.
    EXPECT_EQ(Enters, 0);
    EXPECT_EQ(Exits, 0);
    // The same value again changes nothing, and says so to nobody.
    Commit(QStringLiteral("-12.5"));
    EXPECT_EQ(Changes, 1);
}

TEST_F(DialValueEditor, TheTypedTextIsReadExactlyRoundedAndClamped)
{
    struct Case {
        const char* Locale;
        int Decimals;
        int32_t Min;
        int32_t Max;
        const char16_t* Typed;
        int32_t Position; // 35 when nothing is taken
    };
    const Case Cases[] = {
        {"C", 1, INT32_MIN, INT32_MAX, u"  7 ", 70},
        {"C", 1, INT32_MIN, INT32_MAX, u"+4", 40},
        {"C", 1, INT32_MIN, INT32_MAX, u".5", 5},
        {"C", 1, INT32_MIN, INT32_MAX, u"5.", 50},
        {"C", 1, INT32_MIN, INT32_MAX, u"3.45", 35},
        {"C", 1, INT32_MIN, INT32_MAX, u"3.44999", 34},
        {"C", 1, INT32_MIN, INT32_MAX, u"-3.45", -35},
        {"C", 1, INT32_MIN, INT32_MAX, u"0.05", 1},
        {"C", 1, INT32_MIN, INT32_MAX, u"-0.05", -1},
        {"C", 1, INT32_MIN, INT32_MAX, u"-0.04", 0},
        {"C", 0, INT32_MIN, INT32_MAX, u"2147483647", INT32_MAX},
        {"C", 0, INT32_MIN, INT32_MAX, u"2147483648", INT32_MAX},
        {"C", 0, INT32_MIN, INT32_MAX, u"-2147483648", INT32_MIN},
        {"C", 0, INT32_MIN, INT32_MAX, u"-99999999999999999999999", INT32_MIN},
        {"C", 9, INT32_MIN, INT32_MAX, u"-2.147483648", INT32_MIN},
        {"C", 9, INT32_MIN, INT32_MAX, u"2.1474836475", INT32_MAX},
        {"C", 9, INT32_MIN, INT32_MAX, u"0.0000000015", 2},
        {"C", 1, -1000, 1000, u"5000", 1000},
        {"C", 1, -1000, 1000, u"-100.04", -1000},
        {"de_DE", 1, INT32_MIN, INT32_MAX, u"-1,55", -16},
        {"de_DE", 1, INT32_MIN, INT32_MAX, u"1.5", 15},
        {"sv_SE", 1, INT32_MIN, INT32_MAX, u"\u22122,5", -25},
        {"sv_SE", 1, INT32_MIN, INT32_MAX, u"-2.5", -25},
        {"fa_IR", 1, INT32_MIN, INT32_MAX, u"\u200E\u2212\u06F1\u066B\u06F5", -15},
        {"fa_IR", 1, INT32_MIN, INT32_MAX, u"12", 120},
        // No numbers: nothing is taken.
        {"C", 1, INT32_MIN, INT32_MAX, u"", 35},
        {"C", 1, INT32_MIN, INT32_MAX, u"-", 35},
        {"C", 1, INT32_MIN, INT32_MAX, u".", 35},
        {"C", 1, INT32_MIN, INT32_MAX, u"abc", 35},
        {"C", 1, INT32_MIN, INT32_MAX, u"1e3", 35},
        {"C", 1, INT32_MIN, INT32_MAX, u"1.2.3", 35},
        {"C", 1, INT32_MIN, INT32_MAX, u"1,5", 35},
        {"C", 1, INT32_MIN, INT32_MAX, u"1 000", 35},
        {"C", 1, INT32_MIN, INT32_MAX, u"--1", 35},
        {"C", 1, INT32_MIN, INT32_MAX, u"3.5 dB", 35},
    };
    for (const Case& C : Cases) {
        const QString Typed = QString::fromUtf16(C.Typed);
        SCOPED_TRACE(testing::Message() << C.Locale << ", " << C.Decimals << " decimals: \"" << Typed.toStdString()
                                        << "\"");
        QLocale::setDefault(QLocale(QString::fromLatin1(C.Locale)));
        NewDial();
        Dial->SetParams(35, C.Min, C.Max);
        Dial->SetValueDecimals(C.Decimals);
        Changes = 0;
        Commit(Typed);
        EXPECT_EQ(Dial->Position(), C.Position);
        EXPECT_EQ(Changes, C.Position == 35 ? 0 : 1);
        EXPECT_EQ(Editor(), nullptr);
    }
}

TEST_F(DialValueEditor, LeavingTheEditorCommitsAndTheFocusStaysWhereItWent)
{
    struct Case {
        const char* Way;
        std::function<void(DialValueEditor&)> Leave;
        bool FocusOnOther;
    };
    const Case Cases[] = {
        {"a click on the line edit",
         [](DialValueEditor& T) { QTest::mouseClick(T.Other, Qt::LeftButton, {}, QPoint(5, 5)); }, true},
        {"Tab", [](DialValueEditor&) { Key(Qt::Key_Tab); }, true},
        {"Shift+Tab", [](DialValueEditor&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab); }, false},
        {"the window deactivated", [](DialValueEditor&) { QApplication::setActiveWindow(nullptr); }, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Way);
        NewDial();
        Key(Qt::Key_F2);
        TypeOver(Editor(), QStringLiteral("-2"));
        C.Leave(*this);
        EXPECT_EQ(Dial->Position(), -20);
        EXPECT_EQ(Changes, 1);
        EXPECT_EQ(Editor(), nullptr);
        if (C.FocusOnOther) {
            EXPECT_TRUE(Other->hasFocus());
            EXPECT_EQ(Exits, 1);
        } else {
            QApplication::setActiveWindow(&Host);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
            EXPECT_TRUE(Dial->hasFocus());
            EXPECT_EQ(Exits, 0);
        }
    }
}

// Keys reach the window's focus widget also while the window is not the
// active one; the editor's keys that it passes on to the dial are still
// not the dial's.
TEST_F(DialValueEditor, KeysTheEditorPassesOnAreNotTheDialsAlsoInAnInactiveWindow)
{
    for (const bool Active : {true, false}) {
        SCOPED_TRACE(Active ? "active" : "inactive");
        NewDial();
        if (!Active)
            QApplication::setActiveWindow(nullptr);
        int KeyDowns = 0;
        Dial->SetOnKeyDown([&](QObject*, uint16_t&, TShiftState) { ++KeyDowns; });
        QTest::keyClick(Host.windowHandle(), Qt::Key_F2);
        ASSERT_EQ(Host.focusWidget(), Editor());
        KeyDowns = 0;
        // The line edit takes no Page Up; it goes on to its parent.
        QTest::keyClick(Host.windowHandle(), Qt::Key_PageUp);
        EXPECT_EQ(KeyDowns, 0);
        EXPECT_EQ(Dial->Position(), 35);
        EXPECT_NE(Editor(), nullptr);
    }
}

TEST_F(DialValueEditor, EscapeCancels)
{
    Type(Qt::Key_9, QStringLiteral("9"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Dial->Position(), 35);
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(Dial->hasFocus());
    EXPECT_EQ(Host.Keys, 0);
}

TEST_F(DialValueEditor, HidingOrDisablingTheDialCancelsTheEditor)
{
    struct Case {
        const char* What;
        std::function<void(TDialButton*)> Do;
    };
    const Case Cases[] = {
        {"hidden", [](TDialButton* D) { D->hide(); }},
        {"disabled", [](TDialButton* D) { D->SetEnabled(false); }},
        {"no longer editable", [](TDialButton* D) { D->SetEditable(false); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        NewDial();
        Type(Qt::Key_9, QStringLiteral("9"));
        ASSERT_NE(Editor(), nullptr);
        C.Do(Dial);
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(Dial->Position(), 35);
        EXPECT_EQ(Changes, 0);
        // Back in reach, the dial opens no editor by itself.
        Dial->show();
        Dial->SetEnabled(true);
        QApplication::processEvents();
        EXPECT_EQ(Editor(), nullptr);
    }
}

// An editor nobody typed in holds the dial's value, not the user's: it
// shows the value as it changes and commits nothing; once typed in, it keeps
// what was typed, and a commit writes that.
TEST_F(DialValueEditor, AnUntouchedEditorFollowsTheValueAndCommitsNothing)
{
    struct Case {
        const char* Change;
        std::function<void(TDialButton&)> Make;
    };
    const Case Ways[] = {
        {"the wheel",
         [](TDialButton& D) {
             D.SetWheelPolicy(wpAlways);
             for (int I = 0; I < 3; ++I) {
                 QWheelEvent Wheel(QPointF(50, 50), D.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                 QApplication::sendEvent(&D, &Wheel);
             }
         }},
        {"a program's write", [](TDialButton& D) { D.SetPosition(38); }},
    };
    struct Ending {
        const char* Way;
        std::function<void(DialValueEditor&)> End;
    };
    const Ending Endings[] = {
        {"Return", [](DialValueEditor&) { Key(Qt::Key_Return); }},
        {"a click on the line edit",
         [](DialValueEditor& T) { QTest::mouseClick(T.Other, Qt::LeftButton, {}, QPoint(5, 5)); }},
    };
    for (const Case& C : Ways) {
        for (const Ending& E : Endings) {
            SCOPED_TRACE(testing::Message() << C.Change << ", ended by " << E.Way);
            NewDial();
            Key(Qt::Key_F2);
            ASSERT_NE(Editor(), nullptr);
            C.Make(*Dial);
            ASSERT_EQ(Dial->Position(), 38);
            EXPECT_EQ(Editor()->text(), QStringLiteral("3.8"));
            EXPECT_EQ(Editor()->selectedText(), QStringLiteral("3.8")) << "a first key typed replaces it";
            Changes = 0;
            E.End(*this);
            EXPECT_EQ(Editor(), nullptr);
            EXPECT_EQ(Dial->Position(), 38);
            EXPECT_EQ(Changes, 0);

            // Typed in, the editor keeps the typed value through changes.
            NewDial();
            Key(Qt::Key_F2);
            TypeOver(Editor(), QStringLiteral("-2"));
            C.Make(*Dial);
            EXPECT_EQ(Editor()->text(), QStringLiteral("-2"));
            E.End(*this);
            EXPECT_EQ(Dial->Position(), -20);
        }
    }
}

TEST_F(DialValueEditor, AHandlerMayDeleteTheDialDuringTheCommit)
{
    const std::function<void(DialValueEditor&)> Commits[] = {
        [](DialValueEditor&) { Key(Qt::Key_Return); },
        [](DialValueEditor& T) { QTest::mouseClick(T.Other, Qt::LeftButton, {}, QPoint(5, 5)); },
    };
    for (const auto& Commit : Commits) {
        NewDial();
        Key(Qt::Key_F2);
        QPointer<QLineEdit> Edit = Editor();
        TypeOver(Edit, QStringLiteral("1"));
        Dial->SetOnChange([this](QObject*) { delete Dial.data(); });
        Commit(*this);
        EXPECT_TRUE(Dial.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Edit.isNull());
        // The window goes on taking input.
        QTest::mouseClick(Other, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(Other->hasFocus());
    }
    // Deleted with its editor open, the editor goes with it.
    NewDial();
    Key(Qt::Key_F2);
    QPointer<QLineEdit> Edit = Editor();
    delete Dial.data();
    EXPECT_TRUE(Edit.isNull());
}

} // namespace
