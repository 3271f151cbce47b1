// The dial's value menu in a session: ValueMenu turned on and off with what
// its items read (Editable, the clipboard), the program's handler (adding an
// item, failing, or adding an item that deletes the dial), the menu shown by
// code, and the menu on the screen cancelled or an item in it chosen.
//
// The menu also shows through the operations that deliver a right click or
// a context key, once the posted events are flushed (opFlushPosted).
#include "fuzz/FuzzSession.h"

#include "platform/application/Clipboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace rotaview::fuzz {

namespace {

// The menu on the screen when it is not the session's own pop-up menu.
QMenu* ShownValueMenu(const TPopupMenu& AOwn)
{
    auto* Shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return Shown && Shown != AOwn.Showing() ? Shown : nullptr;
}

} // namespace

// Bit 0: ValueMenu on or off. Bits 1-2: the handler (ValueMenuHandler).
// Bit 3: Editable, which brings Type a value. Bits 4-5: the clipboard holds
// nothing, a number, one far beyond any range, or no number. Bit 6: the
// menu is shown at once by code, as assistive technology shows it; a
// failure of the session's own pop-up menu there reaches the caller.
void TSession::ValueMenu()
{
    static const char* const Clipped[] = {"", "42", "-99999999999", "loud"};
    const uint8_t B = In.Byte();
    Dial->SetValueMenu(B & 1);
    ValueMenuHandler((B >> 1) & 3);
    Dial->SetEditable(B & 8);
    Clipboard().SetAsText(QString::fromLatin1(Clipped[(B >> 4) & 3]));
    if (B & 64)
        Dial->ContextPopup(Dial->mapToGlobal(QPoint(Dial->width() / 2, Dial->height() / 2)));
}

// None, one that adds an item, one that fails, or one that adds an item
// that deletes the dial.
void TSession::ValueMenuHandler(uint8_t AMode)
{
    switch (AMode) {
    case 0: Dial->SetOnValueMenu(nullptr); return;
    case 1: Dial->SetOnValueMenu([](QObject*, TPopupMenu* Menu) { Menu->Add(QStringLiteral("Learn")); }); return;
    case 2:
        Dial->SetOnValueMenu([this](QObject*, TPopupMenu*) {
            ++Thrown;
            throw TInjectedFault();
        });
        return;
    default:
        Dial->SetOnValueMenu([this](QObject*, TPopupMenu* Menu) {
            Menu->Add(QStringLiteral("Remove"), [this](QObject*) {
                FDeleteIn = diValueMenuItem;
                DeleteFromHandler();
            });
        });
        return;
    }
}

// Bits 0-1: the menu closed by code, by Escape, or an item chosen with the
// keys: Down (bits 2-4) + 1 times, then Return. The choice is carried out as
// the command that follows the menu, run here at once.
void TSession::ValueMenuChoice()
{
    const uint8_t How = In.Byte();
    const QPointer<QMenu> Shown = ShownValueMenu(*FMenu);
    if (!Shown)
        return;
    FDelivering = true;
    if ((How & 3) == 0) {
        Shown->close();
    } else {
        const int Downs = (How & 3) == 1 ? 0 : 1 + (How >> 2) % 8;
        for (int I = 0; I < Downs && Shown; ++I) {
            QKeyEvent Down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(Shown, &Down);
        }
        QKeyEvent Last(QEvent::KeyPress, (How & 3) == 1 ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
        if (Shown)
            QCoreApplication::sendEvent(Shown, &Last);
        QCoreApplication::sendPostedEvents();
    }
    FDelivering = false;
}

} // namespace rotaview::fuzz
