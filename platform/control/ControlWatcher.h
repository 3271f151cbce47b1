/// \file
/// TControlWatcher: an event filter that the controls needing it share.
///
/// Hints, pop-up menus and automatic drags each watch the controls that use
/// them through one filter object of their kind, made on first use and kept
/// for the life of the program, so a control never outlives its filter.
#pragma once

#include <QObject>

/// The one event filter of kind TWatcher, shared by every control it
/// watches.
template <class TWatcher> class TControlWatcher : public QObject {
public:
    /// The filter, made on first use and kept for the life of the program.
    static TWatcher& Instance()
    {
        static TWatcher* Watcher = new TWatcher;
        return *Watcher;
    }

    /// Starts watching AControl; watching it again changes nothing.
    static void Watch(QObject* AControl)
    {
        TWatcher& Watcher = Instance();
        AControl->removeEventFilter(&Watcher);
        AControl->installEventFilter(&Watcher);
    }
};
