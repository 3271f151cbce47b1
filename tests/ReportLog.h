// Test support: collecting what the application would show in its error box.
#pragma once

#include "platform/Application.h"

#include <QStringList>

// Takes the error box's place for as long as it lives and keeps each report's
// caption and text; the previous reporter comes back at the end.
class TReportLog {
public:
    TReportLog()
        : FPrevious(SetExceptionReporter([this](const QString& ACaption, const QString& AText) {
            Captions << ACaption;
            Texts << AText;
        }))
    {
    }
    ~TReportLog() { SetExceptionReporter(FPrevious); }
    TReportLog(const TReportLog&) = delete;
    TReportLog& operator=(const TReportLog&) = delete;

    QStringList Captions;
    QStringList Texts;

private:
    TExceptionReporter FPrevious;
};
