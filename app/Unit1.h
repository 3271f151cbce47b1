// TForm1: the main window. A dial, a radio group that picks the dial's tick
// style, a track bar whose four positions apply four fixed changes to the
// dial, and a memo that lists those changes. The window only writes to the
// dial; it never follows what the user does on the dial itself.
#pragma once

#include "platform/application/Form.h"

class QObject;
class TDialButton;
class TMemo;
class TRadioGroup;
class TTrackBar;

class TForm1 : public TForm {
public:
    // Built from the stored layout (Unit1Layout); FormCreate runs last.
    explicit TForm1(QWidget* AOwner = nullptr);

    TDialButton* DialButton1 = nullptr;
    TRadioGroup* rg1 = nullptr;
    TTrackBar* trkbar1 = nullptr;
    TMemo* ed1 = nullptr;

    void rg1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void trkbar1Change(QObject* Sender);
};

// The program's main window; set before the window's constructor runs, so it
// already refers to the window while the window is being built.
extern TForm1* Form1;
