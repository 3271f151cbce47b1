// TCustomControl's core: bounds, the backing image and its canvas, colours
// and the 3-D look, painting and the border, and the Qt events that reach
// the control's hooks (mouse input: ControlMouse.cpp; keys: KeyDispatch.cpp;
// focus: ControlFocus.cpp).
#include "platform/control/CustomControl.h"

#include "platform/application/Application.h"
#include "platform/application/Guarded.h"
#include "platform/canvas/Colors.h"
#include "platform/canvas/PaintScale.h"
#include "platform/control/ControlBounds.h"
#include "platform/control/internal/CustomControlPrivate.h"

#include <QApplication>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScopeGuard>

using rotaview::Guarded;

namespace {

// The colour a form stores on itself as the dynamic property "TColor";
// invalid on any other widget. Only the dynamic properties are looked at: a
// widget has few or none, where a search by name would first walk every
// property of its classes, at every paint of every child.
QVariant StoredColor(const QWidget& AWidget)
{
    static const QByteArray Name = QByteArrayLiteral("TColor");
    return AWidget.dynamicPropertyNames().contains(Name) ? AWidget.property(Name.constData()) : QVariant();
}

// A colour a parent exposes to its children.
TColor BackgroundOf(const QWidget* AWidget)
{
    if (const auto* Control = dynamic_cast<const TCustomControl*>(AWidget))
        return Control->Color();
    const QVariant Stored = StoredColor(*AWidget);
    if (Stored.isValid())
        return TColor(Stored.toUInt());
    return rotaview::FromQColor(AWidget->palette().color(AWidget->backgroundRole()));
}

// A parent that paints itself in one colour shows that colour; any other
// shows its palette's background brush, which may be a pattern.
QBrush ParentBackgroundBrush(const QWidget& AParent)
{
    if (dynamic_cast<const TCustomControl*>(&AParent) || StoredColor(AParent).isValid())
        return QBrush(rotaview::ToQColor(ColorToRGB(BackgroundOf(&AParent), AParent.palette())));
    return AParent.palette().brush(AParent.backgroundRole());
}

} // namespace

rotaview::TCustomControlPrivate::TCustomControlPrivate(TCustomControl* AOwner)
    : q(AOwner)
{
}

TCustomControl::TCustomControl(QWidget* AOwner)
    : QWidget(AOwner)
    , TKeyEvents(this)
    , d(std::make_unique<rotaview::TCustomControlPrivate>(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click gives no focus of its own: a control that wants it takes it in
    // its MouseDown, after OnMouseDown, as the dial does. Tab reaches the
    // control while TabStop holds; SetFocus works either way.
    setFocusPolicy(Qt::NoFocus);
    d->FCanvas.SetPalette(&palette());
    d->FCanvas.OnChanged = [D = d.get()](const TRect& ARect) { D->FlushCanvas(ARect); };
    d->FCanvas.OnTargetWanted = [D = d.get()] {
        if (!D->FInPaint)
            D->HoldImage();
    };
    d->FBounds = geometry();
    d->FPaletteKey = palette().cacheKey();
    d->FollowParent();
}

TCustomControl::~TCustomControl()
{
    d->FCanvas.SetTarget(nullptr);
}

void TCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // A widget is at most QWIDGETSIZE_MAX on a side, and its far edges must
    // have coordinates: the position gives way at the ends of the range.
    const int W = std::clamp(AWidth, 0, QWIDGETSIZE_MAX);
    const int H = std::clamp(AHeight, 0, QWIDGETSIZE_MAX);
    const int L = std::clamp(ALeft, INT_MIN + 1, INT_MAX - W - 1);
    const int T = std::clamp(ATop, INT_MIN + 1, INT_MAX - H - 1);
    d->FBounds = QRect(L, T, W, H);
    d->FInSetBounds = true;
    setGeometry(d->FBounds);
    d->FInSetBounds = false;
    d->SyncBackingImage();
}

int TCustomControl::PaintScale() const
{
    return d->FInPaint ? d->FPaintScale : rotaview::PaintScaleFor(PixelRatio());
}

TRect TCustomControl::CanvasRect(const TRect& AClient) const
{
    return rotaview::ScaleRect(AClient, PaintScale());
}

TRect TCustomControl::ClientRect() const
{
    return TRect{0, 0, ClientWidth(), ClientHeight()};
}

int TCustomControl::ClientWidth() const
{
    return std::max(0, Width() - 2 * d->BorderWidth());
}

int TCustomControl::ClientHeight() const
{
    return std::max(0, Height() - 2 * d->BorderWidth());
}

bool TCustomControl::HandleAllocated() const
{
    return testAttribute(Qt::WA_WState_Created);
}

void TCustomControl::Invalidate()
{
    if (!HandleAllocated())
        return;
    d->FPaintPending = true;
    update();
}

void TCustomControl::RecreateWnd()
{
    if (!HandleAllocated())
        return;
    const bool HadFocus = hasFocus();
    d->FParams = d->WindowParams();
    d->FParamsCached = true;
    d->SyncBackingImage();
    d->FPaintPending = true;
    update();
    // A new window that takes the focus back is told so, as any window is;
    // the focus stayed on the control, so nobody is told it entered. What
    // the hook draws may run a handler that deletes the control.
    if (HadFocus) {
        const bool Entering = std::exchange(d->FEntering, false);
        const TLivePointer<TCustomControl> Self(this);
        FocusGained();
        if (Self)
            d->FEntering = Entering;
    }
}

TCreateParams rotaview::TCustomControlPrivate::WindowParams() const
{
    TCreateParams Params;
    q->CreateParams(Params);
    return Params;
}

void TCustomControl::CreateParams(TCreateParams& AParams)
{
    AParams.Style = 0;
    AParams.ExStyle = 0;
    if (d->FTabStop)
        AParams.Style |= WS_TABSTOP;
    if (!isEnabled())
        AParams.Style |= WS_DISABLED;
}

int rotaview::TCustomControlPrivate::BorderWidth() const
{
    // Until the window exists the style is read afresh, so a border chosen
    // before the control is shown takes effect when it is.
    const TCreateParams Params = (FParamsCached && q->HandleAllocated()) ? FParams : WindowParams();
    return ((Params.Style & WS_BORDER) || (Params.ExStyle & WS_EX_STATICEDGE)) ? rotaview::BorderMetric : 0;
}

void rotaview::TCustomControlPrivate::FlushCanvas(const TRect& ARect)
{
    // Inside Paint the whole image is shown when Paint returns.
    if (FInPaint || !q->HandleAllocated())
        return;
    // A batch gathers canvas pixels; they become client pixels once, at its
    // end.
    if (FUpdateBatches > 0)
        FBatchedUpdate |= QRect(ARect.Left, ARect.Top, ARect.Right - ARect.Left, ARect.Bottom - ARect.Top);
    else
        ShowCanvasArea(ARect);
}

void rotaview::TCustomControlPrivate::ShowCanvasArea(const TRect& ARect)
{
    const int B = BorderWidth();
    const TRect Client = rotaview::CoveringRect(ARect, q->PaintScale());
    QRect Area(Client.Left + B, Client.Top + B, Client.Right - Client.Left, Client.Bottom - Client.Top);
    // At a fractional ratio the smooth reduction mixes each canvas pixel into
    // the device pixels around it, some of them outside the covering rect.
    if (q->PixelRatio() != q->PaintScale())
        Area = Area.adjusted(-1, -1, 1, 1) & QRect(B, B, q->ClientWidth(), q->ClientHeight());
    FShowPending += Area;
    q->update(Area);
}

TCanvasUpdateBatch::TCanvasUpdateBatch(TCustomControl& AControl)
    : FControl(&AControl)
{
    ++rotaview::TCustomControlPrivate::get(&AControl)->FUpdateBatches;
}

TCanvasUpdateBatch::~TCanvasUpdateBatch()
{
    TCustomControl* Control = FControl.get();
    if (!Control)
        return;
    rotaview::TCustomControlPrivate* D = rotaview::TCustomControlPrivate::get(Control);
    if (--D->FUpdateBatches > 0)
        return;
    const QRect Area = std::exchange(D->FBatchedUpdate, QRect());
    if (!Area.isEmpty())
        D->ShowCanvasArea(rotaview::Rect(Area.left(), Area.top(), Area.right() + 1, Area.bottom() + 1));
}

void TCustomControl::SetColor(TColor AValue)
{
    d->FParentColor = false;
    if (AValue == d->FColor)
        return;
    d->FColor = AValue;
    ColorChanged();
}

void TCustomControl::SetParentColor(bool AValue)
{
    if (AValue == d->FParentColor)
        return;
    d->FParentColor = AValue;
    if (AValue)
        ParentColorChanged();
}

TColor TCustomControl::ParentBrushColor() const
{
    if (const QWidget* Parent = parentWidget())
        return BackgroundOf(Parent);
    return d->FColor;
}

void rotaview::TCustomControlPrivate::FollowParent()
{
    if (FParentColor && q->parentWidget())
        FColor = BackgroundOf(q->parentWidget());
    FollowParentCtl3D();
}

void TCustomControl::SetCtl3D(bool AValue)
{
    d->FParentCtl3D = false;
    d->ChangeCtl3D(AValue);
}

void TCustomControl::SetParentCtl3D(bool AValue)
{
    if (AValue == d->FParentCtl3D)
        return;
    d->FParentCtl3D = AValue;
    d->FollowParentCtl3D();
}

// Only a control of this layer has a 3-D look to give; under any other
// parent the control keeps its own.
void rotaview::TCustomControlPrivate::FollowParentCtl3D()
{
    if (!FParentCtl3D)
        return;
    if (const auto* Parent = dynamic_cast<const TCustomControl*>(q->parentWidget()))
        ChangeCtl3D(Parent->Ctl3D());
}

// Here rather than in the base Ctl3DChanged, so the children follow even
// when an override does not call the base version.
void rotaview::TCustomControlPrivate::ChangeCtl3D(bool AValue)
{
    if (AValue == FCtl3D)
        return;
    FCtl3D = AValue;
    // The hook and the children's may run handlers that delete the control
    // or a child.
    const TLivePointer<TCustomControl> Self(q);
    q->Ctl3DChanged();
    if (!Self)
        return;
    std::vector<TLivePointer<TCustomControl>> Children;
    for (QObject* Child : q->children())
        if (auto* Control = dynamic_cast<TCustomControl*>(Child))
            Children.emplace_back(Control);
    for (const TLivePointer<TCustomControl>& Control : Children)
        if (Control)
            get(Control)->FollowParentCtl3D();
}

void TCustomControl::SetTabStop(bool AValue)
{
    d->FTabStop = AValue;
    setFocusPolicy(AValue ? Qt::TabFocus : Qt::NoFocus);
}

void TCustomControl::SetFocus()
{
    const rotaview::TFocusMove Move;
    setFocus(Qt::OtherFocusReason);
}

void TCustomControl::Loaded()
{
    d->FControlState &= ~csLoading;
}

TShiftState TCustomControl::KeyboardShiftState()
{
    return rotaview::ShiftStateOf(QGuiApplication::queryKeyboardModifiers());
}

void TCustomControl::Paint()
{
    d->FCanvas.Brush.Color = d->FColor;
    d->FCanvas.Brush.Style = bsSolid;
    d->FCanvas.FillRect(CanvasRect(ClientRect()));
}

TColor TCustomControl::ParentBackgroundColor() const
{
    const QWidget* Parent = parentWidget();
    if (!Parent)
        return clNone;
    const QBrush Background = ParentBackgroundBrush(*Parent);
    return Background.style() == Qt::SolidPattern ? rotaview::FromQColor(Background.color()) : clNone;
}

void TCustomControl::PaintParentBackground(const TRect& ARect)
{
    const QWidget* Parent = parentWidget();
    if (!Parent)
        return;
    QImage* Target = Canvas()->Target();
    if (!Target || Target->isNull())
        return;
    const QBrush Background = ParentBackgroundBrush(*Parent);
    // One opaque colour is a plain fill of the canvas's rows.
    TCanvas& C = d->FCanvas;
    if (Background.style() == Qt::SolidPattern && Background.color().alpha() == 255 && !C.HasClip()
        && C.ViewportOrg().X == 0 && C.ViewportOrg().Y == 0) {
        const TBrush Kept = C.Brush;
        C.Brush = TBrush{rotaview::FromQColor(Background.color()), bsSolid};
        C.FillRect(CanvasRect(ARect));
        C.Brush = Kept;
        return;
    }
    d->FCanvas.EndPaint();
    {
        // In logical pixels, so a pattern is enlarged as Qt enlarges it on
        // the parent.
        QPainter Painter(Target);
        Painter.scale(PaintScale(), PaintScale());
        const int B = d->BorderWidth();
        Painter.setBrushOrigin(-(Left() + B), -(Top() + B));
        Painter.fillRect(QRect(ARect.Left, ARect.Top, ARect.Right - ARect.Left, ARect.Bottom - ARect.Top), Background);
    }
    d->FlushCanvas(CanvasRect(ARect));
}

void TCustomControl::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y)
{
    d->Fire(&rotaview::TCustomControlPrivate::THandlers::OnMouseDown, this, AButton, AShift, X, Y);
}

void TCustomControl::MouseMove(TShiftState AShift, int X, int Y)
{
    d->Fire(&rotaview::TCustomControlPrivate::THandlers::OnMouseMove, this, AShift, X, Y);
}

void TCustomControl::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y)
{
    d->Fire(&rotaview::TCustomControlPrivate::THandlers::OnMouseUp, this, AButton, AShift, X, Y);
}

void TCustomControl::Click()
{
    d->Fire(&rotaview::TCustomControlPrivate::THandlers::OnClick, this);
}

void TCustomControl::DblClick()
{
    d->Fire(&rotaview::TCustomControlPrivate::THandlers::OnDblClick, this);
}

void TCustomControl::FocusGained()
{
    if (d->FEntering)
        d->Fire(&rotaview::TCustomControlPrivate::THandlers::OnEnter, this);
}

void TCustomControl::FocusLost()
{
    if (d->FExiting)
        d->Fire(&rotaview::TCustomControlPrivate::THandlers::OnExit, this);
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
    if (!d->FParentColor || !parentWidget())
        return;
    const TColor ParentColor = BackgroundOf(parentWidget());
    if (ParentColor != d->FColor) {
        d->FColor = ParentColor;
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
    return QSize(Min.X, Min.Y);
}

QSize TCustomControl::sizeHint() const
{
    return size().expandedTo(minimumSizeHint());
}

void TCustomControl::paintEvent(QPaintEvent* AEvent)
{
    d->SyncBackingImage();
    d->PaintAndShow(AEvent->region());
}

// The whole picture onto the client area; the paint event's region clips
// it. At the paint scale's own ratio every canvas pixel is one device pixel.
// At a fractional ratio Qt reduces the picture smoothly, and it reads the
// whole picture for that, so no seam shows where a partial update ends.
void rotaview::TCustomControlPrivate::ShowImage(QPainter& APainter, const QImage& APicture) const
{
    const int B = BorderWidth();
    const QRectF Target(B, B, q->ClientWidth(), q->ClientHeight());
    const QRectF Source(0, 0, APicture.width(), APicture.height());
    if (q->PixelRatio() != q->PaintScale())
        APainter.setRenderHint(QPainter::SmoothPixmapTransform);
    APainter.drawImage(Target, APicture, Source);
}

// Filled rectangles in logical pixels: one logical pixel wide, so Qt draws
// the border as thick as the rest of the picture's lines.
void rotaview::TCustomControlPrivate::PaintBorder(QPainter& APainter) const
{
    const int W = q->Width();
    const int H = q->Height();
    const auto Edge = [&](int ALeft, int ATop, int AWidth, int AHeight, TColor AColor) {
        APainter.fillRect(QRect(ALeft, ATop, AWidth, AHeight), rotaview::ToQColor(ColorToRGB(AColor, q->palette())));
    };
    const TCreateParams Params = FParamsCached ? FParams : WindowParams();
    if (Params.ExStyle & WS_EX_STATICEDGE) {
        // A sunken edge: shadow on the top and left, highlight on the bottom and right.
        Edge(0, 0, W, 1, clBtnShadow);
        Edge(0, 0, 1, H, clBtnShadow);
        Edge(0, H - 1, W, 1, clBtnHighlight);
        Edge(W - 1, 0, 1, H, clBtnHighlight);
    } else {
        Edge(0, 0, W, 1, clWindowText);
        Edge(0, H - 1, W, 1, clWindowText);
        Edge(0, 0, 1, H, clWindowText);
        Edge(W - 1, 0, 1, H, clWindowText);
    }
}

void TCustomControl::resizeEvent(QResizeEvent*)
{
    d->RouteGeometry();
    d->SyncBackingImage();
}

void TCustomControl::moveEvent(QMoveEvent*)
{
    d->RouteGeometry();
}

void rotaview::TCustomControlPrivate::RouteGeometry()
{
    // Geometry set from outside (a layout, scaling) goes through the same
    // rules as SetBounds.
    if (FInSetBounds || q->geometry() == FBounds)
        return;
    const QRect G = q->geometry();
    FRoutingGeometry = true;
    const auto Routed = qScopeGuard([this] { FRoutingGeometry = false; });
    q->SetBounds(G.x(), G.y(), G.width(), G.height());
}

bool TCustomControl::BoundsFromOutside() const { return d->FRoutingGeometry; }

void TCustomControl::focusInEvent(QFocusEvent* AEvent)
{
    QWidget::focusInEvent(AEvent);
    rotaview::TFocusMove::AfterFocusMove([Self = TLivePointer<TCustomControl>(this)] {
        if (Self)
            rotaview::TCustomControlPrivate::get(Self.get())->RunFocusGained();
    });
}

void TCustomControl::focusOutEvent(QFocusEvent* AEvent)
{
    QWidget::focusOutEvent(AEvent);
    const Qt::FocusReason Reason = AEvent->reason();
    rotaview::TFocusMove::AfterFocusMove([Self = TLivePointer<TCustomControl>(this), Reason] {
        if (Self)
            rotaview::TCustomControlPrivate::get(Self.get())->RunFocusLost(Reason);
    });
}

void TCustomControl::changeEvent(QEvent* AEvent)
{
    const TLivePointer<TCustomControl> Self(this);
    Guarded([&] { d->ReactToChange(AEvent); });
    if (Self)
        QWidget::changeEvent(AEvent);
}

void rotaview::TCustomControlPrivate::ReactToChange(QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::PaletteChange:
        FCanvas.SetPalette(&q->palette());
        // System colours resolve through the palette, so a new palette is a
        // change of system colours; a parent that only changed its colour
        // sends this event with the palette as it was.
        if (q->palette().cacheKey() != FPaletteKey) {
            FPaletteKey = q->palette().cacheKey();
            q->SysColorChanged();
        }
        q->ParentColorChanged();
        break;
    case QEvent::ParentChange:
        FollowParent();
        break;
    case QEvent::FontChange:
        // Words drawn in the old font stay on the canvas until it is painted
        // afresh; Qt's own update only shows the canvas again.
        q->Invalidate();
        break;
    case QEvent::EnabledChange: {
        // The release handlers of the press it ends may delete the control,
        // its window or anything else. Qt sends this from inside setEnabled
        // and reads the widgets afterwards: when the layer's own enable or
        // disable made it, the press ends once Qt is done, as the focus
        // hooks run.
        const TLivePointer<TCustomControl> Self(q);
        if (!q->isEnabled())
            TFocusMove::AfterFocusMove([Self] {
                if (Self)
                    Guarded([&] { get(Self)->CancelMouseMode(); });
            });
        if (Self)
            Self->Invalidate();
        break;
    }
    default:
        break;
    }
}

void TCustomControl::hideEvent(QHideEvent* AEvent)
{
    // Gone from the screen: what shows next is painted afresh.
    d->FPaintPending = true;
    const TLivePointer<TCustomControl> Self(this);
    Guarded([this] { d->CancelMouseMode(); });
    if (Self)
        QWidget::hideEvent(AEvent);
}

bool TCustomControl::event(QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Taken here, before QWidget moves the focus on Tab. A key whose
        // handling failed half-way goes no further: the report ended it.
        auto* Key = static_cast<QKeyEvent*>(AEvent);
        const bool Press = AEvent->type() == QEvent::KeyPress;
        const QPointer<QWidget> Self(this);
        // A control that a handler deleted has taken the key with it: Qt
        // must not offer it to the parent of a control that is gone.
        if (!Guarded([&] { Press ? d->TakeKeyPress(Key) : d->TakeKeyRelease(Key); }) || !Self)
            Key->accept();
        // What the dispatch left alone reaches Qt's handlers as usual.
        else if (Self && !Key->isAccepted())
            Press ? keyPressEvent(Key) : keyReleaseEvent(Key);
        return true;
    }
    case QEvent::WindowDeactivate: {
        const TLivePointer<TCustomControl> Self(this);
        Guarded([this] { d->CancelMouseMode(); });
        if (!Self)
            return true;
        break;
    }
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
