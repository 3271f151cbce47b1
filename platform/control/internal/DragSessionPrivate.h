// TDragSessionPrivate: the state of the program's drag (DragControl.h): its
// source and target, how far it has come, and the mouse positions it
// follows. Not installed.
#pragma once

#include "platform/LivePointer.h"
#include "platform/control/DragControl.h"

#include <QMetaObject>
#include <QPoint>

namespace rotaview {

class TDragSessionPrivate {
public:
    TLivePointer<TCustomControl> FSource;
    TLivePointer<TCustomControl> FTarget;
    bool FDragging = false;
    bool FRunning = false;
    bool FAccepted = false;
    bool FCursorSet = false;
    bool FSwallowing = false;
    QMetaObject::Connection FSourceGone;
    QPoint FStart;
    QPoint FLast;
    int FThreshold = rotaview::DefaultDragThreshold;
    // Counts the drags, so code that ran a handler can tell that the drag it
    // was serving has ended, and perhaps another one begun.
    unsigned FGeneration = 0;
};

} // namespace rotaview
