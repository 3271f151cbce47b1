/// \file
/// TLivePointer: a guarded pointer that reads as none once its object has
/// begun to go.
///
/// QPointer clears only at the end of QObject's destructor; while the
/// destructors of the derived classes and of QWidget run, it still holds the
/// address, and reading it as the derived class then is undefined. Events
/// reach a widget during that time (a hide, a focus change), so pointers
/// read from event filters take the object's present class into account.
#pragma once

#include <QObject>
#include <QPointer>

template <class T> class TLivePointer {
public:
    TLivePointer(T* AObject = nullptr)
        : FObject(AObject)
    {
    }

    T* get() const { return dynamic_cast<T*>(FObject.data()); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

private:
    QPointer<QObject> FObject;
};
