// TDialValueEditor: the editor over a dial in which its value is typed, from
// its opening to the commit or cancel. Not installed.
#pragma once

#include "dial/DialButton.h"
#include "platform/stock/InlineEdit.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace rotaview {

class TDialValueEditor : public QObject {
public:
    explicit TDialValueEditor(TCustomDialButton* ADial);
    // An editor still open goes with the dial, which is going as well: it
    // is neither committed nor cancelled.
    ~TDialValueEditor() override;

    // Opens the editor with the value's number, ATyped typed over it when
    // not empty; a dial that is hidden or disabled opens none.
    void Open(const QString& ATyped);
    // Closes an open editor without a change; the focus comes back to the
    // dial when the editor had it.
    void Cancel();
    // Shows the dial's value anew in an open editor nobody has typed in.
    void Follow();
    // The open editor, or none.
    TInlineEdit* Edit() const { return FEdit; }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void Commit();
    // Takes the open editor off the dial, the focus back to the dial when
    // the editor had it or the window lost it; the editor's text.
    QString Close();
    // Where the editor stands over the dial: centred, as wide as the range's
    // longest number needs.
    QRect Placement() const;
    // AValue as the editor shows it: the number alone, with the decimals.
    QString Number(int32_t AValue) const;

    TCustomDialButton* const FDial;
    QPointer<TInlineEdit> FEdit;
};

} // namespace rotaview
