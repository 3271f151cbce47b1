// Skins (Skin.h): reading and decoding the file, the store of skins by path,
// and the pictures made from a skin at a size, kept while they are used.
#include "platform/canvas/Skin.h"

#include "platform/application/Exceptions.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <list>
#include <map>
#include <unordered_map>

namespace {

// What the pictures made at a size may hold together: enough for every
// frame of a 100-frame strip on a dial of about 100 pixels, or a few sizes
// of a drawing.
constexpr qint64 PictureBudget = 16 * 1024 * 1024;

[[noreturn]] void Unusable(const QString& APath, const QString& AReason)
{
    throw EInvalidOperation(
        rotaview::Format(SSkinUnreadable, APath.toUtf8().constData(), AReason.toUtf8().constData()));
}

QByteArray ReadAll(const QString& APath)
{
    if (APath.isEmpty())
        Unusable(APath, QStringLiteral("no file named"));
    QFile File(APath);
    if (!File.open(QIODevice::ReadOnly))
        Unusable(APath, File.errorString());
    QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        Unusable(APath, File.errorString());
    return Bytes;
}

// XML starts with a tag, after any white space; compressed SVG with gzip's
// magic. Anything else is read as a raster image.
bool LooksLikeSvg(const QByteArray& ABytes)
{
    const QByteArray Start = ABytes.left(256).trimmed();
    return Start.startsWith('<') || ABytes.startsWith("\x1f\x8b");
}

} // namespace

struct TSkin::TData {
    QString Path;
    // A filmstrip's frames, or a drawing's renderer.
    QImage Strip;
    int Frames = 1;
    bool Across = false;
    std::unique_ptr<QSvgRenderer> Drawing;

    // The pictures made, most recently used first, found by side and frame.
    struct TPicture {
        int Side;
        int Frame;
        QImage Image;
    };
    mutable std::list<TPicture> Pictures;
    mutable std::unordered_map<qint64, std::list<TPicture>::iterator> Index;
    mutable qint64 Bytes = 0;

    QImage Make(int ASide, int AFrame) const;
    void Keep(int ASide, int AFrame, const QImage& AImage) const;
};

std::shared_ptr<const TSkin> TSkin::Load(const QString& APath)
{
    // By path: a skin nobody holds any more is read afresh, so a file
    // changed on disk shows when it is set again.
    static std::map<QString, std::weak_ptr<const TSkin>> Loaded;
    if (const auto Found = Loaded.find(APath); Found != Loaded.end())
        if (std::shared_ptr<const TSkin> Skin = Found->second.lock())
            return Skin;
    const QByteArray Bytes = ReadAll(APath);
    std::unique_ptr<TData> Data = LooksLikeSvg(Bytes) ? DecodeSvg(APath, Bytes) : DecodeStrip(APath, Bytes);
    std::shared_ptr<const TSkin> Skin(new TSkin(std::move(Data)));
    std::erase_if(Loaded, [](const auto& AEntry) { return AEntry.second.expired(); });
    Loaded[APath] = Skin;
    return Skin;
}

std::unique_ptr<TSkin::TData> TSkin::DecodeSvg(const QString& APath, const QByteArray& ABytes)
{
    auto Data = std::make_unique<TSkin::TData>();
    Data->Path = APath;
    Data->Drawing = std::make_unique<QSvgRenderer>(ABytes);
    if (!Data->Drawing->isValid())
        Unusable(APath, QStringLiteral("not a valid SVG drawing"));
    const QSize Size = Data->Drawing->defaultSize();
    if (Size.isEmpty())
        Unusable(APath, QStringLiteral("the drawing has no size"));
    return Data;
}

std::unique_ptr<TSkin::TData> TSkin::DecodeStrip(const QString& APath, const QByteArray& ABytes)
{
    QBuffer Buffer;
    Buffer.setData(ABytes);
    QImageReader Reader(&Buffer);
    const QByteArray Format = Reader.format().toLower();
    if (Format != "png" && Format != "jpeg" && Format != "jpg" && Format != "webp")
        Unusable(APath, QStringLiteral("not a PNG, JPEG, WebP or SVG image"));
    QImage Image;
    if (!Reader.read(&Image))
        Unusable(APath, Reader.errorString());
    const int Short = std::min(Image.width(), Image.height());
    const int Long = std::max(Image.width(), Image.height());
    if (Short <= 0)
        Unusable(APath, QStringLiteral("the image is empty"));
    auto Data = std::make_unique<TSkin::TData>();
    Data->Path = APath;
    Data->Strip = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (Data->Strip.isNull())
        Unusable(APath, QStringLiteral("out of memory"));
    Data->Frames = Long / Short;
    Data->Across = Image.width() > Image.height();
    return Data;
}

TSkin::TSkin(std::unique_ptr<TData> AData)
    : d(std::move(AData))
{
}

TSkin::~TSkin() = default;

const QString& TSkin::Path() const { return d->Path; }
bool TSkin::Vector() const { return d->Drawing != nullptr; }
int TSkin::Frames() const { return d->Frames; }

QImage TSkin::Picture(int ASide, int AFrame) const
{
    ASide = std::max(ASide, 1);
    AFrame = std::clamp(AFrame, 0, d->Frames - 1);
    const qint64 Key = (qint64(ASide) << 32) | qint64(AFrame);
    if (const auto Found = d->Index.find(Key); Found != d->Index.end()) {
        d->Pictures.splice(d->Pictures.begin(), d->Pictures, Found->second);
        return Found->second->Image;
    }
    const QImage Image = d->Make(ASide, AFrame);
    d->Keep(ASide, AFrame, Image);
    return Image;
}

QImage TSkin::TData::Make(int ASide, int AFrame) const
{
    if (Drawing) {
        QImage Image(ASide, ASide, QImage::Format_ARGB32_Premultiplied);
        if (Image.isNull())
            return Image;
        Image.fill(Qt::transparent);
        QPainter P(&Image);
        P.setRenderHint(QPainter::Antialiasing, true);
        Drawing->render(&P, QRectF(0, 0, ASide, ASide));
        return Image;
    }
    const int Short = std::min(Strip.width(), Strip.height());
    const QRect Frame = Across ? QRect(AFrame * Short, 0, Short, Short) : QRect(0, AFrame * Short, Short, Short);
    return Strip.copy(Frame).scaled(ASide, ASide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TSkin::TData::Keep(int ASide, int AFrame, const QImage& AImage) const
{
    Pictures.push_front(TPicture{ASide, AFrame, AImage});
    Index[(qint64(ASide) << 32) | qint64(AFrame)] = Pictures.begin();
    Bytes += AImage.sizeInBytes();
    // The one just made stays, however large.
    while (Bytes > PictureBudget && Pictures.size() > 1) {
        const TPicture& Oldest = Pictures.back();
        Bytes -= Oldest.Image.sizeInBytes();
        Index.erase((qint64(Oldest.Side) << 32) | qint64(Oldest.Frame));
        Pictures.pop_back();
    }
}
