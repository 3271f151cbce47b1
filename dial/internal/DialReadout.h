// TDialReadout: the tool tip beside a dial that shows its value text while
// the user turns it. Not installed.
#pragma once

#include "dial/DialButton.h"
#include "platform/LivePointer.h"
#include "platform/application/Timer.h"

#include <QObject>
#include <QString>

namespace rotaview {

class TDialReadout : public QObject {
public:
    // How long the readout stays after the last change, in milliseconds.
    static constexpr int Lingering = 1000;

    explicit TDialReadout(TCustomDialButton* ADial);
    ~TDialReadout() override;

    // Shows the value as it stands and hides it Lingering milliseconds
    // later. False when the dial is gone: its value text handler deleted it.
    bool Follow();
    // A mouse turn begins and ends; one that changed nothing hides the
    // readout at once.
    void TurnStarted();
    void TurnFinished();
    void Hide();

    // Counts down to the hiding: read by the tests.
    TTimer FHideTimer;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void Show();
    void ShowTip();

    TCustomDialButton* const FDial;
    QString FText;
    bool FChangedInTurn = false;
};

} // namespace rotaview
