/*
 * Turns stored names and values into calls on real controls. A static table gives, for each class
 * name, how to create a control, how to tell it that loading is done, and which setter takes each
 * property or event. ReadForm walks the layout and looks the names up there, using ApplyProperties
 * for the settings of each control. A name with no entry raises EInvalidOperation.
 */
#include "Unit1Reader.h"

#include "dial/DialButton.h"
#include "platform/application/Exceptions.h"
#include "platform/application/Form.h"
#include "platform/stock/Memo.h"
#include "platform/stock/RadioGroup.h"
#include "platform/stock/TrackBar.h"

#include <map>

namespace {

using TPropertyWriter = std::function<void(QWidget&, const TStoredValue&)>;
using TEventWriter = std::function<void(QWidget&, TNotifyEvent)>;

// A writer that hands the stored value to a setter of the control's class.
template <class C, class V> TPropertyWriter Setter(void (C::*ASetter)(V))
{
    // V is the setter's parameter type and may be a const reference; decayed, it names the variant
    // alternative to fetch. A setter taking const QString& thus reads a QString, and a value
    // stored as another type makes std::get throw std::bad_variant_access.
    return [ASetter](QWidget& AControl, const TStoredValue& AValue) {
        (static_cast<C&>(AControl).*ASetter)(std::get<std::decay_t<V>>(AValue));
    };
}

template <class C, class E> TEventWriter EventSetter(void (C::*ASetter)(E))
{
    return [ASetter](QWidget& AControl, TNotifyEvent AHandler) {
        (static_cast<C&>(AControl).*ASetter)(std::move(AHandler));
    };
}

// What the reader knows of one class of control.
struct TControlClass {
    std::function<QWidget*(QWidget* AParent)> Create;
    // Runs once every control of the form exists and has its settings.
    std::function<void(QWidget&)> Loaded;
    std::map<QString, TPropertyWriter> Properties;
    std::map<QString, TEventWriter> Events;
};

template <class C> std::map<QString, TPropertyWriter> WithBounds(std::map<QString, TPropertyWriter> AProperties)
{
    // emplace leaves an existing key alone, so a class that lists its own Left would keep it.
    AProperties.emplace("Left", Setter(&C::SetLeft));
    AProperties.emplace("Top", Setter(&C::SetTop));
    AProperties.emplace("Width", Setter(&C::SetWidth));
    AProperties.emplace("Height", Setter(&C::SetHeight));
    return AProperties;
}

const std::map<QString, TControlClass>& ControlClasses()
{
    // Built at the first call and kept to the end of the program, so pointers and references into
    // it, such as those ReadForm collects, stay valid.
    static const std::map<QString, TControlClass> Classes{
        {"TDialButton",
         {[](QWidget* AParent) {
              auto* Dial = new TDialButton(AParent);
              // The loading flag is added to the state bits already set, before any stored setting
              // arrives; the matching Loaded call comes at the end of ReadForm.
              Dial->SetControlState(Dial->ControlState() | csLoading);
              return static_cast<QWidget*>(Dial);
          },
          [](QWidget& AControl) { static_cast<TDialButton&>(AControl).Loaded(); },
          WithBounds<TDialButton>({
              {"ButtonEdge", Setter(&TDialButton::SetButtonEdge)},
              {"DefaultPos", Setter(&TDialButton::SetDefaultPos)},
              {"Frequency", Setter(&TDialButton::SetFrequency)},
              {"Max", Setter(&TDialButton::SetMax)},
              {"Min", Setter(&TDialButton::SetMin)},
              {"PointerSize", Setter(&TDialButton::SetPointerSize)},
              {"Position", Setter(&TDialButton::SetPosition)},
              {"Radius", Setter(&TDialButton::SetRadius)},
              {"TickStyle", Setter(&TDialButton::SetTickStyle)},
          }),
          {{"OnChange", EventSetter(&TDialButton::SetOnChange)}}}},
        {"TRadioGroup",
         {[](QWidget* AParent) {
              auto* Group = new TRadioGroup(AParent);
              // The layout gives ItemIndex 1 before Items, so the index arrives ahead of the items
              // it refers to; the group is told beforehand that it is loading.
              Group->BeginLoading();
              return static_cast<QWidget*>(Group);
          },
          [](QWidget& AControl) { static_cast<TRadioGroup&>(AControl).Loaded(); },
          WithBounds<TRadioGroup>({
              {"Caption", Setter(&TRadioGroup::SetCaption)},
              {"ItemIndex", Setter(&TRadioGroup::SetItemIndex)},
              {"Items", Setter(&TRadioGroup::SetItems)},
          }),
          {{"OnClick", EventSetter(&TRadioGroup::SetOnClick)}}}},
        {"TTrackBar",
         {[](QWidget* AParent) { return static_cast<QWidget*>(new TTrackBar(AParent)); },
          [](QWidget& AControl) { static_cast<TTrackBar&>(AControl).Loaded(); },
          WithBounds<TTrackBar>({
              {"Max", Setter(&TTrackBar::SetMax)},
              {"Min", Setter(&TTrackBar::SetMin)},
              {"Orientation", Setter(&TTrackBar::SetOrientation)},
              {"Position", Setter(&TTrackBar::SetPosition)},
              {"PositionToolTip", Setter(&TTrackBar::SetPositionToolTip)},
          }),
          {{"OnChange", EventSetter(&TTrackBar::SetOnChange)}}}},
        {"TMemo",
         {[](QWidget* AParent) { return static_cast<QWidget*>(new TMemo(AParent)); },
          [](QWidget& AControl) { static_cast<TMemo&>(AControl).Loaded(); },
          WithBounds<TMemo>({
              {"Lines", Setter(&TMemo::SetLines)},
              {"ReadOnly", Setter(&TMemo::SetReadOnly)},
          }),
          {}}},
    };
    return Classes;
}

const TControlClass& ClassNamed(const QString& AClassName)
{
    const auto Found = ControlClasses().find(AClassName);
    if (Found == ControlClasses().end())
        throw EInvalidOperation(rotaview::Format("Class %s not found", qPrintable(AClassName)));
    return Found->second;
}

// Serves property and event tables alike, so an unknown event is reported as a missing property
// too. The lookup is case-sensitive.
template <class W> const W& Writer(const std::map<QString, W>& AWriters, const QString& AName)
{
    const auto Found = AWriters.find(AName);
    if (Found == AWriters.end())
        throw EInvalidOperation(rotaview::Format("Property %s does not exist", qPrintable(AName)));
    return Found->second;
}

void ApplyFormProperty(TForm& AForm, const TStoredProperty& AProperty)
{
    // The window is not created through ControlClasses, so its settings have a table of their own.
    static const std::map<QString, std::function<void(TForm&, const TStoredValue&)>> Writers{
        {"Caption", [](TForm& F, const TStoredValue& V) { F.SetCaption(std::get<QString>(V)); }},
        {"ClientWidth", [](TForm& F, const TStoredValue& V) { F.SetClientWidth(std::get<int>(V)); }},
        {"ClientHeight", [](TForm& F, const TStoredValue& V) { F.SetClientHeight(std::get<int>(V)); }},
        {"Color", [](TForm& F, const TStoredValue& V) { F.SetColor(std::get<TColor>(V)); }},
        {"Font",
         [](TForm& F, const TStoredValue& V) {
             const auto& Font = std::get<TStoredFont>(V);
             F.SetFont(Font.Name, Font.Height);
         }},
    };
    Writer(Writers, AProperty.Name)(AForm, AProperty.Value);
}

} // namespace

void ApplyProperties(QWidget& AControl, const QString& AClassName, const std::vector<TStoredProperty>& AProperties)
{
    // An unknown class throws before anything is applied; an unknown property throws after the
    // settings ahead of it have been applied.
    const TControlClass& Class = ClassNamed(AClassName);
    for (const TStoredProperty& Property : AProperties)
        Writer(Class.Properties, Property.Name)(AControl, Property.Value);
}

void ReadForm(TForm& AForm, const TStoredForm& ALayout, const TLayoutBindings& ABindings)
{
    for (const TStoredProperty& Property : ALayout.Properties)
        ApplyFormProperty(AForm, Property);
    for (const TStoredEvent& Event : ALayout.Events) {
        if (Event.Event != QLatin1String("OnCreate"))
            throw EInvalidOperation(rotaview::Format("Property %s does not exist", qPrintable(Event.Event)));
        // The handler is attached here but runs last, through the DoCreate call that TForm1 makes
        // after ReadForm.
        AForm.SetOnCreate(ABindings.MethodAddress(Event.Handler));
    }

    // Keeps the controls in creation order for the loaded notifications, each with a pointer to
    // its entry in the class table.
    std::vector<std::pair<QWidget*, const TControlClass*>> Created;
    for (const TStoredControl& Stored : ALayout.Controls) {
        // Looked up first, so an unknown class throws before a control is created for it.
        const TControlClass& Class = ClassNamed(Stored.ClassName);
        QWidget* Control = Class.Create(&AForm);
        Created.emplace_back(Control, &Class);
        ABindings.BindField(Stored.Name, Control);
        ApplyProperties(*Control, Stored.ClassName,
                        {{"Left", Stored.Left}, {"Top", Stored.Top}, {"Width", Stored.Width}, {"Height", Stored.Height}});
        ApplyProperties(*Control, Stored.ClassName, Stored.Properties);
        // A control of our layer takes its place in the tab order itself,
        // as its TabOrder setter; the others through the form.
        if (auto* Custom = dynamic_cast<TCustomControl*>(Control))
            Custom->SetTabOrder(Stored.TabOrder);
        else
            AForm.SetTabOrder(Control, Stored.TabOrder);
        // Attached after the settings so that applying a stored value cannot call a handler:
        // rg1Click uses trkbar1, which is created after rg1 and is still null while rg1's
        // ItemIndex is set.
        for (const TStoredEvent& Event : Stored.Events)
            Writer(Class.Events, Event.Event)(*Control, ABindings.MethodAddress(Event.Handler));
    }

    // The stored bounds are for a screen of 96 pixels per inch, and they are
    // logical pixels for every control: on a denser screen Qt scales them.
    AForm.Loaded();
    // A separate pass, so a handler set off by one control's Loaded finds all the other controls
    // created and bound.
    for (const auto& [Control, Class] : Created)
        Class->Loaded(*Control);
}
