// Bounds in the classic form for a standard Qt control: its position and
// size in the parent, set together or one at a time.
#pragma once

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
