// An off-screen image with its own canvas.
#pragma once

#include "Canvas.h"

#include <QImage>

class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Resizing keeps the pixels that still fit; new pixels are white.
    void SetWidth(int AWidth);
    void SetHeight(int AHeight);

    TCanvas* Canvas() { return &FCanvas; }
    const QImage& Image() const { return FImage; }

private:
    void Resize(int AWidth, int AHeight);

    // Kept apart from the image: a bitmap 0 pixels wide still has a height.
    int FWidth = 0;
    int FHeight = 0;
    QImage FImage;
    TCanvas FCanvas;
};
