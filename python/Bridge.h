// What the Python module's generated code calls into (Bridge.cpp): the GIL,
// the report of a failed handler, the translation of C++ exceptions, and the
// conversions of the handlers' argument types.
#pragma once

#include <Python.h>

#include <QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/Types.h"
#include "platform/control/DragControl.h"

class QObject;

namespace rotaview::python {

/// Holds the GIL while it lives. Handlers run from Qt's event loop, where
/// PyQt has released it, as well as from Python calls, where it is held.
class TGil {
public:
    TGil() : FState(PyGILState_Ensure()) {}
    ~TGil() { PyGILState_Release(FState); }
    TGil(const TGil&) = delete;
    TGil& operator=(const TGil&) = delete;

private:
    PyGILState_STATE FState;
};

/// Whether Python code may run: not before the interpreter started nor once
/// it is finalizing, when a dial that C++ still owns is deleted.
bool PythonAlive();

/// A strong reference to a Python object, shared by the copies of a
/// handler; the last copy drops it under the GIL.
using TPyRef = std::shared_ptr<PyObject>;
TPyRef Hold(PyObject* AObject);
/// A handler's hold on the wrapper ASetOn it was set through, while C++
/// owns the wrapper's object: the wrapper then lives as long as the
/// handler, for the garbage collector to reach (Collector.cpp). None for
/// a wrapper that owns its object, and for null or None.
TPyRef HoldOwner(PyObject* ASetOn);

/// Thrown into the dial by a handler whose callable raised: the dial treats
/// it as it treats any failed handler. The Python exception itself waits
/// here, to come back to the Python caller of the dial, or to be reported
/// through PyQt when the failure ends at the dial's guard instead.
class EHandlerFailed : public std::exception {
public:
    const char* what() const noexcept override;
};
/// Keeps the Python exception being raised and throws EHandlerFailed.
[[noreturn]] void HandlerFailed();

/// Called once the module is loaded: takes PyQt's report of a failed slot
/// (none: Python's own) and routes the dial's reports of failed handlers
/// to it.
void StartBridge(void (*AErrPrint)());
/// Raises AException as a Python exception: a handler's exception as
/// itself, EInvalidOperation as AInvalidOperation, anything else as
/// RuntimeError.
void RaiseTranslated(const std::exception& AException, PyObject* AInvalidOperation);

/// A sequence of ints as positions. Without AIsErr only checks that
/// APython is one; otherwise makes *ACpp, or sets *AIsErr and a Python
/// exception. True on success.
bool ConvertToIntVector(PyObject* APython, std::vector<int32_t>** ACpp, int* AIsErr);

///@{
/// The handlers' argument types as Python objects (new references; null
/// with a Python exception set when the conversion fails).
PyObject* ToPython(QObject* AValue);
PyObject* ToPython(int AValue);
PyObject* ToPython(uint16_t AValue);
PyObject* ToPython(char16_t AValue);
PyObject* ToPython(bool AValue);
PyObject* ToPython(const QString& AValue);
PyObject* ToPython(const TRect& AValue);
PyObject* ToPython(TMouseButton AValue);
PyObject* ToPython(TDragState AValue);
///@}
///@{
/// A handler's result written back into a by-reference argument; false
/// with a Python exception set when it is of the wrong type.
bool FromPython(PyObject* AValue, uint16_t& ATarget);
bool FromPython(PyObject* AValue, char16_t& ATarget);
bool FromPython(PyObject* AValue, bool& ATarget);
bool FromPython(PyObject* AValue, QString& ATarget);
///@}

} // namespace rotaview::python
