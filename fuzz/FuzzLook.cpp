// The look's operation: a value arc of every kind, colour and width (out of
// range ones among them), labels at any spacing, the face's style, and skins
// good, broken, huge, missing and naming other files. A skin that cannot be
// used must raise naming its file and leave the dial as it was; one that can
// must not raise.
#include "fuzz/FuzzSession.h"

#include "fuzz/DialInvariants.h"

#include "platform/application/Exceptions.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <iterator>

namespace rotaview::fuzz {

namespace {

struct TSkinFile {
    QString Path;
    bool Usable;
};

QString Written(const QTemporaryDir& AFolder, const char* AName, const QByteArray& ABytes)
{
    const QString Path = AFolder.filePath(QString::fromLatin1(AName));
    QFile File(Path);
    if (File.open(QIODevice::WriteOnly))
        File.write(ABytes);
    return Path;
}

// A drawing written as AName whose <image> names ATarget: a path, the
// drawing's own among them, or an embedded drawing that names one.
QString Naming(const QTemporaryDir& AFolder, const char* AName, const QString& ATarget)
{
    const QByteArray Image = "<image width='10' height='10' xlink:href='" + ATarget.toUtf8() + "'/>";
    return Written(AFolder, AName,
                   "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='10' "
                   "height='10'>" + Image + "</svg>");
}

QString Embedding(const QString& APath)
{
    QFile File(APath);
    return File.open(QIODevice::ReadOnly) ? QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(File.readAll().toBase64())
                                          : QString();
}

QString Saved(const QTemporaryDir& AFolder, const char* AName, int AWidth, int AHeight)
{
    QImage Image(AWidth, AHeight, QImage::Format_RGB32);
    Image.fill(Qt::darkCyan);
    const QString Path = AFolder.filePath(QString::fromLatin1(AName));
    Image.save(Path);
    return Path;
}

// Made once a run, the usable ones first: a strip of four frames down and one across, a frame one
// pixel wide a hundred thousand times over, a drawing, and what no skin is:
// garbage, a PNG that claims a picture far beyond any allowance, a broken
// drawing, drawings that name themselves, a picture beside them and (in an
// embedded drawing) another picture, a missing file and a folder.
const std::vector<TSkinFile>& SkinFiles()
{
    static QTemporaryDir Folder;
    static const std::vector<TSkinFile> Files = {
        {QString(), true},
        {Saved(Folder, "down.png", 8, 32), true},
        {Saved(Folder, "across.png", 24, 8), true},
        {Saved(Folder, "thread.png", 1, 100000), true},
        {Written(Folder, "knob.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect x='4' width='2' height='5'/></svg>"),
         true},
        {Written(Folder, "garbage.png", QByteArray(64, '\x5a')), false},
        {Written(Folder, "huge.png", QByteArray::fromHex("89504e470d0a1a0a0000000d494844520001869f0001869f0806000000")),
         false},
        {Written(Folder, "broken.svg", "<svg><g"), false},
        {Naming(Folder, "self.svg", Folder.filePath(QStringLiteral("self.svg"))), false},
        {Naming(Folder, "picture.svg", Folder.filePath(QStringLiteral("down.png"))), false},
        {Naming(Folder, "nested.svg", Embedding(Naming(Folder, "inner.svg", Folder.filePath(QStringLiteral("across.png"))))), false},
        {Folder.filePath(QStringLiteral("missing.png")), false},
        {Folder.path(), false},
    };
    return Files;
}

} // namespace

void TSession::Look()
{
    switch (In.Byte() % 7) {
    case 0: Dial->SetValueArc(TDialValueArc(In.Byte() % 3)); break;
    case 1: Dial->SetValueArcColor(In.Color()); break;
    case 2: Dial->SetValueArcWidth(In.Int()); break;
    case 3: Dial->SetScaleLabels(In.Int()); break;
    case 4: Dial->SetFaceStyle(TDialFaceStyle(In.Byte() % 2)); break;
    case 5: WriteSkin(); break;
    default: {
        // The Qt writer as a form calls it; a usable file, since a report of
        // any failure but an injected one breaks the session's rules.
        const TSkinFile& File = SkinFiles()[In.Byte() % 5];
        FDelivering = true;
        Dial->setSkinFile(File.Path);
        FDelivering = false;
        break;
    }
    }
}

void TSession::WriteSkin()
{
    const TSkinFile& File = SkinFiles()[In.Byte() % SkinFiles().size()];
    const QString Before = Dial->SkinFile();
    const auto Snapshot = reliability::SnapshotOf(*Dial);
    try {
        Dial->SetSkinFile(File.Path);
    } catch (const EInvalidOperation& E) {
        if (File.Usable)
            Fail("the skin " + File.Path.toStdString() + " raised \"" + E.what() + "\"");
        if (!QString::fromUtf8(E.what()).contains(File.Path))
            Fail("the skin's error \"" + std::string(E.what()) + "\" does not name " + File.Path.toStdString());
        if (Dial->SkinFile() != Before || !(reliability::SnapshotOf(*Dial) == Snapshot))
            Fail("the skin " + File.Path.toStdString() + " raised and changed the dial");
        return;
    }
    if (!File.Usable)
        Fail("the skin " + File.Path.toStdString() + " raised no error");
    if (Dial->SkinFile() != File.Path)
        Fail("SkinFile reads " + Dial->SkinFile().toStdString() + " after writing " + File.Path.toStdString());
}

} // namespace rotaview::fuzz
