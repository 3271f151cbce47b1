// TCustomControl's plain properties: the accessors that read and write its
// state as it is stored, with no rule of their own (CustomControl.h).
#include "platform/control/CustomControl.h"
#include "platform/control/internal/CustomControlPrivate.h"

#include <utility>

// The four position accessors read the stored FBounds, not Qt's own geometry, so they answer with
// what this layer last recorded there.
int TCustomControl::Left() const
{
    return d->FBounds.x();
}

int TCustomControl::Top() const
{
    return d->FBounds.y();
}

int TCustomControl::Width() const
{
    return d->FBounds.width();
}

int TCustomControl::Height() const
{
    return d->FBounds.height();
}

// Outside a paint the control needs its own image to draw on
// (ControlImage.cpp).
TCanvas* TCustomControl::Canvas()
{
    // A paint has already aimed FCanvas at its target; holding an image then would turn the rest
    // of the drawing into FImage. Outside a paint every call counts as a drawing, even one that
    // only reads, and keeps the held image through the next sweep.
    if (!d->FInPaint)
        d->HoldImage();
    // Ask again for each drawing rather than keep the pointer: once a sweep releases the image,
    // the canvas has no target until HoldImage gives it one.
    return &d->FCanvas;
}

TControlStyle TCustomControl::ControlStyle() const
{
    return d->FControlStyle;
}

// Replaces the whole set and asks for no repaint. The mouse handlers and PaintInto read the style
// as they run, so a change counts from the next event or paint.
void TCustomControl::SetControlStyle(TControlStyle AValue)
{
    d->FControlStyle = AValue;
}

TControlState TCustomControl::ControlState() const
{
    return d->FControlState;
}

// Replaces every flag, the control's own included. Start from ControlState() and change single
// bits: an empty set written between a left press and its release drops csClicked, and the release
// then calls no Click.
void TCustomControl::SetControlState(TControlState AValue)
{
    d->FControlState = AValue;
}

TColor TCustomControl::Color() const
{
    return d->FColor;
}

bool TCustomControl::ParentColor() const
{
    return d->FParentColor;
}

bool TCustomControl::Ctl3D() const
{
    return d->FCtl3D;
}

bool TCustomControl::ParentCtl3D() const
{
    return d->FParentCtl3D;
}

bool TCustomControl::TabStop() const
{
    return d->FTabStop;
}

bool TCustomControl::MouseCapture() const
{
    return d->FMouseCapture;
}

// Writes the flag alone: no MouseUp follows and the held buttons stay recorded, unlike
// CancelMouseMode. While it is true, ContextPopup ends the press before it shows a menu.
void TCustomControl::SetMouseCapture(bool AValue)
{
    d->FMouseCapture = AValue;
}

TAlign TCustomControl::Align() const
{
    return d->FAlign;
}

// The value given to SetCursor, so crDefault comes back as crDefault, whatever shape Qt then
// shows.
TCursor TCustomControl::Cursor() const
{
    return d->FCursor;
}

TCursor TCustomControl::DragCursor() const
{
    return d->Rare().DragCursor;
}

void TCustomControl::SetDragCursor(TCursor AValue)
{
    // The rare record may not exist yet (SetBuiltInMenu tests FRare for that), so a write goes
    // through RareToWrite, and reads through Rare.
    d->RareToWrite().DragCursor = AValue;
}

TDragMode TCustomControl::DragMode() const
{
    return d->Rare().DragMode;
}

QString TCustomControl::Hint() const
{
    return d->Rare().Hint;
}

bool TCustomControl::ParentShowHint() const
{
    return d->FParentShowHint;
}

// Only the menu set by SetPopupMenu: null for a control that has just a built-in menu, though
// ContextPopup can still show that one.
TPopupMenu* TCustomControl::PopupMenu() const
{
    return d->Rare().PopupMenu;
}

TNotifyEvent TCustomControl::OnClick() const
{
    // The member pointer picks the field of THandlers. The caller gets the handler by value, so
    // changing the result does nothing until it is set again.
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnClick);
}

void TCustomControl::SetOnClick(TNotifyEvent AHandler)
{
    // AHandler is already this call's own copy, so it is moved on rather than copied twice.
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnClick, std::move(AHandler));
}

TNotifyEvent TCustomControl::OnDblClick() const
{
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnDblClick);
}

void TCustomControl::SetOnDblClick(TNotifyEvent AHandler)
{
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnDblClick, std::move(AHandler));
}

TNotifyEvent TCustomControl::OnEnter() const
{
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnEnter);
}

void TCustomControl::SetOnEnter(TNotifyEvent AHandler)
{
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnEnter, std::move(AHandler));
}

TNotifyEvent TCustomControl::OnExit() const
{
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnExit);
}

// OnClick, OnDblClick, OnEnter and OnExit share one type, so the compiler would not notice a
// getter and setter that name different fields.
void TCustomControl::SetOnExit(TNotifyEvent AHandler)
{
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnExit, std::move(AHandler));
}

TMouseEvent TCustomControl::OnMouseDown() const
{
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnMouseDown);
}

void TCustomControl::SetOnMouseDown(TMouseEvent AHandler)
{
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnMouseDown, std::move(AHandler));
}

TMouseMoveEvent TCustomControl::OnMouseMove() const
{
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnMouseMove);
}

void TCustomControl::SetOnMouseMove(TMouseMoveEvent AHandler)
{
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnMouseMove, std::move(AHandler));
}

// MouseUp also runs for a press ended by CancelMouseMode, at (-1, -1) and with MouseCancelled()
// true.
TMouseEvent TCustomControl::OnMouseUp() const
{
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnMouseUp);
}

void TCustomControl::SetOnMouseUp(TMouseEvent AHandler)
{
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnMouseUp, std::move(AHandler));
}

// The return type stands before the class scope opens and needs TCustomControl:: in front; the
// setter's parameter does not.
TCustomControl::TStartDragEvent TCustomControl::OnStartDrag() const
{
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnStartDrag);
}

void TCustomControl::SetOnStartDrag(TStartDragEvent AHandler)
{
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnStartDrag, std::move(AHandler));
}

TCustomControl::TDragOverEvent TCustomControl::OnDragOver() const
{
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnDragOver);
}

void TCustomControl::SetOnDragOver(TDragOverEvent AHandler)
{
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnDragOver, std::move(AHandler));
}

TCustomControl::TDragDropEvent TCustomControl::OnDragDrop() const
{
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnDragDrop);
}

void TCustomControl::SetOnDragDrop(TDragDropEvent AHandler)
{
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnDragDrop, std::move(AHandler));
}

TCustomControl::TEndDragEvent TCustomControl::OnEndDrag() const
{
    return d->HandlerCopy(&rotaview::TCustomControlPrivate::THandlers::OnEndDrag);
}

void TCustomControl::SetOnEndDrag(TEndDragEvent AHandler)
{
    d->SetHandler(&rotaview::TCustomControlPrivate::THandlers::OnEndDrag, std::move(AHandler));
}
