// TDialQtSlider: what a dial keeps for QAbstractSlider's and QDial's names
// (DialQDialNames.cpp) beyond its own properties, and for a Qt layout:
// tracking, the inversions, the orientation and notch target they only
// store, the slider's position while it runs ahead of the value, the
// repeated action, and where the face sits in the area a layout gives. Not installed;
// made the first time a program writes one of them, so a dial that speaks
// only its own names carries none of it.
#pragma once

#include "dial/internal/DialTickMarks.h"
#include "platform/Types.h"
#include "platform/application/Timer.h"

#include <QAbstractSlider>

#include <cstdint>
#include <memory>
#include <optional>

namespace rotaview {

struct TDialQtSlider {
    // QDial's notch target, and the classic dial's place for its face.
    static constexpr double DefaultNotchTarget = 3.7;
    static constexpr Qt::Alignment DefaultAlignment = Qt::AlignLeft | Qt::AlignTop;

    bool Tracking = true;
    // Set by setSliderDown, beside the turn of the user's own hand.
    bool Down = false;
    bool InvertedAppearance = false;
    bool InvertedControls = false;
    Qt::Orientation Orientation = Qt::Horizontal;
    double NotchTarget = DefaultNotchTarget;
    // The tick style setNotchesVisible(true) brings back, and the ticks
    // beyond those the style builds.
    TTickStyle ShownTicks = tsAuto;
    std::optional<TKeptTicks> HiddenTicks;
    // The slider's position where it is not the value: while the user turns
    // a dial that does not track, and while actionTriggered is sent.
    std::optional<int32_t> Position;
    // setValue moves a slider that is down: sliderMoved goes out just before
    // valueChanged, with the value already there.
    bool MovedByValue = false;
    // Where the face sits in an area larger than it, as a layout gives one.
    Qt::Alignment Alignment = DefaultAlignment;
    QAbstractSlider::SliderAction RepeatAction = QAbstractSlider::SliderNoAction;
    int RepeatTime = 50;
    std::unique_ptr<TTimer> RepeatTimer;
};

} // namespace rotaview
