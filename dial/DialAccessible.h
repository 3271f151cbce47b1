/// \file
/// The dial as assistive technology sees it: a Dial with a value, a range, a
/// step and the actions increase and decrease, like Qt's own QDial.
#pragma once

#include <QAccessibleWidget>

class TCustomDialButton;

namespace rotaview {

/// Installs the dial's accessible interface with Qt's accessibility; done by
/// every dial's constructor, and only the first time does anything.
void InstallDialAccessibility();

} // namespace rotaview

/// A dial's accessible interface: a Dial role with Qt's value interface
/// and the actions increase and decrease.
class TDialAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    /// The interface of ADial; Qt's accessibility makes it through the
    /// factory that every dial's constructor installs.
    explicit TDialAccessible(TCustomDialButton* ADial);

    /// The name is the widget's accessible name, else its hint, else "Dial";
    /// the value text is ValueText(Position), the plain number unless the
    /// dial's value text properties say otherwise.
    QString text(QAccessible::Text AText) const override;
    /// The value interface is the dial's own; the rest as for any widget.
    void* interface_cast(QAccessible::InterfaceType AType) override;

    ///@{
    /// Position within Min..Max; setting it goes through Position's setter
    /// and so is clamped. A disabled dial takes no value and no action, as it
    /// takes no input.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& AValue) override;
    ///@}
    /// The dial's Max.
    QVariant maximumValue() const override;
    /// The dial's Min.
    QVariant minimumValue() const override;
    /// The dial's SmallChange.
    QVariant minimumStepSize() const override;

    ///@{
    /// Increase and decrease make the plain arrow-key steps, by SmallChange.
    QStringList actionNames() const override;
    void doAction(const QString& AAction) override;
    QStringList keyBindingsForAction(const QString& AAction) const override;
    ///@}

private:
    TCustomDialButton* Dial() const;
};
