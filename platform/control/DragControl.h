/// \file
/// Drag and drop between the controls of this layer, in the platform's way:
/// inside the program, by mouse capture and cursor, without Qt's QDrag and
/// its MIME data.
///
/// BeginDrag on a control starts a drag with that control as the source:
/// OnStartDrag fires, and from then on the drag owns the mouse and the keys.
/// A drag begun with Immediate false waits until the mouse has moved more
/// than Threshold pixels; a release before that ends it (OnEndDrag with no
/// target) and reaches the control as an ordinary release, so the control
/// still takes clicks. Once the drag runs, each move asks the enabled control
/// under the mouse whether it accepts the source: OnDragOver with dsDragEnter
/// when the mouse comes onto it, dsDragMove while it stays, dsDragLeave when
/// it goes. A control without an OnDragOver handler refuses. The cursor shows
/// the source's DragCursor over a control that accepts, crNoDrop elsewhere.
///
/// The release of a button drops: on a control that accepts, OnDragDrop fires
/// on it and then OnEndDrag on the source with that target and the drop point
/// in the target's client coordinates; anywhere else the control under the
/// mouse gets dsDragLeave and the source OnEndDrag with no target at (0, 0).
/// Escape, EndDrag(false) and the program losing activation cancel the same
/// way. Other keys and presses are swallowed while the drag runs.
#pragma once

/// TDragMode is registered with the other enumerations of properties.
#include "platform/Types.h"

#include <QObject>
#include <QPoint>

#include <memory>

/// Where the mouse is in its way over a control, as OnDragOver hears it.
enum TDragState {
    dsDragEnter, ///< It has just come onto the control.
    dsDragLeave, ///< It has just left the control, or the drag ended elsewhere.
    dsDragMove   ///< It moved and stays on the control.
};

class QMouseEvent;
class TCustomControl;
namespace rotaview {
class TDragSessionPrivate;
}

namespace rotaview {

/// How far the mouse must move before a drag begun with Immediate false
/// starts, when the caller gives a negative threshold.
constexpr int DefaultDragThreshold = 5;

} // namespace rotaview

/// The one drag of the program, at most one at a time.
class TDragSession : public QObject {
public:
    /// The program's drag session, made on first use.
    static TDragSession& Instance();

    /// Starts a drag of ASource with the mouse at AGlobal (logical screen
    /// pixels). Does nothing while another drag runs. What OnStartDrag throws
    /// ends the drag before it began and reaches the caller.
    void Begin(TCustomControl* ASource, bool AImmediate, int AThreshold, QPoint AGlobal);
    /// Drops (when ADrop and the control under the mouse accepts) or cancels.
    void End(bool ADrop);

    /// The control the drag began on; none while no drag runs.
    TCustomControl* Source() const;
    ///@{
    /// The control under the mouse while the drag runs, and whether it accepts.
    TCustomControl* Target() const;
    bool Accepted() const;
    ///@}
    /// Past the threshold: the drag owns the mouse.
    bool Running() const;

protected:
    /// While a drag runs, takes the program's mouse and keys for it.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TDragSession();
    ~TDragSession() override;

    bool MouseEvent(QMouseEvent* AEvent);
    void Run(QPoint AGlobal);
    void DragTo(QPoint AGlobal);
    bool AskTarget(TDragState AState, bool& AAccept);
    void Finish(bool ADrop);
    void TakeOver();
    void Reset();
    bool Swallow(QObject* AWatched, QEvent* AEvent);

    std::unique_ptr<rotaview::TDragSessionPrivate> const d;
};

namespace rotaview {

/// Makes a left press on AControl start a drag while its DragMode is
/// dmAutomatic.
void WatchDragMode(TCustomControl* AControl);

} // namespace rotaview
