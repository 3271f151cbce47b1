// The dial's Qt Designer plugin, loaded the way Designer and QUiLoader load
// it. This program does not link the dial: what it knows of the dial comes
// through the plugin and Qt's meta-object system alone.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QMetaObject>
#include <QMetaProperty>
#include <QPalette>
#include <QPluginLoader>
#include <QUiLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace {

// Built on the first call and shared by the tests that load forms, so errorString() after a failed
// LoadForm refers to that load. Nothing deletes the loader, so no destructor of it runs during
// program exit.
QUiLoader& Loader()
{
    static QUiLoader* Instance = [] {
        auto* L = new QUiLoader;
        // Drops the default search paths, leaving the one directory added next. Otherwise a plugin
        // installed elsewhere on the machine could supply TDialButton instead.
        L->clearPluginPaths();
        L->addPluginPath(QStringLiteral(ROTAVIEW_DESIGNER_PLUGINS));
        return L;
    }();
    return *Instance;
}

// The result owns the whole widget tree, so a dial found in it lives as long as the returned
// pointer. It is null when the loader rejects the XML; callers assert on that and print the
// loader's errorString().
std::unique_ptr<QWidget> LoadForm(const QByteArray& AXml)
{
    QBuffer Buffer;
    // setData has no effect on an open buffer, so it comes before open.
    Buffer.setData(AXml);
    Buffer.open(QIODevice::ReadOnly);
    return std::unique_ptr<QWidget>(Loader().load(&Buffer));
}

// Puts ADialProperties as they stand inside the dial's widget element, so they must be well-formed
// XML, and their order in the text is the order in which the loader applies them. The form is 300
// by 200, and the name "dial" is what the tests pass to findChild.
QByteArray FormWith(const QByteArray& ADialProperties)
{
    return R"(<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>200</height></rect></property>
  <widget class="TDialButton" name="dial">
)" + ADialProperties
           + R"(
  </widget>
 </widget>
</ui>
)";
}

} // namespace

TEST(DesignerPlugin, OffersTheDialInTheRotaviewGroup)
{
    // The two literals are joined at compile time, so ROTAVIEW_DESIGNER_PLUGINS must expand to a
    // string literal, not to an expression.
    QPluginLoader Plugin(QStringLiteral(ROTAVIEW_DESIGNER_PLUGINS "/librotaview_designer.so"));
    // Null both when the library fails to load, since instance() is then null, and when its root
    // object does not implement the interface. The assertion's errorString() helps with the first
    // case.
    auto* Widget = qobject_cast<QDesignerCustomWidgetInterface*>(Plugin.instance());
    ASSERT_NE(Widget, nullptr) << Plugin.errorString().toStdString();
    EXPECT_EQ(Widget->name(), "TDialButton");
    EXPECT_EQ(Widget->group(), "Rotaview");
    EXPECT_EQ(Widget->includeFile(), "dial/DialButton.h");
    EXPECT_FALSE(Widget->toolTip().isEmpty());
    EXPECT_FALSE(Widget->whatsThis().isEmpty());
    EXPECT_FALSE(Widget->isContainer());
    EXPECT_FALSE(Widget->icon().isNull());
    EXPECT_TRUE(Widget->domXml().contains(R"(<widget class="TDialButton")"));

    // The dial it places has the construction values.
    std::unique_ptr<QWidget> Dial(Widget->createWidget(nullptr));
    ASSERT_NE(Dial, nullptr);
    // With no dial header included, the class can be checked just by name through the meta-object,
    // and values just through property().
    EXPECT_STREQ(Dial->metaObject()->className(), "TDialButton");
    EXPECT_EQ(Dial->size(), QSize(53, 53));
    EXPECT_EQ(Dial->property("Position"), QVariant(0));
    EXPECT_EQ(Dial->property("Max"), QVariant(100));
    EXPECT_EQ(Dial->property("Radius"), QVariant(15));
    // Enumeration values are read as integers throughout, because their types are not declared in
    // this program.
    EXPECT_EQ(Dial->property("TickStyle").toInt(), 1);
    // A second route to the same plugin: QUiLoader finds it by scanning its directory, not through
    // the QPluginLoader above.
    EXPECT_TRUE(Loader().availableWidgets().contains("TDialButton"));
}

TEST(DesignerPlugin, AFormLoadsADialWithItsPropertyValues)
{
    // Covers three spellings of an enumeration value: bare (tsManual), with the class
    // (TCustomDialButton::psDot) and with a namespace (RotaviewPlatform::bsSingle). Max stands
    // before Position because a new dial's Max is 100, and 500 fits once Max is 1000.
    const std::unique_ptr<QWidget> Form = LoadForm(FormWith(R"(
   <property name="geometry"><rect><x>56</x><y>40</y><width>100</width><height>100</height></rect></property>
   <property name="Max"><number>1000</number></property>
   <property name="Min"><number>-30</number></property>
   <property name="Position"><number>500</number></property>
   <property name="LargeChange"><number>10</number></property>
   <property name="SmallChange"><number>5</number></property>
   <property name="TickStyle"><enum>tsManual</enum></property>
   <property name="PointerShape"><enum>TCustomDialButton::psDot</enum></property>
   <property name="BorderStyle"><enum>RotaviewPlatform::bsSingle</enum></property>
   <property name="PointerColorOn"><color><red>255</red><green>0</green><blue>0</blue></color></property>
   <property name="State"><bool>false</bool></property>
   <property name="toolTip"><string>Volume</string></property>)"));
    ASSERT_NE(Form, nullptr) << Loader().errorString().toStdString();
    auto* Dial = Form->findChild<QWidget*>("dial");
    ASSERT_NE(Dial, nullptr);
    EXPECT_STREQ(Dial->metaObject()->className(), "TDialButton");
    // inherits compares class names up the base chain, so it works without the base's declaration.
    EXPECT_TRUE(Dial->inherits("TCustomDialButton"));
    EXPECT_EQ(Dial->geometry(), QRect(56, 40, 100, 100));
    EXPECT_EQ(Dial->property("Min"), QVariant(-30));
    EXPECT_EQ(Dial->property("Max"), QVariant(1000));
    EXPECT_EQ(Dial->property("Position"), QVariant(500));
    EXPECT_EQ(Dial->property("LargeChange"), QVariant(10));
    EXPECT_EQ(Dial->property("SmallChange"), QVariant(5));
    EXPECT_EQ(Dial->property("TickStyle").toInt(), 2);
    EXPECT_EQ(Dial->property("PointerShape").toInt(), 2);
    EXPECT_EQ(Dial->property("BorderStyle").toInt(), 1);
    EXPECT_EQ(Dial->property("PointerColorOn").value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(Dial->property("State"), QVariant(false));
    EXPECT_EQ(Dial->toolTip(), "Volume");
}

TEST(DesignerPlugin, ARangeAboveTheDefaultLoadsInTheFormsOrder)
{
    // Designer writes properties in their declared order: Max before Min,
    // so a range wholly above the default one loads without a range error.
    const std::unique_ptr<QWidget> Form = LoadForm(FormWith(R"(
   <property name="Max"><number>300</number></property>
   <property name="Min"><number>200</number></property>
   <property name="Position"><number>250</number></property>)"));
    ASSERT_NE(Form, nullptr);
    auto* Dial = Form->findChild<QWidget*>("dial");
    ASSERT_NE(Dial, nullptr);
    const QMetaObject* Meta = Dial->metaObject();
    // Property indexes follow declaration order, so comparing them checks the order in which
    // Designer will write a form. A new dial has Max 100: writing Min 200 first would cross the
    // range, while Max 300 and then Min 200 stays valid at each step.
    EXPECT_LT(Meta->indexOfProperty("Max"), Meta->indexOfProperty("Min"));
    EXPECT_LT(Meta->indexOfProperty("Min"), Meta->indexOfProperty("Angle"));
    // Angle and Position both move the pointer. With Position declared later, a form that holds
    // both ends on its Position.
    EXPECT_LT(Meta->indexOfProperty("Angle"), Meta->indexOfProperty("Position"));
    EXPECT_LT(Meta->indexOfProperty("LargeChange"), Meta->indexOfProperty("SmallChange"));
    EXPECT_EQ(Dial->property("Min"), QVariant(200));
    EXPECT_EQ(Dial->property("Max"), QVariant(300));
    EXPECT_EQ(Dial->property("Position"), QVariant(250));
}

// A property as Designer's property editor should offer it: by name, with
// the enumeration whose keys it lists, if any.
namespace {

// A null Enumeration is itself an expectation: the property must then not be an enumeration.
struct TDesignable {
    const char* Name;
    const char* Enumeration;
};

// What Designer's property editor offers of a widget are its designable,
// writable properties; an enumeration with its keys when it is registered.
void ExpectDesignable(std::initializer_list<TDesignable> AProperties)
{
    QPluginLoader Plugin(QStringLiteral(ROTAVIEW_DESIGNER_PLUGINS "/librotaview_designer.so"));
    auto* Widget = qobject_cast<QDesignerCustomWidgetInterface*>(Plugin.instance());
    ASSERT_NE(Widget, nullptr) << Plugin.errorString().toStdString();
    // Made for its meta-object alone. It has no parent, so the unique_ptr has to delete it.
    std::unique_ptr<QWidget> Dial(Widget->createWidget(nullptr));
    ASSERT_NE(Dial, nullptr);
    const QMetaObject* Meta = Dial->metaObject();
    for (const TDesignable& C : AProperties) {
        // Adds the property's name to failures below, which otherwise look alike for each pass of
        // the loop.
        SCOPED_TRACE(C.Name);
        const int Index = Meta->indexOfProperty(C.Name);
        // indexOfProperty returns -1 for an unknown name. A failed ASSERT leaves this helper, so
        // the remaining properties go unchecked, but the calling test carries on after the call.
        ASSERT_GE(Index, 0);
        const QMetaProperty P = Meta->property(Index);
        EXPECT_TRUE(P.isDesignable());
        EXPECT_TRUE(P.isWritable());
        EXPECT_EQ(P.isEnumType(), C.Enumeration != nullptr);
        if (C.Enumeration) {
            // The enumerator's name comes without its scope, hence "TAlign" and not
            // "RotaviewPlatform::TAlign" in the lists.
            EXPECT_STREQ(P.enumerator().name(), C.Enumeration);
        }
    }
}

} // namespace

TEST(DesignerPlugin, ThePlatformBasesMembersAreDesignableProperties)
{
    // DragCursor and Cursor are expected as plain values, not enumerations; a form accordingly
    // stores Cursor as a number, as AFormLoadsTheBaseMembersOfADial does with -21.
    ExpectDesignable({
        {"Align", "TAlign"},     {"Color", nullptr},      {"ParentColor", nullptr}, {"Ctl3D", nullptr},
        {"ParentCtl3D", nullptr}, {"ShowHint", nullptr},  {"ParentShowHint", nullptr}, {"TabOrder", nullptr},
        {"TabStop", nullptr},    {"DragMode", "TDragMode"}, {"DragCursor", nullptr}, {"Cursor", nullptr},
        {"Hint", nullptr},
    });
}

TEST(DesignerPlugin, TheTurningFeaturesAreDesignableProperties)
{
    ExpectDesignable({
        {"WheelPolicy", "TDialWheelPolicy"}, {"TurnMode", "TDialTurnMode"}, {"TurnDistance", nullptr},
        {"FineTurn", nullptr}, {"ResetOnDoubleClick", nullptr},
    });
    // A form stores an enumeration of the dial with its class.
    const std::unique_ptr<QWidget> Form = LoadForm(FormWith(R"(
   <property name="WheelPolicy"><enum>TCustomDialButton::wpFocused</enum></property>
   <property name="TurnMode"><enum>TCustomDialButton::tmVertical</enum></property>
   <property name="TurnDistance"><number>300</number></property>
   <property name="FineTurn"><bool>true</bool></property>)"));
    ASSERT_NE(Form, nullptr) << Loader().errorString().toStdString();
    auto* Dial = Form->findChild<QWidget*>("dial");
    ASSERT_NE(Dial, nullptr);
    // The form holds key names and the property returns their numbers: wpFocused reads back as 2,
    // tmVertical as 1.
    EXPECT_EQ(Dial->property("WheelPolicy").toInt(), 2);
    EXPECT_EQ(Dial->property("TurnMode").toInt(), 1);
    EXPECT_EQ(Dial->property("TurnDistance"), QVariant(300));
    EXPECT_EQ(Dial->property("FineTurn"), QVariant(true));
}

TEST(DesignerPlugin, TheValueFeaturesAreDesignableProperties)
{
    ExpectDesignable({
        {"ValueDecimals", nullptr}, {"ValuePrefix", nullptr}, {"ValueSuffix", nullptr},
        {"ShowValue", "TDialShowValue"}, {"Editable", nullptr}, {"ValueMenu", nullptr},
    });
    // The space at the end of "Gain " and the one at the start of " dB" are part of the values and
    // must survive the XML, since they separate the texts from the number.
    const std::unique_ptr<QWidget> Form = LoadForm(FormWith(R"(
   <property name="ValueDecimals"><number>2</number></property>
   <property name="ValuePrefix"><string>Gain </string></property>
   <property name="ValueSuffix"><string> dB</string></property>
   <property name="ShowValue"><enum>TCustomDialButton::svWhileTurning</enum></property>
   <property name="Editable"><bool>true</bool></property>
   <property name="ValueMenu"><bool>true</bool></property>)"));
    ASSERT_NE(Form, nullptr) << Loader().errorString().toStdString();
    auto* Dial = Form->findChild<QWidget*>("dial");
    ASSERT_NE(Dial, nullptr);
    EXPECT_EQ(Dial->property("ValueDecimals"), QVariant(2));
    // Compared with the spaces included, so a loader or setter that trimmed the text would fail
    // here.
    EXPECT_EQ(Dial->property("ValuePrefix"), QVariant(QStringLiteral("Gain ")));
    EXPECT_EQ(Dial->property("ValueSuffix"), QVariant(QStringLiteral(" dB")));
    EXPECT_EQ(Dial->property("ShowValue").toInt(), 1);
    EXPECT_EQ(Dial->property("Editable"), QVariant(true));
    EXPECT_EQ(Dial->property("ValueMenu"), QVariant(true));
}

TEST(DesignerPlugin, TheLookIsDesignableProperties)
{
    ExpectDesignable({
        {"ValueArc", "TDialValueArc"}, {"ValueArcColor", nullptr}, {"ValueArcWidth", nullptr},
        {"ScaleLabels", nullptr}, {"FaceStyle", "TDialFaceStyle"}, {"SkinFile", nullptr},
    });
    // Gives values to the drawing properties listed above except SkinFile, which is checked just
    // for being designable.
    const std::unique_ptr<QWidget> Form = LoadForm(FormWith(R"(
   <property name="ValueArc"><enum>TCustomDialButton::vaFromDefault</enum></property>
   <property name="ValueArcColor"><color><red>200</red><green>40</green><blue>10</blue></color></property>
   <property name="ValueArcWidth"><number>6</number></property>
   <property name="ScaleLabels"><number>2</number></property>
   <property name="FaceStyle"><enum>TCustomDialButton::fsFlat</enum></property>)"));
    ASSERT_NE(Form, nullptr) << Loader().errorString().toStdString();
    auto* Dial = Form->findChild<QWidget*>("dial");
    ASSERT_NE(Dial, nullptr);
    EXPECT_EQ(Dial->property("ValueArc").toInt(), 2);
    // Read as a QColor, unlike the base's Color property, which is an unsigned number.
    EXPECT_EQ(Dial->property("ValueArcColor").value<QColor>(), QColor(200, 40, 10));
    EXPECT_EQ(Dial->property("ValueArcWidth"), QVariant(6));
    EXPECT_EQ(Dial->property("ScaleLabels"), QVariant(2));
    EXPECT_EQ(Dial->property("FaceStyle").toInt(), 1);
}

TEST(DesignerPlugin, AFormLoadsTheBaseMembersOfADial)
{
    // Designer writes an enumeration of a namespace with the namespace.
    const std::unique_ptr<QWidget> Form = LoadForm(FormWith(R"(
   <property name="Align"><enum>RotaviewPlatform::alClient</enum></property>
   <property name="DragMode"><enum>dmAutomatic</enum></property>
   <property name="Color"><UInt>255</UInt></property>
   <property name="Ctl3D"><bool>false</bool></property>
   <property name="ShowHint"><bool>true</bool></property>
   <property name="Cursor"><number>-21</number></property>
   <property name="Hint"><string>Volume</string></property>)"));
    ASSERT_NE(Form, nullptr) << Loader().errorString().toStdString();
    auto* Dial = Form->findChild<QWidget*>("dial");
    ASSERT_NE(Dial, nullptr);
    EXPECT_EQ(Dial->property("DragMode").toInt(), 1);
    // The form stores this colour as an unsigned integer, so it is compared with 255u and not with
    // a QColor.
    EXPECT_EQ(Dial->property("Color"), QVariant(255u));
    // The form does not mention ParentColor: it has to be false because the dial now has a Color
    // of its own.
    EXPECT_EQ(Dial->property("ParentColor"), QVariant(false));
    EXPECT_EQ(Dial->property("Ctl3D"), QVariant(false));
    EXPECT_EQ(Dial->property("ShowHint"), QVariant(true));
    // Asks the widget for its real cursor instead of the stored number, so this checks that -21
    // was turned into Qt's pointing hand.
    EXPECT_EQ(Dial->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Dial->property("Hint"), QVariant("Volume"));
    // Aligned to the whole form once it is laid out.
    EXPECT_EQ(Dial->property("Align").toInt(), 5);
    // Alignment takes effect in the layout that comes with showing the form, so the geometry is
    // read afterwards. The dial then fills the 300 by 200 that FormWith gives the form.
    Form->show();
    EXPECT_EQ(Dial->geometry(), QRect(0, 0, 300, 200));
}

// Behavior stands before the range in the property sheet, where Designer
// writes a form's properties in order: QDial's defaults it takes come
// first, and the form's own values after them win.
TEST(DesignerPlugin, BehaviorIsDesignableAndComesBeforeTheRange)
{
    // Behavior is an enumeration property too, and a form stores its value with the dial's class,
    // as in dbQDial below.
    ExpectDesignable({{"Behavior", "TDialBehavior"}});
    const std::unique_ptr<QWidget> Form = LoadForm(FormWith(R"(
   <property name="Behavior"><enum>TCustomDialButton::dbQDial</enum></property>
   <property name="Max"><number>300</number></property>
   <property name="LargeChange"><number>25</number></property>)"));
    ASSERT_NE(Form, nullptr) << Loader().errorString().toStdString();
    auto* Dial = Form->findChild<QWidget*>("dial");
    ASSERT_NE(Dial, nullptr);
    EXPECT_EQ(Dial->property("Behavior").toInt(), 1);
    // The form wrote Max and LargeChange, and the values are read back under QDial's names maximum
    // and pageStep. This shows both that the two sets of names share their values and that the
    // defaults taken with Behavior did not replace the form's 300 and 25.
    EXPECT_EQ(Dial->property("maximum"), QVariant(300));
    EXPECT_EQ(Dial->property("pageStep"), QVariant(25));
    EXPECT_EQ(Dial->property("notchesVisible"), QVariant(false));
    const QMetaObject* Meta = Dial->metaObject();
    // These properties must come after Behavior. One declared earlier would be written first, and
    // the defaults that Behavior brings could then overwrite the form's value. A new property that
    // Behavior gives a default belongs in this list as well.
    for (const char* Later : {"Max", "Min", "Position", "LargeChange", "SmallChange", "TickStyle", "Frequency",
                              "WheelPolicy", "Wrapping", "Alignment"})
        EXPECT_LT(Meta->indexOfProperty("Behavior"), Meta->indexOfProperty(Later)) << Later;
}
