/// \file
/// TTrackBar: a slider with a thumb that moves over a range of whole positions.
///
/// A vertical bar has its Min at the top. The arrow keys move the thumb by
/// LineSize (up and left toward Min), Page Up and Page Down by PageSize, Home
/// and End to the ends. OnChange fires for every change of Position, whatever
/// its cause, and once more when a move by the keyboard or the mouse ends, so a
/// handler sees where the thumb came to rest. While disabled the bar is drawn
/// greyed and takes no input. The thumb is ThumbLength pixels long across the
/// bar, whatever the application style would make it.
#pragma once

#include "platform/Events.h"
#include "platform/Export.h"
#include "platform/control/ControlBounds.h"

#include "platform/Types.h"

#include <QSlider>

#include <functional>
#include <memory>

/// The direction a track bar runs in.
enum TTrackBarOrientation {
    trHorizontal, ///< Left to right, Min at the left.
    trVertical    ///< Top to bottom, Min at the top.
};
/// The side of the bar its ticks are drawn on.
enum TTickMark {
    tmBottomRight, ///< Below a horizontal bar, right of a vertical one.
    tmTopLeft,     ///< Above a horizontal bar, left of a vertical one.
    tmBoth         ///< On both sides.
};
/// Where the position is shown while the thumb is dragged; ptNone shows nothing.
enum TPositionToolTip {
    ptNone,   ///< Nowhere.
    ptTop,    ///< Above the thumb.
    ptLeft,   ///< Left of the thumb.
    ptBottom, ///< Below the thumb.
    ptRight   ///< Right of the thumb.
};

/// A slider whose thumb moves over a range of whole positions.
class ROTAVIEW_PLATFORM_EXPORT TTrackBar : public TControlBounds<QSlider> {
public:
    /// A horizontal bar over 0..10 at 0, a tick at every position.
    explicit TTrackBar(QWidget* AOwner = nullptr);
    /// Deletes the track bar.
    ~TTrackBar() override;

    ///@{
    /// A Min above Max, or a Max below Min, is ignored. Position follows the
    /// range into it.
    int Min() const { return minimum(); }
    void SetMin(int AValue);
    int Max() const { return maximum(); }
    void SetMax(int AValue);
    ///@}
    ///@{
    /// Clamped to Min..Max.
    int Position() const { return value(); }
    void SetPosition(int AValue);
    ///@}

    ///@{
    /// The direction the bar runs in; default trHorizontal.
    TTrackBarOrientation Orientation() const { return orientation() == Qt::Vertical ? trVertical : trHorizontal; }
    void SetOrientation(TTrackBarOrientation AValue);
    ///@}

    ///@{
    /// Ticks every Frequency positions (tsAuto), at the two ends only
    /// (tsManual) or none (tsNone), on the side TickMarks names.
    int Frequency() const;
    void SetFrequency(int AValue);
    TTickStyle TickStyle() const;
    void SetTickStyle(TTickStyle AValue);
    TTickMark TickMarks() const;
    void SetTickMarks(TTickMark AValue);
    ///@}

    ///@{
    /// The step of the arrow keys (LineSize, default 1) and of Page Up and
    /// Page Down (PageSize, default 2), in positions; below 0 becomes 0.
    int LineSize() const;
    void SetLineSize(int AValue);
    int PageSize() const;
    void SetPageSize(int AValue);
    ///@}

    ///@{
    /// Where the position shows while the thumb is dragged; default ptNone.
    TPositionToolTip PositionToolTip() const;
    void SetPositionToolTip(TPositionToolTip AValue);
    ///@}

    ///@{
    /// The thumb's extent across the bar (its width on a vertical bar); at
    /// least 1.
    int ThumbLength() const;
    void SetThumbLength(int AValue);
    ///@}

    ///@{
    /// Whether the bar takes input; a disabled bar is drawn greyed.
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool AValue) { setEnabled(AValue); }
    ///@}

    ///@{
    /// Runs for every change of Position and at the end of a move by the
    /// keyboard or the mouse; default none.
    TNotifyEvent OnChange() const;
    void SetOnChange(TNotifyEvent AHandler);
    ///@}

    /// Called once the stored settings of a layout have all been applied;
    /// the base version does nothing.
    virtual void Loaded() {}

protected:
    /// Fires OnChange.
    virtual void Changed();

    ///@{
    /// The arrow keys, Page Up, Page Down, Home and End move the thumb; their
    /// release ends the move.
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    ///@}
    ///@{
    /// A press on the bar starts a move by the mouse, and the release of the
    /// last button ends it.
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    ///@}
    /// A bar disabled during a move takes no more part in it.
    void changeEvent(QEvent* AEvent) override;
    /// Draws the groove, the thumb and the ticks in the application's style,
    /// faded while disabled.
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void FollowApplicationStyle();

    template <class F> void ApplyFromCode(F AChange);
    void ChangedByInput();
    void EndMove();
    void UpdateTicks();
    void ShowPositionTip();
    // The position a navigation key moves to; false for other keys.
    bool KeyTarget(int AKey, int& ATarget) const;

    // The application style with the thumb's length put in; a child of the
    // bar, so it goes with it.
    // The application style it was made for.

    // What the TTrackBar keeps, behind one pointer.
    struct TState;
    std::unique_ptr<TState> d;
};
