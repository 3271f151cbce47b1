/// \file
/// TTimer: a repeating timer delivered through the event loop.
///
/// It runs while it is Enabled, has a non-zero Interval and an OnTimer
/// handler. Every assignment restarts it; when the system cannot start it,
/// the assignment raises EOutOfResources and the timer stays stopped.
#pragma once

#include "platform/Events.h"
#include "platform/Export.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

/// A repeating timer that runs OnTimer every Interval milliseconds while it
/// is Enabled; a handler that fails is reported as any failed handler.
class ROTAVIEW_PLATFORM_EXPORT TTimer : public QObject {
public:
    /// Enabled, 1000 milliseconds, no handler: stopped until it gets one.
    explicit TTimer(QObject* AOwner = nullptr);

    ///@{
    /// What each tick runs; default none (the timer stays stopped).
    TNotifyEvent OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent AHandler);
    ///@}
    ///@{
    /// Milliseconds between ticks; default 1000, and 0 stops the timer.
    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t AValue);
    ///@}
    ///@{
    /// Whether the timer may run; default true.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    ///@}
    /// Whether the timer is counting down right now.
    bool Running() const { return FTimer.isActive(); }

    /// For tests: while false, no timer can be started, as on a system that
    /// has run out of them.
    static void SetSystemTimersAvailable(bool AValue);

private:
    void UpdateTimer();
    void Fire();

    QTimer FTimer;
    TNotifyEvent FOnTimer;
    uint32_t FInterval = 1000;
    bool FEnabled = true;
};
