// The application object, the event boundary where a failed handler is
// reported, and the reporter that shows the error box (Application.h).
#include "platform/application/Application.h"

#include "platform/application/Guarded.h"

#include <QMessageBox>

namespace {

void ShowErrorBox(const QString& ACaption, const QString& AText)
{
    QMessageBox::critical(QApplication::activeWindow(), ACaption, AText, QMessageBox::Ok);
}

rotaview::TExceptionReporter& Reporter()
{
    static rotaview::TExceptionReporter Current = ShowErrorBox;
    return Current;
}

QString TextOf(std::exception_ptr AException)
{
    try {
        std::rethrow_exception(AException);
    } catch (const std::exception& E) {
        return QString::fromUtf8(E.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

TApplication::~TApplication()
{
    while (!FForms.empty()) {
        delete FForms.back().data();
        FForms.pop_back();
    }
}

int TApplication::Run()
{
    if (QWidget* Main = MainForm())
        Main->show();
    return exec();
}

QString TApplication::Title()
{
    return QCoreApplication::applicationName();
}

bool TApplication::notify(QObject* AReceiver, QEvent* AEvent)
{
    // An event whose handler failed counts as handled: nothing else is to
    // see it half-done.
    bool Handled = true;
    rotaview::Guarded([&] { Handled = QApplication::notify(AReceiver, AEvent); });
    return Handled;
}

void rotaview::ShowException(std::exception_ptr AException)
{
    if (!AException)
        return;
    // Copied, so a reporter may replace itself while it runs.
    const rotaview::TExceptionReporter Report = Reporter();
    Report(TApplication::Title(), TextOf(AException));
}

rotaview::TExceptionReporter rotaview::SetExceptionReporter(rotaview::TExceptionReporter AReporter)
{
    rotaview::TExceptionReporter Previous = std::move(Reporter());
    Reporter() = AReporter ? std::move(AReporter) : rotaview::TExceptionReporter(ShowErrorBox);
    return Previous;
}
