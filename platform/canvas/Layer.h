/// \file
/// A layer: a premultiplied picture that knows, row by row, where it is
/// clear, solid or see-through, so laying it over a background is mostly
/// plain copies (TCanvas::Lay), and where two layers of one size differ.
#pragma once

#include "platform/Export.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

/// A picture to lay over others (TCanvas::Lay), with its rows' runs of
/// solid and see-through pixels found once.
class ROTAVIEW_PLATFORM_EXPORT TLayer {
public:
    /// A run of pixels of one row that are not clear: [Begin, End), all
    /// solid (opaque) or all see-through.
    struct TRun {
        int32_t Begin = 0; ///< The run's first column.
        int32_t End = 0;   ///< The column after its last.
        bool Solid = false; ///< Every pixel of it is opaque.
    };

    /// An empty layer: it covers nothing.
    TLayer() = default;
    /// AImage as a layer, in premultiplied form.
    explicit TLayer(const QImage& AImage);

    /// The picture, premultiplied ARGB32.
    const QImage& Image() const { return FImage; }
    /// The picture's width in pixels.
    int Width() const { return FImage.width(); }
    /// The picture's height in pixels.
    int Height() const { return FImage.height(); }
    /// The runs of row Y, left to right, from RowBegin to RowEnd (past the
    /// last); none for a row outside the layer.
    const TRun* RowBegin(int Y) const;
    /// The end of row Y's runs (see RowBegin).
    const TRun* RowEnd(int Y) const;
    /// The bytes the layer holds, picture and runs.
    qint64 Bytes() const;

    /// Boxes, in the layer's pixels, that together hold every pixel in
    /// which this layer and AOther differ: in each band of a few rows, a
    /// box for each group of differing columns that lie close together,
    /// as narrow and as low as its differences allow. Layers of different
    /// sizes differ everywhere.
    std::vector<QRect> Differences(const TLayer& AOther) const;

private:
    QImage FImage;
    std::vector<TRun> FRuns;
    // Row Y's runs are FRuns[FRowStart[Y]] up to FRuns[FRowStart[Y + 1]].
    std::vector<int32_t> FRowStart;
};
