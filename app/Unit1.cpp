/*
 * Loads the main window from its stored layout and passes what is chosen in the radio group and on
 * the track bar to the dial. The constructor gives ReadForm two lookups, from control names to
 * fields and from handler names to methods, and lets the create handler run only afterwards. The
 * handlers then reach the controls through those fields.
 */
#include "Unit1.h"

#include "Unit1Layout.h"
#include "Unit1Reader.h"

#include "dial/DialButton.h"
#include "platform/application/Exceptions.h"
#include "platform/stock/Memo.h"
#include "platform/stock/RadioGroup.h"
#include "platform/stock/TrackBar.h"

TForm1* Form1 = nullptr;

namespace {

// What a screen reader announces for the controls whose stored captions say
// nothing to a listener ("rg1") or that have none. The dial names itself.
void NameForAssistiveTechnology(TForm1& AForm)
{
    AForm.rg1->setAccessibleName(QStringLiteral("Tick style"));
    AForm.trkbar1->setAccessibleName(QStringLiteral("Dial change"));
    AForm.trkbar1->setAccessibleDescription(
        QStringLiteral("1: Frequency 10, 2: Max 100, 3: Max 1000, 4: Frequency 100"));
    AForm.ed1->setAccessibleName(QStringLiteral("Dial changes of the track bar"));
}

} // namespace

TForm1::TForm1(QWidget* AOwner)
    : TForm(AOwner)
{
    TLayoutBindings Bindings;
    // The casts are unchecked, so the class stored under a name in the layout has to be the class
    // of the field here. A control added to the layout needs its own branch, or loading stops with
    // the exception.
    Bindings.BindField = [this](const QString& AName, QWidget* AControl) {
        if (AName == QLatin1String("DialButton1"))
            DialButton1 = static_cast<TDialButton*>(AControl);
        else if (AName == QLatin1String("rg1"))
            rg1 = static_cast<TRadioGroup*>(AControl);
        else if (AName == QLatin1String("trkbar1"))
            trkbar1 = static_cast<TTrackBar*>(AControl);
        else if (AName == QLatin1String("ed1"))
            ed1 = static_cast<TMemo*>(AControl);
        else
            throw EInvalidOperation(rotaview::Format("Field %s not found", qPrintable(AName)));
    };
    Bindings.MethodAddress = [this](const QString& AHandler) -> TNotifyEvent {
        if (AHandler == QLatin1String("rg1Click"))
            return [this](QObject* Sender) { rg1Click(Sender); };
        if (AHandler == QLatin1String("FormCreate"))
            return [this](QObject* Sender) { FormCreate(Sender); };
        if (AHandler == QLatin1String("trkbar1Change"))
            return [this](QObject* Sender) { trkbar1Change(Sender); };
        throw EInvalidOperation(rotaview::Format("Method %s not found", qPrintable(AHandler)));
    };
    ReadForm(*this, StoredForm1(), Bindings);
    // Needs the control pointers, which are null until ReadForm has bound them.
    NameForAssistiveTechnology(*this);
    DoCreate();
}

void TForm1::FormCreate(QObject*)
{
    // Tick style values double as item indexes, so the group's items have to stay in the order of
    // TTickStyle.
    rg1->SetItemIndex(int(DialButton1->TickStyle()));
}

void TForm1::rg1Click(QObject*)
{
    // Code may also select no item (-1), which names no tick style: the
    // dial keeps its own.
    const int Item = rg1->ItemIndex();
    if (Item >= int(tsNone) && Item <= int(tsManual))
        DialButton1->SetTickStyle(TTickStyle(Item));
    // With no item selected the track bar is disabled too, since -1 is not tsAuto.
    trkbar1->SetEnabled(Item == int(tsAuto));
}

void TForm1::trkbar1Change(QObject*)
{
    // A position changes one setting and undoes none: going from 1 to 2 leaves Frequency at 10 and
    // sets Max to 100.
    switch (trkbar1->Position()) {
    case 1: DialButton1->SetFrequency(10); break;
    case 2: DialButton1->SetMax(100); break;
    case 3: DialButton1->SetMax(1000); break;
    case 4: DialButton1->SetFrequency(100); break;
    default: break;
    }
}
