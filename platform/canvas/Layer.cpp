// TLayer (Layer.h): a picture's runs of solid and see-through pixels, found
// once when it is made, and the boxes where two pictures differ.
#include "platform/canvas/Layer.h"

#include <QRgb>

#include <algorithm>
#include <cstring>

namespace {

// Rows a box of differences spans at most: few enough that two changes
// far apart up and down get boxes of their own, enough that a tall change
// is a few boxes, not one a row.
constexpr int BandRows = 16;

// The first and one past the last column in which two rows differ; false
// when they are alike.
bool DifferingColumns(const QRgb* A, const QRgb* B, int AWidth, int& ALeft, int& ARight)
{
    if (std::memcmp(A, B, size_t(AWidth) * sizeof(QRgb)) == 0)
        return false;
    ALeft = 0;
    while (A[ALeft] == B[ALeft])
        ++ALeft;
    ARight = AWidth;
    while (A[ARight - 1] == B[ARight - 1])
        --ARight;
    return true;
}

} // namespace

TLayer::TLayer(const QImage& AImage)
    : FImage(AImage.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{
    // A fully transparent pixel is zero in premultiplied form, whatever the
    // file held.
    const int Width = FImage.width();
    FRowStart.reserve(size_t(FImage.height()) + 1);
    for (int Y = 0; Y < FImage.height(); ++Y) {
        FRowStart.push_back(int32_t(FRuns.size()));
        const QRgb* Row = reinterpret_cast<const QRgb*>(FImage.constScanLine(Y));
        for (int X = 0; X < Width;) {
            if (Row[X] == 0) {
                ++X;
                continue;
            }
            const bool Solid = Row[X] >= 0xFF000000u;
            int End = X + 1;
            while (End < Width && Row[End] != 0 && (Row[End] >= 0xFF000000u) == Solid)
                ++End;
            FRuns.push_back(TRun{X, End, Solid});
            X = End;
        }
    }
    FRowStart.push_back(int32_t(FRuns.size()));
}

const TLayer::TRun* TLayer::RowBegin(int Y) const
{
    if (Y < 0 || Y >= FImage.height())
        return nullptr;
    return FRuns.data() + FRowStart[size_t(Y)];
}

const TLayer::TRun* TLayer::RowEnd(int Y) const
{
    if (Y < 0 || Y >= FImage.height())
        return nullptr;
    return FRuns.data() + FRowStart[size_t(Y) + 1];
}

qint64 TLayer::Bytes() const
{
    return FImage.sizeInBytes() + qint64(FRuns.size() * sizeof(TRun) + FRowStart.size() * sizeof(int32_t));
}

std::vector<QRect> TLayer::Differences(const TLayer& AOther) const
{
    if (FImage.size() != AOther.FImage.size())
        return {QRect(QPoint(0, 0), FImage.size().expandedTo(AOther.FImage.size()))};
    std::vector<QRect> Boxes;
    const int Width = FImage.width();
    for (int Top = 0; Top < FImage.height(); Top += BandRows) {
        const int Bottom = std::min(Top + BandRows, FImage.height());
        int Left = Width, Right = 0, First = Bottom, Last = Top;
        for (int Y = Top; Y < Bottom; ++Y) {
            int RowLeft = 0, RowRight = 0;
            if (!DifferingColumns(reinterpret_cast<const QRgb*>(FImage.constScanLine(Y)),
                                  reinterpret_cast<const QRgb*>(AOther.FImage.constScanLine(Y)), Width, RowLeft, RowRight))
                continue;
            Left = std::min(Left, RowLeft), Right = std::max(Right, RowRight);
            First = std::min(First, Y), Last = Y;
        }
        if (Left < Right)
            Boxes.emplace_back(QPoint(Left, First), QPoint(Right - 1, Last));
    }
    return Boxes;
}
