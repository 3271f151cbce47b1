/*
 * Keeps an image and its canvas in step through size changes: both setters go through Resize,
 * which builds a new buffer, copies the overlap and swaps it in.
 */
#include "Bitmap.h"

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

void TBitmap::Resize(int AWidth, int AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == FWidth && AHeight == FHeight)
        return;
    // Stays null while either side is 0: from 0 by 0, a width of 10 allocates nothing until a
    // height follows.
    QImage Resized;
    if (AWidth > 0 && AHeight > 0) {
        Resized = QImage(AWidth, AHeight, QImage::Format_RGB32);
        // Thrown before any member changes, so the old size and pixels survive.
        if (Resized.isNull())
            throw std::bad_alloc();
        Resized.fill(Qt::white);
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
