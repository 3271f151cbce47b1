// TLayer (Layer.h): a picture's runs of solid and see-through pixels, found
// once when it is made, and the boxes where two pictures differ.
#include "platform/canvas/Layer.h"

#include <QRgb>

#include <algorithm>
#include <cstring>

namespace {

// Rows a box of differences spans at most: few enough that two changes
// far apart up and down get boxes of their own, enough that a tall change
// is a few boxes, not one a row. Each box costs a lay and a rectangle of
// the area shown, about as much as a few thousand pixels laid: on a
// turned skin of 300 pixels, bands of 8 rows laid less and took longer
// than bands of 32.
constexpr int BandRows = 32;
// Differing columns of a band closer than this share a box: laying the few
// alike pixels between costs less than a box of its own. A turned round
// picture then differs in a thin box at each side of its rim, not in one
// box across it.
constexpr int JoinGap = 16;

// Where the differences of one band lie, column by column: the first and
// the last row in which each column differs.
class TBandColumns {
public:
    explicit TBandColumns(int AWidth)
        : FFirst(size_t(AWidth), -1), FLast(size_t(AWidth), -1)
    {
    }

    // Marks the columns in which rows A and B (row Y) differ.
    void Compare(const QRgb* A, const QRgb* B, int AWidth, int Y)
    {
        if (std::memcmp(A, B, size_t(AWidth) * sizeof(QRgb)) == 0)
            return;
        for (int X = 0; X < AWidth; ++X) {
            if (A[X] == B[X])
                continue;
            if (FFirst[size_t(X)] < 0)
                FFirst[size_t(X)] = Y;
            FLast[size_t(X)] = Y;
        }
    }

    // A box for each group of differing columns, as high as its columns'
    // differences reach; the columns are cleared for the next band.
    void TakeBoxes(std::vector<QRect>& ABoxes)
    {
        const int Width = int(FFirst.size());
        for (int X = 0; X < Width;) {
            if (FFirst[size_t(X)] < 0) {
                ++X;
                continue;
            }
            int Right = X, Top = FFirst[size_t(X)], Bottom = FLast[size_t(X)];
            for (int Next = X; Next < Width && Next <= Right + JoinGap; ++Next) {
                if (FFirst[size_t(Next)] < 0)
                    continue;
                Right = Next;
                Top = std::min(Top, FFirst[size_t(Next)]);
                Bottom = std::max(Bottom, FLast[size_t(Next)]);
                FFirst[size_t(Next)] = FLast[size_t(Next)] = -1;
            }
            ABoxes.emplace_back(QPoint(X, Top), QPoint(Right, Bottom));
            X = Right + 1;
        }
    }

private:
    std::vector<int> FFirst;
    std::vector<int> FLast;
};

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
    TBandColumns Columns(Width);
    for (int Top = 0; Top < FImage.height(); Top += BandRows) {
        const int Bottom = std::min(Top + BandRows, FImage.height());
        for (int Y = Top; Y < Bottom; ++Y)
            Columns.Compare(reinterpret_cast<const QRgb*>(FImage.constScanLine(Y)),
                            reinterpret_cast<const QRgb*>(AOther.FImage.constScanLine(Y)), Width, Y);
        Columns.TakeBoxes(Boxes);
    }
    return Boxes;
}
