// TCanvas's copies: CopyRect and Draw, a copy of the same size row by row
// straight into the target's pixels, a stretched copy through QPainter, and
// the source-over mix of a transparent bitmap. Every row keeps to the
// clip's rows, as the other drawing does.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/internal/ImageRows.h"

#include "platform/canvas/Bitmap.h"

#include <QImage>
#include <QPainter>
#include <QRgb>

#include <algorithm>
#include <cstring>
#include <type_traits>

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
    for (int64_t I = 0; I < ACount; ++I) {
        const QRgb Source = AFrom[I];
        const uint32_t Alpha = qAlpha(Source);
        if (Alpha == 255 || Source == 0)
            continue;
        const QRgb Under = Format == QImage::Format_ARGB32 ? qPremultiply(ATo[I]) : ATo[I];
        const auto Mix = [&](int AShift) {
            const uint32_t S = (Source >> AShift) & 0xFFu;
            const uint32_t D = (Under >> AShift) & 0xFFu;
            return std::min<uint32_t>(255, S + (D * (255 - Alpha) + 127) / 255) << AShift;
        };
        QRgb Mixed = Mix(24) | Mix(16) | Mix(8) | Mix(0);
        if (Format == QImage::Format_RGB32)
            Mixed |= 0xFF000000u;
        ATo[I] = Format == QImage::Format_ARGB32 ? qUnpremultiply(Mixed) : Mixed;
    }
}
