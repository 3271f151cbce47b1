// TDialButtonPlugin: offers TDialButton to Qt Designer and to QUiLoader.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// Describes the dial to the form editor and makes dials on request: its texts are constants, its
// icon is grabbed from a temporary dial, and createWidget returns a new dial parented to the
// widget it is given.
class TDialButtonPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit TDialButtonPlugin(QObject* AParent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* AParent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* ACore) override;
    // The class attribute in this XML and the string from name() must stay equal, since Designer
    // matches the two.
    QString domXml() const override;

private:
    bool FInitialized = false;
};
