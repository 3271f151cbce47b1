// The dial's value menu (ValueMenu): its property and handler, the items it
// is filled with at every showing, and what each item does.
//
// The menu goes through the platform's own pop-up path as the dial's
// built-in menu (TCustomControl::SetBuiltInMenu): it shows after the right
// button's or the context key's release has been handled, takes no focus
// from the dial, and gives way to a PopupMenu the program sets. A disabled
// or hidden dial offers none, as it offers no PopupMenu.
//
// Items are made afresh at every showing rather than kept and updated: what
// they offer (Reset greyed, Type a value present, Paste greyed) follows the
// dial and the clipboard as they are then, and a handler that adds items
// adds them to the dial's own alone, never to those of earlier showings.
// Only the TPopupMenu object stays, for the platform to point at.
//
// The items belong to the dial's menu, which goes with the dial: an item
// can only run while its dial lives. An item may delete the dial through
// OnChange, or a handler's item directly; nothing runs after that.
#include "dial/internal/DialValueMenu.h"

#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialValueEditor.h"
#include "dial/internal/DialValueFormat.h"
#include "dial/internal/DialValueWords.h"

#include "platform/application/Clipboard.h"
#include "platform/application/Guarded.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

using rotaview::TDialValueMenu;

namespace {

// Through Qt's translation, in the dial's context: a program's translator
// gives the captions in its language.
QString Caption(const char* AText)
{
    return QCoreApplication::translate("TCustomDialButton", AText);
}

bool AtDefault(const TCustomDialButton& ADial)
{
    return ADial.Position() == std::clamp(ADial.DefaultPos(), ADial.Min(), ADial.Max());
}

// The clipboard's text as a value of ADial: a number read as a typed one
// is, alone or between the dial's prefix and suffix, as Copy writes it. A
// value outside Min..Max is read as it is: SetPosition clamps it, as it
// does a typed one. Words that OnValueText gives ("L20") are not read back.
bool ReadPasted(const TCustomDialButton& ADial, int32_t& AValue)
{
    QString Text = Clipboard().AsText().trimmed();
    const QString Prefix = ADial.ValuePrefix().trimmed();
    const QString Suffix = ADial.ValueSuffix().trimmed();
    if (!Prefix.isEmpty() && Text.startsWith(Prefix))
        Text.remove(0, Prefix.size());
    if (!Suffix.isEmpty() && Text.endsWith(Suffix))
        Text.chop(Suffix.size());
    return rotaview::ParseValue(Text, ADial.ValueDecimals(), QLocale(), AValue);
}

// The clipboard is read again when Paste is chosen: it may have changed
// while the menu showed, and then holds no number perhaps.
void Paste(TCustomDialButton& ADial)
{
    int32_t Value = 0;
    if (ReadPasted(ADial, Value))
        ADial.SetPosition(Value);
}

// The part, made on first use.
TDialValueMenu& MenuPart(rotaview::TCustomDialButtonPrivate& AD)
{
    std::unique_ptr<TDialValueMenu>& Part = AD.Words().FMenu;
    if (!Part)
        Part = std::make_unique<TDialValueMenu>();
    return *Part;
}

const TDialValueMenu* MenuPartIfAny(const rotaview::TCustomDialButtonPrivate& AD)
{
    return AD.WordsIfAny() ? AD.WordsIfAny()->FMenu.get() : nullptr;
}

// Editable may have been turned off while the menu showed.
void TypeAValue(TCustomDialButton& ADial)
{
    const rotaview::TDialValueWords* Words = rotaview::TCustomDialButtonPrivate::get(ADial).WordsIfAny();
    if (Words && Words->FEditor)
        Words->FEditor->Open(QString());
}

} // namespace

bool TDialValueMenu::Shows(const TCustomDialButton& ADial)
{
    return ADial.ValueMenu() && !ADial.PopupMenu();
}

QPoint TDialValueMenu::KeyPlace(const TCustomDialButton& ADial)
{
    const TRect Pointer = ADial.PointerRect();
    return QPoint(Pointer.Right, (Pointer.Top + Pointer.Bottom) / 2);
}

void TDialValueMenu::Fill(TCustomDialButton& ADial)
{
    TPopupMenu& Menu = *FMenu;
    Menu.Clear();
    TCustomDialButton* const Dial = &ADial;
    Menu.Add(Caption("Reset"), [Dial](QObject*) { Dial->SetPosition(Dial->DefaultPos()); })->SetEnabled(!AtDefault(ADial));
    if (ADial.Editable())
        Menu.Add(Caption("Type a value\u2026"), [Dial](QObject*) { TypeAValue(*Dial); });
    Menu.Add(Caption("Copy"), [Dial](QObject*) {
        const QString Text = Dial->ValueText(Dial->Position());
        Clipboard().SetAsText(Text);
    });
    int32_t Pasted = 0;
    Menu.Add(Caption("Paste"), [Dial](QObject*) { Paste(*Dial); })->SetEnabled(ReadPasted(ADial, Pasted));
    // A copy runs: the handler may replace itself, or delete the dial and
    // this part with it; nothing here is touched afterwards.
    if (const TDialValueMenuEvent Handler = FOnValueMenu)
        rotaview::Guarded([&] { Handler(Dial, &Menu); });
}

bool TCustomDialButton::ValueMenu() const
{
    const TDialValueMenu* Part = MenuPartIfAny(*d);
    return Part && Part->FOn;
}

// The menu object is made when the menu is turned on and goes when it is
// turned off, taking a menu on the screen along.
void TCustomDialButton::SetValueMenu(bool AValue)
{
    if (!AValue && !MenuPartIfAny(*d))
        return;
    TDialValueMenu& Part = MenuPart(*d);
    Part.FOn = AValue;
    if (!AValue) {
        SetBuiltInMenu(nullptr);
        Part.FMenu.reset();
        return;
    }
    if (!Part.FMenu) {
        Part.FMenu = std::make_unique<TPopupMenu>();
        Part.FMenu->SetOnPopup([this](QObject*) { MenuPart(*d).Fill(*this); });
    }
    SetBuiltInMenu(Part.FMenu.get(), [this] { return TDialValueMenu::KeyPlace(*this); });
}

TDialValueMenuEvent TCustomDialButton::OnValueMenu() const
{
    const TDialValueMenu* Part = MenuPartIfAny(*d);
    return Part ? Part->FOnValueMenu : nullptr;
}

void TCustomDialButton::SetOnValueMenu(TDialValueMenuEvent AHandler)
{
    if (AHandler || MenuPartIfAny(*d))
        MenuPart(*d).FOnValueMenu = std::move(AHandler);
}
