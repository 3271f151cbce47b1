/// \file
/// Bounds in the classic form for a standard Qt control: its position and
/// size in the parent, set together or one at a time; and the width a border
/// takes from them.
#pragma once

namespace rotaview {

/// The width of a one-pixel window border, as the system reports it: what a
/// single border (WS_BORDER or WS_EX_STATICEDGE) takes from each side.
constexpr int BorderMetric = 1;

} // namespace rotaview

/// The Qt widget W with classic bounds: position and size in the parent, in
/// logical pixels.
template <class W> class TControlBounds : public W {
public:
    using W::W;

    /// Position and size together, in one move.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) { this->setGeometry(ALeft, ATop, AWidth, AHeight); }
    // Position and size in the parent, one at a time.
    int Left() const { return this->x(); }                              ///< The left edge in the parent.
    int Top() const { return this->y(); }                               ///< The top edge in the parent.
    int Width() const { return this->width(); }                         ///< The width.
    int Height() const { return this->height(); }                       ///< The height.
    void SetLeft(int AValue) { this->move(AValue, this->y()); }         ///< Moves the left edge, keeping the size.
    void SetTop(int AValue) { this->move(this->x(), AValue); }          ///< Moves the top edge, keeping the size.
    void SetWidth(int AValue) { this->resize(AValue, this->height()); } ///< Changes the width, keeping the place.
    void SetHeight(int AValue) { this->resize(this->width(), AValue); } ///< Changes the height, keeping the place.
};
