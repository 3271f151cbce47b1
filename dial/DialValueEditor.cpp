// Typing the dial's value: the keys that open the editor over the dial, the
// commit and the cancel, and the dial hidden, disabled or deleted while the
// editor is open.
//
// A commit takes the editor off the dial before it writes the value, so a
// handler of the change may delete the dial while the editor is still in
// the key or focus event that committed it.
#include "dial/internal/DialValueEditor.h"

#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialValueFormat.h"
#include "dial/internal/DialValueWords.h"

#include "platform/LivePointer.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <utility>

using rotaview::TDialValueEditor;

bool TCustomDialButton::Editable() const { return d->WordsIfAny() && d->WordsIfAny()->FEditable; }

void TCustomDialButton::SetEditable(bool AValue)
{
    if (!AValue && !d->WordsIfAny())
        return;
    rotaview::TDialValueWords& Words = d->Words();
    Words.FEditable = AValue;
    if (AValue && !Words.FEditor)
        Words.FEditor = std::make_unique<TDialValueEditor>(this);
    if (!AValue && Words.FEditor) {
        Words.FEditor->Cancel();
        Words.FEditor.reset();
    }
}

// Return's character is what opens the editor, so a handler that swallows
// the character keeps it shut; the key itself is the dial's either way, and
// goes on to no default button.
void rotaview::TDialValueWords::EditKeyDown(uint16_t& AKey, TShiftState AShift)
{
    FEditKey = AKey;
    if (AKey == VK_F2 && !(AShift & (ssCtrl | ssAlt))) {
        AKey = 0;
        FEditKey = 0;
        FEditor->Open(QString());
    } else if (AKey == VK_RETURN) {
        AKey = 0;
    }
}

void rotaview::TDialValueWords::EditKeyPress(char16_t& AKey)
{
    const uint16_t Key = std::exchange(FEditKey, 0);
    if (Key == 0 || AKey == 0)
        return;
    if (Key == VK_RETURN) {
        if (AKey == u'\r') {
            AKey = 0;
            FEditor->Open(QString());
        }
    } else if (BeginsNumber(AKey, QLocale())) {
        const QString Typed(QChar(std::exchange(AKey, 0)));
        FEditor->Open(Typed);
    }
}

TDialValueEditor::TDialValueEditor(TCustomDialButton* ADial)
    : FDial(ADial)
{
    FDial->installEventFilter(this);
}

TDialValueEditor::~TDialValueEditor()
{
    if (FEdit) {
        FEdit->SetOnCommit(nullptr);
        FEdit->SetOnCancel(nullptr);
    }
}

void TDialValueEditor::Open(const QString& ATyped)
{
    if (FEdit || !FDial->isVisible() || !FDial->isEnabled())
        return;
    auto* Edit = new TInlineEdit(FDial);
    FEdit = Edit;
    Edit->setAlignment(Qt::AlignCenter);
    Edit->setGeometry(Placement());
    // Tab from the editor goes on from the dial.
    QWidget::setTabOrder(FDial, Edit);
    Edit->SetOnCommit([this](QObject*) { Commit(); });
    Edit->SetOnCancel([this](QObject*) { Cancel(); });
    Edit->Start(Number(FDial->Position()), ATyped);
}

QString TDialValueEditor::Number(int32_t AValue) const
{
    return TDialValueWords::NumberText(AValue, FDial->ValueDecimals());
}

QRect TDialValueEditor::Placement() const
{
    const QFontMetrics Metrics(FDial->font());
    const int Longest = std::max(Metrics.horizontalAdvance(Number(FDial->Min())),
                                 Metrics.horizontalAdvance(Number(FDial->Max())));
    // Room for the frame, the margins and the cursor beside the digits.
    const int Width = std::min(Longest + 4 * Metrics.averageCharWidth(), FDial->width());
    const int Height = std::min(FEdit->sizeHint().height(), FDial->height());
    const TPoint Centre = FDial->Center();
    return QRect(Centre.X - Width / 2, Centre.Y - Height / 2, Width, Height);
}

// A dial that went out of sight or was disabled takes nothing: Qt moves the
// focus out of the editor then, before the dial hears of it. An editor
// nobody typed in commits nothing: what it shows is the dial's own value.
void TDialValueEditor::Commit()
{
    if (!FDial->isVisible() || !FDial->isEnabled()) {
        Cancel();
        return;
    }
    TCustomDialButton* const Dial = FDial;
    const int Decimals = Dial->ValueDecimals();
    const TLivePointer<TCustomDialButton> Self(Dial);
    const bool Typed = FEdit->isModified();
    const QString Text = Close();
    int32_t Value = 0;
    if (Self && Typed && rotaview::ParseValue(Text, Decimals, QLocale(), Value))
        Dial->SetPosition(Value);
}

// Nothing typed yet: the editor holds no value of the user's, only the
// dial's, so it shows the dial's as that changes.
void TDialValueEditor::Follow()
{
    if (!FEdit || FEdit->isModified())
        return;
    FEdit->setText(Number(FDial->Position()));
    FEdit->selectAll();
}

void TDialValueEditor::Cancel()
{
    if (FEdit)
        Close();
}

QString TDialValueEditor::Close()
{
    TInlineEdit* const Edit = FEdit;
    FEdit = nullptr;
    Edit->SetOnCommit(nullptr);
    Edit->SetOnCancel(nullptr);
    const QString Text = Edit->text();
    // The focus left for another widget stays there; one still in the
    // editor, or gone with the window's activation, comes back to the dial.
    const QWidget* Now = QApplication::focusWidget();
    const QPointer<TInlineEdit> Alive(Edit);
    if ((!Now || Now == Edit) && FDial->isVisible() && FDial->isEnabled())
        FDial->SetFocus();
    if (Alive)
        Alive->Close();
    return Text;
}

bool TDialValueEditor::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FDial && FEdit
        && (AEvent->type() == QEvent::Hide || (AEvent->type() == QEvent::EnabledChange && !FDial->isEnabled())))
        Cancel();
    return false;
}
