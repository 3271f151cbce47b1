// Qt's sliders example, written once for any dial type: the dial, a slider
// and a scroll bar pass the value round (each one's valueChanged sets the
// next), and spin boxes set the range and the value. With TDialButton in
// QDial's place the program adds one line, SetBehavior(dbQDial).
#include "Sliders.h"

#include "dial/DialButton.h"

#include <QBoxLayout>
#include <QDial>
#include <QFormLayout>
#include <QGroupBox>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>

#include <type_traits>

namespace {

template <class TDial> TDial* MakeDial()
{
    auto* Dial = new TDial;                 // was: new QDial
    if constexpr (std::is_same_v<TDial, TDialButton>)
        Dial->SetBehavior(dbQDial);         // added: QDial's feel
    Dial->setFocusPolicy(Qt::StrongFocus);
    return Dial;
}

// The three controls in a row, each setting the next as Qt's example does.
template <class TDial> QGroupBox* SlidersGroup(QSlider*& ASlider)
{
    auto* Group = new QGroupBox(QStringLiteral("Horizontal"));
    ASlider = new QSlider(Qt::Horizontal);
    ASlider->setFocusPolicy(Qt::StrongFocus);
    ASlider->setTickPosition(QSlider::TicksBothSides);
    ASlider->setTickInterval(10);
    ASlider->setSingleStep(1);
    auto* ScrollBar = new QScrollBar(Qt::Horizontal);
    ScrollBar->setFocusPolicy(Qt::StrongFocus);
    TDial* Dial = MakeDial<TDial>();
    QObject::connect(ASlider, &QSlider::valueChanged, ScrollBar, &QScrollBar::setValue);
    QObject::connect(ScrollBar, &QScrollBar::valueChanged, Dial, &TDial::setValue);
    QObject::connect(Dial, &TDial::valueChanged, ASlider, &QSlider::setValue);
    QObject::connect(ASlider, &QSlider::rangeChanged, ScrollBar, &QScrollBar::setRange);
    QObject::connect(ASlider, &QSlider::rangeChanged, Dial, &TDial::setRange);
    auto* Layout = new QBoxLayout(QBoxLayout::TopToBottom, Group);
    Layout->addWidget(ASlider);
    Layout->addWidget(ScrollBar);
    Layout->addWidget(Dial);
    return Group;
}

QSpinBox* SpinBox(int AMin, int AMax, int AValue)
{
    auto* Spin = new QSpinBox;
    Spin->setRange(AMin, AMax);
    Spin->setValue(AValue);
    return Spin;
}

// The range and the value, kept in step with the slider both ways.
QGroupBox* ControlsGroup(QSlider* ASlider)
{
    auto* Group = new QGroupBox(QStringLiteral("Controls"));
    QSpinBox* Minimum = SpinBox(-100, 100, 0);
    QSpinBox* Maximum = SpinBox(-100, 100, 20);
    QSpinBox* Value = SpinBox(-100, 100, 5);
    QObject::connect(Minimum, &QSpinBox::valueChanged, ASlider, &QSlider::setMinimum);
    QObject::connect(Maximum, &QSpinBox::valueChanged, ASlider, &QSlider::setMaximum);
    QObject::connect(Value, &QSpinBox::valueChanged, ASlider, &QSlider::setValue);
    QObject::connect(ASlider, &QSlider::valueChanged, Value, &QSpinBox::setValue);
    auto* Form = new QFormLayout(Group);
    Form->addRow(QStringLiteral("Minimum value:"), Minimum);
    Form->addRow(QStringLiteral("Maximum value:"), Maximum);
    Form->addRow(QStringLiteral("Current value:"), Value);
    ASlider->setRange(Minimum->value(), Maximum->value());
    ASlider->setValue(Value->value());
    return Group;
}

template <class TDial> void Build(QWidget& AWindow)
{
    QSlider* Slider = nullptr;
    auto* Layout = new QHBoxLayout(&AWindow);
    Layout->addWidget(SlidersGroup<TDial>(Slider));
    Layout->addWidget(ControlsGroup(Slider));
}

} // namespace

void BuildSliders(QWidget& AWindow, bool AWithQDial)
{
    AWindow.setWindowTitle(AWithQDial ? QStringLiteral("Sliders (QDial)") : QStringLiteral("Sliders (TDialButton)"));
    if (AWithQDial)
        Build<QDial>(AWindow);
    else
        Build<TDialButton>(AWindow);
}
