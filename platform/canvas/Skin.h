/// \file
/// Skins: a control's picture read from a file, either a filmstrip of square
/// frames or an SVG drawing, decoded once and shared by every control that
/// shows the same file.
#pragma once

#include "platform/Export.h"
#include "platform/Types.h"
#include "platform/canvas/Layer.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

/// The message text of a skin that cannot be had: the file, then the reason.
inline constexpr const char* SSkinUnreadable = "Cannot use the skin \"%s\": %s";

/// One of the pictures a skin gives: a frame (0 for a drawing) turned
/// clockwise by Turn tenths of a degree about its middle.
struct TSkinView {
    int Frame = 0; ///< The filmstrip's frame, from 0; 0 for a drawing.
    int Turn = 0;  ///< The turn clockwise in tenths of a degree; 0 for a filmstrip.
    /// The same frame at the same turn.
    bool operator==(const TSkinView&) const = default;
};

/// A decoded skin. A filmstrip is a PNG, JPEG or WebP image of square frames
/// stacked down or across: as many frames as the long side holds the short
/// one. An SVG drawing, plain or gzip-compressed, is one picture that a
/// control turns. The file is only ever read as an image, and nothing else
/// is read for it: a drawing that refers to anything outside its own bytes
/// is refused.
class ROTAVIEW_PLATFORM_EXPORT TSkin {
public:
    /// The skin in the file at APath, a path or a Qt resource path (":/...").
    /// Decoded at the first call for the path and shared with every later
    /// call while anyone holds it. Raises EInvalidOperation (SSkinUnreadable)
    /// when the file cannot be read, is no such image, or holds no frame,
    /// and when it is a drawing that refers to anything but its own parts
    /// (`#id`) and pictures embedded as data: URLs: an `<image>`, a `<use>`, an
    /// href of any element, a url() or an `@import` of a style, or an
    /// `<?xml-stylesheet?>` naming a file or a URL, the drawing's own file
    /// included, and an embedded drawing that does. The drawing is searched
    /// before Qt's SVG reader parses it, so nothing it names is ever read.
    static std::shared_ptr<const TSkin> Load(const QString& APath);

    ~TSkin();
    TSkin(const TSkin&) = delete;
    TSkin& operator=(const TSkin&) = delete;

    /// The path it was read from, as given.
    const QString& Path() const;
    /// True for an SVG drawing, which is shown turned; false for a filmstrip.
    bool Vector() const;
    /// The number of frames: at least 1, and 1 for a drawing.
    int Frames() const;
    /// Frame AFrame (clamped into the frames) smoothly scaled to ASide x ASide
    /// pixels, or the drawing drawn upright at that size, with its
    /// transparency. The pictures of the sizes and frames asked for lately
    /// are kept, up to a few MiB, and shared by everyone who asks.
    QImage Picture(int ASide, int AFrame) const;
    /// The picture AView at ASide x ASide pixels as a layer, made like
    /// Picture and kept with those: a turned one is cut to its square.
    std::shared_ptr<const TLayer> Layer(int ASide, TSkinView AView) const;
    /// Boxes within the ASide square, in its pixels, that hold every pixel
    /// in which the pictures AFrom and ATo differ (TLayer::Differences),
    /// worked out once for each pair and kept.
    std::vector<TRect> Differences(int ASide, TSkinView AFrom, TSkinView ATo) const;

private:
    struct TData;
    explicit TSkin(std::unique_ptr<TData> AData);
    static std::unique_ptr<TData> DecodeSvg(const QString& APath, const QByteArray& ABytes);
    static std::unique_ptr<TData> DecodeStrip(const QString& APath, const QByteArray& ABytes);
    std::unique_ptr<TData> d;
};
