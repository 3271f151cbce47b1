// The dial as Qt code sees it: properties by name, the enumerations by their
// names, the colours as QColor, the signals beside OnChange, qobject_cast.
#include "dial/DialButton.h"

#include "TestSupport.h"
#include "platform/application/Application.h"
#include "platform/application/Timer.h"
#include "platform/canvas/Colors.h"

#include "ReportLog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Carries no Q_OBJECT of its own, so its meta-object is the one of TDialButton. The inherited
// constructors let NewDial pass the form as parent.
class TProbeDial : public TDialButton {
public:
    using TDialButton::TDialButton;
    using TCustomDialButton::StepUp;
};

// A shown 200 by 200 dial with the focus, Position 50 in 0..100: the face
// centre is (99, 99) and the pointer points straight up.
class DialQtFace : public testing::Test {
public:
    // Makes only the window; no dial exists until a test calls NewDial. The window has to be
    // active first, because a widget gets keyboard focus only in an active window, and the key
    // cases depend on that focus.
    void SetUp() override
    {
        Form.resize(240, 240);
        Form.show();
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    // Replaces the dial with one in the known starting state, so that no case sees what the case
    // before it did. Position 50 is set here, before a test attaches handlers or spies, and is
    // therefore not among the changes they count. The events are processed at the end so that
    // showing and focusing are done before the test acts.
    void NewDial()
    {
        delete Dial;
        Dial = new TProbeDial(&Form);
        Dial->SetBounds(10, 10, 200, 200);
        Dial->SetPosition(50);
        Dial->show();
        Dial->setFocus();
        QApplication::processEvents();
    }

    // Runs also when a failed assertion has left a test early, perhaps between a press and its
    // release.
    void TearDown() override { ForgetQTestMouseButtons(); }

    // The point at an angle and a distance from the face centre, in the dial's own coordinates.
    // Angles are tenths of a degree, going clockwise from straight down: 900 is left, 1800 up,
    // 2700 right. With the range 0..100 spread over 300..3300, angle 900 stands for (900 - 300) /
    // 3000 * 100 = 20.
    QPoint At(TDialAngle AnAngle, int ARadius) const
    {
        const TPoint P = Dial->AngleToPoint(AnAngle, Dial->Center(), ARadius);
        return QPoint(P.X, P.Y);
    }
    // The middle of the pointer's rectangle, for presses that must take hold of the pointer. A
    // press beside it makes a step instead.
    QPoint OnPointer() const
    {
        const TRect R = Dial->PointerRect();
        return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }

    QWidget Form;
    // The form owns the dial. QPointer turns null when the dial is deleted, so the delete in
    // NewDial is harmless the first time and never meets a stale address.
    QPointer<TProbeDial> Dial;
};

} // namespace

TEST_F(DialQtFace, SignalsComeExactlyWithOnChangeAndWithEveryChangeOfState)
{
    // What one action must cause, counted from the moment the handlers are attached: the OnChange
    // calls, the arguments of positionChanged and the arguments of stateChanged, each in the order
    // sent.
    struct Case {
        const char* Name;
        std::function<void(DialQtFace&)> Act;
        int Changes;
        QList<int> Positions;
        QList<bool> States;
    };
    // Each expectation starts from Position 50 in 0..100 with State true. SetParams takes
    // position, minimum and maximum: 80 in 0..40 is clamped to 40, and a new range alone still
    // tells one change, with 50 again. The first click or SetState gives false, and setting false
    // a second time is silent.
    const Case Cases[] = {
        {"SetPosition", [](DialQtFace& F) { F.Dial->SetPosition(70); }, 1, {70}, {}},
        {"Right key", [](DialQtFace& F) { QTest::keyClick(F.Dial, Qt::Key_Right); }, 1, {51}, {}},
        {"drag to the left, released away from the dial",
         [](DialQtFace& F) {
             // The drag takes the pointer from 50 to angle 900, which is 20, in one change. The
             // release lies outside the dial, and no change of state is expected, unlike a click
             // that ends on it.
             QTest::mousePress(F.Dial, Qt::LeftButton, Qt::NoModifier, F.OnPointer());
             QTest::mouseMove(F.Dial, F.At(900, 60));
             QTest::mouseRelease(F.Dial, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
         },
         1, {20}, {}},
        {"repeat step",
         [](DialQtFace& F) {
             // Calls the timer's handler directly, so the case needs no waiting and gets exactly
             // one repeat. The timer is there because the loop below has already pressed beside
             // the pointer. The assertion leaves only this lambda, not the test.
             TTimer* Timer = RepeatTimerOf(*F.Dial);
             ASSERT_NE(Timer, nullptr);
             Timer->OnTimer()(Timer);
         },
         1, {52}, {}},
        {"SetParams that clamps", [](DialQtFace& F) { F.Dial->SetParams(80, 0, 40); }, 1, {40}, {}},
        {"SetParams that changes the range only", [](DialQtFace& F) { F.Dial->SetParams(50, 0, 200); }, 1, {50}, {}},
        {"SetParams that changes nothing", [](DialQtFace& F) { F.Dial->SetParams(50, 0, 100); }, 0, {}, {}},
        {"click on the pointer", [](DialQtFace& F) { QTest::mouseClick(F.Dial, Qt::LeftButton, Qt::NoModifier, F.OnPointer()); }, 0,
         {}, {false}},
        {"click beside the pointer", [](DialQtFace& F) { QTest::mouseClick(F.Dial, Qt::LeftButton, Qt::NoModifier, F.At(2700, 30)); },
         1, {51}, {false}},
        {"SetState twice", [](DialQtFace& F) { F.Dial->SetState(false); F.Dial->SetState(false); }, 0, {}, {false}},
        {"end of loading", [](DialQtFace& F) { F.Dial->Loaded(); }, 1, {50}, {}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        NewDial();
        ASSERT_TRUE(Dial->hasFocus());
        // This press comes before the handlers and spies are attached, so the step from 50 to 51
        // is not counted and only the repeat to 52 is. The name is compared as a std::string
        // because == on two char pointers would compare addresses.
        if (std::string(C.Name) == "repeat step") {
            // A press beside the pointer makes the first step; the repeat makes the next.
            QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, 30));
            ASSERT_EQ(Dial->Position(), 51);
        }
        // Handler and signal write into one list, which shows their order relative to each other;
        // the spies below can only show the arguments.
        QStringList Order;
        Dial->SetOnChange([&](QObject*) { Order << "OnChange"; });
        QObject::connect(Dial, &TCustomDialButton::positionChanged, [&](int) { Order << "positionChanged"; });
        QSignalSpy Positions(Dial, &TCustomDialButton::positionChanged);
        QSignalSpy States(Dial, &TCustomDialButton::stateChanged);

        C.Act(*this);

        // The spies' records are copied to plain lists here, so the release at the end of the loop
        // cannot alter what is compared.
        QList<int> SentPositions;
        for (const QList<QVariant>& Arguments : Positions)
            SentPositions << Arguments.at(0).toInt();
        QList<bool> SentStates;
        for (const QList<QVariant>& Arguments : States)
            SentStates << Arguments.at(0).toBool();
        EXPECT_EQ(Order.count("OnChange"), C.Changes);
        EXPECT_EQ(SentPositions, C.Positions);
        EXPECT_EQ(SentStates, C.States);
        // Reads the list in pairs: each OnChange must be followed at once by its positionChanged.
        // An empty list passes here, which is why the counts are checked separately above.
        for (int I = 0; I + 1 < Order.size(); I += 2)
            EXPECT_EQ(Order.mid(I, 2), QStringList({"OnChange", "positionChanged"}));
        // The guard is needed because last() must not be called on an empty list.
        if (!SentStates.isEmpty()) {
            EXPECT_EQ(Dial->State(), SentStates.last());
        }
        // Ends the press that the repeat case leaves held, before the next round deletes this
        // dial.
        QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    }
}

TEST(DialSignals, AFailingOnChangeHandlerStillLeavesTheSignal)
{
    TDialButton D;
    QSignalSpy Positions(&D, &TCustomDialButton::positionChanged);
    D.SetOnChange([](QObject*) { throw std::runtime_error("handler failed"); });
    // The exception reaches the caller of SetPosition, yet by then the signal has gone out once
    // with the new value. Listeners to the signal do not depend on the handler's success.
    EXPECT_THROW(D.SetPosition(30), std::runtime_error);
    ASSERT_EQ(Positions.size(), 1);
    EXPECT_EQ(Positions.at(0).at(0).toInt(), 30);
}

TEST(DialSignals, NoSignalFromADialItsHandlerDeleted)
{
    // On the heap because the handler deletes it in the middle of SetPosition. After that call the
    // test may touch only the spy, which outlives the object it watches.
    auto* D = new TDialButton;
    QSignalSpy Positions(D, &TCustomDialButton::positionChanged);
    D->SetOnChange([D](QObject*) { delete D; });
    D->SetPosition(30);
    EXPECT_EQ(Positions.size(), 0);
}

TEST(DialProperties, EveryPublishedPropertyIsAQtPropertyUnderItsOwnName)
{
    TDialButton D;
    const QMetaObject* Meta = D.metaObject();
    EXPECT_STREQ(Meta->className(), "TDialButton");
    for (const char* Name : {"Position", "Min", "Max", "Angle", "MinAngle", "MaxAngle", "SmallChange", "LargeChange", "DefaultPos",
                             "Frequency", "TickStyle", "Radius", "ButtonEdge", "PointerColorOn", "PointerColorOff", "PointerSize",
                             "PointerShape", "State", "RepeatDelay", "RepeatRate", "BorderStyle",
                             // and the platform base's
                             "Align", "Color", "ParentColor", "Ctl3D", "ParentCtl3D", "ShowHint", "ParentShowHint",
                             "TabOrder", "TabStop", "DragMode", "DragCursor", "Cursor", "Hint"}) {
        SCOPED_TRACE(Name);
        const int Index = Meta->indexOfProperty(Name);
        // indexOfProperty gives -1 for a name that is not declared, and nothing below would mean
        // anything then.
        ASSERT_GE(Index, 0);
        const QMetaProperty P = Meta->property(Index);
        EXPECT_TRUE(P.isReadable());
        EXPECT_TRUE(P.isWritable());
        EXPECT_TRUE(P.isDesignable());
        // Writing back what was read changes nothing.
        const QVariant Before = D.property(Name);
        ASSERT_TRUE(Before.isValid());
        // setProperty returns true only for a declared property that accepts the value; an unknown
        // name would become a dynamic property and return false.
        EXPECT_TRUE(D.setProperty(Name, Before));
        EXPECT_EQ(D.property(Name), Before);
    }
    EXPECT_STREQ(Meta->userProperty().name(), "Position");
    EXPECT_EQ(D.property("Position"), QVariant(0));
    EXPECT_EQ(D.property("MaxAngle"), QVariant(3300));
}

TEST(DialProperties, WritesByNameGoThroughTheSetters)
{
    TDialButton D;
    int Changes = 0;
    D.SetOnChange([&](QObject*) { ++Changes; });
    EXPECT_TRUE(D.setProperty("Max", 1000));
    EXPECT_TRUE(D.setProperty("Min", -30));
    // The range is widened first, since 500 would be clamped in the default 0..100. Each of the
    // three writes calls OnChange once. The angle then is 300 + 3000 * 530 / 1030 = 1843.7, cut to
    // 1843.
    EXPECT_TRUE(D.setProperty("Position", 500));
    EXPECT_EQ(D.Position(), 500);
    EXPECT_EQ(D.property("Position"), QVariant(500));
    EXPECT_EQ(D.property("Angle"), QVariant(1843));
    EXPECT_EQ(Changes, 3);
    // Clamped as the setters clamp.
    EXPECT_TRUE(D.setProperty("Position", 5000));
    EXPECT_EQ(D.Position(), 1000);
    // A true result says that the property took the write, not that the value was kept:
    // SmallChange still reads 1.
    EXPECT_TRUE(D.setProperty("SmallChange", 5));
    EXPECT_EQ(D.SmallChange(), 1);
    // Angles are 16 bits: clamped to them, never wrapped.
    EXPECT_TRUE(D.setProperty("MinAngle", -5));
    EXPECT_EQ(D.MinAngle(), 0);
    // Wrapped to 16 bits, 70000 would read 4464; it stops at 65535 instead.
    EXPECT_TRUE(D.setProperty("RepeatRate", 70000));
    EXPECT_EQ(D.RepeatRate(), 65535);
}

TEST(DialProperties, EnumerationsTakeTheirNames)
{
    TDialButton D;
    // Qt turns the string into the enumerator's value through the meta-object, so these names are
    // part of what callers and style sheets may rely on.
    EXPECT_TRUE(D.setProperty("TickStyle", "tsManual"));
    EXPECT_EQ(D.TickStyle(), tsManual);
    EXPECT_TRUE(D.setProperty("PointerShape", "psDot"));
    EXPECT_EQ(D.PointerShape(), psDot);
    EXPECT_TRUE(D.setProperty("BorderStyle", "bsSingle"));
    EXPECT_EQ(D.BorderStyle(), bsSingle);
    // A name the enumeration does not have is refused and changes nothing.
    EXPECT_FALSE(D.setProperty("TickStyle", "tsSometimes"));
    EXPECT_EQ(D.TickStyle(), tsManual);

    struct Case {
        const char* Property;
        const char* Enumeration;
        QStringList Keys;
    };
    const Case Cases[] = {
        {"TickStyle", "TTickStyle", {"tsNone", "tsAuto", "tsManual"}},
        {"PointerShape", "TDialPointerShape", {"psLine", "psTriangle", "psDot", "psOwnerDraw"}},
        {"BorderStyle", "TBorderStyle", {"bsNone", "bsSingle"}},
        {"Align", "TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}},
        {"DragMode", "TDragMode", {"dmManual", "dmAutomatic"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Property);
        const QMetaProperty P = D.metaObject()->property(D.metaObject()->indexOfProperty(C.Property));
        ASSERT_TRUE(P.isEnumType());
        const QMetaEnum E = P.enumerator();
        EXPECT_STREQ(E.name(), C.Enumeration);
        QStringList Keys;
        for (int I = 0; I < E.keyCount(); ++I) {
            Keys << E.key(I);
            // Values must run from 0 without gaps, in the order of the keys. Reordering an
            // enumeration fails here or in the comparison of the keys.
            EXPECT_EQ(E.value(I), I);
        }
        EXPECT_EQ(Keys, C.Keys);
    }
}

// Each of the platform base's members written by name, an enumeration by
// its key, and what its setter does seen through the getters.
TEST(DialProperties, TheBaseMembersWrittenByNameGoThroughTheirSetters)
{
    QWidget Parent;
    // The colour a parent gives the controls that follow it.
    Parent.setProperty("TColor", uint(clLime));
    // Both dials belong to Parent. The sibling gives the tab order a second place, so that moving
    // one dial visibly moves the other.
    auto* D = new TDialButton(&Parent);
    auto* Sibling = new TDialButton(&Parent);
    struct Case {
        const char* Name;
        QVariant Value;
        std::function<bool()> Holds;
    };
    // The rows run in order on the same dial and build on each other. Writing Color ends
    // ParentColor, and the next row turns it on again and gets the parent's clLime in place of
    // clRed. Ctl3D and ShowHint likewise end the following of the parent that the row after them
    // restores.
    const Case Cases[] = {
        {"Align", "alClient", [&] { return D->Align() == alClient; }},
        {"Color", uint(clRed), [&] { return D->Color() == clRed && !D->ParentColor(); }},
        {"ParentColor", true, [&] { return D->ParentColor() && D->Color() == clLime; }},
        {"Ctl3D", false, [&] { return !D->Ctl3D() && !D->ParentCtl3D(); }},
        {"ParentCtl3D", true, [&] { return D->ParentCtl3D() && !D->Ctl3D(); }},
        {"ShowHint", true, [&] { return D->ShowHint() && !D->ParentShowHint(); }},
        {"ParentShowHint", true, [&] { return D->ParentShowHint(); }},
        {"TabOrder", 1, [&] { return D->TabOrder() == 1 && Sibling->TabOrder() == 0; }},
        {"TabOrder", 0, [&] { return D->TabOrder() == 0 && Sibling->TabOrder() == 1; }},
        {"TabStop", false, [&] { return !D->TabStop() && D->focusPolicy() == Qt::NoFocus; }},
        {"DragMode", "dmAutomatic", [&] { return D->DragMode() == dmAutomatic; }},
        {"DragCursor", int(crHandPoint), [&] { return D->DragCursor() == crHandPoint; }},
        {"Cursor", int(crCross), [&] { return D->Cursor() == crCross && D->cursor().shape() == Qt::CrossCursor; }},
        {"Hint", "Volume", [&] { return D->Hint() == "Volume"; }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_TRUE(D->setProperty(C.Name, C.Value));
        EXPECT_TRUE(C.Holds());
    }
    EXPECT_FALSE(D->setProperty("Align", "alSomewhere"));
    EXPECT_EQ(D->Align(), alClient);
}

TEST(DialProperties, ColoursAreQColorsResolvedAgainstThePalette)
{
    TDialButton D;
    EXPECT_EQ(D.property("PointerColorOn").value<QColor>(), D.palette().color(QPalette::Active, QPalette::ButtonText));
    EXPECT_EQ(D.property("PointerColorOff").value<QColor>(), D.palette().color(QPalette::Disabled, QPalette::Text));

    // The alpha of 128 is dropped: the stored colour is plain clRed.
    EXPECT_TRUE(D.setProperty("PointerColorOn", QColor(255, 0, 0, 128)));
    EXPECT_EQ(D.PointerColorOn(), clRed);
    EXPECT_TRUE(D.setProperty("PointerColorOff", QColor(Qt::blue)));
    EXPECT_EQ(D.PointerColorOff(), clBlue);
    // No colour at all leaves the pointer's own.
    EXPECT_TRUE(D.setProperty("PointerColorOn", QColor()));
    EXPECT_EQ(D.PointerColorOn(), clRed);

    const QMetaObject* Meta = D.metaObject();
    for (const char* Name : {"PointerColorOn", "PointerColorOff"}) {
        const QMetaProperty P = Meta->property(Meta->indexOfProperty(Name));
        // Resetting brings back the system colours clBtnText and clGrayText, not the QColor they
        // resolved to when read.
        ASSERT_TRUE(P.isResettable());
        EXPECT_TRUE(P.reset(&D));
    }
    EXPECT_EQ(D.PointerColorOn(), clBtnText);
    EXPECT_EQ(D.PointerColorOff(), clGrayText);
}

TEST(DialProperties, StyleSheetsSetPropertiesByName)
{
    QWidget Form;
    auto* D = new TDialButton(&Form);
    // Qt applies qproperty- values when the style polishes the widget, so they are read only after
    // the form has been shown. The selector matches the class name in the meta-object.
    Form.setStyleSheet("TDialButton { qproperty-PointerSize: 60; qproperty-PointerColorOn: #00ff00; qproperty-TickStyle: tsNone; }");
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    EXPECT_EQ(D->PointerSize(), 60);
    EXPECT_EQ(D->PointerColorOn(), clLime);
    EXPECT_EQ(D->TickStyle(), tsNone);
}

// A value the setter would refuse comes back as a warning that names the
// property and the value, never as an error box that would stop the program;
// a handler that fails behind a write is reported as any failed handler.
TEST(DialProperties, ARangeErrorByNameIsAWarningAndChangesNothing)
{
    TReportLog Log;
    TWarningLog Warnings;
    TDialButton D;
    // Makes the angle range 300..3000, so that a refused write can be told from a return to the
    // default 3300.
    D.SetMaxAngle(3000);
    // The write returns true although the value is refused; the warning and the unchanged getters
    // are the only signs of it.
    EXPECT_TRUE(D.setProperty("Min", 200));
    EXPECT_TRUE(D.setProperty("Max", -1));
    EXPECT_TRUE(D.setProperty("MinAngle", 4000));
    EXPECT_TRUE(D.setProperty("MaxAngle", 100));
    EXPECT_EQ(D.Min(), 0);
    EXPECT_EQ(D.Max(), 100);
    EXPECT_EQ(D.MinAngle(), 300);
    EXPECT_EQ(D.MaxAngle(), 3000);
    EXPECT_TRUE(Log.Texts.isEmpty());
    EXPECT_EQ(Warnings.Warnings, QStringList({"TDialButton: Min 200 refused (above Max); nothing changed",
                                              "TDialButton: Max -1 refused (below Min); nothing changed",
                                              "TDialButton: MinAngle 4000 refused (above MaxAngle); nothing changed",
                                              "TDialButton: MaxAngle 100 refused (below MinAngle); nothing changed"}));
    // Position is stored before the handler runs, so it stays at 40. Through the property the
    // exception ends up in the report log; a direct SetPosition would let it through to the
    // caller.
    D.SetOnChange([](QObject*) { throw EInvalidOperation("handler failed"); });
    EXPECT_TRUE(D.setProperty("Position", 40));
    EXPECT_EQ(D.Position(), 40);
    EXPECT_EQ(Log.Texts, QStringList({"handler failed"}));
}

TEST(DialProperties, QObjectCastFindsTheDial)
{
    TDialButton D;
    // Casting from a QWidget pointer makes qobject_cast search the meta-objects at run time.
    QWidget* W = &D;
    EXPECT_EQ(qobject_cast<TDialButton*>(W), &D);
    EXPECT_EQ(qobject_cast<TCustomDialButton*>(W), &D);
    EXPECT_TRUE(W->inherits("TCustomDialButton"));
    // The platform base has its own meta-object between the dial's and
    // QWidget's.
    EXPECT_EQ(qobject_cast<TCustomControl*>(W), &D);
    // Checks the direct superclass at each level, so a class slipped in between with its own
    // meta-object would fail here although the casts above still passed.
    EXPECT_EQ(TCustomDialButton::staticMetaObject.superClass(), &TCustomControl::staticMetaObject);
    EXPECT_EQ(TCustomControl::staticMetaObject.superClass(), &QWidget::staticMetaObject);
    QWidget Plain;
    EXPECT_EQ(qobject_cast<TCustomDialButton*>(&Plain), nullptr);
}
