// The handlers as the garbage collector sees them (Collector.h).
//
// A handler set from Python holds one reference to its callable, shared by
// its copies, and, set on an object that C++ owns, one to the object's
// wrapper (HoldOwner): that keeps the wrapper alive until the object or the
// handler goes, so a window's clear, which lets go of its children's
// wrappers, leaves the dial's wrapper to be cleared in its turn.
//
// The wrapper counts a handler's references as its own only where its
// clear may drop them: when they stand for a wrapper that owns its object,
// or for the wrapper's own hold while a wrapper that owns its object owns
// the wrapper (a parent's, up the chain). An object that lives on without
// Python keeps its handlers: the collector never finds them unreachable.
// A copy that C++ keeps elsewhere (a call under way) is a reference the
// wrapper cannot see: the handler then counts for nothing.
#include "python/Collector.h"

#include "python/Handlers.h"

#include "sipAPI_rotaview.h"

#include "dial/DialButton.h"
#include "platform/control/CustomControl.h"
#include "platform/control/PopupMenu.h"

#include <vector>

namespace rotaview::python {

namespace {

bool OwnsItsObject(PyObject* AWrapper)
{
    return sipIsOwnedByPython(reinterpret_cast<sipSimpleWrapper*>(AWrapper));
}

// The wrapper or a wrapper that owns it up the chain of parents owns its
// object: the object goes when that wrapper does.
bool GoesWithPython(PyObject* AWrapper)
{
    for (sipWrapper* W = reinterpret_cast<sipWrapper*>(AWrapper); W; W = W->parent)
        if (OwnsItsObject(reinterpret_cast<PyObject*>(W)))
            return true;
    return false;
}

// What one handler of the object of AWrapper holds that is the wrapper's:
// its callable and its hold on the wrapper, or nothing.
struct TOwned {
    PyObject* Callable = nullptr;
    PyObject* Owner = nullptr;
};

template <class THandlerType> TOwned OwnedBy(const THandlerType& AHandler, PyObject* AWrapper, bool AHeld)
{
    if (!AWrapper)
        return {};
    if (AHandler.Owner() == AWrapper && AHeld)
        return TOwned{AHandler.Callable(), AWrapper};
    if (!AHandler.Owner() && OwnsItsObject(AWrapper))
        return TOwned{AHandler.Callable(), nullptr};
    return {};
}

// Visits the handlers of an object one getter at a time and stops at the
// first visit that does not return 0, as Py_VISIT does.
template <class TObject> struct TVisitor {
    const TObject& Object;
    PyObject* Wrapper;
    bool Held;
    visitproc Visit;
    void* Arg;
    int Result = 0;

    // The getter's result is a copy of the object's handler: one more
    // holder than the object's own.
    template <class TOwner, class TFunction> TVisitor& operator()(TFunction (TOwner::*AGetter)() const)
    {
        const TFunction Copy = (Object.*AGetter)();
        using THandlerType = THandler<typename TSignatureOf<TFunction>::Type>;
        const auto* Handler = Copy.template target<THandlerType>();
        if (Result || !Handler || Handler->Holders() != 2)
            return *this;
        const TOwned Owned = OwnedBy(*Handler, Wrapper, Held);
        if (Owned.Callable)
            Result = Visit(Owned.Callable, Arg);
        if (!Result && Owned.Owner)
            Result = Visit(Owned.Owner, Arg);
        return *this;
    }
};

// Takes the object's handlers that are the wrapper's out of it, into a
// list the caller lets go once it no longer touches the object: the last
// reference to a window may go with them, and the window the object.
struct TTaker {
    PyObject* Wrapper;
    std::vector<std::function<void()>> Taken;

    template <class TObject, class TOwner, class TFunction>
    TTaker& operator()(TObject& AObject, TFunction (TOwner::*AGetter)() const, void (TOwner::*ASetter)(TFunction))
    {
        TFunction Handler = (AObject.*AGetter)();
        using THandlerType = THandler<typename TSignatureOf<TFunction>::Type>;
        const auto* Python = Handler.template target<THandlerType>();
        if (!Python || !OwnedBy(*Python, Wrapper, true).Callable)
            return *this;
        (AObject.*ASetter)(TFunction());
        Taken.push_back([Held = std::move(Handler)] {});
        return *this;
    }
};

PyObject* WrapperOf(QObject& AObject)
{
    return sipGetPyObject(&AObject, sipType_QObject);
}

int VisitQObject(QObject& AObject, visitproc AVisit, void* AArg)
{
    const auto* Type = reinterpret_cast<const sipClassTypeDef*>(sipType_QObject);
    return Type->ctd_traverse ? Type->ctd_traverse(&AObject, AVisit, AArg) : 0;
}

int ClearQObject(QObject& AObject)
{
    const auto* Type = reinterpret_cast<const sipClassTypeDef*>(sipType_QObject);
    return Type->ctd_clear ? Type->ctd_clear(&AObject) : 0;
}

template <class TObject> TVisitor<TObject> VisitorOf(TObject& AObject, visitproc AVisit, void* AArg)
{
    PyObject* Wrapper = WrapperOf(AObject);
    return TVisitor<TObject>{AObject, Wrapper, Wrapper && GoesWithPython(Wrapper), AVisit, AArg};
}

int VisitControl(TCustomControl& AObject, visitproc AVisit, void* AArg)
{
    using T = TCustomControl;
    return VisitorOf(AObject, AVisit, AArg)(&T::OnClick)(&T::OnDblClick)(&T::OnEnter)(&T::OnExit)(&T::OnMouseDown)(
               &T::OnMouseMove)(&T::OnMouseUp)(&TKeyEvents::OnKeyDown)(&TKeyEvents::OnKeyPress)(&TKeyEvents::OnKeyUp)(
               &T::OnStartDrag)(&T::OnDragOver)(&T::OnDragDrop)(&T::OnEndDrag)
        .Result;
}

void TakeControl(TTaker& ATaker, TCustomControl& C)
{
    using T = TCustomControl;
    ATaker(C, &T::OnClick, &T::SetOnClick)(C, &T::OnDblClick, &T::SetOnDblClick)(C, &T::OnEnter, &T::SetOnEnter)(
        C, &T::OnExit, &T::SetOnExit)(C, &T::OnMouseDown, &T::SetOnMouseDown)(C, &T::OnMouseMove, &T::SetOnMouseMove)(
        C, &T::OnMouseUp, &T::SetOnMouseUp)(C, &TKeyEvents::OnKeyDown, &TKeyEvents::SetOnKeyDown)(
        C, &TKeyEvents::OnKeyPress, &TKeyEvents::SetOnKeyPress)(C, &TKeyEvents::OnKeyUp, &TKeyEvents::SetOnKeyUp)(
        C, &T::OnStartDrag, &T::SetOnStartDrag)(C, &T::OnDragOver, &T::SetOnDragOver)(
        C, &T::OnDragDrop, &T::SetOnDragDrop)(C, &T::OnEndDrag, &T::SetOnEndDrag);
}

} // namespace

int VisitHandlers(TCustomControl& AObject, visitproc AVisit, void* AArg)
{
    if (const int R = VisitControl(AObject, AVisit, AArg))
        return R;
    return VisitQObject(AObject, AVisit, AArg);
}

int VisitHandlers(TCustomDialButton& AObject, visitproc AVisit, void* AArg)
{
    using T = TCustomDialButton;
    if (const int R = VisitorOf(AObject, AVisit, AArg)(&T::OnChange)(&T::OnDrawPointer)(&T::OnValueText)(&T::OnValueMenu).Result)
        return R;
    return VisitHandlers(static_cast<TCustomControl&>(AObject), AVisit, AArg);
}

int VisitHandlers(TMenuItem& AObject, visitproc AVisit, void* AArg)
{
    if (const int R = VisitorOf(AObject, AVisit, AArg)(&TMenuItem::OnClick).Result)
        return R;
    return VisitQObject(AObject, AVisit, AArg);
}

int VisitHandlers(TPopupMenu& AObject, visitproc AVisit, void* AArg)
{
    if (const int R = VisitorOf(AObject, AVisit, AArg)(&TPopupMenu::OnPopup).Result)
        return R;
    return VisitQObject(AObject, AVisit, AArg);
}

int ClearHandlers(TCustomControl& AObject)
{
    TTaker Taker{WrapperOf(AObject), {}};
    TakeControl(Taker, AObject);
    return ClearQObject(AObject);
}

int ClearHandlers(TCustomDialButton& AObject)
{
    using T = TCustomDialButton;
    TTaker Taker{WrapperOf(AObject), {}};
    Taker(AObject, &T::OnChange, &T::SetOnChange)(AObject, &T::OnDrawPointer, &T::SetOnDrawPointer)(
        AObject, &T::OnValueText, &T::SetOnValueText)(AObject, &T::OnValueMenu, &T::SetOnValueMenu);
    TakeControl(Taker, AObject);
    return ClearQObject(AObject);
}

int ClearHandlers(TMenuItem& AObject)
{
    TTaker Taker{WrapperOf(AObject), {}};
    Taker(AObject, &TMenuItem::OnClick, &TMenuItem::SetOnClick);
    return ClearQObject(AObject);
}

int ClearHandlers(TPopupMenu& AObject)
{
    TTaker Taker{WrapperOf(AObject), {}};
    Taker(AObject, &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
    return ClearQObject(AObject);
}

} // namespace rotaview::python
