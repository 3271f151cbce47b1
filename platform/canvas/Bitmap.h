/// \file
/// An off-screen image with its own canvas.
#pragma once

#include "platform/Export.h"
#include "platform/canvas/Canvas.h"

#include <QImage>

/// An off-screen image of its own size with a canvas that draws on it.
class ROTAVIEW_PLATFORM_EXPORT TBitmap {
public:
    /// An empty bitmap, 0 x 0 pixels, not transparent.
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    ///@{
    /// The size, in the bitmap's own pixels.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    ///@}
    ///@{
    /// Resizing keeps the pixels that still fit; new pixels are white, or
    /// transparent on a transparent bitmap.
    void SetWidth(int AWidth);
    void SetHeight(int AHeight);
    ///@}

    ///@{
    /// A transparent bitmap is a layer: it starts out transparent, its canvas
    /// draws only opaque pixels on it, and TCanvas::Draw lays just those over
    /// what is already there. Its image is premultiplied ARGB32, otherwise
    /// RGB32. Turning it on keeps the pixels, all opaque; turning it off makes
    /// the transparent ones black.
    void SetTransparent(bool AValue);
    bool Transparent() const { return FTransparent; }
    ///@}

    /// Takes ASource's size, transparency and pixels. The pixels are shared,
    /// not copied, until either bitmap is drawn on: the one drawn on then
    /// makes a copy of its own. So bitmaps that show the same picture hold it
    /// once.
    void Assign(const TBitmap& ASource);

    /// The canvas that draws on the bitmap's image.
    TCanvas* Canvas() { return &FCanvas; }
    /// The pixels, for reading.
    const QImage& Image() const { return FImage; }

private:
    void Resize(int AWidth, int AHeight);
    QImage::Format Format() const;

    // Kept apart from the image: a bitmap 0 pixels wide still has a height.
    int FWidth = 0;
    int FHeight = 0;
    bool FTransparent = false;
    QImage FImage;
    TCanvas FCanvas;
};
