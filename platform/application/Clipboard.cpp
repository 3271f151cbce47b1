// The clipboard's text on Qt's clipboard (Clipboard.h).
#include "platform/application/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

// Reads and writes go straight to Qt's clipboard through one shared object, built on first use,
// that holds no text.
QString TClipboard::AsText() const
{
    return QGuiApplication::clipboard()->text();
}

void TClipboard::SetAsText(const QString& AValue)
{
    QGuiApplication::clipboard()->setText(AValue);
}

TClipboard& Clipboard()
{
    static TClipboard Instance;
    return Instance;
}
