// The skins example's window (SkinWindow.h).
#include "SkinWindow.h"

#include "dial/DialButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int Side = 150;

// A dial of the window with its name below it. A skin that cannot be read
// leaves the drawn face, and the name says why.
TDialButton* AddDial(QHBoxLayout* ARow, QWidget* AParent, const QString& AName, const QString& ASkin)
{
    auto* Column = new QVBoxLayout;
    auto* Dial = new TDialButton(AParent);
    Dial->SetBounds(0, 0, Side, Side);
    Dial->setFixedSize(Side, Side);
    Dial->setAccessibleName(AName);
    Dial->SetTurnMode(tmVertical);
    Dial->SetWheelPolicy(wpFocused);
    Dial->SetPosition(60);
    auto* Name = new QLabel(AName, AParent);
    Name->setAlignment(Qt::AlignHCenter);
    try {
        Dial->SetSkinFile(ASkin);
    } catch (const EInvalidOperation& E) {
        Name->setText(QString::fromUtf8(E.what()));
        Name->setWordWrap(true);
    }
    Column->addWidget(Dial, 0, Qt::AlignHCenter);
    Column->addWidget(Name);
    ARow->addLayout(Column);
    return Dial;
}

} // namespace

SkinWindow::SkinWindow(QWidget* AParent)
    : QWidget(AParent)
{
    setWindowTitle(tr("Rotaview skins example"));
    auto* Row = new QHBoxLayout;
    // The filmstrip is drawn by the build beside the program; its frames
    // show the lamps lit up to the value, so it needs no arc of its own.
    const QString Strip = QCoreApplication::applicationDirPath() + QStringLiteral("/knob-filmstrip.png");
    TDialButton* Lamps = AddDial(Row, this, tr("Filmstrip"), Strip);
    Lamps->SetTickStyle(tsNone);
    // The drawing is built into the program as a resource; it turns with
    // the value, and an arc round it shows how far.
    TDialButton* Metal = AddDial(Row, this, tr("SVG drawing"), QStringLiteral(":/skins/knob.svg"));
    Metal->SetValueArc(vaFromMin);
    Metal->SetValueArcWidth(3);
    auto* Help = new QLabel(tr("Drag a dial up or down, or click it and use the wheel or the arrow keys."), this);
    Help->setWordWrap(true);
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Row, 1);
    Layout->addWidget(Help);
}
