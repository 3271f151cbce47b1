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

template <class W> class TControlBounds : public W {
public:
    using W::W;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) { this->setGeometry(ALeft, ATop, AWidth, AHeight); }
    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void SetLeft(int AValue) { this->move(AValue, this->y()); }
    void SetTop(int AValue) { this->move(this->x(), AValue); }
    void SetWidth(int AValue) { this->resize(AValue, this->height()); }
    void SetHeight(int AValue) { this->resize(this->width(), AValue); }
};
