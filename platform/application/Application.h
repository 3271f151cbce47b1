/// \file
/// TApplication: the program's application object.
///
/// An exception that escapes a handler while an event is being delivered ends
/// at the application: it is shown in an error box whose caption is the
/// application's title, and the event loop goes on with everything as the
/// handler left it.
#pragma once

#include "platform/Export.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <exception>
#include <functional>
#include <new>
#include <vector>

/// The program's application object: owns the windows made with CreateForm
/// and shows what escapes a handler in an error box.
class ROTAVIEW_PLATFORM_EXPORT TApplication : public QApplication {
public:
    /// Takes the command line as QApplication does.
    TApplication(int& argc, char** argv);
    /// Destroys the windows the application owns, newest first.
    ~TApplication() override;

    /// The program's file name unless set otherwise.
    static QString Title();

    /// Creates a window that the application owns. AReference refers to the
    /// window before its constructor runs, so code run while the window is
    /// being built can reach it; it is reset if construction fails. The first
    /// window created is the main window.
    template <class T> void CreateForm(T*& AReference);
    /// The first window CreateForm made; none before, or once it is gone.
    QWidget* MainForm() const { return FForms.empty() ? nullptr : FForms.front().data(); }

    /// Shows the main window and runs the event loop until it is closed;
    /// returns the program's exit code.
    int Run();

    /// Delivers an event as QApplication does; an exception that escapes
    /// the handler ends here and is shown in the error box.
    bool notify(QObject* AReceiver, QEvent* AEvent) override;

private:
    std::vector<QPointer<QWidget>> FForms;
};

template <class T> void TApplication::CreateForm(T*& AReference)
{
    // Allocated first and constructed in place, so that the reference is set
    // before the constructor runs.
    void* Memory = ::operator new(sizeof(T));
    AReference = static_cast<T*>(Memory);
    try {
        new (Memory) T(nullptr);
    } catch (...) {
        AReference = nullptr;
        ::operator delete(Memory);
        throw;
    }
    FForms.push_back(AReference);
}

namespace rotaview {

/// Shows an exception the way the application shows any exception that
/// escapes a handler. Controls call it where a handler runs inside Qt's own
/// input handling, which must not be unwound.
ROTAVIEW_PLATFORM_EXPORT void ShowException(std::exception_ptr AException);

/// Receives what the error box would show. The default shows the box: the
/// error icon, ACaption, AText and one OK button, modal until dismissed.
using TExceptionReporter = std::function<void(const QString& ACaption, const QString& AText)>;

/// Replaces the reporter and returns the previous one; an empty reporter
/// brings back the error box.
ROTAVIEW_PLATFORM_EXPORT TExceptionReporter SetExceptionReporter(TExceptionReporter AReporter);

} // namespace rotaview
