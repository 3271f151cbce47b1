// The garbage collector's view of the handlers an object of the module
// holds (Collector.cpp): each wrapper's traverse visits the callables its
// object's handlers were set from, and its clear drops them, so a cycle that
// runs through a handler (a window's method, a lambda that names its dial)
// is collected as one through a connected signal is.
#pragma once

#include <Python.h>

class TCustomControl;
class TCustomDialButton;
class TMenuItem;
class TPopupMenu;

namespace rotaview::python {

///@{
/// Visits what AObject's handlers hold for its wrapper, then what PyQt's
/// QObject visits (the slots of its connections): sip calls only the
/// nearest class's code. 0, or the first result of AVisit that is not.
int VisitHandlers(TCustomControl& AObject, visitproc AVisit, void* AArg);
int VisitHandlers(TCustomDialButton& AObject, visitproc AVisit, void* AArg);
int VisitHandlers(TMenuItem& AObject, visitproc AVisit, void* AArg);
int VisitHandlers(TPopupMenu& AObject, visitproc AVisit, void* AArg);
///@}
///@{
/// Drops the handlers that the traverse reports as the wrapper's, then
/// what PyQt's QObject clears.
int ClearHandlers(TCustomControl& AObject);
int ClearHandlers(TCustomDialButton& AObject);
int ClearHandlers(TMenuItem& AObject);
int ClearHandlers(TPopupMenu& AObject);
///@}

} // namespace rotaview::python
