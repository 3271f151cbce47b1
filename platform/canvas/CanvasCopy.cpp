// TCanvas's copies: CopyRect, Draw and Lay, a copy of the same size row by row
// straight into the target's pixels, a stretched copy through QPainter, and
// the source-over mix of a transparent bitmap. Every row keeps to the
// clip's rows, as the other drawing does.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/internal/ImageRows.h"

#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Layer.h"

#include <QImage>
#include <QPainter>
#include <QRgb>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// The premultiplied ASource laid over AUnder, a pixel of an image in
// AFormat, rounded.
QRgb MixOver(QRgb AUnder, QRgb ASource, QImage::Format AFormat)
{
    const uint32_t Alpha = qAlpha(ASource);
    const QRgb Under = AFormat == QImage::Format_ARGB32 ? qPremultiply(AUnder) : AUnder;
    const auto Mix = [&](int AShift) {
        const uint32_t S = (ASource >> AShift) & 0xFFu;
        const uint32_t D = (Under >> AShift) & 0xFFu;
        return std::min<uint32_t>(255, S + (D * (255 - Alpha) + 127) / 255) << AShift;
    };
    QRgb Mixed = Mix(24) | Mix(16) | Mix(8) | Mix(0);
    if (AFormat == QImage::Format_RGB32)
        Mixed |= 0xFF000000u;
    return AFormat == QImage::Format_ARGB32 ? qUnpremultiply(Mixed) : Mixed;
}

// The same for a valid premultiplied ASource (no channel above its alpha)
// over an opaque or premultiplied AUnder, as a layer's pixels are: no
// channel can pass 255, so two are mixed at once in 16-bit lanes, and
// x / 255 is (x + 1 + (x >> 8)) >> 8 for every x a lane holds.
QRgb MixPremultiplied(QRgb AUnder, QRgb ASource)
{
    const uint32_t Keep = 255 - qAlpha(ASource);
    const auto Scale = [Keep](uint32_t ALanes) {
        const uint32_t T = ALanes * Keep + 0x007F007Fu;
        return ((T + 0x00010001u + ((T >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    return ASource + (Scale(AUnder & 0x00FF00FFu) | (Scale((AUnder >> 8) & 0x00FF00FFu) << 8));
}

// A row of the picture a layer is laid over: the pixel under target column
// X is Pixels[X + Shift].
struct TUnderRow {
    const QRgb* Pixels;
    int64_t Shift;
};

// Columns [ALeft, ARight) of a target row ATo of an image in AFormat, over
// the under row AUnder, with layer row ALayerRow, its column 0 at ALayerLeft.
void LayRow(const TLayer& ALayer, int ALayerRow, int64_t ALayerLeft, TUnderRow AUnder, QRgb* ATo, int64_t ALeft,
            int64_t ARight, QImage::Format AFormat)
{
    const auto Copy = [&](const QRgb* AFrom, int64_t AShift, int64_t ABegin, int64_t AEnd) {
        if (ABegin < AEnd)
            std::memcpy(ATo + ABegin, AFrom + (ABegin + AShift), size_t(AEnd - ABegin) * sizeof(QRgb));
    };
    const TLayer::TRun* Run = ALayer.RowBegin(ALayerRow);
    const TLayer::TRun* End = ALayer.RowEnd(ALayerRow);
    if (Run == End) {
        Copy(AUnder.Pixels, AUnder.Shift, ALeft, ARight);
        return;
    }
    const QRgb* Picture = reinterpret_cast<const QRgb*>(ALayer.Image().constScanLine(ALayerRow));
    const QRgb Opaque = AFormat == QImage::Format_RGB32 ? 0xFF000000u : 0;
    int64_t Done = ALeft;
    for (; Run != End; ++Run) {
        const int64_t Begin = std::max(Done, Run->Begin + ALayerLeft);
        const int64_t Stop = std::min(ARight, Run->End + ALayerLeft);
        if (Stop <= Done)
            continue;
        if (Begin >= ARight)
            break;
        Copy(AUnder.Pixels, AUnder.Shift, Done, Begin);
        if (Run->Solid) {
            Copy(Picture, -ALayerLeft, Begin, Stop);
        } else {
            for (int64_t I = Begin; I < Stop; ++I) {
                const QRgb Under = AUnder.Pixels[I + AUnder.Shift];
                const QRgb Over = Picture[I - ALayerLeft];
                ATo[I] = AFormat == QImage::Format_ARGB32 ? MixOver(Under, Over, AFormat)
                                                          : MixPremultiplied(Under, Over) | Opaque;
            }
        }
        Done = Stop;
    }
    Copy(AUnder.Pixels, AUnder.Shift, Done, ARight);
}

} // namespace

void TCanvas::CopyRect(const TRect& ADest, TCanvas& ASource, const TRect& ASourceRect)
{
    if (!HasSurface() || !ASource.HasSurface())
        return;
    CopyFrom(*ASource.FTarget, ASource.ToDevice(ASourceRect.Left, ASourceRect.Top, ASourceRect.Right, ASourceRect.Bottom),
             ToDevice(ADest.Left, ADest.Top, ADest.Right, ADest.Bottom), false);
}

void TCanvas::Draw(int X, int Y, TBitmap& ABitmap)
{
    if (!HasSurface() || ABitmap.Image().isNull())
        return;
    const QImage& Source = ABitmap.Image();
    const TDeviceRect At = ToDevice(X, Y, X, Y);
    CopyFrom(Source, {0, 0, Source.width(), Source.height()}, {At.Left, At.Top, At.Left + Source.width(), At.Top + Source.height()},
             ABitmap.Transparent());
}

void TCanvas::CopyFrom(const QImage& ASource, const TDeviceRect& ASourceRect, const TDeviceRect& ADest, bool ABlend)
{
    const int64_t Width = ADest.Right - ADest.Left;
    const int64_t Height = ADest.Bottom - ADest.Top;
    if (Width <= 0 || Height <= 0 || ASourceRect.Right <= ASourceRect.Left || ASourceRect.Bottom <= ASourceRect.Top)
        return;
    if (Width != ASourceRect.Right - ASourceRect.Left || Height != ASourceRect.Bottom - ASourceRect.Top)
        CopyStretched(ASource, ASourceRect, ADest, ABlend);
    else
        CopyRows(ASource, ASourceRect, ADest, ABlend);
}

// Differing sizes stretch, pixel by nearest pixel, as StretchBlt does. A copy
// first when the source is the very image being painted. The pixels replace
// the target's, transparency included, as a copy of the same size does; the
// source is brought to the target's format first, so that an opaque target
// turns transparent pixels black in both.
void TCanvas::CopyStretched(const QImage& ASource, const TDeviceRect& ASourceRect, const TDeviceRect& ADest, bool ABlend)
{
    QImage Source;
    if (ABlend)
        Source = &ASource == FTarget ? ASource.copy() : ASource;
    else if (&ASource == FTarget)
        Source = ASource.copy();
    else
        Source = ASource.convertToFormat(FTarget->format());
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    P.setCompositionMode(ABlend ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
    P.drawImage(QRectF(double(ADest.Left), double(ADest.Top), double(ADest.Right - ADest.Left), double(ADest.Bottom - ADest.Top)),
                Source,
                QRectF(double(ASourceRect.Left), double(ASourceRect.Top), double(ASourceRect.Right - ASourceRect.Left),
                       double(ASourceRect.Bottom - ASourceRect.Top)));
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Changed(ADest);
}

// A copy of the same size, cut to the target, the source and the clip.
void TCanvas::CopyRows(const QImage& ASource, const TDeviceRect& ASourceRect, const TDeviceRect& ADest, bool ABlend)
{
    // Source pixel of device pixel (X, Y) is (X + OffsetX, Y + OffsetY).
    int64_t OffsetX = ASourceRect.Left - ADest.Left;
    int64_t OffsetY = ASourceRect.Top - ADest.Top;
    const TDeviceRect Area{std::max({ADest.Left, int64_t(0), -OffsetX}), std::max({ADest.Top, int64_t(0), -OffsetY}),
                           std::min({ADest.Right, int64_t(FTarget->width()), ASource.width() - OffsetX}),
                           std::min({ADest.Bottom, int64_t(FTarget->height()), ASource.height() - OffsetY})};
    if (Area.Left >= Area.Right || Area.Top >= Area.Bottom)
        return;

    // Copying within one image, or between formats, goes through a copy of
    // just the pixels needed, in the target's format; laying one image over
    // another reads it premultiplied.
    const QImage::Format SourceFormat = ABlend ? QImage::Format_ARGB32_Premultiplied : FTarget->format();
    const QImage* Source = &ASource;
    QImage Snapshot;
    if (&ASource == FTarget || ASource.format() != SourceFormat) {
        Snapshot = ASource.copy(int(Area.Left + OffsetX), int(Area.Top + OffsetY), int(Area.Right - Area.Left),
                                int(Area.Bottom - Area.Top));
        Snapshot.convertTo(SourceFormat);
        Source = &Snapshot;
        OffsetX = -Area.Left;
        OffsetY = -Area.Top;
    }
    CopySpans(*Source, Area, OffsetX, OffsetY, ABlend);
    Changed(Area);
}

// AArea lies on the target and, moved by the offsets, on ASource, which is
// in the format the rows are copied or mixed in. Without a clip each row's
// span is the area's own.
void TCanvas::CopySpans(const QImage& ASource, const TDeviceRect& AArea, int64_t AOffsetX, int64_t AOffsetY, bool ABlend)
{
    rotaview::TImageRows Rows(*FTarget);
    for (int64_t Y = AArea.Top; Y < AArea.Bottom; ++Y) {
        int64_t SpanLeft = AArea.Left;
        int64_t SpanRight = AArea.Right;
        if (FHasClip && !VisibleSpan(Y, AArea, SpanLeft, SpanRight))
            continue;
        const QRgb* From = reinterpret_cast<const QRgb*>(ASource.constScanLine(int(Y + AOffsetY))) + (SpanLeft + AOffsetX);
        QRgb* To = Rows[Y] + SpanLeft;
        if (ABlend)
            BlendRow(To, From, SpanRight - SpanLeft);
        else
            std::memcpy(To, From, size_t(SpanRight - SpanLeft) * sizeof(QRgb));
    }
}

// Source over destination. The canvas draws only opaque pixels, so a layer's
// pixels are all or nothing: a first pass takes the opaque ones with a plain
// select the compiler can vectorise, and only a row with other pixels, which
// only a copy can bring in, is walked again to mix those in premultiplied
// form, rounded.
void TCanvas::BlendRow(uint32_t* ATo, const uint32_t* AFrom, int64_t ACount) const
{
    static_assert(std::is_same_v<QRgb, uint32_t>);
    // Never the same buffer: a bitmap drawn on itself is read from a copy.
    uint32_t* __restrict To = ATo;
    const uint32_t* __restrict From = AFrom;
    uint32_t Partial = 0;
    for (int64_t I = 0; I < ACount; ++I) {
        const uint32_t Source = From[I];
        const uint32_t Opaque = 0u - uint32_t(Source >= 0xFF000000u);
        To[I] = (Source & Opaque) | (To[I] & ~Opaque);
        Partial |= Source & ~Opaque;
    }
    if (Partial == 0)
        return;
    const QImage::Format Format = FTarget->format();
    for (int64_t I = 0; I < ACount; ++I)
        if (AFrom[I] < 0xFF000000u && AFrom[I] != 0)
            ATo[I] = MixOver(ATo[I], AFrom[I], Format);
}

// The under picture is read in place when it is another image of the
// target's format, else from a copy of the area in that format. Each row
// walks the layer's runs: the gaps between them take the under pixels, a
// solid run the layer's, a see-through run the two mixed.
void TCanvas::Lay(const TLayer& ALayer, int X, int Y, TCanvas& AUnder, const TRect& ABox)
{
    if (!HasSurface() || !AUnder.HasSurface())
        return;
    const TDeviceRect Dest = ToDevice(ABox.Left, ABox.Top, ABox.Right, ABox.Bottom);
    const TDeviceRect From = AUnder.ToDevice(ABox.Left, ABox.Top, ABox.Right, ABox.Bottom);
    const TDeviceRect At = ToDevice(X, Y, X, Y);
    int64_t OffsetX = From.Left - Dest.Left;
    int64_t OffsetY = From.Top - Dest.Top;
    const QImage& Under = *AUnder.FTarget;
    const TDeviceRect Area{std::max({Dest.Left, int64_t(0), -OffsetX}), std::max({Dest.Top, int64_t(0), -OffsetY}),
                           std::min({Dest.Right, int64_t(FTarget->width()), Under.width() - OffsetX}),
                           std::min({Dest.Bottom, int64_t(FTarget->height()), Under.height() - OffsetY})};
    if (Area.Left >= Area.Right || Area.Top >= Area.Bottom)
        return;
    const QImage* Source = &Under;
    QImage Snapshot;
    if (&Under == FTarget || Under.format() != FTarget->format()) {
        Snapshot = Under.copy(int(Area.Left + OffsetX), int(Area.Top + OffsetY), int(Area.Right - Area.Left),
                              int(Area.Bottom - Area.Top));
        Snapshot.convertTo(FTarget->format());
        Source = &Snapshot;
        OffsetX = -Area.Left;
        OffsetY = -Area.Top;
    }
    rotaview::TImageRows Rows(*FTarget);
    for (int64_t Row = Area.Top; Row < Area.Bottom; ++Row) {
        int64_t Left = Area.Left, Right = Area.Right;
        if (FHasClip && !VisibleSpan(Row, Area, Left, Right))
            continue;
        const QRgb* UnderRow = reinterpret_cast<const QRgb*>(Source->constScanLine(int(Row + OffsetY)));
        LayRow(ALayer, int(Row - At.Top), At.Left, {UnderRow, OffsetX}, Rows[Row], Left, Right, FTarget->format());
    }
    Changed(Area);
}

