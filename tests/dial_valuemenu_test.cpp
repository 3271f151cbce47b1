// The dial's value menu (ValueMenu): off by default, where it shows and
// what a right press then does, the items it offers and when they are
// greyed, what each does, the program's own items and PopupMenu beside it,
// and handlers that fail or delete the dial. Driven through Qt's delivery:
// a right click or a context key on the dial, a click on an item.
#include "dial/DialButton.h"
#include "platform/application/Clipboard.h"
#include "platform/control/PopupMenu.h"

#include "ReportLog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <functional>
#include <vector>

namespace {

struct TItem {
    QString Caption;
    bool Enabled;
    bool operator==(const TItem&) const = default;
};

void PrintTo(const TItem& AItem, std::ostream* AOut)
{
    *AOut << AItem.Caption.toStdString() << (AItem.Enabled ? "" : " (greyed)");
}

const QString TypeAValue = QString::fromUtf16(u"Type a value\u2026");

// The menu on the screen, whichever it is.
QMenu* ShownMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

std::vector<TItem> ItemsOf(const QMenu* AMenu)
{
    std::vector<TItem> Items;
    for (const QAction* Action : AMenu->actions())
        Items.push_back({Action->text(), Action->isEnabled()});
    return Items;
}

} // namespace

// A dial of 0..100 at 50, its pointer straight up, focused in an active
// window; its OnChange counted. The C locale reads the numbers.
class ValueMenu : public testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        Host.resize(240, 130);
        Host.show();
        QApplication::setActiveWindow(&Host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
        NewDial();
        Clipboard().SetAsText(QString());
    }

    void TearDown() override
    {
        if (QMenu* Shown = ShownMenu())
            Shown->close();
        ForgetQTestMouseButtons();
    }

    void NewDial()
    {
        delete Dial.data();
        Dial = new TDialButton(&Host);
        Dial->SetBounds(10, 10, 100, 100);
        Dial->SetPosition(50);
        Dial->SetOnChange([this](QObject*) { ++Changes; });
        Dial->show();
        Dial->SetFocus();
        QApplication::processEvents();
        Changes = 0;
    }

    QWindow* Window() { return Host.windowHandle(); }

    // The menu that a right click at AAt (window coordinates) shows, once
    // the release has been handled; none when none shows.
    QMenu* RightClick(QPoint AAt = Beside)
    {
        QTest::mouseClick(Window(), Qt::RightButton, {}, AAt);
        QApplication::processEvents();
        return ShownMenu();
    }

    // The dial's open editor, or none.
    QLineEdit* Editor() const
    {
        for (QLineEdit* Edit : Dial->findChildren<QLineEdit*>())
            if (Edit->isVisible())
                return Edit;
        return nullptr;
    }

    // Clicks the item with ACaption in the menu on the screen, as a user
    // does, and lets the command that follows the menu run.
    void Choose(const QString& ACaption)
    {
        QMenu* Shown = ShownMenu();
        ASSERT_NE(Shown, nullptr);
        for (QAction* Action : Shown->actions())
            if (Action->text() == ACaption) {
                QTest::mouseClick(Shown, Qt::LeftButton, {}, Shown->actionGeometry(Action).center());
                QApplication::processEvents();
                EXPECT_EQ(ShownMenu(), nullptr);
                return;
            }
        FAIL() << "no item " << ACaption.toStdString();
    }

    // Left of the centre, beside the upright pointer.
    static constexpr QPoint Beside{30, 60};

    QWidget Host;
    QPointer<TDialButton> Dial;
    int Changes = 0;
};

TEST_F(ValueMenu, OffByDefaultARightPressStepsAndNoMenuShows)
{
    EXPECT_FALSE(Dial->ValueMenu());
    EXPECT_FALSE(Dial->OnValueMenu());
    QTest::mouseClick(Window(), Qt::RightButton, {}, Beside);
    EXPECT_EQ(Dial->Position(), 49);
    QTest::keyClick(Window(), Qt::Key_Menu);
    QTest::keyClick(Window(), Qt::Key_F10, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(ShownMenu(), nullptr);
}

TEST_F(ValueMenu, ARightClickShowsItAtTheMouseAndTheKeysBesideThePointer)
{
    int Downs = 0, Ups = 0, Exits = 0;
    Dial->SetOnMouseDown([&](QObject*, TMouseButton, TShiftState, int, int) { ++Downs; });
    Dial->SetOnMouseUp([&](QObject*, TMouseButton, TShiftState, int, int) { ++Ups; });
    Dial->SetOnExit([&](QObject*) { ++Exits; });
    Dial->SetValueMenu(true);

    // The press and release run their course, but neither steps nor repeats.
    QMenu* Shown = RightClick();
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(Shown->pos(), Host.mapToGlobal(Beside));
    EXPECT_EQ(Dial->Position(), 50);
    EXPECT_FALSE(Repeating(*Dial));
    EXPECT_EQ(Downs, 1);
    EXPECT_EQ(Ups, 1);
    Shown->close();

    // Nor does a right press on the pointer turn the dial after the mouse.
    const TRect R = Dial->PointerRect();
    const QPoint OnPointer = Dial->mapTo(&Host, QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    QTest::mousePress(Window(), Qt::RightButton, {}, OnPointer);
    EXPECT_FALSE(Dial->MouseCapture());
    QTest::mouseMove(Window(), OnPointer + QPoint(40, 30));
    QTest::mouseRelease(Window(), Qt::RightButton, {}, OnPointer + QPoint(40, 30));
    EXPECT_EQ(Dial->Position(), 50);
    QApplication::processEvents();
    ASSERT_NE(ShownMenu(), nullptr);
    ShownMenu()->close();

    // A left drag under way ends at the right press, as its release would
    // end it: the mouse no longer turns the dial.
    int Finished = 0;
    QObject::connect(Dial, &TCustomDialButton::turnFinished, [&] { ++Finished; });
    QTest::mousePress(Window(), Qt::LeftButton, {}, OnPointer);
    QTest::mousePress(Window(), Qt::RightButton, {}, OnPointer);
    EXPECT_EQ(Finished, 1);
    EXPECT_FALSE(Dial->MouseCapture());
    QTest::mouseMove(Window(), OnPointer + QPoint(40, 30));
    EXPECT_EQ(Dial->Position(), 50);
    QTest::mouseRelease(Window(), Qt::RightButton, {}, OnPointer);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, OnPointer);
    QApplication::processEvents();
    ASSERT_NE(ShownMenu(), nullptr);
    ShownMenu()->close();

    const QPoint KeyPlace = Dial->mapToGlobal(QPoint(R.Right, (R.Top + R.Bottom) / 2));
    for (const auto& [Key, Modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}, {Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(testing::Message() << "key " << Key);
        QTest::keyClick(Window(), Key, Modifiers);
        QApplication::processEvents();
        ASSERT_NE(ShownMenu(), nullptr);
        EXPECT_EQ(ShownMenu()->pos(), KeyPlace);
        ShownMenu()->close();
    }
    // The menu took no focus from the dial.
    EXPECT_TRUE(Dial->hasFocus());
    EXPECT_EQ(Exits, 0);
}

TEST_F(ValueMenu, ItsItemsAndWhichAreGreyed)
{
    struct TCase {
        const char* What;
        int32_t Position, DefaultPos, Min, Max;
        bool Editable;
        const char* Clipboard;
        std::vector<TItem> Items;
    };
    const TCase Cases[] = {
        {"at the default, no number to paste", 50, 50, 0, 100, false, "loud",
         {{"Reset", false}, {"Copy", true}, {"Paste", false}}},
        {"away from the default, editable, a number to paste", 50, 0, 0, 100, true, "42",
         {{"Reset", true}, {TypeAValue, true}, {"Copy", true}, {"Paste", true}}},
        {"at a default below Min, clamped to Min", 0, -20, 0, 100, false, "",
         {{"Reset", false}, {"Copy", true}, {"Paste", false}}},
        {"short of a default above Max", 99, 500, 0, 100, false, " 7 ",
         {{"Reset", true}, {"Copy", true}, {"Paste", true}}},
    };
    Dial->SetValueMenu(true);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        Dial->SetParams(C.Position, C.Min, C.Max);
        Dial->SetDefaultPos(C.DefaultPos);
        Dial->SetEditable(C.Editable);
        Clipboard().SetAsText(QString::fromUtf8(C.Clipboard));
        QMenu* Shown = RightClick();
        ASSERT_NE(Shown, nullptr);
        EXPECT_EQ(ItemsOf(Shown), C.Items);
        Shown->close();
    }
}

TEST_F(ValueMenu, ResetSetsTheDefaultClampedWithOneChange)
{
    int Signals = 0;
    QObject::connect(Dial, &TCustomDialButton::positionChanged, [&] { ++Signals; });
    Dial->SetValueMenu(true);
    Dial->SetDefaultPos(20);
    RightClick();
    Choose("Reset");
    EXPECT_EQ(Dial->Position(), 20);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Signals, 1);
    Dial->SetDefaultPos(500);
    RightClick();
    Choose("Reset");
    EXPECT_EQ(Dial->Position(), 100);
    EXPECT_EQ(Changes, 2);
}

TEST_F(ValueMenu, CopyWritesTheValuesTextAndPasteReadsItBack)
{
    Dial->SetValueMenu(true);
    Dial->SetParams(-35, -600, 120);
    Dial->SetValueDecimals(1);
    Dial->SetValuePrefix("Gain ");
    Dial->SetValueSuffix(" dB");
    Changes = 0;
    RightClick();
    Choose("Copy");
    EXPECT_EQ(Clipboard().AsText(), "Gain -3.5 dB");
    EXPECT_EQ(Changes, 0);

    // Read as a typed value is, with or without the dial's own words
    // around it, and clamped into the range.
    struct TCase {
        const char* Pasted;
        int32_t Becomes;
    };
    for (const TCase& C : {TCase{"Gain -3.5 dB", -35}, {"-6", -60}, {" 1.25 ", 13}, {"-3.5 dB", -35}, {"Gain 4", 40},
                           {"99999", 120}, {"-99999", -600}}) {
        SCOPED_TRACE(C.Pasted);
        Dial->SetPosition(C.Becomes == 0 ? 1 : 0);
        Changes = 0;
        Clipboard().SetAsText(C.Pasted);
        RightClick();
        Choose("Paste");
        EXPECT_EQ(Dial->Position(), C.Becomes);
        EXPECT_EQ(Changes, 1);
    }

    // The clipboard is read when Paste is chosen: by then it may hold no
    // number.
    Clipboard().SetAsText("12");
    QMenu* Shown = RightClick();
    ASSERT_NE(Shown, nullptr);
    Clipboard().SetAsText("loud");
    Changes = 0;
    Choose("Paste");
    EXPECT_EQ(Dial->Position(), -600);
    EXPECT_EQ(Changes, 0);
}

TEST_F(ValueMenu, TypeAValueOpensTheEditorOnTheNumber)
{
    Dial->SetValueMenu(true);
    Dial->SetEditable(true);
    RightClick();
    Choose(TypeAValue);
    QLineEdit* Edit = Editor();
    ASSERT_NE(Edit, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Edit);
    EXPECT_EQ(Edit->text(), "50");
    EXPECT_EQ(Edit->selectedText(), "50");
    QTest::keyClicks(Edit, "7");
    QTest::keyClick(Edit, Qt::Key_Return);
    EXPECT_EQ(Dial->Position(), 7);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Dial->hasFocus());

    // Editable turned off while the menu shows: the item opens nothing.
    RightClick();
    Dial->SetEditable(false);
    Choose(TypeAValue);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(Dial->hasFocus());
}

TEST_F(ValueMenu, AHandlerAddsItemsOfItsOwnToEachShowing)
{
    std::vector<QObject*> Senders;
    QStringList Chosen;
    Dial->SetValueMenu(true);
    Dial->SetOnValueMenu([&](QObject* Sender, TPopupMenu* Menu) {
        Senders.push_back(Sender);
        Menu->Add("-");
        Menu->Add("Learn MIDI controller",
                  [&](QObject* Item) { Chosen << static_cast<TMenuItem*>(Item)->Caption(); });
    });
    EXPECT_TRUE(Dial->OnValueMenu());
    const std::vector<TItem> Want = {{"Reset", true}, {"Copy", true}, {"Paste", false}, {"", true},
                                     {"Learn MIDI controller", true}};
    for (int Showing = 0; Showing < 2; ++Showing) {
        QMenu* Shown = RightClick();
        ASSERT_NE(Shown, nullptr);
        EXPECT_EQ(ItemsOf(Shown), Want);
        if (Showing == 0)
            Shown->close();
    }
    EXPECT_EQ(Senders, (std::vector<QObject*>{Dial, Dial}));
    Choose("Learn MIDI controller");
    EXPECT_EQ(Chosen, QStringList{"Learn MIDI controller"});

    Dial->SetOnValueMenu(nullptr);
    EXPECT_FALSE(Dial->OnValueMenu());
    QMenu* Shown = RightClick();
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(ItemsOf(Shown).size(), 3u);
    EXPECT_EQ(Senders.size(), 2u);
}

TEST_F(ValueMenu, APopupMenuOfTheDialsOwnWins)
{
    TPopupMenu Own;
    Own.Add("Own item");
    int Handled = 0;
    Dial->SetValueMenu(true);
    Dial->SetOnValueMenu([&](QObject*, TPopupMenu*) { ++Handled; });
    Dial->SetPopupMenu(&Own);
    // The right press is then as it always is with a PopupMenu: it steps.
    QMenu* Shown = RightClick();
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(Shown, Own.Showing());
    EXPECT_EQ(Dial->Position(), 49);
    EXPECT_EQ(Handled, 0);
    Shown->close();

    Dial->SetPopupMenu(nullptr);
    Shown = RightClick();
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(ItemsOf(Shown).front().Caption, "Reset");
    EXPECT_EQ(Dial->Position(), 49);
    EXPECT_EQ(Handled, 1);
}

TEST_F(ValueMenu, OffAgainOrDisabledTheDialOffersNone)
{
    Dial->SetValueMenu(true);
    ASSERT_NE(RightClick(), nullptr);
    // Turned off, it takes a menu on the screen along.
    Dial->SetValueMenu(false);
    EXPECT_FALSE(Dial->ValueMenu());
    EXPECT_EQ(ShownMenu(), nullptr);
    EXPECT_EQ(RightClick(), nullptr);
    EXPECT_EQ(Dial->Position(), 49);

    Dial->SetValueMenu(true);
    Dial->SetEnabled(false);
    Dial->ContextPopup(Dial->mapToGlobal(QPoint(20, 20)));
    QApplication::processEvents();
    EXPECT_EQ(ShownMenu(), nullptr);
}

// The dial deleted by what a menu runs: Reset's OnChange, an item of the
// program's, the program's handler as the menu is about to show. Nothing
// touches the dead dial, and no menu stays behind.
TEST_F(ValueMenu, WhatTheMenuRunsMayDeleteTheDial)
{
    struct TCase {
        const char* What;
        std::function<void(QPointer<TDialButton>&)> Arm;
        const char* Choice;
    };
    const TCase Cases[] = {
        {"Reset's OnChange",
         [](QPointer<TDialButton>& D) { D->SetOnChange([&D](QObject*) { delete D.data(); }); }, "Reset"},
        {"Paste's positionChanged",
         [](QPointer<TDialButton>& D) {
             Clipboard().SetAsText("9");
             QObject::connect(D, &TCustomDialButton::positionChanged, [&D] { delete D.data(); });
         },
         "Paste"},
        {"an item of the program's",
         [](QPointer<TDialButton>& D) {
             D->SetOnValueMenu([&D](QObject*, TPopupMenu* Menu) { Menu->Add("Remove", [&D](QObject*) { delete D.data(); }); });
         },
         "Remove"},
        {"OnValueMenu", [](QPointer<TDialButton>& D) { D->SetOnValueMenu([&D](QObject*, TPopupMenu*) { delete D.data(); }); },
         nullptr},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        NewDial();
        Dial->SetValueMenu(true);
        Dial->SetDefaultPos(10);
        C.Arm(Dial);
        QTest::mouseClick(Window(), Qt::RightButton, {}, Beside);
        QApplication::processEvents();
        if (C.Choice)
            Choose(C.Choice);
        EXPECT_TRUE(Dial.isNull());
        EXPECT_EQ(ShownMenu(), nullptr);
    }
}

TEST_F(ValueMenu, AFailingHandlerIsReportedAndTheMenuShowsAsItStands)
{
    TReportLog Log;
    Dial->SetValueMenu(true);
    Dial->SetOnValueMenu([](QObject*, TPopupMenu* Menu) {
        Menu->Add("Half");
        throw EInvalidOperation("menu handler failed");
    });
    QMenu* Shown = RightClick();
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(Log.Texts, QStringList{"menu handler failed"});
    EXPECT_EQ(ItemsOf(Shown), (std::vector<TItem>{{"Reset", true}, {"Copy", true}, {"Paste", false}, {"Half", true}}));

    // An item whose OnChange fails has changed the value all the same.
    Dial->SetOnChange([](QObject*) { throw EInvalidOperation("change failed"); });
    Choose("Reset");
    EXPECT_EQ(Dial->Position(), 0);
    EXPECT_EQ(Log.Texts, (QStringList{"menu handler failed", "change failed"}));
    EXPECT_NE(RightClick(), nullptr);
}
