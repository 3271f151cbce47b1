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

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
/// Where the position is shown while the thumb is dragged; ptNone shows nothing.
enum TPositionToolTip { ptNone, ptTop, ptLeft, ptBottom, ptRight };

class ROTAVIEW_PLATFORM_EXPORT TTrackBar : public TControlBounds<QSlider> {
public:
    explicit TTrackBar(QWidget* AOwner = nullptr);

    /// A Min above Max, or a Max below Min, is ignored. Position follows the
    /// range into it.
    int Min() const { return minimum(); }
    void SetMin(int AValue);
    int Max() const { return maximum(); }
    void SetMax(int AValue);
    /// Clamped to Min..Max.
    int Position() const { return value(); }
    void SetPosition(int AValue);

    TTrackBarOrientation Orientation() const { return orientation() == Qt::Vertical ? trVertical : trHorizontal; }
    void SetOrientation(TTrackBarOrientation AValue);

    /// Ticks every Frequency positions (tsAuto), at the two ends only
    /// (tsManual) or none (tsNone), on the side TickMarks names.
    int Frequency() const { return FFrequency; }
    void SetFrequency(int AValue);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle AValue);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark AValue);

    int LineSize() const { return FLineSize; }
    void SetLineSize(int AValue);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int AValue);

    TPositionToolTip PositionToolTip() const { return FPositionToolTip; }
    void SetPositionToolTip(TPositionToolTip AValue) { FPositionToolTip = AValue; }

    /// The thumb's extent across the bar (its width on a vertical bar); at
    /// least 1.
    int ThumbLength() const { return FThumbLength; }
    void SetThumbLength(int AValue);

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool AValue) { setEnabled(AValue); }

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent AHandler) { FOnChange = std::move(AHandler); }

    virtual void Loaded() {}

protected:
    virtual void Changed();

    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void FollowApplicationStyle();

    template <class F> void ApplyFromCode(F AChange);
    void ChangedByInput();
    void EndMove();
    void UpdateTicks();
    void ShowPositionTip();
    /// The position a navigation key moves to; false for other keys.
    bool KeyTarget(int AKey, int& ATarget) const;

    int FFrequency = 1;
    int FLineSize = 1;
    int FPageSize = 2;
    TTickStyle FTickStyle = tsAuto;
    TTickMark FTickMarks = tmBottomRight;
    TPositionToolTip FPositionToolTip = ptNone;
    int FThumbLength = 20;
    /// The application style with the thumb's length put in; a child of the
    /// bar, so it goes with it.
    QStyle* FThumbStyle = nullptr;
    /// The application style it was made for.
    const QStyle* FMadeFor = nullptr;
    bool FApplyingFromCode = false;
    bool FKeyMoving = false;
    bool FMouseMoving = false;
    TNotifyEvent FOnChange;
};
