// TTimer on QTimer: when it runs, and OnTimer delivered from Qt's timer
// event with a failing handler reported there (Timer.h).
#include "platform/application/Timer.h"

#include "platform/application/Exceptions.h"
#include "platform/application/Guarded.h"

#include <climits>

namespace {
bool SystemTimersAvailable = true;
}

TTimer::TTimer(QObject* AOwner)
    : QObject(AOwner)
{
    FTimer.setSingleShot(false);
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, this, [this] { Fire(); });
}

void TTimer::SetSystemTimersAvailable(bool AValue)
{
    SystemTimersAvailable = AValue;
}

void TTimer::SetOnTimer(TNotifyEvent AHandler)
{
    FOnTimer = std::move(AHandler);
    UpdateTimer();
}

void TTimer::SetInterval(uint32_t AValue)
{
    if (AValue == FInterval)
        return;
    FInterval = AValue;
    UpdateTimer();
}

void TTimer::SetEnabled(bool AValue)
{
    if (AValue == FEnabled)
        return;
    FEnabled = AValue;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    FTimer.stop();
    if (!FEnabled || FInterval == 0 || !FOnTimer)
        return;
    if (SystemTimersAvailable)
        FTimer.start(int(std::min<uint32_t>(FInterval, INT_MAX)));
    if (!FTimer.isActive())
        throw EOutOfResources(SNoTimers);
}

void TTimer::Fire()
{
    // Copy: the handler may replace itself. Called from Qt's timer delivery,
    // so a failing handler ends here rather than unwinding through Qt.
    const TNotifyEvent Handler = FOnTimer;
    if (Handler)
        rotaview::Guarded([&] { Handler(this); });
}
