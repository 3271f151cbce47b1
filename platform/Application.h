// TApplication: the program's application object.
//
// An exception that escapes a handler while an event is being delivered ends
// at the application: it is shown in an error box whose caption is the
// application's title, and the event loop goes on with everything as the
// handler left it.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // The program's file name unless set otherwise.
    static QString Title();

    bool notify(QObject* AReceiver, QEvent* AEvent) override;
};

// Shows an exception the way the application shows any exception that
// escapes a handler. Controls call it where a handler runs inside Qt's own
// input handling, which must not be unwound.
void ShowException(std::exception_ptr AException);

// Receives what the error box would show. The default shows the box: the
// error icon, ACaption, AText and one OK button, modal until dismissed.
using TExceptionReporter = std::function<void(const QString& ACaption, const QString& AText)>;

// Replaces the reporter and returns the previous one; an empty reporter
// brings back the error box.
TExceptionReporter SetExceptionReporter(TExceptionReporter AReporter);
