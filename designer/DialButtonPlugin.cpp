// The Qt Designer plugin of the dial: its entry in the widget box and the
// dial it places.
#include "DialButtonPlugin.h"

#include "dial/DialButton.h"

#include <QIcon>
#include <QPixmap>

TDialButtonPlugin::TDialButtonPlugin(QObject* AParent)
    : QObject(AParent)
{
}

QString TDialButtonPlugin::name() const
{
    return QStringLiteral("TDialButton");
}

QString TDialButtonPlugin::group() const
{
    return QStringLiteral("Rotaview");
}

QString TDialButtonPlugin::toolTip() const
{
    return QStringLiteral("Rotary dial with tick marks and an on/off state");
}

QString TDialButtonPlugin::whatsThis() const
{
    return QStringLiteral("A rotary dial: it keeps Position in Min..Max on an arc from MinAngle to MaxAngle, turns with the "
                          "mouse and the arrow, Page and Home/End keys, and a click toggles its State.");
}

QString TDialButtonPlugin::includeFile() const
{
    return QStringLiteral("dial/DialButton.h");
}

QIcon TDialButtonPlugin::icon() const
{
    // The dial draws its own icon, as it looks when first placed. It draws
    // its pointer only once it has a window: one that never reaches the
    // screen.
    TDialButton Dial;
    Dial.setAttribute(Qt::WA_DontShowOnScreen);
    Dial.show();
    return QIcon(Dial.grab());
}

bool TDialButtonPlugin::isContainer() const
{
    return false;
}

QWidget* TDialButtonPlugin::createWidget(QWidget* AParent)
{
    return new TDialButton(AParent);
}

bool TDialButtonPlugin::isInitialized() const
{
    return FInitialized;
}

void TDialButtonPlugin::initialize(QDesignerFormEditorInterface*)
{
    FInitialized = true;
}

QString TDialButtonPlugin::domXml() const
{
    // A new dial comes with its construction values; the size is the one
    // the dial makes of the 51 by 51 it asks for.
    return QStringLiteral(R"(<ui language="c++" displayname="Dial">
 <widget class="TDialButton" name="dialButton">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>53</width><height>53</height></rect>
  </property>
 </widget>
</ui>
)");
}
