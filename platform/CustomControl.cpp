#include "CustomControl.h"

#include "Application.h"
#include "Colors.h"
#include "Guarded.h"

#include <QApplication>

#include <algorithm>
#include <climits>
#include <cmath>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace {

// The width of a one-pixel window border.
constexpr int BorderMetric = 1;

// A colour a parent exposes to its children.
TColor BackgroundOf(const QWidget* AWidget)
{
    if (const auto* Control = dynamic_cast<const TCustomControl*>(AWidget))
        return Control->Color();
    const QVariant Stored = AWidget->property("TColor");
    if (Stored.isValid())
        return TColor(Stored.toUInt());
    return FromQColor(AWidget->palette().color(AWidget->backgroundRole()));
}

TShiftState ShiftFrom(Qt::KeyboardModifiers AModifiers)
{
    TShiftState Shift = 0;
    if (AModifiers & Qt::ShiftModifier)
        Shift |= ssShift;
    if (AModifiers & Qt::ControlModifier)
        Shift |= ssCtrl;
    if (AModifiers & Qt::AltModifier)
        Shift |= ssAlt;
    return Shift;
}

TShiftState ShiftFrom(const QMouseEvent* AEvent)
{
    TShiftState Shift = ShiftFrom(AEvent->modifiers());
    if (AEvent->buttons() & Qt::LeftButton)
        Shift |= ssLeft;
    if (AEvent->buttons() & Qt::RightButton)
        Shift |= ssRight;
    if (AEvent->buttons() & Qt::MiddleButton)
        Shift |= ssMiddle;
    return Shift;
}

bool ButtonOf(Qt::MouseButton AButton, TMouseButton& AResult)
{
    switch (AButton) {
    case Qt::LeftButton: AResult = mbLeft; return true;
    case Qt::RightButton: AResult = mbRight; return true;
    case Qt::MiddleButton: AResult = mbMiddle; return true;
    default: return false;
    }
}

uint16_t VirtualKeyOf(int AKey)
{
    switch (AKey) {
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    default:
        if ((AKey >= Qt::Key_0 && AKey <= Qt::Key_9) || (AKey >= Qt::Key_A && AKey <= Qt::Key_Z))
            return uint16_t(AKey);
        return 0;
    }
}

} // namespace

TCustomControl::TCustomControl(QWidget* AOwner)
    : QWidget(AOwner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    FCanvas.SetPalette(&palette());
    FCanvas.OnChanged = [this](const TRect& ARect) { FlushCanvas(ARect); };
    FBounds = DeviceOf(geometry());
    FPaletteKey = palette().cacheKey();
    FollowParent();
}

TCustomControl::~TCustomControl()
{
    FCanvas.SetTarget(nullptr);
}

void TCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // A widget is at most QWIDGETSIZE_MAX on a side, and its far edges must
    // have coordinates: the position gives way at the ends of the range.
    const int W = std::clamp(AWidth, 0, QWIDGETSIZE_MAX);
    const int H = std::clamp(AHeight, 0, QWIDGETSIZE_MAX);
    const int L = std::clamp(ALeft, INT_MIN + 1, INT_MAX - W - 1);
    const int T = std::clamp(ATop, INT_MIN + 1, INT_MAX - H - 1);
    FBounds = QRect(L, T, W, H);
    FInSetBounds = true;
    setGeometry(LogicalOf(FBounds));
    FInSetBounds = false;
    SyncBackingImage();
}

QRect TCustomControl::LogicalOf(const QRect& ADevice) const
{
    const double R = PixelRatio();
    if (R == 1.0)
        return ADevice;
    return QRect(int(std::lround(ADevice.x() / R)), int(std::lround(ADevice.y() / R)), int(std::lround(ADevice.width() / R)),
                 int(std::lround(ADevice.height() / R)));
}

QRect TCustomControl::DeviceOf(const QRect& ALogical) const
{
    const double R = PixelRatio();
    if (R == 1.0)
        return ALogical;
    return QRect(int(std::lround(ALogical.x() * R)), int(std::lround(ALogical.y() * R)), int(std::lround(ALogical.width() * R)),
                 int(std::lround(ALogical.height() * R)));
}

TRect TCustomControl::ClientRect() const
{
    return TRect{0, 0, ClientWidth(), ClientHeight()};
}

int TCustomControl::ClientWidth() const
{
    return std::max(0, Width() - 2 * BorderWidth());
}

int TCustomControl::ClientHeight() const
{
    return std::max(0, Height() - 2 * BorderWidth());
}

bool TCustomControl::HandleAllocated() const
{
    return testAttribute(Qt::WA_WState_Created);
}

void TCustomControl::Invalidate()
{
    if (!HandleAllocated())
        return;
    FPaintPending = true;
    update();
}

void TCustomControl::RecreateWnd()
{
    if (!HandleAllocated())
        return;
    const bool HadFocus = hasFocus();
    FParams = WindowParams();
    FParamsCached = true;
    SyncBackingImage();
    FPaintPending = true;
    update();
    // A new window that takes the focus back is told so, as any window is.
    if (HadFocus)
        FocusGained();
}

TCreateParams TCustomControl::WindowParams() const
{
    TCreateParams Params;
    const_cast<TCustomControl*>(this)->CreateParams(Params);
    return Params;
}

void TCustomControl::CreateParams(TCreateParams& AParams)
{
    AParams.Style = 0;
    AParams.ExStyle = 0;
    if (FTabStop)
        AParams.Style |= WS_TABSTOP;
    if (!isEnabled())
        AParams.Style |= WS_DISABLED;
}

int TCustomControl::BorderWidth() const
{
    // Until the window exists the style is read afresh, so a border chosen
    // before the control is shown takes effect when it is.
    const TCreateParams Params = (FParamsCached && HandleAllocated()) ? FParams : WindowParams();
    return ((Params.Style & WS_BORDER) || (Params.ExStyle & WS_EX_STATICEDGE)) ? BorderMetric : 0;
}

void TCustomControl::SyncBackingImage()
{
    const int W = ClientWidth();
    const int H = ClientHeight();
    if (FImage.width() == W && FImage.height() == H && !FImage.isNull())
        return;
    FCanvas.SetTarget(nullptr);
    QImage Fresh(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
    Fresh.fill(ToQColor(ColorToRGB(ParentBrushColor(), palette())));
    FImage = Fresh;
    FCanvas.SetTarget(&FImage);
    FPaintPending = true;
}

void TCustomControl::FlushCanvas(const TRect& ARect)
{
    // Inside Paint the whole image is shown when Paint returns.
    if (FInPaint || !HandleAllocated())
        return;
    const int B = BorderWidth();
    const double R = PixelRatio();
    // Device pixels to the logical ones that cover them.
    const int L = int(std::floor((ARect.Left + B) / R));
    const int T = int(std::floor((ARect.Top + B) / R));
    const int Rt = int(std::ceil((ARect.Right + B) / R));
    const int Bm = int(std::ceil((ARect.Bottom + B) / R));
    update(QRect(L, T, Rt - L, Bm - T));
}

void TCustomControl::SetColor(TColor AValue)
{
    FParentColor = false;
    if (AValue == FColor)
        return;
    FColor = AValue;
    ColorChanged();
}

void TCustomControl::SetParentColor(bool AValue)
{
    if (AValue == FParentColor)
        return;
    FParentColor = AValue;
    if (AValue)
        ParentColorChanged();
}

TColor TCustomControl::ParentBrushColor() const
{
    if (const QWidget* Parent = parentWidget())
        return BackgroundOf(Parent);
    return FColor;
}

void TCustomControl::FollowParent()
{
    if (FParentColor && parentWidget())
        FColor = BackgroundOf(parentWidget());
}

void TCustomControl::SetCtl3D(bool AValue)
{
    FParentCtl3D = false;
    if (AValue == FCtl3D)
        return;
    FCtl3D = AValue;
    Ctl3DChanged();
}

void TCustomControl::SetParentCtl3D(bool AValue)
{
    FParentCtl3D = AValue;
}

void TCustomControl::SetTabStop(bool AValue)
{
    FTabStop = AValue;
    setFocusPolicy(AValue ? Qt::StrongFocus : Qt::ClickFocus);
}

void TCustomControl::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void TCustomControl::Loaded()
{
    FControlState &= ~csLoading;
}

TShiftState TCustomControl::KeyboardShiftState()
{
    return ShiftFrom(QGuiApplication::queryKeyboardModifiers());
}

void TCustomControl::Paint()
{
    FCanvas.Brush.Color = FColor;
    FCanvas.Brush.Style = bsSolid;
    FCanvas.FillRect(ClientRect());
}

void TCustomControl::PaintParentBackground(const TRect& ARect)
{
    const QWidget* Parent = parentWidget();
    if (!Parent || FImage.isNull())
        return;
    // A parent that paints itself in one colour shows that colour; any other
    // shows its palette's background brush, which may be a pattern.
    const QBrush Background = (dynamic_cast<const TCustomControl*>(Parent) || Parent->property("TColor").isValid())
                                  ? QBrush(ToQColor(ColorToRGB(BackgroundOf(Parent), Parent->palette())))
                                  : Parent->palette().brush(Parent->backgroundRole());
    FCanvas.EndPaint();
    {
        QPainter Painter(&FImage);
        const int B = BorderWidth();
        Painter.setBrushOrigin(-(Left() + B), -(Top() + B));
        Painter.fillRect(QRect(ARect.Left, ARect.Top, ARect.Right - ARect.Left, ARect.Bottom - ARect.Top), Background);
    }
    FlushCanvas(ARect);
}

void TCustomControl::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y)
{
    if (FOnMouseDown)
        FOnMouseDown(this, AButton, AShift, X, Y);
}

void TCustomControl::MouseMove(TShiftState AShift, int X, int Y)
{
    if (FOnMouseMove)
        FOnMouseMove(this, AShift, X, Y);
}

void TCustomControl::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y)
{
    if (FOnMouseUp)
        FOnMouseUp(this, AButton, AShift, X, Y);
}

void TCustomControl::Click()
{
    if (FOnClick)
        FOnClick(this);
}

void TCustomControl::DblClick()
{
    if (FOnDblClick)
        FOnDblClick(this);
}

void TCustomControl::KeyDown(uint16_t& AKey, TShiftState AShift)
{
    if (FOnKeyDown)
        FOnKeyDown(this, AKey, AShift);
}

void TCustomControl::FocusGained()
{
    if (FOnEnter)
        FOnEnter(this);
}

void TCustomControl::FocusLost()
{
    if (FOnExit)
        FOnExit(this);
}

void TCustomControl::ColorChanged()
{
    Invalidate();
    for (QObject* Child : children())
        if (auto* Control = dynamic_cast<TCustomControl*>(Child))
            Control->ParentColorChanged();
}

void TCustomControl::ParentColorChanged()
{
    if (!FParentColor || !parentWidget())
        return;
    const TColor ParentColor = BackgroundOf(parentWidget());
    if (ParentColor != FColor) {
        FColor = ParentColor;
        ColorChanged();
    }
}

void TCustomControl::Ctl3DChanged()
{
}

void TCustomControl::SysColorChanged()
{
    Invalidate();
}

QSize TCustomControl::minimumSizeHint() const
{
    const TPoint Min = MinimumSize();
    const double R = PixelRatio();
    return QSize(int(std::ceil(Min.X / R)), int(std::ceil(Min.Y / R)));
}

QSize TCustomControl::sizeHint() const
{
    return size().expandedTo(minimumSizeHint());
}

void TCustomControl::paintEvent(QPaintEvent* AEvent)
{
    SyncBackingImage();
    if (FPaintPending) {
        FPaintPending = false;
        FControlState &= ~csCreating;
        FInPaint = true;
        Guarded([this] { Paint(); });
        FInPaint = false;
    }
    FCanvas.EndPaint();
    QPainter Painter(this);
    const int B = BorderWidth();
    const double R = PixelRatio();
    const QRectF Target = AEvent->rect();
    const QRectF Source(Target.x() * R - B, Target.y() * R - B, Target.width() * R, Target.height() * R);
    Painter.drawImage(Target, FImage, Source);
    if (B > 0)
        PaintBorder(Painter);
}

void TCustomControl::PaintBorder(QPainter& APainter) const
{
    // Drawn in device pixels, like everything else on the control.
    APainter.save();
    APainter.scale(1 / PixelRatio(), 1 / PixelRatio());
    const QRect Outer = QRect(0, 0, Width(), Height()).adjusted(0, 0, -1, -1);
    const TCreateParams Params = FParamsCached ? FParams : WindowParams();
    if (Params.ExStyle & WS_EX_STATICEDGE) {
        // A sunken edge: shadow on the top and left, highlight on the bottom and right.
        APainter.setPen(ToQColor(ColorToRGB(clBtnShadow, palette())));
        APainter.drawLine(Outer.topLeft(), Outer.topRight());
        APainter.drawLine(Outer.topLeft(), Outer.bottomLeft());
        APainter.setPen(ToQColor(ColorToRGB(clBtnHighlight, palette())));
        APainter.drawLine(Outer.bottomLeft(), Outer.bottomRight());
        APainter.drawLine(Outer.topRight(), Outer.bottomRight());
    } else {
        APainter.setPen(ToQColor(ColorToRGB(clWindowText, palette())));
        APainter.drawRect(Outer);
    }
    APainter.restore();
}

void TCustomControl::resizeEvent(QResizeEvent*)
{
    RouteGeometry();
    SyncBackingImage();
}

void TCustomControl::moveEvent(QMoveEvent*)
{
    RouteGeometry();
}

void TCustomControl::RouteGeometry()
{
    // Geometry set from outside (a layout, scaling) goes through the same
    // rules as SetBounds.
    if (FInSetBounds || geometry() == LogicalOf(FBounds))
        return;
    const QRect G = DeviceOf(geometry());
    SetBounds(G.x(), G.y(), G.width(), G.height());
}

TPoint TCustomControl::ClientPoint(const QPointF& APosition) const
{
    const int B = BorderWidth();
    const double R = PixelRatio();
    // A captured mouse far away, or a control placed near the ends of the
    // coordinate range, may give positions beyond 32 bits.
    const auto Client = [&](double AValue) {
        return int(std::clamp(std::floor(AValue * R) - B, double(INT_MIN), double(INT_MAX)));
    };
    return TPoint{Client(APosition.x()), Client(APosition.y())};
}

void TCustomControl::mousePressEvent(QMouseEvent* AEvent)
{
    TMouseButton Button;
    if (!ButtonOf(AEvent->button(), Button))
        return;
    const TPoint P = ClientPoint(AEvent->position());
    FButtonsDown |= AEvent->button();
    if (Button == mbLeft) {
        if (FControlStyle & csCaptureMouse)
            FMouseCapture = true;
        if (FControlStyle & csClickEvents)
            FControlState |= csClicked;
    }
    Guarded([&] { MouseDown(Button, ShiftFrom(AEvent), P.X, P.Y); });
}

void TCustomControl::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    TMouseButton Button;
    if (!ButtonOf(AEvent->button(), Button))
        return;
    // Without double clicks the second press is a press like any other.
    if (!(FControlStyle & csDoubleClicks)) {
        mousePressEvent(AEvent);
        return;
    }
    const TPoint P = ClientPoint(AEvent->position());
    FButtonsDown |= AEvent->button();
    if (Button == mbLeft && (FControlStyle & csCaptureMouse))
        FMouseCapture = true;
    // The second press of a double click does not count as a click.
    Guarded([&] {
        if (Button == mbLeft)
            DblClick();
        MouseDown(Button, ShiftFrom(AEvent) | ssDouble, P.X, P.Y);
    });
}

void TCustomControl::mouseMoveEvent(QMouseEvent* AEvent)
{
    const TPoint P = ClientPoint(AEvent->position());
    Guarded([&] { MouseMove(ShiftFrom(AEvent), P.X, P.Y); });
}

void TCustomControl::mouseReleaseEvent(QMouseEvent* AEvent)
{
    TMouseButton Button;
    if (!ButtonOf(AEvent->button(), Button))
        return;
    const TPoint P = ClientPoint(AEvent->position());
    FButtonsDown &= ~AEvent->button();
    if (Button == mbLeft) {
        if (FControlStyle & csCaptureMouse)
            FMouseCapture = false;
    }
    if (Button == mbLeft && (FControlState & csClicked)) {
        FControlState &= ~csClicked;
        if (PtInRect(ClientRect(), P))
            Guarded([this] { Click(); });
    }
    // Guarded on its own: a failed click handler must not keep the release
    // from ending a drag or a repeat.
    Guarded([&] { MouseUp(Button, ShiftFrom(AEvent), P.X, P.Y); });
}

void TCustomControl::keyPressEvent(QKeyEvent* AEvent)
{
    uint16_t Key = VirtualKeyOf(AEvent->key());
    if (Key == 0) {
        AEvent->ignore();
        return;
    }
    const bool Handled = Guarded([&] { KeyDown(Key, ShiftFrom(AEvent->modifiers())); });
    // A key the control consumed (zeroed) goes no further, so it can neither
    // move the focus nor trigger anything in the parent; nor does one whose
    // handling failed half-way, which the report has ended.
    if (Key == 0 || !Handled)
        AEvent->accept();
    else
        AEvent->ignore();
}

void TCustomControl::focusInEvent(QFocusEvent* AEvent)
{
    QWidget::focusInEvent(AEvent);
    Guarded([this] { FocusGained(); });
}

void TCustomControl::focusOutEvent(QFocusEvent* AEvent)
{
    QWidget::focusOutEvent(AEvent);
    Guarded([this] { FocusLost(); });
}

void TCustomControl::changeEvent(QEvent* AEvent)
{
    Guarded([&] { ReactToChange(AEvent); });
    QWidget::changeEvent(AEvent);
}

void TCustomControl::ReactToChange(QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::PaletteChange:
        FCanvas.SetPalette(&palette());
        // System colours resolve through the palette, so a new palette is a
        // change of system colours; a parent that only changed its colour
        // sends this event with the palette as it was.
        if (palette().cacheKey() != FPaletteKey) {
            FPaletteKey = palette().cacheKey();
            SysColorChanged();
        }
        ParentColorChanged();
        break;
    case QEvent::ParentChange:
        FollowParent();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled())
            CancelMouseMode();
        Invalidate();
        break;
    default:
        break;
    }
}

void TCustomControl::hideEvent(QHideEvent* AEvent)
{
    Guarded([this] { CancelMouseMode(); });
    QWidget::hideEvent(AEvent);
}

bool TCustomControl::event(QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::WindowDeactivate:
        Guarded([this] { CancelMouseMode(); });
        break;
    case QEvent::ApplicationPaletteChange:
        // Handled here: QWidget does not pass it on to changeEvent. Qt sends
        // it to windows only; child controls see a new application palette
        // as a PaletteChange.
        Guarded([this] { SysColorChanged(); });
        break;
    default:
        break;
    }
    return QWidget::event(AEvent);
}

void TCustomControl::CancelMouseMode()
{
    // Another window took over, or the control was hidden or disabled: the
    // releases of the buttons still down will not reach it, so the press
    // ends here, as if every button came up away from the control (no
    // Click). Otherwise a drag would follow the bare mouse and a repeat run
    // on unattended.
    const Qt::MouseButtons Down = FButtonsDown;
    FButtonsDown = Qt::NoButton;
    FMouseCapture = false;
    FControlState &= ~csClicked;
    const TShiftState Shift = KeyboardShiftState();
    for (const Qt::MouseButton QtButton : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        TMouseButton Button;
        if ((Down & QtButton) && ButtonOf(QtButton, Button))
            MouseUp(Button, Shift, -1, -1);
    }
}
