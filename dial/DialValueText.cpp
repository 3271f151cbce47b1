// The dial's value in words (DialValueWords.h): its decimals, the prefix and
// suffix around the number, and the handler that may put other words in
// their place. A dial that never sets them makes no words part: its
// readers give the defaults.
#include "dial/internal/DialValueWords.h"

#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialReadout.h"
#include "dial/internal/DialValueEditor.h"
#include "dial/internal/DialValueFormat.h"
#include "dial/internal/DialValueMenu.h"

#include "platform/application/Guarded.h"

#include <algorithm>
#include <utility>

using rotaview::TDialValueWords;

TDialValueWords::TDialValueWords() = default;

// Here, where the types of the readout, the editor and the menu are complete.
TDialValueWords::~TDialValueWords() = default;

// The default locale is read at each call, so a program that changes it
// sees its values in the new one at once.
QString TDialValueWords::NumberText(int32_t AValue, int32_t ADecimals)
{
    return FormatValue(AValue, ADecimals, QLocale());
}

int32_t TCustomDialButton::ValueDecimals() const
{
    return d->WordsIfAny() ? d->WordsIfAny()->FValueDecimals : 0;
}

void TCustomDialButton::SetValueDecimals(int32_t AValue)
{
    d->Words().FValueDecimals = std::clamp<int32_t>(AValue, 0, rotaview::MaxValueDecimals);
}

QString TCustomDialButton::ValuePrefix() const { return d->WordsIfAny() ? d->WordsIfAny()->FValuePrefix : QString(); }
void TCustomDialButton::SetValuePrefix(const QString& AValue) { d->Words().FValuePrefix = AValue; }
QString TCustomDialButton::ValueSuffix() const { return d->WordsIfAny() ? d->WordsIfAny()->FValueSuffix : QString(); }
void TCustomDialButton::SetValueSuffix(const QString& AValue) { d->Words().FValueSuffix = AValue; }

TDialValueTextEvent TCustomDialButton::OnValueText() const
{
    return d->WordsIfAny() ? d->WordsIfAny()->FOnValueText : nullptr;
}

void TCustomDialButton::SetOnValueText(TDialValueTextEvent AHandler)
{
    if (AHandler || d->WordsIfAny())
        d->Words().FOnValueText = std::move(AHandler);
}

QString TCustomDialButton::ValueText(int32_t Value) const
{
    const TDialValueWords* Words = d->WordsIfAny();
    if (!Words)
        return TDialValueWords::NumberText(Value, 0);
    QString Text = Words->FValuePrefix + TDialValueWords::NumberText(Value, Words->FValueDecimals) + Words->FValueSuffix;
    // A copy runs: the handler may replace itself, or delete the dial. Its
    // words count only when it returned; the dial's own stand otherwise.
    if (const TDialValueTextEvent Handler = Words->FOnValueText) {
        QString Replaced = Text;
        if (rotaview::Guarded([&] { Handler(const_cast<TCustomDialButton*>(this), Value, Replaced); }))
            Text = std::move(Replaced);
    }
    return Text;
}
