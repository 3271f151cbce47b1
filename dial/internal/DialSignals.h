// Sending a signal after a step that may fail or delete the dial. Not
// installed.
#pragma once

#include <QObject>
#include <QPointer>

namespace rotaview {

// Runs AStep, then ASignal, also when AStep raised (the exception goes on
// afterwards): what the step announces has happened either way. When the
// step deleted AObject nobody is left to send the signal, and none is sent.
template <class TObject, class TStep, class TSignal>
void StepThenSignal(TObject* AObject, TStep&& AStep, TSignal&& ASignal)
{
    const QPointer<TObject> Alive(AObject);
    try {
        AStep();
    } catch (...) {
        if (Alive)
            ASignal();
        throw;
    }
    if (Alive)
        ASignal();
}

} // namespace rotaview
