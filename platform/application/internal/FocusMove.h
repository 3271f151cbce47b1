// TFocusMove: a focus move of the layer's own (SetFocus, Tab, an editor
// taking the focus, a program's disable), and the hooks that wait for it.
// Not installed; the controls and the stock widgets that move the focus
// read it.
#pragma once

#include <functional>

namespace rotaview {

// While a TFocusMove lives, the controls' reactions to what Qt sends them
// from inside the move wait, and run in their order when the outermost move
// ends: the focus hooks of the controls it moves between, the exit owed to
// a control left when a popup had the focus, and, in a disable, the end of
// the presses of the controls it disables. Qt reads the widgets it moved the
// focus between, and those it disabled, after those events; a handler run
// there that deletes a control, its window or a menu would leave Qt reading
// a widget that is gone. No handler of the layer runs inside Qt's call.
class TFocusMove {
public:
    TFocusMove();
    ~TFocusMove();
    TFocusMove(const TFocusMove&) = delete;
    TFocusMove& operator=(const TFocusMove&) = delete;

    // Runs AHook now, or, while a move is under way, when the outermost
    // one has ended.
    static void AfterFocusMove(std::function<void()> AHook);
};

} // namespace rotaview
