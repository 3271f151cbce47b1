// TImageRows: the rows of an image to write into, for the canvas's own
// drawing loops. Not installed.
#pragma once

#include <QImage>

#include <cstdint>

namespace rotaview {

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
