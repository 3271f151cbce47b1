// A small program written against QDial as Qt's own examples write one: a
// dial, a spin box that follows it and drives it, and a label with the
// value, in a layout. The dial's type is the template's argument, so the one
// source builds with QDial and with TDialButton in its place; AMade runs on
// the dial as soon as it is made, where a program swapping its QDial adds
// its one line. Every signal a QDial sends is written to Log, with what the
// slider and the value read at that moment.
#pragma once

#include <QAbstractSlider>
#include <QLabel>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

template <class TDial> class TQDialProgram : public QWidget {
public:
    explicit TQDialProgram(const std::function<void(TDial&)>& AMade = nullptr)
        : Dial(new TDial(this))
        , Spin(new QSpinBox(this))
        , Label(new QLabel(this))
    {
        if (AMade)
            AMade(*Dial);
        auto* Layout = new QVBoxLayout(this);
        Layout->addWidget(Dial);
        Layout->addWidget(Spin);
        Layout->addWidget(Label);
        Dial->setRange(0, 100);
        Spin->setRange(0, 1000);
        QObject::connect(Dial, &TDial::valueChanged, Spin, &QSpinBox::setValue);
        QObject::connect(Spin, &QSpinBox::valueChanged, Dial, &TDial::setValue);
        QObject::connect(Dial, &TDial::valueChanged, Label, qOverload<int>(&QLabel::setNum));
        Watch();
    }

    TDial* const Dial;
    QSpinBox* const Spin;
    QLabel* const Label;
    QStringList Log;

private:
    void Say(const QString& AWhat) { Log << AWhat; }

    void Watch()
    {
        QObject::connect(Dial, &TDial::valueChanged, this, [this](int V) { Say(QStringLiteral("valueChanged %1").arg(V)); });
        QObject::connect(Dial, &TDial::rangeChanged, this,
                         [this](int A, int B) { Say(QStringLiteral("rangeChanged %1 %2").arg(A).arg(B)); });
        QObject::connect(Dial, &TDial::sliderMoved, this, [this](int V) { Say(QStringLiteral("sliderMoved %1").arg(V)); });
        QObject::connect(Dial, &TDial::sliderPressed, this,
                         [this] { Say(QStringLiteral("sliderPressed down=%1").arg(Dial->isSliderDown())); });
        QObject::connect(Dial, &TDial::sliderReleased, this,
                         [this] { Say(QStringLiteral("sliderReleased down=%1").arg(Dial->isSliderDown())); });
        QObject::connect(Dial, &TDial::actionTriggered, this, [this](int A) {
            Say(QStringLiteral("actionTriggered %1 at %2, value %3").arg(A).arg(Dial->sliderPosition()).arg(Dial->value()));
        });
    }
};
