// The floor widget: one 12 × 12 copy a paint.
#include "FloorWidget.h"

#include <QPaintEvent>
#include <QPainter>

namespace bench {

TFloorWidget::TFloorWidget(QWidget* AParent, int ALeft, int ATop, int ASide)
    : QWidget(AParent)
    , FPatches(2 * Patch, Patch, QImage::Format_ARGB32_Premultiplied)
    , FTarget((ASide - Patch) / 2, (ASide - Patch) / 2, Patch, Patch)
{
    // Opaque, as our control is: Qt then fills no background under the patch.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(ALeft, ATop, ASide, ASide);
    QPainter Painter(&FPatches);
    Painter.fillRect(QRect(0, 0, Patch, Patch), Qt::darkGray);
    Painter.fillRect(QRect(Patch, 0, Patch, Patch), Qt::lightGray);
}

void TFloorWidget::SetValue(int AValue)
{
    if (AValue == FValue)
        return;
    FValue = AValue;
    FLight = !FLight;
    update(FTarget);
}

void TFloorWidget::paintEvent(QPaintEvent* AEvent)
{
    QPainter Painter(this);
    // Only a paint that reaches beyond the patch, as the first one does,
    // fills the rest; a change of value copies the patch alone.
    if (!FTarget.contains(AEvent->rect()))
        Painter.fillRect(rect(), palette().window());
    Painter.drawImage(FTarget, FPatches, QRect(FLight ? Patch : 0, 0, Patch, Patch));
}

} // namespace bench
