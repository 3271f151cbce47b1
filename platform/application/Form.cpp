// TForm: its colour and font, the tab order, its own key events and the
// first control to take the focus (Form.h).
#include "platform/application/Form.h"

#include "platform/application/internal/FormPrivate.h"
#include "platform/canvas/Colors.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Where the focus stops in a control: the control itself when it takes the
// focus, else those of its children that do (a group's buttons).
std::vector<QWidget*> FocusStops(QWidget* AControl)
{
    if (AControl->focusPolicy() != Qt::NoFocus)
        return {AControl};
    std::vector<QWidget*> Stops;
    for (QWidget* Child : AControl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (Child->focusPolicy() != Qt::NoFocus)
            Stops.push_back(Child);
    return Stops;
}

} // namespace

rotaview::TFormPrivate::TFormPrivate(TForm* AOwner)
    : q(AOwner)
{
}

TForm::TForm(QWidget* AOwner)
    : QWidget(AOwner, Qt::Window)
    , TKeyEvents(this)
    , d(std::make_unique<rotaview::TFormPrivate>(this))
{
    setProperty("TColor", d->FColor);
    setProperty("ShowHint", false);
}

TForm::~TForm() = default;

TColor TForm::Color() const
{
    return d->FColor;
}

void TForm::SetColor(TColor AValue)
{
    if (AValue == d->FColor)
        return;
    d->FColor = AValue;
    // Controls that follow their parent's colour read it from here.
    setProperty("TColor", d->FColor);
    for (QWidget* Child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QEvent Changed(QEvent::PaletteChange);
        QCoreApplication::sendEvent(Child, &Changed);
    }
    update();
}

void TForm::SetFont(const QString& AName, int AHeight)
{
    QFont Font(AName);
    Font.setFamilies({AName, QStringLiteral("sans-serif")});
    Font.setStyleHint(QFont::SansSerif);
    // Both signs give a pixel height: a positive one counts the line's leading
    // too, which Qt's pixel size does not, so it comes out slightly larger.
    Font.setPixelSize(std::max(std::abs(AHeight), 1));
    setFont(Font);
}

void TForm::SetTabOrder(QWidget* AControl, int AOrder)
{
    if (!AControl)
        return;
    std::erase_if(d->FTabOrder, [AControl](const QPointer<QWidget>& W) { return W.isNull() || W == AControl; });
    const size_t At = std::min(size_t(std::max(AOrder, 0)), d->FTabOrder.size());
    d->FTabOrder.insert(d->FTabOrder.begin() + ptrdiff_t(At), AControl);
    d->ChainTabOrder();
}

int TForm::TabOrder(const QWidget* AControl) const
{
    int Order = 0;
    for (const QPointer<QWidget>& W : d->FTabOrder) {
        if (W.isNull())
            continue;
        if (W == AControl)
            return Order;
        ++Order;
    }
    return -1;
}

void rotaview::TFormPrivate::ChainTabOrder()
{
    QWidget* Previous = nullptr;
    for (const QPointer<QWidget>& Control : FTabOrder) {
        if (Control.isNull())
            continue;
        for (QWidget* Stop : FocusStops(Control)) {
            if (Previous)
                QWidget::setTabOrder(Previous, Stop);
            Previous = Stop;
        }
    }
}

TNotifyEvent TForm::OnCreate() const
{
    return d->FOnCreate;
}

void TForm::SetOnCreate(TNotifyEvent AHandler)
{
    d->FOnCreate = std::move(AHandler);
}

void TForm::DoCreate()
{
    if (d->FOnCreate)
        d->FOnCreate(this);
}

bool TForm::KeyPreview() const
{
    return d->FKeyPreview;
}

void TForm::SetKeyPreview(bool AValue)
{
    d->FKeyPreview = AValue;
}

void rotaview::TFormPrivate::FocusFirstControl()
{
    for (const QPointer<QWidget>& Control : FTabOrder) {
        if (Control.isNull())
            continue;
        for (QWidget* Stop : FocusStops(Control)) {
            if (Stop->isEnabled() && Stop->isVisibleTo(q) && (Stop->focusPolicy() & Qt::TabFocus)) {
                Stop->setFocus(Qt::ActiveWindowFocusReason);
                return;
            }
        }
    }
}

void TForm::paintEvent(QPaintEvent*)
{
    // Resolved at every paint, so a change of the system colours shows at once.
    QPainter Painter(this);
    Painter.fillRect(rect(), rotaview::ToQColor(ColorToRGB(d->FColor, palette())));
}

void TForm::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow() && !d->FWasActivated) {
        d->FWasActivated = true;
        // A focus placed before the window was shown is kept.
        if (!focusWidget())
            d->FocusFirstControl();
    }
}
