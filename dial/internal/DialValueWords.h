// TDialValueWords: the dial's value in words: its decimals, the prefix and
// suffix, the handler that may put other words in their place, the readout
// beside the dial, the editor over it and the menu of the value's commands.
// Not installed. A dial makes it the
// first time a program sets one of these; until then the defaults hold
// (TCustomDialButtonPrivate::Words).
#pragma once

#include "dial/DialButton.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace rotaview {

class TDialReadout;
class TDialValueEditor;
class TDialValueMenu;

class TDialValueWords {
public:
    TDialValueWords();
    ~TDialValueWords();
    TDialValueWords(const TDialValueWords&) = delete;
    TDialValueWords& operator=(const TDialValueWords&) = delete;

    // ValueText's number: AValue with ADecimals, in the default locale.
    static QString NumberText(int32_t AValue, int32_t ADecimals);
    // Runs at every change of Position: the editor and the readout follow
    // the user's turns. False when the dial is gone.
    bool PositionMoved(bool AUserTurn);
    // Runs when the pointer moves ahead of the value (a turn that does not
    // track): the readout follows the pointer. False when the dial is gone.
    bool PointerMoved(bool AUserTurn);
    // A key's way to the editor once the dial's key handlers are through
    // with it: F2 opens it, Return waits for its character, and a typed
    // character that begins a number opens it with that character. Each
    // zeroes what it takes.
    void EditKeyDown(uint16_t& AKey, TShiftState AShift);
    void EditKeyPress(char16_t& AKey);

    int32_t FValueDecimals = 0;
    QString FValuePrefix;
    QString FValueSuffix;
    TDialValueTextEvent FOnValueText;
    TDialShowValue FShowValue = TCustomDialButton::svNever;
    bool FEditable = false;
    // The key that went down last, as the OnKeyDown handlers left it (0 when
    // they zeroed it): only its first character may open the editor.
    uint16_t FEditKey = 0;
    // Made when the feature is first turned on.
    std::unique_ptr<TDialReadout> FReadout;
    std::unique_ptr<TDialValueEditor> FEditor;
    // Made when ValueMenu is first turned on or OnValueMenu first set.
    std::unique_ptr<TDialValueMenu> FMenu;
};

} // namespace rotaview
