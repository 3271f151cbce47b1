// TTrackBar on QSlider: the range and position, the ticks, the thumb at
// its ThumbLength through a style of the bar's own, and OnChange for every
// change (TrackBar.h).
#include "platform/stock/TrackBar.h"

#include "platform/application/Guarded.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>

struct TTrackBar::TState {
    int FFrequency = 1;
    int FLineSize = 1;
    int FPageSize = 2;
    TTickStyle FTickStyle = tsAuto;
    TTickMark FTickMarks = tmBottomRight;
    TPositionToolTip FPositionToolTip = ptNone;
    int FThumbLength = 20;
    QStyle* FThumbStyle = nullptr;
    const QStyle* FMadeFor = nullptr;
    bool FApplyingFromCode = false;
    bool FKeyMoving = false;
    bool FMouseMoving = false;
    TNotifyEvent FOnChange;
};

namespace {

// A style like the application's, but whose slider thumb is as thick across
// the bar as the bar's ThumbLength says; the base style places it and draws
// it at that size.
class TThumbStyle : public QProxyStyle {
public:
    TThumbStyle(QStyle* ABase, const TTrackBar* ABar)
        : QProxyStyle(ABase)
        , FBar(ABar)
    {
    }

    int pixelMetric(PixelMetric AMetric, const QStyleOption* AOption, const QWidget* AWidget) const override
    {
        // Styles ask for these with and without the widget; the style is
        // this bar's alone.
        if (AMetric == PM_SliderControlThickness || AMetric == PM_SliderThickness)
            return FBar->ThumbLength();
        return QProxyStyle::pixelMetric(AMetric, AOption, AWidget);
    }

private:
    const TTrackBar* FBar;
};

} // namespace

TTrackBar::TTrackBar(QWidget* AOwner)
    : TControlBounds(Qt::Horizontal, AOwner)
    , d(std::make_unique<TState>())
{
    setRange(0, 10);
    FollowApplicationStyle();
    setFocusPolicy(Qt::StrongFocus);
    setSingleStep(d->FLineSize);
    setPageStep(d->FPageSize);
    UpdateTicks();
    // Changes made by code are reported by the setters themselves; what
    // arrives here comes from Qt's own mouse and wheel handling.
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (!d->FApplyingFromCode)
            ChangedByInput();
    });
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { ShowPositionTip(); });
    connect(this, &QAbstractSlider::sliderMoved, this, [this] { ShowPositionTip(); });
    connect(this, &QAbstractSlider::sliderReleased, this, [] { QToolTip::hideText(); });
}

TTrackBar::~TTrackBar() = default;

// Runs a change of the range or position made by code, then reports a moved
// position from here, so that a handler's exception reaches that code.
template <class F> void TTrackBar::ApplyFromCode(F AChange)
{
    const int Before = value();
    d->FApplyingFromCode = true;
    AChange();
    d->FApplyingFromCode = false;
    if (value() != Before)
        Changed();
}

void TTrackBar::SetMin(int AValue)
{
    if (AValue > maximum())
        return;
    ApplyFromCode([&] { setMinimum(AValue); });
    UpdateTicks();
}

void TTrackBar::SetMax(int AValue)
{
    if (AValue < minimum())
        return;
    ApplyFromCode([&] { setMaximum(AValue); });
    UpdateTicks();
}

void TTrackBar::SetPosition(int AValue)
{
    ApplyFromCode([&] { setValue(std::clamp(AValue, minimum(), maximum())); });
}

void TTrackBar::SetOrientation(TTrackBarOrientation AValue)
{
    const bool Vertical = AValue == trVertical;
    setOrientation(Vertical ? Qt::Vertical : Qt::Horizontal);
    // Qt puts a vertical slider's minimum at the bottom; ours is at the top,
    // and the wheel turned up moves the thumb up.
    setInvertedAppearance(Vertical);
    setInvertedControls(Vertical);
}

void TTrackBar::SetThumbLength(int AValue)
{
    d->FThumbLength = std::max(AValue, 1);
    updateGeometry();
    update();
}

// A widget with a style of its own is not told when the application's
// changes; the application deletes its old style then, by which time the
// new one is in place.
void TTrackBar::FollowApplicationStyle()
{
    if (QApplication::style() == d->FMadeFor || QCoreApplication::closingDown())
        return;
    d->FMadeFor = QApplication::style();
    connect(d->FMadeFor, &QObject::destroyed, this, [this] { FollowApplicationStyle(); });
    // A style of the program's own making cannot be made again: the bar
    // then draws with it as it is.
    QStyle* Base = QStyleFactory::create(d->FMadeFor->name());
    QStyle* Fresh = Base ? new TThumbStyle(Base, this) : nullptr;
    if (Fresh)
        Fresh->setParent(this);
    setStyle(Fresh);
    delete d->FThumbStyle;
    d->FThumbStyle = Fresh;
}

void TTrackBar::SetFrequency(int AValue)
{
    d->FFrequency = std::max(AValue, 1);
    UpdateTicks();
}

void TTrackBar::SetTickStyle(TTickStyle AValue)
{
    d->FTickStyle = AValue;
    UpdateTicks();
}

void TTrackBar::SetTickMarks(TTickMark AValue)
{
    d->FTickMarks = AValue;
    UpdateTicks();
}

void TTrackBar::SetLineSize(int AValue)
{
    d->FLineSize = std::max(AValue, 0);
    setSingleStep(d->FLineSize);
}

void TTrackBar::SetPageSize(int AValue)
{
    d->FPageSize = std::max(AValue, 0);
    setPageStep(d->FPageSize);
}

void TTrackBar::UpdateTicks()
{
    if (d->FTickStyle == tsNone) {
        setTickPosition(NoTicks);
        return;
    }
    switch (d->FTickMarks) {
    case tmBottomRight: setTickPosition(TicksBelow); break;
    case tmTopLeft: setTickPosition(TicksAbove); break;
    case tmBoth: setTickPosition(TicksBothSides); break;
    }
    setTickInterval(d->FTickStyle == tsAuto ? d->FFrequency : std::max(maximum() - minimum(), 1));
}

void TTrackBar::Changed()
{
    if (d->FOnChange)
        d->FOnChange(this);
}

void TTrackBar::ChangedByInput()
{
    // Runs inside Qt's input handling, which cannot be unwound: a handler's
    // exception is reported here.
    rotaview::Guarded([this] { Changed(); });
}

void TTrackBar::EndMove()
{
    d->FKeyMoving = false;
    d->FMouseMoving = false;
    QToolTip::hideText();
    ChangedByInput();
}

bool TTrackBar::KeyTarget(int AKey, int& ATarget) const
{
    switch (AKey) {
    case Qt::Key_Up:
    case Qt::Key_Left: ATarget = value() - d->FLineSize; break;
    case Qt::Key_Down:
    case Qt::Key_Right: ATarget = value() + d->FLineSize; break;
    case Qt::Key_PageUp: ATarget = value() - d->FPageSize; break;
    case Qt::Key_PageDown: ATarget = value() + d->FPageSize; break;
    case Qt::Key_Home: ATarget = minimum(); break;
    case Qt::Key_End: ATarget = maximum(); break;
    default: return false;
    }
    ATarget = std::clamp(ATarget, minimum(), maximum());
    return true;
}

void TTrackBar::keyPressEvent(QKeyEvent* AEvent)
{
    int Target = 0;
    if (!KeyTarget(AEvent->key(), Target)) {
        QSlider::keyPressEvent(AEvent);
        return;
    }
    AEvent->accept();
    d->FKeyMoving = true;
    if (Target == value())
        return;
    d->FApplyingFromCode = true;
    setValue(Target);
    d->FApplyingFromCode = false;
    ChangedByInput();
}

void TTrackBar::keyReleaseEvent(QKeyEvent* AEvent)
{
    int Target = 0;
    if (!KeyTarget(AEvent->key(), Target)) {
        QSlider::keyReleaseEvent(AEvent);
        return;
    }
    AEvent->accept();
    if (d->FKeyMoving && !AEvent->isAutoRepeat())
        EndMove();
}

void TTrackBar::mousePressEvent(QMouseEvent* AEvent)
{
    QSlider::mousePressEvent(AEvent);
    if (AEvent->isAccepted())
        d->FMouseMoving = true;
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* AEvent)
{
    QSlider::mouseReleaseEvent(AEvent);
    if (d->FMouseMoving && AEvent->buttons() == Qt::NoButton)
        EndMove();
}

void TTrackBar::changeEvent(QEvent* AEvent)
{
    QSlider::changeEvent(AEvent);
    // A bar disabled in the middle of a move takes no more part in it.
    if (AEvent->type() == QEvent::EnabledChange && !isEnabled()) {
        d->FKeyMoving = false;
        d->FMouseMoving = false;
        QToolTip::hideText();
    }
}

void TTrackBar::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    QStyleOptionSlider Option;
    initStyleOption(&Option);
    Option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks)
        Option.subControls |= QStyle::SC_SliderTickmarks;
    // Some styles draw a disabled slider much like an enabled one; faded, it
    // reads as greyed in every style.
    if (!isEnabled())
        Painter.setOpacity(0.4);
    style()->drawComplexControl(QStyle::CC_Slider, &Option, &Painter, this);
}

void TTrackBar::ShowPositionTip()
{
    if (d->FPositionToolTip == ptNone || !isSliderDown())
        return;
    QStyleOptionSlider Option;
    initStyleOption(&Option);
    const QRect Thumb = style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderHandle, this);
    const QString Text = QString::number(sliderPosition());
    // Placed beside the thumb, on the named side, clear of the pointer.
    QPoint Anchor;
    switch (d->FPositionToolTip) {
    case ptTop: Anchor = QPoint(Thumb.left(), Thumb.top() - 2 * fontMetrics().height()); break;
    case ptBottom: Anchor = QPoint(Thumb.left(), Thumb.bottom() + 4); break;
    case ptLeft: Anchor = QPoint(Thumb.left() - fontMetrics().horizontalAdvance(Text) - 12, Thumb.top()); break;
    case ptRight: Anchor = QPoint(Thumb.right() + 4, Thumb.top()); break;
    case ptNone: return;
    }
    QToolTip::showText(mapToGlobal(Anchor), Text, this);
}

int TTrackBar::Frequency() const
{
    return d->FFrequency;
}

TTickStyle TTrackBar::TickStyle() const
{
    return d->FTickStyle;
}

TTickMark TTrackBar::TickMarks() const
{
    return d->FTickMarks;
}

int TTrackBar::LineSize() const
{
    return d->FLineSize;
}

int TTrackBar::PageSize() const
{
    return d->FPageSize;
}

TPositionToolTip TTrackBar::PositionToolTip() const
{
    return d->FPositionToolTip;
}

void TTrackBar::SetPositionToolTip(TPositionToolTip AValue)
{
    d->FPositionToolTip = AValue;
}

int TTrackBar::ThumbLength() const
{
    return d->FThumbLength;
}

TNotifyEvent TTrackBar::OnChange() const
{
    return d->FOnChange;
}

void TTrackBar::SetOnChange(TNotifyEvent AHandler)
{
    d->FOnChange = std::move(AHandler);
}
