// Finishing what a step began when the step may fail or delete the dial: a
// handler runs inside it. Not installed.
#pragma once

#include <QObject>
#include <QPointer>

namespace rotaview {

// Runs AStep, then AThen, also when AStep raised (the exception goes on
// afterwards): what the step began is finished either way. When the step
// deleted AObject nobody is left to finish for, and AThen does not run.
// True when AObject is still there.
template <class TObject, class TStep, class TThen>
bool StepThen(TObject* AObject, TStep&& AStep, TThen&& AThen)
{
    const QPointer<TObject> Alive(AObject);
    try {
        AStep();
    } catch (...) {
        if (Alive)
            AThen();
        throw;
    }
    if (!Alive)
        return false;
    AThen();
    return true;
}

} // namespace rotaview
