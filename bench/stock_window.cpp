// The start-up baselines, built from stock Qt widgets alone.
//
// By default the main window's counterpart: the same caption, client size
// and font, and at the same places a QDial, a group of three QRadioButtons,
// a vertical QSlider and a read-only QPlainTextEdit with the memo's ten
// lines (app/Unit1Layout.cpp holds the originals). With --bare, the least a
// Qt program needs to show one QDial: a window of the same size with a
// default QDial and no text, titled QDialWindow.
#include <QApplication>
#include <QButtonGroup>
#include <QDial>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

namespace {

void AddDial(QWidget& AWindow)
{
    auto* Dial = new QDial(&AWindow);
    Dial->setGeometry(56, 40, 53, 53);
    Dial->setRange(-30, 1000);
    Dial->setPageStep(100);
    Dial->setNotchesVisible(true);
    Dial->setValue(500);
}

void AddRadioGroup(QWidget& AWindow)
{
    auto* Box = new QGroupBox(QStringLiteral("rg1"), &AWindow);
    Box->setGeometry(56, 112, 105, 105);
    auto* Column = new QVBoxLayout(Box);
    Column->setSpacing(0);
    auto* Group = new QButtonGroup(Box);
    const QStringList Items{QStringLiteral("tsNone"), QStringLiteral("tsAuto"), QStringLiteral("tsManual ")};
    for (int I = 0; I < Items.size(); ++I) {
        auto* Button = new QRadioButton(Items[I], Box);
        Group->addButton(Button, I);
        Column->addWidget(Button, 1);
    }
    Group->button(1)->setChecked(true);
}

void AddSlider(QWidget& AWindow)
{
    auto* Slider = new QSlider(Qt::Vertical, &AWindow);
    Slider->setGeometry(256, 32, 45, 150);
    // The least value at the top, as the track bar shows it.
    Slider->setInvertedAppearance(true);
    Slider->setInvertedControls(true);
    Slider->setRange(1, 4);
    Slider->setPageStep(2);
    Slider->setTickPosition(QSlider::TicksRight);
    Slider->setTickInterval(1);
    Slider->setValue(1);
}

void AddMemo(QWidget& AWindow)
{
    auto* Memo = new QPlainTextEdit(&AWindow);
    Memo->setGeometry(307, 32, 177, 150);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setReadOnly(true);
    Memo->setPlainText(QStringList{
        QStringLiteral("1 ->  Frequency := 10;"), {}, {},
        QStringLiteral("2 ->  Max := 100;"), {}, {},
        QStringLiteral("3 ->  Max := 1000;"), {}, {},
        QStringLiteral("4 ->  Frequency := 100;"),
    }.join(QLatin1Char('\n')));
}

void BuildMainWindow(QWidget& AWindow)
{
    AWindow.setWindowTitle(QStringLiteral("Form1"));
    QFont Font(QStringLiteral("Tahoma"));
    Font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("sans-serif")});
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(11);
    AWindow.setFont(Font);
    AddDial(AWindow);
    AddRadioGroup(AWindow);
    AddSlider(AWindow);
    AddMemo(AWindow);
}

void BuildBareWindow(QWidget& AWindow)
{
    AWindow.setWindowTitle(QStringLiteral("QDialWindow"));
    (new QDial(&AWindow))->setGeometry(56, 40, 53, 53);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.resize(528, 235);
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
        BuildBareWindow(Window);
    else
        BuildMainWindow(Window);
    Window.show();
    return App.exec();
}
