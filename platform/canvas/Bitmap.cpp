// TBitmap: the image behind an off-screen canvas, its size and its
// transparency (Bitmap.h).
#include "platform/canvas/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

TBitmap::TBitmap()
{
    FCanvas.SetTarget(&FImage);
}

void TBitmap::SetWidth(int AWidth)
{
    Resize(AWidth, FHeight);
}

void TBitmap::SetHeight(int AHeight)
{
    Resize(FWidth, AHeight);
}

QImage::Format TBitmap::Format() const
{
    return FTransparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

void TBitmap::SetTransparent(bool AValue)
{
    if (AValue == FTransparent)
        return;
    QImage Converted;
    if (!FImage.isNull()) {
        Converted = FImage.convertToFormat(AValue ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (Converted.isNull())
            throw std::bad_alloc();
    }
    // The canvas's painter draws into the old buffer; it must not outlive it.
    FCanvas.EndPaint();
    FImage = std::move(Converted);
    FTransparent = AValue;
}

void TBitmap::Assign(const TBitmap& ASource)
{
    if (&ASource == this)
        return;
    // The canvas's painter draws into the old buffer; it must not outlive it.
    FCanvas.EndPaint();
    FImage = ASource.FImage;
    FWidth = ASource.FWidth;
    FHeight = ASource.FHeight;
    FTransparent = ASource.FTransparent;
}

void TBitmap::Resize(int AWidth, int AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == FWidth && AHeight == FHeight)
        return;
    QImage Resized;
    if (AWidth > 0 && AHeight > 0) {
        Resized = QImage(AWidth, AHeight, Format());
        if (Resized.isNull())
            throw std::bad_alloc();
        Resized.fill(FTransparent ? Qt::transparent : Qt::white);
        const int KeptWidth = std::min(AWidth, FImage.width());
        const int KeptHeight = std::min(AHeight, FImage.height());
        for (int Y = 0; Y < KeptHeight; ++Y)
            std::memcpy(Resized.scanLine(Y), FImage.constScanLine(Y), size_t(KeptWidth) * sizeof(QRgb));
    }
    // The canvas's painter draws into the old buffer; it must not outlive it.
    FCanvas.EndPaint();
    FImage = std::move(Resized);
    FWidth = AWidth;
    FHeight = AHeight;
}
