// TImageRows: the rows of an image to write into, for the canvas's own
// drawing loops, and the pixel word a colour is written as. Not installed.
#pragma once

#include "platform/Types.h"

#include <QImage>

#include <cstdint>

namespace rotaview {

// ARgb ($00BBGGRR) as the opaque pixel word (0xFFRRGGBB) the canvas writes.
constexpr uint32_t OpaquePixel(TColor ARgb)
{
    return 0xFF000000u | ((ARgb & 0xFFu) << 16) | (ARgb & 0xFF00u) | ((ARgb >> 16) & 0xFFu);
}

// Reached from one pointer to the pixels: asking the image for each row
// would check its sharing at every row. The image becomes the writer's own
// (if it shared its pixels) at the first row asked for, so a drawing that
// touches nothing leaves the sharing as it was.
class TImageRows {
public:
    explicit TImageRows(QImage& AImage)
        : FImage(AImage)
    {
    }

    uint32_t* operator[](int64_t Y)
    {
        if (!FBits) {
            FBits = FImage.bits();
            FStride = FImage.bytesPerLine();
        }
        return reinterpret_cast<uint32_t*>(FBits + Y * FStride);
    }

private:
    QImage& FImage;
    uchar* FBits = nullptr;
    int64_t FStride = 0;
};

} // namespace rotaview
