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

/// A pointer to a T that reads as none from the moment the object begins to
/// be destroyed, not only once QObject's destructor has run.
template <class T> class TLivePointer {
public:
    /// Watches AObject; none gives a pointer that reads as none.
    TLivePointer(T* AObject = nullptr)
        : FObject(AObject)
    {
    }

    /// The object while it is still a whole T; none once it has begun to go.
    T* get() const { return dynamic_cast<T*>(FObject.data()); }
    /// As get().
    operator T*() const { return get(); }
    /// As get().
    T* operator->() const { return get(); }

private:
    QPointer<QObject> FObject;
};
