// The focus moves of the layer's own under way, and the focus hooks that
// wait for the outermost to end.
#include "platform/application/internal/FocusMove.h"

#include <utility>
#include <vector>

namespace {

int FocusMoves = 0;
std::vector<std::function<void()>> WaitingHooks;

} // namespace

rotaview::TFocusMove::TFocusMove()
{
    ++FocusMoves;
}

rotaview::TFocusMove::~TFocusMove()
{
    if (--FocusMoves > 0)
        return;
    // A hook may move the focus again; its own hooks wait for that move.
    for (const std::function<void()>& Hook : std::exchange(WaitingHooks, {}))
        Hook();
}

void rotaview::TFocusMove::AfterFocusMove(std::function<void()> AHook)
{
    if (FocusMoves > 0)
        WaitingHooks.push_back(std::move(AHook));
    else
        AHook();
}
