// TFocusMove: a focus move of the layer's own (SetFocus, Tab, an editor
// taking the focus, a program's disable), and the hooks that wait for it.
// Not installed; the controls and the stock widgets that move the focus
// read it.
#pragma once

#include <functional>

namespace rotaview {

// While a TFocusMove lives, the focus hooks of the controls it moves between
// wait, and run in their order when the outermost move ends. Qt reads the
// widgets it moved the focus between after their focus events; a hook run
// there that deletes a control, or its window, would leave Qt reading a
// widget that is gone.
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
