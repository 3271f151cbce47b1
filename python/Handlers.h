// Python callables as the dial's handlers (sip/Handlers.sip): one template
// for every std::function type a handler has, so a new handler type needs
// no code of its own as long as its arguments are of the types Bridge.h
// converts.
#pragma once

#include "python/Bridge.h"

#include "dial/DialButton.h"
#include "platform/control/CustomControl.h"

#include <functional>
#include <type_traits>
#include <utility>

// The drag's handler types are the control's own; the mapped types name
// them at global scope.
using TDragOverEvent = TCustomControl::TDragOverEvent;
using TDragDropEvent = TCustomControl::TDragDropEvent;

namespace rotaview::python {

// An argument the handler may change, which the callable's result replaces.
template <class T>
constexpr bool IsOut = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

template <class T> PyObject* ArgToPython(const T& AValue)
{
    if constexpr (std::is_pointer_v<T>)
        return ToPython(static_cast<QObject*>(AValue));
    else
        return ToPython(AValue);
}

template <class TSignature> class THandler;

/// Calls the Python callable with the arguments converted; a by-reference
/// argument takes the callable's result unless that is None. A callable
/// that raises (or returns a wrong type) fails the handler: HandlerFailed.
template <class... TArgs> class THandler<void(TArgs...)> {
    static_assert((0 + ... + int(IsOut<TArgs>)) <= 1, "one by-reference argument at most: it is the result");

public:
    explicit THandler(TPyRef ACallable, TPyRef AOwner = {}) : FCallable(std::move(ACallable)), FOwner(std::move(AOwner)) {}

    void operator()(TArgs... AArgs) const
    {
        if (!PythonAlive())
            return;
        const TGil Gil;
        PyObject* Args = PyTuple_New(sizeof...(TArgs));
        Py_ssize_t Index = 0;
        // Converted in order, none after the first that fails.
        const bool Ready = Args && (AddArg(Args, Index, ArgToPython(std::as_const(AArgs))) && ...);
        PyObject* Result = Ready ? PyObject_Call(FCallable.get(), Args, nullptr) : nullptr;
        Py_XDECREF(Args);
        if (!Result)
            HandlerFailed();
        const bool Stored = Result == Py_None || (StoreResult<TArgs>(Result, AArgs) && ...);
        Py_DECREF(Result);
        if (!Stored)
            HandlerFailed();
    }

    PyObject* Callable() const { return FCallable.get(); }
    // The wrapper of the object the handler was set on, held while C++ owns
    // the object (Collector.cpp); null otherwise.
    PyObject* Owner() const { return FOwner.get(); }
    // How many handlers hold the callable: copies of one handler share it.
    long Holders() const { return FCallable.use_count(); }

private:
    static bool AddArg(PyObject* AArgs, Py_ssize_t& AIndex, PyObject* AItem)
    {
        if (!AItem)
            return false;
        PyTuple_SET_ITEM(AArgs, AIndex++, AItem);
        return true;
    }

    template <class T, class TValue> static bool StoreResult(PyObject* AResult, TValue& AArg)
    {
        if constexpr (IsOut<T>)
            return FromPython(AResult, AArg);
        else
            return true;
    }

    TPyRef FCallable;
    TPyRef FOwner;
};

template <class TFunction> struct TSignatureOf;
template <class TSignature> struct TSignatureOf<std::function<TSignature>> {
    using Type = TSignature;
};

/// sip's conversion of a Python object to a handler: None or a callable.
/// Without AIsErr it only checks. ASetOn is the wrapper whose setter takes
/// the handler (sip's transfer object), or null.
template <class TFunction> bool ConvertToHandler(PyObject* APython, TFunction** ACpp, int* AIsErr, PyObject* ASetOn)
{
    if (!AIsErr)
        return APython == Py_None || PyCallable_Check(APython);
    using THandlerType = THandler<typename TSignatureOf<TFunction>::Type>;
    *ACpp = APython == Py_None ? new TFunction : new TFunction(THandlerType(Hold(APython), HoldOwner(ASetOn)));
    return true;
}

/// The callable a handler was set from, None for none; a handler set by
/// C++ code has no callable and reads as None too.
template <class TFunction> PyObject* CallableOf(const TFunction& AHandler)
{
    using THandlerType = THandler<typename TSignatureOf<TFunction>::Type>;
    const auto* Handler = AHandler.template target<THandlerType>();
    PyObject* Result = Handler ? Handler->Callable() : Py_None;
    Py_INCREF(Result);
    return Result;
}

} // namespace rotaview::python
