/// \file
/// A drawing surface with the classic GDI rules, on a QImage.
///
/// The rules callers rely on: LineTo leaves out its last pixel; Ellipse and
/// Rectangle leave out the right and bottom edges of their box; Pie fills the
/// wedge counter-clockwise (as seen on the screen) from the ray through
/// (X3, Y3) to the ray through (X4, Y4); DrawFocusRect inverts pixels along a
/// dotted outline. Antialiasing is always off, and every pixel drawn is
/// opaque, also on an image with an alpha channel. Coordinates are those of
/// the target image, moved by the viewport origin.
#pragma once

#include "platform/Export.h"
#include "platform/Types.h"

#include <functional>
#include <memory>
#include <vector>

class QFont;
class QImage;
class QPainter;
class QRectF;
class QPalette;
class QString;
class TBitmap;
class TLayer;

/// What lines and outlines are drawn with.
struct TPen {
    TColor Color = clBlack;    ///< Any colour, system colours included.
    TPenStyle Style = psSolid; ///< Whether the pen draws at all.
    int Width = 1;             ///< In pixels; below 1 draws as 1.
};

/// What shapes are filled with.
struct TBrush {
    TColor Color = clWhite;      ///< Any colour, system colours included.
    TBrushStyle Style = bsSolid; ///< Whether the brush fills at all.
};

/// A point between pixels, for smooth drawing: pixel (X, Y) covers X..X + 1
/// across and Y..Y + 1 down, so its middle is (X + 0.5, Y + 0.5).
struct TExactPoint {
    double X = 0; ///< Across, growing to the right.
    double Y = 0; ///< Down, growing downward.
};

/// A drawing surface with the classic GDI rules on a QImage (see the
/// header's description for the rules).
class ROTAVIEW_PLATFORM_EXPORT TCanvas {
public:
    /// A canvas without a target: it draws nothing until it gets one.
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;     ///< The lines and outlines of the next drawings.
    TBrush Brush; ///< The fill of the next shapes and of FillRect.

    ///@{
    /// The image drawn on, in a 32-bit RGB format (Format_RGB32 or either
    /// ARGB32); none, or another format, draws nothing. Changing it releases
    /// the painter.
    void SetTarget(QImage* AImage);
    QImage* Target() const { return FTarget; }
    ///@}

    /// Where system colours are resolved; none means the application palette.
    void SetPalette(const QPalette* APalette) { FPalette = APalette; }

    /// Called after every drawing operation with the device rectangle it may
    /// have touched (already clipped to the target). A control uses it to
    /// bring what was drawn outside a paint to the screen.
    std::function<void(const TRect&)> OnChanged;
    /// Called when a drawing or a reading finds no target: the owner may set
    /// one then. A control that keeps no picture between paints takes one
    /// here, so a canvas pointer kept from an earlier call still draws.
    std::function<void()> OnTargetWanted;

    /// Where the next LineTo starts.
    TPoint PenPos() const { return FPenPos; }
    /// Moves PenPos to (X, Y) without drawing.
    void MoveTo(int X, int Y);
    /// A line with the pen from PenPos to (X, Y), without its last pixel;
    /// PenPos moves there.
    void LineTo(int X, int Y);
    /// A rectangle of the box (X1, Y1)..(X2, Y2), corners in either order:
    /// outlined with the pen, filled with the brush, right and bottom edges
    /// left out.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    /// The ellipse inscribed in the box (X1, Y1)..(X2, Y2), corners in either
    /// order: outlined with the pen, filled with the brush, right and bottom
    /// edges left out.
    void Ellipse(int X1, int Y1, int X2, int Y2);
    /// The wedge of the ellipse inscribed in (X1, Y1)..(X2, Y2), counter-
    /// clockwise on the screen from the ray through (X3, Y3) to the ray
    /// through (X4, Y4): outlined with the pen, filled with the brush.
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    /// The polygon through ACount points, closed: outlined with the pen,
    /// filled with the brush.
    void Polygon(const TPoint* APoints, int ACount);
    /// Fills ARect with the brush, without an outline.
    void FillRect(const TRect& ARect);
    /// Inverts the colour of every other pixel of the outline; a second call
    /// restores them. The inverted pixels are opaque: a transparent one
    /// counts as black. With a dot size of k the outline is k pixels thick
    /// and its dots k x k squares: the same outline on a canvas of k pixels
    /// per logical pixel.
    void DrawFocusRect(const TRect& ARect, int ADotSize = 1);

    /// Copies ASource's ASourceRect (in ASource's own coordinates) into ADest
    /// of this canvas; a rectangle of another size is stretched to fit. The
    /// copied pixels replace the target's, transparency included where the
    /// target has an alpha channel.
    void CopyRect(const TRect& ADest, TCanvas& ASource, const TRect& ASourceRect);
    /// Draws the whole bitmap with its top-left corner at (X, Y): a copy, or
    /// for a transparent bitmap its pixels laid over the target's (source
    /// over), so its transparent pixels leave the target as it was.
    void Draw(int X, int Y, TBitmap& ABitmap);
    /// Lays ALayer, its top-left corner at (X, Y), over AUnder's pixels
    /// within ABox: each pixel of ABox becomes AUnder's pixel at the same
    /// place (the two canvases' coordinates taken alike) with the layer's
    /// laid over it, source over, whatever the target held there. So a
    /// pixel laid twice comes out the same, and laying is wiping too.
    void Lay(const TLayer& ALayer, int X, int Y, TCanvas& AUnder, const TRect& ABox);

    ///@{
    /// Reading outside the target gives clNone; writing there does nothing.
    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor AColor);
    ///@}

    /// Moves the viewport origin; returns the previous one.
    TPoint SetViewportOrg(int X, int Y);
    /// The viewport origin: added to every coordinate drawn at.
    TPoint ViewportOrg() const { return FOrigin; }

    ///@{
    /// Restricts drawing to the ellipse inscribed in ABox (device coordinates),
    /// or lifts the restriction.
    void SetEllipticClip(const TRect& ABox);
    void ClearClip();
    ///@}
    /// Whether drawing is restricted to an ellipse now.
    bool HasClip() const { return FHasClip; }

    ///@{
    /// Smooth drawing, for looks beyond the classic rules: antialiased shapes
    /// at exact points (moved by the viewport origin), blended over what is
    /// there; the pen and the brush play no part. Each keeps to the elliptic
    /// clip; SmoothArc also to the ACount rectangles of AClip (in the
    /// canvas's coordinates) when they are given.
    ///
    /// SmoothArc: a band AWidth across, centred on the circle of ARadius about
    /// ACenter, from the direction AStart through ASweep, in degrees counter-
    /// clockwise on the screen from straight right (a negative sweep runs
    /// clockwise), its ends cut square. Each pixel's share of it depends on
    /// its place alone, so a band drawn again within a clip after one end
    /// moved matches one drawn whole, away from that end.
    void SmoothArc(TExactPoint ACenter, double ARadius, double AWidth, double AStart, double ASweep, TColor AColor,
                   const TRect* AClip = nullptr, int ACount = 0);
    /// SmoothDisc: the disc of ARadius about ACenter filled with AFill, inside
    /// a rim ARim across in ARimColor (none when ARim is 0).
    void SmoothDisc(TExactPoint ACenter, double ARadius, TColor AFill, double ARim, TColor ARimColor);
    /// SmoothLine: a line from AFrom to ATo AWidth across, with round ends.
    void SmoothLine(TExactPoint AFrom, TExactPoint ATo, double AWidth, TColor AColor);
    /// SmoothPolygon: the polygon through ACount points, filled.
    void SmoothPolygon(const TExactPoint* APoints, int ACount, TColor AColor);
    ///@}

    ///@{
    /// Text in AFont and AColor, antialiased, its box's top left corner at
    /// (X, Y); and the size of that box (width in X, height in Y), in pixels.
    /// A font whose size is given in pixels draws and measures the same on
    /// any target.
    void TextOut(int X, int Y, const QString& AText, const QFont& AFont, TColor AColor);
    TPoint TextExtent(const QString& AText, const QFont& AFont) const;
    ///@}

    /// Ends any painter held on the target, so the image may be resized or read
    /// as a whole. Drawing again begins a new one.
    void EndPaint();

private:
    // Device coordinates are 64-bit inside the canvas, so that logical
    // coordinates plus the origin never overflow.
    struct TDeviceRect {
        int64_t Left = 0;
        int64_t Top = 0;
        int64_t Right = 0;
        int64_t Bottom = 0;
    };

    bool HasSurface() const;
    QPainter& Painter();
    void ApplyClip();
    void SelectTools(QPainter& APainter, bool AWithBrush);
    // Draws a shape of the given box with QPainter's tools.
    using TPainterShape = std::function<void(QPainter&, const QRectF&)>;
    void StrokeWide(const TDeviceRect& ABox, const TPainterShape& AShape);
    bool DirectShapeBox(int X1, int Y1, int X2, int Y2, const TPainterShape& AWide, TDeviceRect& ABox);
    TColor Resolve(TColor AColor) const;
    TDeviceRect ToDevice(int X1, int Y1, int X2, int Y2) const;
    TDeviceRect ShapeBox(int X1, int Y1, int X2, int Y2) const;
    void Changed(const TDeviceRect& ARect);
    // Runs ADraw on the painter set up for smooth drawing (antialiased,
    // moved by the origin), then reports ABounds (device pixels) as changed.
    void Smoothly(const TDeviceRect& ABounds, const std::function<void(QPainter&)>& ADraw);

    // The columns [ALeft, ARight) of device row Y that drawing may touch:
    // inside the target and inside the clip. False when there are none.
    bool VisibleSpan(int64_t Y, int64_t& ALeft, int64_t& ARight) const;
    // The same, within the columns of AWithin as well.
    bool VisibleSpan(int64_t Y, const TDeviceRect& AWithin, int64_t& ALeft, int64_t& ARight) const;
    void FillDevice(const TDeviceRect& ARect, TColor ARgb);
    void PlotDevice(int64_t X, int64_t Y, TColor ARgb);
    void InvertDevice(int64_t X, int64_t Y);
    void LineDevice(int64_t X0, int64_t Y0, int64_t X1, int64_t Y1, TColor ARgb);
    struct TDevicePoint {
        int64_t X = 0;
        int64_t Y = 0;
    };
    void FillPolygonDevice(const std::vector<TDevicePoint>& APoints, TColor ARgb);
    void OutlinePolygonDevice(const std::vector<TDevicePoint>& APoints, const TDeviceRect& ABounds, TColor ARgb);
    void StrokeWidePolygon(const std::vector<TDevicePoint>& APoints, const TDeviceRect& ABounds);

    // The columns [ALeft, ARight) of row Y inside the ellipse inscribed in
    // ABox; false when there are none.
    static bool EllipseSpan(const TDeviceRect& ABox, int64_t Y, int64_t& ALeft, int64_t& ARight);
    // One row of an outlined and filled ellipse: the pen takes [Left,
    // InnerLeft) and [InnerRight, Right), the brush what lies between.
    struct TEllipseRow {
        int64_t Left = 0;
        int64_t InnerLeft = 0;
        int64_t InnerRight = 0;
        int64_t Right = 0;
    };
    static bool EllipseRow(const TDeviceRect& ABox, int64_t Y, bool AOutline, TEllipseRow& ARow);

    void CopyFrom(const QImage& ASource, const TDeviceRect& ASourceRect, const TDeviceRect& ADest, bool ABlend);
    void CopyStretched(const QImage& ASource, const TDeviceRect& ASourceRect, const TDeviceRect& ADest, bool ABlend);
    void CopyRows(const QImage& ASource, const TDeviceRect& ASourceRect, const TDeviceRect& ADest, bool ABlend);
    void CopySpans(const QImage& ASource, const TDeviceRect& AArea, int64_t AOffsetX, int64_t AOffsetY, bool ABlend);
    void BlendRow(uint32_t* ATo, const uint32_t* AFrom, int64_t ACount) const;

    QImage* FTarget = nullptr;
    const QPalette* FPalette = nullptr;
    std::unique_ptr<QPainter> FPainter;
    TPoint FPenPos;
    TPoint FOrigin;
    bool FHasClip = false;
    TRect FClipBox;
};
