// The dial's value in words: its decimals, the prefix and suffix around the
// number, and the handler that may put other words in their place.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialValueFormat.h"

#include "platform/application/Guarded.h"

#include <algorithm>
#include <utility>

int32_t TCustomDialButton::ValueDecimals() const { return d->FValueDecimals; }
void TCustomDialButton::SetValueDecimals(int32_t AValue)
{
    d->FValueDecimals = std::clamp<int32_t>(AValue, 0, rotaview::MaxValueDecimals);
}
QString TCustomDialButton::ValuePrefix() const { return d->FValuePrefix; }
void TCustomDialButton::SetValuePrefix(const QString& AValue) { d->FValuePrefix = AValue; }
QString TCustomDialButton::ValueSuffix() const { return d->FValueSuffix; }
void TCustomDialButton::SetValueSuffix(const QString& AValue) { d->FValueSuffix = AValue; }
TDialValueTextEvent TCustomDialButton::OnValueText() const { return d->FOnValueText; }
void TCustomDialButton::SetOnValueText(TDialValueTextEvent AHandler) { d->FOnValueText = std::move(AHandler); }

// The default locale is read at each call, so a program that changes it
// sees its values in the new one at once.
QString rotaview::TCustomDialButtonPrivate::NumberText(int32_t AValue) const
{
    return FormatValue(AValue, FValueDecimals, QLocale());
}

QString TCustomDialButton::ValueText(int32_t Value) const
{
    QString Text = d->FValuePrefix + d->NumberText(Value) + d->FValueSuffix;
    // A copy runs: the handler may replace itself, or delete the dial. Its
    // words count only when it returned; the dial's own stand otherwise.
    if (const TDialValueTextEvent Handler = d->FOnValueText) {
        QString Words = Text;
        if (rotaview::Guarded([&] { Handler(const_cast<TCustomDialButton*>(this), Value, Words); }))
            Text = std::move(Words);
    }
    return Text;
}
