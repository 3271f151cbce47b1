// The theme query, asked afresh each time (Themes.h).
#include "platform/canvas/Themes.h"

#include <QApplication>
#include <QStyle>

bool rotaview::ThemeServicesEnabled()
{
    const QStyle* Style = QApplication::style();
    return Style == nullptr || Style->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}
