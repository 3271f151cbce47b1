// The key dispatch of a control: key down, the characters it types and key
// up, each offered to the previewing forms first, then to the control's own
// hook and event.
//
// Qt hands Tab and Shift+Tab to focus moves before a widget's key handler
// sees them; the control takes every key before that, so Tab reaches the
// key-down hook first and moves the focus only when nobody zeroed it.
#include "platform/control/CustomControl.h"

#include "platform/application/Form.h"
#include "platform/application/internal/FormPrivate.h"
#include "platform/control/internal/CustomControlPrivate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <array>

namespace {

TForm* FormAround(const QWidget* AWidget)
{
    for (QWidget* W = AWidget ? AWidget->parentWidget() : nullptr; W; W = W->parentWidget())
        if (auto* Form = dynamic_cast<TForm*>(W))
            return Form;
    return nullptr;
}

// The parent form, then that form's own parent form (a form placed inside
// another), each when it has key preview on.
std::array<TForm*, 2> PreviewingForms(const QWidget* AControl)
{
    TForm* Parent = FormAround(AControl);
    TForm* Outer = FormAround(Parent);
    return {Parent && Parent->KeyPreview() ? Parent : nullptr, Outer && Outer->KeyPreview() ? Outer : nullptr};
}

// A key of a focused child that the child passed on: the child's, not
// this control's. The window's own focus widget tells, as keys reach it
// also while the window is not the active one.
bool HeldByChild(const QWidget* AControl)
{
    const QWidget* Focus = AControl->window()->focusWidget();
    return Focus && Focus != AControl && AControl->isAncestorOf(Focus);
}

// Tab and Shift+Tab without Ctrl or Alt move the focus; the direction in
// AForward.
bool IsFocusMove(const QKeyEvent& AEvent, bool& AForward)
{
    if (AEvent.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (AEvent.key() == Qt::Key_Backtab || (AEvent.key() == Qt::Key_Tab && (AEvent.modifiers() & Qt::ShiftModifier))) {
        AForward = false;
        return true;
    }
    AForward = true;
    return AEvent.key() == Qt::Key_Tab;
}

// Offers a key to the forms that preview it and then to the control: a
// form that zeroes the key ends it there. True when the key ended zeroed,
// or when a form's handler deleted the control (and with it, maybe, the
// forms around it): the key is nobody's then.
template <class TKey, class TToForm, class TToControl>
bool OfferKey(const QWidget* AControl, TKey& AKey, TToForm AToForm, TToControl AToControl)
{
    const QPointer<const QWidget> Alive(AControl);
    for (TForm* Form : PreviewingForms(AControl)) {
        if (!Form)
            continue;
        AToForm(*rotaview::TFormPrivate::get(Form));
        if (AKey == 0 || !Alive)
            return true;
    }
    AToControl();
    return AKey == 0;
}

} // namespace

bool rotaview::TCustomControlPrivate::DispatchKeyDown(uint16_t& AKey, TShiftState AShift)
{
    return OfferKey(
        q, AKey, [&](rotaview::TFormPrivate& F) { F.PreviewKeyDown(AKey, AShift); }, [&] { q->KeyDown(AKey, AShift); });
}

bool rotaview::TCustomControlPrivate::DispatchKeyPress(char16_t& AKey)
{
    return OfferKey(q, AKey, [&](rotaview::TFormPrivate& F) { F.PreviewKeyPress(AKey); }, [&] { q->KeyPress(AKey); });
}

bool rotaview::TCustomControlPrivate::DispatchKeyUp(uint16_t& AKey, TShiftState AShift)
{
    return OfferKey(
        q, AKey, [&](rotaview::TFormPrivate& F) { F.PreviewKeyUp(AKey, AShift); }, [&] { q->KeyUp(AKey, AShift); });
}

void rotaview::TCustomControlPrivate::TakeKeyPress(QKeyEvent* AEvent)
{
    AEvent->ignore();
    const uint16_t Code = rotaview::VirtualKeyOf(*AEvent);
    if (Code == 0 || HeldByChild(q))
        return;
    const QPointer<TCustomControl> Self(q);
    uint16_t Key = Code;
    // A key zeroed on the way is consumed: it moves neither the focus nor
    // anything in the parent. It still types its character, as on the
    // platform, where only OnKeyPress can swallow that.
    const bool Zeroed = DispatchKeyDown(Key, rotaview::KeyShiftOf(*AEvent, Code));
    if (!Self)
        return;
    bool Forward = true;
    if (!Zeroed && IsFocusMove(*AEvent, Forward) && MoveFocus(Forward)) {
        AEvent->accept();
        return;
    }
    bool Swallowed = false;
    for (char16_t Char : rotaview::TypedCharsOf(*AEvent, Code)) {
        Swallowed = DispatchKeyPress(Char) || Swallowed;
        if (!Self)
            return;
    }
    AEvent->setAccepted(Zeroed || Swallowed);
}

// The focus hooks run once Qt is done with the move; they may delete the
// control. True when the focus moved.
bool rotaview::TCustomControlPrivate::MoveFocus(bool AForward)
{
    const TFocusMove Move;
    return q->focusNextPrevChild(AForward);
}

void rotaview::TCustomControlPrivate::TakeKeyRelease(QKeyEvent* AEvent)
{
    AEvent->ignore();
    // A held key repeats its presses only; it is released once, at the end.
    const uint16_t Code = rotaview::VirtualKeyOf(*AEvent);
    if (Code == 0 || AEvent->isAutoRepeat() || HeldByChild(q))
        return;
    uint16_t Key = Code;
    AEvent->setAccepted(DispatchKeyUp(Key, rotaview::KeyShiftOf(*AEvent, Code)));
}
