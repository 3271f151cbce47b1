/// \file
/// TMemo: a multi-line text field.
///
/// Lines wrap at the field's width and there are no scroll bars. A read-only
/// memo still takes the focus and lets the user select and copy its text.
#pragma once

#include "platform/Export.h"
#include "platform/control/ControlBounds.h"

#include <QPlainTextEdit>
#include <QStringList>

class ROTAVIEW_PLATFORM_EXPORT TMemo : public TControlBounds<QPlainTextEdit> {
public:
    explicit TMemo(QWidget* AOwner = nullptr);

    /// The text as lines, exactly as stored: blanks and empty lines included.
    QStringList Lines() const;
    void SetLines(const QStringList& AValue);

    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool AValue);

    virtual void Loaded() {}
};
