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

/// A multi-line text field whose lines wrap at its width, without scroll
/// bars.
class ROTAVIEW_PLATFORM_EXPORT TMemo : public TControlBounds<QPlainTextEdit> {
public:
    /// An empty, editable field; Tab leaves it.
    explicit TMemo(QWidget* AOwner = nullptr);

    ///@{
    /// The text as lines, exactly as stored: blanks and empty lines included.
    QStringList Lines() const;
    void SetLines(const QStringList& AValue);
    ///@}

    ///@{
    /// Whether the user may change the text; default false. Read-only text
    /// can still be selected and copied.
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool AValue);
    ///@}

    /// Called once the stored settings of a layout have all been applied;
    /// the base version does nothing.
    virtual void Loaded() {}
};
