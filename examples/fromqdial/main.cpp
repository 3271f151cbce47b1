// A window as Qt's examples write it with a QDial, the dial swapped for
// TDialButton: the include and the type are all that changed. It keeps a
// spin box and a label in step with the dial, both ways. --form builds the
// same window from a Designer form (ValueWindow.ui), wired by name;
// --sliders builds Qt's sliders example with the dial given QDial's feel
// (Sliders.cpp), and --sliders --qdial the same with QDial.
#include "Sliders.h"

#include "dial/DialButton.h"

#include "ui_ValueWindow.h"

#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

namespace {

void BuildFromCode(QWidget& AWindow)
{
    AWindow.setWindowTitle(QStringLiteral("From QDial (code)"));
    auto* Dial = new TDialButton;       // was: new QDial
    Dial->setRange(0, 100);
    Dial->setValue(40);
    Dial->SetAlignment(Qt::AlignCenter); // the face in the middle of what the layout gives
    auto* Spin = new QSpinBox;
    Spin->setRange(0, 100);
    auto* Label = new QLabel;
    Label->setAlignment(Qt::AlignCenter);
    QObject::connect(Dial, &TDialButton::valueChanged, Spin, &QSpinBox::setValue);
    QObject::connect(Spin, &QSpinBox::valueChanged, Dial, &TDialButton::setValue);
    QObject::connect(Dial, &TDialButton::valueChanged, Label, qOverload<int>(&QLabel::setNum));
    auto* Layout = new QVBoxLayout(&AWindow);
    Layout->addWidget(Dial);
    Layout->addWidget(Spin);
    Layout->addWidget(Label);
    Spin->setValue(Dial->value());
    Label->setNum(Dial->value());
    AWindow.resize(220, 260);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication Application(argc, argv);
    QWidget Window;
    Ui::ValueWindow Form;
    const QStringList Arguments = Application.arguments();
    if (Arguments.contains(QStringLiteral("--sliders"))) {
        BuildSliders(Window, Arguments.contains(QStringLiteral("--qdial")));
    } else if (Arguments.contains(QStringLiteral("--form"))) {
        Form.setupUi(&Window);
        Form.spinBox->setValue(Form.dial->value());
        Form.label->setNum(Form.dial->value());
    } else {
        BuildFromCode(Window);
    }
    Window.show();
    return Application.exec();
}
