// TFormPrivate: the state of a TForm (its colour, its tab order, whether it
// was activated, key preview, OnCreate) and the door through which a
// control's key dispatch reaches the form's key hooks. Not installed.
#pragma once

#include "platform/Export.h"
#include "platform/application/Form.h"

#include <QPointer>

#include <vector>

namespace rotaview {

class ROTAVIEW_PLATFORM_AUTOTEST_EXPORT TFormPrivate {
public:
    explicit TFormPrivate(TForm* AOwner);

    static TFormPrivate* get(TForm* AForm) { return AForm->d.get(); }
    static const TFormPrivate* get(const TForm* AForm) { return AForm->d.get(); }

    TForm* const q;

    // The form's key hooks, run for the keys of its controls while it
    // previews them (KeyDispatch.cpp).
    void PreviewKeyDown(uint16_t& AKey, TShiftState AShift) { q->KeyDown(AKey, AShift); }
    void PreviewKeyPress(char16_t& AKey) { q->KeyPress(AKey); }
    void PreviewKeyUp(uint16_t& AKey, TShiftState AShift) { q->KeyUp(AKey, AShift); }

    void ChainTabOrder();
    void FocusFirstControl();

    TColor FColor = clBtnFace;
    std::vector<QPointer<QWidget>> FTabOrder;
    bool FWasActivated = false;
    bool FKeyPreview = false;
    TNotifyEvent FOnCreate;
};

} // namespace rotaview
