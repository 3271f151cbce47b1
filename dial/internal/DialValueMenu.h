// TDialValueMenu: the menu of a dial's value commands (ValueMenu) and the
// handler that adds to it. Not installed. A dial makes it the first time a
// program turns ValueMenu on or sets OnValueMenu (TDialValueWords::FMenu).
#pragma once

#include "dial/DialButton.h"
#include "platform/control/PopupMenu.h"

#include <QPoint>

#include <memory>

namespace rotaview {

class TDialValueMenu {
public:
    // Whether ADial's right button and context keys are the value menu's:
    // it is on, and the dial has no PopupMenu of its own to show instead.
    static bool Shows(const TCustomDialButton& ADial);
    // Where the keys show the menu, in ADial's client coordinates: beside
    // its pointer.
    static QPoint KeyPlace(const TCustomDialButton& ADial);

    // Puts the dial's items into the menu, the old ones out, then runs
    // OnValueMenu.
    void Fill(TCustomDialButton& ADial);

    bool FOn = false;
    TDialValueMenuEvent FOnValueMenu;
    // The menu the dial offers while ValueMenu is on; none while it is off.
    std::unique_ptr<TPopupMenu> FMenu;
};

} // namespace rotaview
