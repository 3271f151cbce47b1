// The dial as assistive technology sees it: a Dial with a value, a range, a
// step and the actions increase and decrease, like Qt's own QDial. Not
// installed: Qt finds the interface through the factory the dial installs.
#pragma once

#include <QAccessibleWidget>

class TCustomDialButton;

namespace rotaview {

// Installs the dial's accessible interface with Qt's accessibility; done by
// every dial's constructor, and only the first time does anything.
void InstallDialAccessibility();

} // namespace rotaview

class TDialAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TDialAccessible(TCustomDialButton* ADial);

    // The name is the widget's accessible name, else its hint, else "Dial";
    // the value text is ValueText(Position), the plain number unless the
    // dial's value text properties say otherwise.
    QString text(QAccessible::Text AText) const override;
    void* interface_cast(QAccessible::InterfaceType AType) override;

    // Position within Min..Max; setting it goes through Position's setter
    // and so is clamped. A disabled dial takes no value and no action, as it
    // takes no input.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& AValue) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // Increase and decrease make the plain arrow-key steps, by SmallChange;
    // with ValueMenu on, showMenu shows the menu the context-menu key shows
    // (ContextPopup skips a disabled dial).
    QStringList actionNames() const override;
    void doAction(const QString& AAction) override;
    QStringList keyBindingsForAction(const QString& AAction) const override;

private:
    TCustomDialButton* Dial() const;
};
