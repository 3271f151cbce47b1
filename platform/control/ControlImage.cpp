// Where a control's canvas draws: the image a paint draws into and the one a
// drawing outside a paint needs.
//
// A control keeps no picture between paints. A paint draws the whole client
// area afresh into a scratch image that all controls share, and the widget
// shows it from there; Qt's backing store holds what is on the screen. A
// drawing outside a paint (a dial's pointer moving at once) needs the
// picture under it, so the control then takes an image of its own: painted
// once, drawn on, shown by partial updates like any outside drawing, and kept
// while such drawings go on. A sweep gives it back once the control has
// drawn nothing outside a paint for a second and all it drew is shown; the
// next paint draws into the scratch image again.
#include "platform/control/CustomControl.h"

#include "platform/LivePointer.h"
#include "platform/application/Guarded.h"
#include "platform/canvas/Colors.h"
#include "platform/control/internal/CustomControlPrivate.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Controls larger than this many canvas pixels paint into an image of their
// own for each paint rather than grow the shared one for good.
constexpr qint64 MostScratchPixels = 512 * 512;
// How long a control may draw nothing outside a paint before its own image
// goes, in milliseconds.
constexpr int HeldImageIdleMs = 1000;

// The image paints draw into, one for all controls, as large as the largest
// control painted so far. Each paint gets a view of it of its own size, so
// the picture's edges are the image's edges.
class TPaintScratch {
public:
    static TPaintScratch& Instance()
    {
        static TPaintScratch Scratch;
        return Scratch;
    }

    // A view of AWidth × AHeight pixels; none when a paint already holds the
    // scratch (one control painted inside another's paint) or the size is
    // too large to keep.
    QImage* Lease(int AWidth, int AHeight)
    {
        if (FLeased || qint64(AWidth) * AHeight > MostScratchPixels)
            return nullptr;
        if (AWidth > FBuffer.width() || AHeight > FBuffer.height()) {
            FView = QImage();
            FBuffer = QImage(std::max(AWidth, FBuffer.width()), std::max(AHeight, FBuffer.height()), QImage::Format_RGB32);
            if (FBuffer.isNull())
                return nullptr;
        }
        // The view stays while controls of one size paint, and with it the
        // paint engine Qt makes for an image.
        if (FView.width() != AWidth || FView.height() != AHeight)
            FView = QImage(FBuffer.bits(), AWidth, AHeight, FBuffer.bytesPerLine(), QImage::Format_RGB32);
        FLeased = true;
        return &FView;
    }
    void Return() { FLeased = false; }

private:
    QImage FBuffer;
    QImage FView;
    bool FLeased = false;
};

// The controls that hold an image of their own, and the timer that asks
// each in turn whether it still needs it.
class THeldImages {
public:
    static THeldImages& Instance()
    {
        static THeldImages Held;
        return Held;
    }

    void Add(rotaview::TCustomControlPrivate* AControl)
    {
        if (std::find(FControls.begin(), FControls.end(), AControl) == FControls.end())
            FControls.push_back(AControl);
        if (!FTimer && QCoreApplication::instance()) {
            FTimer = new QTimer(QCoreApplication::instance());
            FTimer->setInterval(HeldImageIdleMs);
            QObject::connect(FTimer, &QTimer::timeout, [this] { Sweep(); });
        }
        if (FTimer && !FTimer->isActive())
            FTimer->start();
    }
    void Remove(rotaview::TCustomControlPrivate* AControl) { std::erase(FControls, AControl); }

private:
    void Sweep()
    {
        for (rotaview::TCustomControlPrivate* Control : std::vector(FControls))
            if (Control->SweepHeldImage())
                Remove(Control);
        if (FControls.empty())
            FTimer->stop();
    }

    std::vector<rotaview::TCustomControlPrivate*> FControls;
    QPointer<QTimer> FTimer;
};

} // namespace

rotaview::TCustomControlPrivate::~TCustomControlPrivate()
{
    THeldImages::Instance().Remove(this);
}

void rotaview::TCustomControlPrivate::SyncBackingImage()
{
    // With no image held and a full paint due, nothing hangs on the size,
    // and asking for the scale goes through the widget's screen: the paint
    // or the drawing that comes records the size it works at.
    if (FImage.isNull() && FPaintPending) {
        FPictureSize = QSize();
        return;
    }
    // A new size or scale asks for a full paint; a held image of the old
    // size has nothing left to offer.
    const TRect Canvas = q->CanvasRect(q->ClientRect());
    const QSize Size(std::max(Canvas.Right, 1), std::max(Canvas.Bottom, 1));
    if (Size == FPictureSize)
        return;
    FPictureSize = Size;
    if (!FImage.isNull())
        ReleaseImage();
    FPaintPending = true;
}

// Paints the picture afresh and shows it, unless it is in the control's own
// image and still stands: then that is shown. A paint handler may delete the
// control; then nothing is left to show.
void rotaview::TCustomControlPrivate::PaintAndShow(const QRegion& AAsked)
{
    // An image just taken from the window's store is trusted only where the
    // control's drawing asked to be shown. A first paint that asks for more
    // means Qt had a repaint of the control pending (a parent's new
    // background, a sibling moved off it), so the store held older pixels
    // there: that part is painted afresh, as an expose repaints its area.
    const QRegion Drawn = std::exchange(FShowPending, QRegion());
    const bool Check = std::exchange(FCheckTakenImage, false);
    if (FImage.isNull()) {
        PaintFresh();
        return;
    }
    if (FPaintPending) {
        if (!RunPaint())
            return;
    } else if (Check) {
        // Only here is the region worth working out: most paints hold no
        // image taken from the window.
        const QRegion Foreign = AAsked.subtracted(Drawn);
        if (!Foreign.isEmpty() && !RepaintHeldArea(Foreign))
            return;
    }
    FCanvas.EndPaint();
    Show(FImage);
}

// The whole picture into the scratch image, then onto the widget.
void rotaview::TCustomControlPrivate::PaintFresh()
{
    const TRect Area = q->CanvasRect(q->ClientRect());
    FPictureSize = QSize(std::max(Area.Right, 1), std::max(Area.Bottom, 1));
    TPaintScratch& Scratch = TPaintScratch::Instance();
    QImage* Leased = Scratch.Lease(std::max(Area.Right, 1), std::max(Area.Bottom, 1));
    const auto Returned = qScopeGuard([&] {
        if (Leased)
            Scratch.Return();
    });
    QImage Own;
    if (!Leased)
        Own = QImage(std::max(Area.Right, 1), std::max(Area.Bottom, 1), QImage::Format_RGB32);
    QImage& Target = Leased ? *Leased : Own;
    if (!PaintInto(Target))
        return;
    Show(Target);
    FCanvas.SetTarget(nullptr);
}

// Paints a fresh picture and lays its pixels of AArea (widget pixels) over
// the own image.
bool rotaview::TCustomControlPrivate::RepaintHeldArea(const QRegion& AArea)
{
    QImage Fresh(FImage.size(), QImage::Format_RGB32);
    if (!PaintInto(Fresh))
        return false;
    const int B = BorderWidth();
    const qreal Scale = q->PaintScale();
    QPainter Painter(&FImage);
    Painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& Part : AArea.translated(-B, -B)) {
        const QRectF Device(Part.x() * Scale, Part.y() * Scale, Part.width() * Scale, Part.height() * Scale);
        const QRect Covered = Device.toAlignedRect();
        Painter.drawImage(Covered, Fresh, Covered);
    }
    Painter.end();
    FCanvas.SetTarget(&FImage);
    return true;
}

// The background and Paint into ATarget; false when the paint deleted the
// control.
bool rotaview::TCustomControlPrivate::PaintInto(QImage& ATarget)
{
    FCanvas.SetTarget(&ATarget);
    if (!(FControlStyle & csOpaque))
        ATarget.fill(rotaview::ToQColor(ColorToRGB(q->ParentBrushColor(), q->palette())));
    if (!RunPaint())
        return false;
    FCanvas.EndPaint();
    return true;
}

// Painted after the picture is complete: a paint may run anything, and the
// widget's painter must not be open meanwhile.
void rotaview::TCustomControlPrivate::Show(const QImage& APicture)
{
    FShownAt = q->mapTo(q->window(), QPoint(BorderWidth(), BorderWidth())) * q->PaintScale();
    QPainter Painter(q);
    ShowImage(Painter, APicture);
    if (BorderWidth() > 0)
        PaintBorder(Painter);
}

// False when the paint deleted the control.
bool rotaview::TCustomControlPrivate::RunPaint()
{
    FPaintPending = false;
    FControlState &= ~csCreating;
    // A paint asks for the scale at every rectangle it scales, and each ask
    // goes through the widget's screen: it cannot change within the paint.
    FPaintScale = q->PaintScale();
    FInPaint = true;
    const TLivePointer<TCustomControl> Self(q);
    Guarded([this] { q->Paint(); });
    if (!Self)
        return false;
    FInPaint = false;
    return true;
}

// A drawing outside a paint needs the picture under it. A control that
// holds none takes it from where it is shown, the window's backing store,
// which holds the very canvas pixels of the last paint. Where that cannot
// be had (no window yet, a full paint due, the control hidden or covered,
// a fractional ratio) the image starts in the background colour and the
// next paint event paints it whole.
void rotaview::TCustomControlPrivate::HoldImage()
{
    FDrewOutsidePaint = true;
    if (!FImage.isNull())
        return;
    const TRect Area = q->CanvasRect(q->ClientRect());
    FPictureSize = QSize(std::max(Area.Right, 1), std::max(Area.Bottom, 1));
    QImage Shown = ShownPicture(FPictureSize.width(), FPictureSize.height());
    FCheckTakenImage = !Shown.isNull();
    if (Shown.isNull()) {
        Shown = QImage(FPictureSize, QImage::Format_RGB32);
        Shown.fill(rotaview::ToQColor(ColorToRGB(q->ParentBrushColor(), q->palette())));
        FPaintPending = true;
    }
    FImage = Shown;
    FCanvas.SetTarget(&FImage);
    THeldImages::Instance().Add(this);
}

QImage rotaview::TCustomControlPrivate::ShownPicture(int AWidth, int AHeight) const
{
    QBackingStore* Store = q->backingStore();
    QPaintDevice* Device = Store ? Store->paintDevice() : nullptr;
    if (FPaintPending || !Device || Device->devType() != QInternal::Image || !q->isVisible()
        || q->PixelRatio() != q->PaintScale() || q->visibleRegion() != QRegion(q->rect()))
        return QImage();
    const QImage& Window = *static_cast<const QImage*>(Device);
    const int B = BorderWidth();
    const QPoint Offset = q->mapTo(q->window(), QPoint(B, B)) * q->PaintScale();
    const QRect Client(Offset, QSize(AWidth, AHeight));
    // Moved in the window since it was shown: the store holds the old place.
    if (Offset != FShownAt || !Window.rect().contains(Client))
        return QImage();
    // The store's image carries the window's device pixel ratio, and a copy
    // keeps it; the canvas works in device pixels, where a ratio other than
    // one would scale every drawing on the image a second time.
    QImage Picture = Window.copy(Client).convertToFormat(QImage::Format_RGB32);
    Picture.setDevicePixelRatio(1);
    return Picture;
}

bool rotaview::TCustomControlPrivate::SweepHeldImage()
{
    if (std::exchange(FDrewOutsidePaint, false) || !FShowPending.isEmpty() || FUpdateBatches > 0)
        return false;
    ReleaseImage();
    return true;
}

void rotaview::TCustomControlPrivate::ReleaseImage()
{
    FCanvas.SetTarget(nullptr);
    FImage = QImage();
    THeldImages::Instance().Remove(this);
}
