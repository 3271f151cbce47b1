// Test support: collecting what the application would show in its error box.
#pragma once

#include "platform/application/Application.h"

#include <QStringList>

// Takes the error box's place for as long as it lives and keeps each report's
// caption and text; the previous reporter comes back at the end.
class TReportLog {
public:
    TReportLog()
        : FPrevious(rotaview::SetExceptionReporter([this](const QString& ACaption, const QString& AText) {
            Captions << ACaption;
            Texts << AText;
        }))
    {
    }
    ~TReportLog() { rotaview::SetExceptionReporter(FPrevious); }
    TReportLog(const TReportLog&) = delete;
    TReportLog& operator=(const TReportLog&) = delete;

    QStringList Captions;
    QStringList Texts;

private:
    rotaview::TExceptionReporter FPrevious;
};
