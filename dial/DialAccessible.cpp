// The dial's accessible interface and its installation.
#include "dial/internal/DialAccessible.h"

#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialValueMenu.h"
#include "platform/application/Guarded.h"

#include <algorithm>
#include <climits>
#include <cmath>

using rotaview::Guarded;

namespace {

QAccessibleInterface* DialInterfaceFor(const QString& AClassName, QObject* AObject)
{
    // Qt asks once per class up the object's hierarchy; the dial answers for
    // its own class, which covers every subclass without a factory of its own.
    if (AClassName != QLatin1String("TCustomDialButton"))
        return nullptr;
    if (auto* Dial = qobject_cast<TCustomDialButton*>(AObject))
        return new TDialAccessible(Dial);
    return nullptr;
}

} // namespace

void rotaview::InstallDialAccessibility()
{
    static const bool Installed = [] {
        QAccessible::installFactory(DialInterfaceFor);
        return true;
    }();
    (void)Installed;
}

// Where the pointer stands: the value, or the slider running ahead of it
// during a turn that does not track, which is what the user sees move.
void rotaview::TCustomDialButtonPrivate::AnnouncePosition()
{
    // No one listens while accessibility is off; the event would only make
    // the dial's accessible interface.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent Event(FDial, ShownPosition());
    QAccessible::updateAccessibility(&Event);
}

TDialAccessible::TDialAccessible(TCustomDialButton* ADial)
    : QAccessibleWidget(ADial, QAccessible::Dial)
{
}

TCustomDialButton* TDialAccessible::Dial() const
{
    return static_cast<TCustomDialButton*>(widget());
}

QString TDialAccessible::text(QAccessible::Text AText) const
{
    switch (AText) {
    case QAccessible::Name:
        if (!Dial()->accessibleName().isEmpty())
            return Dial()->accessibleName();
        // The hint names the dial whether or not it is shown as a tool tip.
        if (!Dial()->Hint().isEmpty())
            return Dial()->Hint();
        return QStringLiteral("Dial");
    // The pointer's value, ahead of the value during a turn that does not
    // track, as the pointer and the readout show it.
    case QAccessible::Value:
        return Dial()->ValueText(Dial()->sliderPosition());
    default:
        return QAccessibleWidget::text(AText);
    }
}

void* TDialAccessible::interface_cast(QAccessible::InterfaceType AType)
{
    if (AType == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(AType);
}

QVariant TDialAccessible::currentValue() const
{
    return Dial()->sliderPosition();
}

void TDialAccessible::setCurrentValue(const QVariant& AValue)
{
    bool Ok = false;
    const double Wanted = AValue.toDouble(&Ok);
    if (!Ok || std::isnan(Wanted) || !Dial()->isEnabled())
        return;
    // Rounded to the nearest whole value and saturated to 32 bits; the
    // Position setter clamps it into the range.
    const auto Value = int32_t(std::llround(std::clamp(Wanted, double(INT32_MIN), double(INT32_MAX))));
    Guarded([&] { Dial()->SetPosition(Value); });
}

QVariant TDialAccessible::maximumValue() const
{
    return Dial()->Max();
}

QVariant TDialAccessible::minimumValue() const
{
    return Dial()->Min();
}

QVariant TDialAccessible::minimumStepSize() const
{
    return Dial()->SmallChange();
}

QStringList TDialAccessible::actionNames() const
{
    QStringList Names = QAccessibleWidget::actionNames();
    if (Dial()->isEnabled())
        Names << increaseAction() << decreaseAction();
    if (Dial()->isEnabled() && Dial()->ValueMenu())
        Names << showMenuAction();
    return Names;
}

void TDialAccessible::doAction(const QString& AAction)
{
    TCustomDialButton* D = Dial();
    if (AAction == increaseAction()) {
        if (D->isEnabled())
            Guarded([&] { D->StepUp(0); });
    } else if (AAction == decreaseAction()) {
        if (D->isEnabled())
            Guarded([&] { D->StepDown(0); });
    } else if (AAction == showMenuAction()) {
        // Where the keys show it: the value menu beside the pointer.
        if (D->ValueMenu())
            Guarded([&] { D->ContextPopup(D->mapToGlobal(rotaview::TDialValueMenu::KeyPlace(*D))); });
    } else {
        QAccessibleWidget::doAction(AAction);
    }
}

QStringList TDialAccessible::keyBindingsForAction(const QString& AAction) const
{
    if (AAction == increaseAction())
        return {QStringLiteral("Right"), QStringLiteral("Up")};
    if (AAction == decreaseAction())
        return {QStringLiteral("Left"), QStringLiteral("Down")};
    if (AAction == showMenuAction())
        return {QStringLiteral("Menu"), QStringLiteral("Shift+F10")};
    return QAccessibleWidget::keyBindingsForAction(AAction);
}
