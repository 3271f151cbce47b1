// The Python module's bridge to the dial (Bridge.h): the failed handler's
// way back to Python, the exception translation and the argument
// conversions that need sip's types.
#include <Python.h>

#include "python/Bridge.h"

#include "sipAPI_rotaview.h"

#include "platform/application/Application.h"
#include "platform/application/Exceptions.h"

#include <QObject>
#include <QString>

#include <climits>
#include <string>

namespace rotaview::python {

namespace {

// The text the dial's guard reports a failed Python handler with: the
// reporter knows it by this text, the only thing a report carries.
constexpr const char* FailureText = "A Python handler raised an exception";

// The exception of the last handler that failed, until it is reported or
// raised in the caller. One is enough: a handler runs on the GUI thread,
// and C++ carries one exception at a time, so a newer failure replaces an
// older one that C++ dropped.
struct TFailure {
    PyObject* Type = nullptr;
    PyObject* Value = nullptr;
    PyObject* Traceback = nullptr;
};
TFailure Failure;

void (*ErrPrint)() = nullptr;

// The failure back as the current Python exception; false when none waits.
// The GIL is held.
bool RestoreFailure()
{
    if (!Failure.Type)
        return false;
    PyErr_Restore(Failure.Type, Failure.Value, Failure.Traceback);
    Failure = TFailure{};
    return true;
}

} // namespace

bool PythonAlive()
{
#if PY_VERSION_HEX >= 0x030D0000
    return Py_IsInitialized() && !Py_IsFinalizing();
#else
    return Py_IsInitialized() && !_Py_IsFinalizing();
#endif
}

TPyRef Hold(PyObject* AObject)
{
    Py_INCREF(AObject);
    return TPyRef(AObject, [](PyObject* AHeld) {
        // A dial that C++ owns may outlive the interpreter: its handlers are
        // then let go without Python.
        if (!PythonAlive())
            return;
        const TGil Gil;
        Py_DECREF(AHeld);
    });
}

TPyRef HoldOwner(PyObject* ASetOn)
{
    if (!ASetOn || ASetOn == Py_None || !PyObject_TypeCheck(ASetOn, sipSimpleWrapper_Type)
        || sipIsOwnedByPython(reinterpret_cast<sipSimpleWrapper*>(ASetOn)))
        return {};
    return Hold(ASetOn);
}

const char* EHandlerFailed::what() const noexcept { return FailureText; }

void HandlerFailed()
{
    TFailure Dropped = Failure;
    PyErr_Fetch(&Failure.Type, &Failure.Value, &Failure.Traceback);
    PyErr_NormalizeException(&Failure.Type, &Failure.Value, &Failure.Traceback);
    if (Failure.Traceback)
        PyException_SetTraceback(Failure.Value, Failure.Traceback);
    Py_XDECREF(Dropped.Type);
    Py_XDECREF(Dropped.Value);
    Py_XDECREF(Dropped.Traceback);
    throw EHandlerFailed();
}

void StartBridge(void (*AErrPrint)())
{
    ErrPrint = AErrPrint;
    // Other failures keep the report they had: the error box, unless the
    // program chose another.
    auto Previous = std::make_shared<rotaview::TExceptionReporter>();
    *Previous = rotaview::SetExceptionReporter([Previous](const QString& ACaption, const QString& AText) {
        if (AText == QLatin1String(FailureText) && PythonAlive()) {
            const TGil Gil;
            if (RestoreFailure()) {
                if (ErrPrint)
                    ErrPrint();
                else
                    PyErr_Print();
                return;
            }
        }
        (*Previous)(ACaption, AText);
    });
}

void RaiseTranslated(const std::exception& AException, PyObject* AInvalidOperation)
{
    if (dynamic_cast<const EHandlerFailed*>(&AException) && RestoreFailure())
        return;
    PyObject* Type = dynamic_cast<const EInvalidOperation*>(&AException) ? AInvalidOperation : PyExc_RuntimeError;
    // A message names the dial's actual C++ class, which for a dial made in
    // Python is sip's shadow of the class the program made, sipTDialButton:
    // the program knows it by its own name.
    std::string Text = AException.what();
    if (Text.rfind("sipT", 0) == 0)
        Text.erase(0, 3);
    PyErr_SetString(Type, Text.c_str());
}

bool ConvertToIntVector(PyObject* APython, std::vector<int32_t>** ACpp, int* AIsErr)
{
    if (!AIsErr)
        return PySequence_Check(APython) && !PyUnicode_Check(APython) && !PyBytes_Check(APython);
    const Py_ssize_t Count = PySequence_Size(APython);
    if (Count < 0) {
        *AIsErr = 1;
        return false;
    }
    auto Values = std::make_unique<std::vector<int32_t>>();
    for (Py_ssize_t I = 0; I < Count; ++I) {
        PyObject* Item = PySequence_GetItem(APython, I);
        const long Value = Item ? PyLong_AsLong(Item) : -1;
        Py_XDECREF(Item);
        if (Value == -1 && PyErr_Occurred()) {
            *AIsErr = 1;
            return false;
        }
        if (Value < INT32_MIN || Value > INT32_MAX) {
            PyErr_Format(PyExc_OverflowError, "%ld is no 32-bit position", Value);
            *AIsErr = 1;
            return false;
        }
        Values->push_back(static_cast<int32_t>(Value));
    }
    *ACpp = Values.release();
    return true;
}

PyObject* ToPython(QObject* AValue) { return sipConvertFromType(AValue, sipType_QObject, nullptr); }
PyObject* ToPython(int AValue) { return PyLong_FromLong(AValue); }
PyObject* ToPython(uint16_t AValue) { return PyLong_FromUnsignedLong(AValue); }
PyObject* ToPython(bool AValue) { return PyBool_FromLong(AValue); }
PyObject* ToPython(char16_t AValue) { return ToPython(QString(QChar(AValue))); }

PyObject* ToPython(const QString& AValue)
{
    return sipConvertFromNewType(new QString(AValue), sipType_QString, nullptr);
}

PyObject* ToPython(const TRect& AValue) { return sipConvertFromNewType(new TRect(AValue), sipType_TRect, nullptr); }
PyObject* ToPython(TMouseButton AValue) { return sipConvertFromEnum(AValue, sipType_TMouseButton); }
PyObject* ToPython(TDragState AValue) { return sipConvertFromEnum(AValue, sipType_TDragState); }

bool FromPython(PyObject* AValue, uint16_t& ATarget)
{
    const unsigned long Value = PyLong_AsUnsignedLong(AValue);
    if (PyErr_Occurred())
        return false;
    if (Value > UINT16_MAX) {
        PyErr_Format(PyExc_OverflowError, "key code %lu is above 65535", Value);
        return false;
    }
    ATarget = static_cast<uint16_t>(Value);
    return true;
}

bool FromPython(PyObject* AValue, QString& ATarget)
{
    if (!PyUnicode_Check(AValue)) {
        PyErr_Format(PyExc_TypeError, "a handler returned %s where text was wanted", Py_TYPE(AValue)->tp_name);
        return false;
    }
    int State = 0;
    int Error = 0;
    auto* Text = static_cast<QString*>(sipConvertToType(AValue, sipType_QString, nullptr, SIP_NOT_NONE, &State, &Error));
    if (Error)
        return false;
    ATarget = *Text;
    sipReleaseType(Text, sipType_QString, State);
    return true;
}

bool FromPython(PyObject* AValue, char16_t& ATarget)
{
    QString Text;
    if (!FromPython(AValue, Text))
        return false;
    if (Text.size() != 1) {
        PyErr_Format(PyExc_ValueError, "a key press handler returned %d characters, not one", int(Text.size()));
        return false;
    }
    ATarget = Text.front().unicode();
    return true;
}

bool FromPython(PyObject* AValue, bool& ATarget)
{
    const int Value = PyObject_IsTrue(AValue);
    if (Value < 0)
        return false;
    ATarget = Value != 0;
    return true;
}

} // namespace rotaview::python
