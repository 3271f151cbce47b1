/// \file
/// TClipboard: the system clipboard's text, as the program's controls copy
/// and paste it.
#pragma once

#include "platform/Export.h"

#include <QString>

/// The system clipboard, read and written as plain text. It keeps nothing of
/// its own: every read asks the system afresh.
class ROTAVIEW_PLATFORM_EXPORT TClipboard {
public:
    ///@{
    /// The clipboard's text; empty when it holds none. Writing puts the text
    /// there in place of whatever it held.
    QString AsText() const;
    void SetAsText(const QString& AValue);
    ///@}
};

/// The program's clipboard; needs the application object.
ROTAVIEW_PLATFORM_EXPORT TClipboard& Clipboard();
