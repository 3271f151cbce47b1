// Skins (Skin.h): reading and decoding the file, the store of skins by path,
// and the pictures made from a skin at a size and turn, kept while they are
// used, with where pairs of them differ.
#include "platform/canvas/Skin.h"

#include "platform/application/Exceptions.h"
#include "platform/canvas/internal/SvgReferences.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <list>
#include <map>
#include <tuple>
#include <utility>
#include <unordered_map>

namespace {

// What the pictures made at a size may hold together: enough for every
// frame of a 100-frame strip on a dial of about 100 pixels, or a few sizes
// of a drawing.
constexpr qint64 PictureBudget = 16 * 1024 * 1024;
// Pairs of pictures whose differences are kept: a few boxes each.
constexpr size_t MostKeptChanges = 4096;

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

// A picture's place in the store: its side and which view of the skin.
struct TPictureKey {
    int Side;
    TSkinView View;
    bool operator==(const TPictureKey&) const = default;
    bool operator<(const TPictureKey& AOther) const
    {
        return std::tie(Side, View.Frame, View.Turn) < std::tie(AOther.Side, AOther.View.Frame, AOther.View.Turn);
    }
};

struct TPictureKeyHash {
    size_t operator()(const TPictureKey& AKey) const
    {
        return std::hash<qint64>()((qint64(AKey.Side) << 40) ^ (qint64(AKey.View.Frame) << 12) ^ AKey.View.Turn);
    }
};

// Frames clamped into the strip's AFrames, turns into one round, sides to
// a pixel.
TPictureKey KeyOf(int ASide, TSkinView AView, int AFrames)
{
    constexpr int Round = 3600;
    return TPictureKey{std::max(ASide, 1),
                       TSkinView{std::clamp(AView.Frame, 0, AFrames - 1), ((AView.Turn % Round) + Round) % Round}};
}

} // namespace

struct TSkin::TData {
    QString Path;
    // A filmstrip's frames, or a drawing's renderer.
    QImage Strip;
    int Frames = 1;
    bool Across = false;
    std::unique_ptr<QSvgRenderer> Drawing;

    // The pictures made, most recently used first, found by key.
    struct TPicture {
        TPictureKey Key;
        std::shared_ptr<const TLayer> Layer;
    };
    mutable std::list<TPicture> Pictures;
    mutable std::unordered_map<TPictureKey, std::list<TPicture>::iterator, TPictureKeyHash> Index;
    mutable qint64 Bytes = 0;
    // Where pairs of pictures differ, the pair's lesser key first.
    mutable std::map<std::pair<TPictureKey, TPictureKey>, std::vector<TRect>> Changes;

    std::shared_ptr<const TLayer> Find(const TPictureKey& AKey) const;
    QImage Make(int ASide, int AFrame) const;
    QImage Turn(const TLayer& AUpright, int ATurn) const;
    void Keep(const TPictureKey& AKey, const std::shared_ptr<const TLayer>& ALayer) const;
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
    // Qt's reader loads what a drawing names as it parses it, so the text
    // is searched first, and the reader gets the very text searched.
    QString Reason;
    const QByteArray Text = rotaview::SvgText(ABytes, Reason);
    if (Reason.isEmpty())
        Reason = rotaview::SvgRefusal(Text);
    if (!Reason.isEmpty())
        Unusable(APath, Reason);
    auto Data = std::make_unique<TSkin::TData>();
    Data->Path = APath;
    Data->Drawing = std::make_unique<QSvgRenderer>(Text);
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
    return Layer(ASide, TSkinView{AFrame, 0})->Image();
}

std::shared_ptr<const TLayer> TSkin::Layer(int ASide, TSkinView AView) const
{
    const TPictureKey Key = KeyOf(ASide, AView, d->Frames);
    if (std::shared_ptr<const TLayer> Found = d->Find(Key))
        return Found;
    std::shared_ptr<const TLayer> Made;
    if (Key.View.Turn == 0)
        Made = std::make_shared<const TLayer>(d->Make(Key.Side, Key.View.Frame));
    else
        Made = std::make_shared<const TLayer>(d->Turn(*Layer(Key.Side, TSkinView{Key.View.Frame, 0}), Key.View.Turn));
    d->Keep(Key, Made);
    return Made;
}

std::vector<TRect> TSkin::Differences(int ASide, TSkinView AFrom, TSkinView ATo) const
{
    const TPictureKey From = KeyOf(ASide, AFrom, d->Frames);
    const TPictureKey To = KeyOf(ASide, ATo, d->Frames);
    if (From == To)
        return {};
    const auto Pair = std::minmax(From, To);
    if (const auto Found = d->Changes.find(Pair); Found != d->Changes.end())
        return Found->second;
    std::vector<TRect> Boxes;
    for (const QRect& Box : Layer(ASide, AFrom)->Differences(*Layer(ASide, ATo)))
        Boxes.push_back(rotaview::Rect(Box.left(), Box.top(), Box.right() + 1, Box.bottom() + 1));
    // A turn through every value of a long range asks for many pairs once;
    // the store starts afresh rather than grow without end.
    if (d->Changes.size() >= MostKeptChanges)
        d->Changes.clear();
    d->Changes.emplace(Pair, Boxes);
    return Boxes;
}

std::shared_ptr<const TLayer> TSkin::TData::Find(const TPictureKey& AKey) const
{
    const auto Found = Index.find(AKey);
    if (Found == Index.end())
        return nullptr;
    Pictures.splice(Pictures.begin(), Pictures, Found->second);
    return Found->second->Layer;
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

// Turned smoothly about the middle of its square, as the picture's own
// square: what turns out beyond it is cut.
QImage TSkin::TData::Turn(const TLayer& AUpright, int ATurn) const
{
    QImage Image(AUpright.Width(), AUpright.Height(), QImage::Format_ARGB32_Premultiplied);
    if (Image.isNull())
        return Image;
    Image.fill(Qt::transparent);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setRenderHint(QPainter::SmoothPixmapTransform, true);
    P.translate(Image.width() / 2.0, Image.height() / 2.0);
    P.rotate(ATurn / 10.0);
    P.drawImage(QPointF(-Image.width() / 2.0, -Image.height() / 2.0), AUpright.Image());
    return Image;
}

void TSkin::TData::Keep(const TPictureKey& AKey, const std::shared_ptr<const TLayer>& ALayer) const
{
    Pictures.push_front(TPicture{AKey, ALayer});
    Index[AKey] = Pictures.begin();
    Bytes += ALayer->Bytes();
    // The one just made stays, however large.
    while (Bytes > PictureBudget && Pictures.size() > 1) {
        const TPicture& Oldest = Pictures.back();
        Bytes -= Oldest.Layer->Bytes();
        Index.erase(Oldest.Key);
        Pictures.pop_back();
    }
}
