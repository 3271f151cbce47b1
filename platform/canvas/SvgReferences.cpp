// An SVG skin searched before Qt's SVG reader sees it (SvgReferences.h):
// inflating a compressed drawing, and reading the XML as that reader reads
// it for every reference to something outside the drawing's bytes.
#include "platform/canvas/internal/SvgReferences.h"

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>

#include <zlib.h>

#include <limits>

namespace {

// A knob's drawing is some kilobytes: a file that inflates beyond this is
// refused rather than held in memory.
constexpr qsizetype MostInflated = 64 * 1024 * 1024;
// Drawings embedded in drawings are searched this deep, and refused deeper.
constexpr int MostNesting = 8;
// A reference is quoted in the reason up to this many characters.
constexpr qsizetype MostQuoted = 80;

bool Compressed(const QByteArray& ABytes)
{
    return ABytes.startsWith("\x1f\x8b");
}

// Every gzip member of ABytes inflated, one after the other. False when
// they are damaged, end early, or inflate beyond MostInflated.
bool Inflate(const QByteArray& ABytes, QByteArray& AText)
{
    if (ABytes.size() > qsizetype(std::numeric_limits<uInt>::max()))
        return false;
    z_stream Stream{};
    if (inflateInit2(&Stream, 16 + MAX_WBITS) != Z_OK)
        return false;
    Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ABytes.constData()));
    Stream.avail_in = uInt(ABytes.size());
    char Chunk[16384];
    int Result = Z_OK;
    while (Result == Z_OK) {
        Stream.next_out = reinterpret_cast<Bytef*>(Chunk);
        Stream.avail_out = sizeof Chunk;
        Result = inflate(&Stream, Z_NO_FLUSH);
        if (Result != Z_OK && Result != Z_STREAM_END)
            break;
        AText.append(Chunk, qsizetype(sizeof Chunk - Stream.avail_out));
        if (AText.size() > MostInflated)
            Result = Z_MEM_ERROR;
        // Another member follows.
        else if (Result == Z_STREAM_END && Stream.avail_in > 0)
            Result = inflateReset(&Stream);
    }
    inflateEnd(&Stream);
    return Result == Z_STREAM_END;
}

QString Quoted(QStringView AValue)
{
    QString Text = AValue.left(MostQuoted).toString();
    if (AValue.size() > MostQuoted)
        Text += QStringLiteral("...");
    return QLatin1Char('"') + Text + QLatin1Char('"');
}

QString RefersTo(QStringView AWhat)
{
    return QStringLiteral("the drawing refers to %1 outside its own file").arg(AWhat);
}

QString Search(const QByteArray& AText, int ADepth);

// An embedded picture that Qt's image plugins read as a drawing is searched
// in turn; any other format holds pixels only. The plugins choose by the
// bytes, as QImageReader::format() tells.
QString EmbeddedRefusal(const QByteArray& APicture, int ADepth)
{
    QBuffer Buffer;
    Buffer.setData(APicture);
    QImageReader Reader(&Buffer);
    const QByteArray Format = Reader.format().toLower();
    if (Format != "svg" && Format != "svgz")
        return {};
    if (ADepth >= MostNesting)
        return QStringLiteral("the drawing embeds drawings nested too deep");
    QString Reason;
    const QByteArray Text = rotaview::SvgText(APicture, Reason);
    if (Reason.isEmpty())
        Reason = Search(Text, ADepth + 1);
    return Reason.isEmpty() ? QString() : QStringLiteral("a drawing embedded in it: ") + Reason;
}

// The drawing's own parts (#id) are allowed, and data: URLs, which Qt's
// reader decodes from the base64 after their last "base64,"; anything else
// names a file or a place. Qt's reader takes every value starting with
// "data" as embedded, and reads the rest as it stands, untrimmed.
QString ReferenceRefusal(QStringView AValue, int ADepth)
{
    if (AValue.startsWith(u'#'))
        return {};
    if (!AValue.startsWith(u"data:"))
        return RefersTo(Quoted(AValue));
    const qsizetype At = AValue.lastIndexOf(u"base64,");
    if (At < 0)
        return {};
    return EmbeddedRefusal(QByteArray::fromBase64(AValue.mid(At + 7).toLatin1()), ADepth);
}

// The targets of the url(...)s in a style or a presentation attribute.
QString UrlRefusal(QStringView ACss, int ADepth)
{
    constexpr QStringView Url = u"url(";
    for (qsizetype At = ACss.indexOf(Url, 0, Qt::CaseInsensitive); At >= 0;
         At = ACss.indexOf(Url, At, Qt::CaseInsensitive)) {
        At += Url.size();
        const qsizetype End = ACss.indexOf(u')', At);
        QStringView Target = ACss.mid(At, End < 0 ? ACss.size() - At : End - At).trimmed();
        if (Target.size() >= 2 && (Target.front() == u'"' || Target.front() == u'\'') && Target.back() == Target.front())
            Target = Target.mid(1, Target.size() - 2);
        if (QString Reason = ReferenceRefusal(Target, ADepth); !Reason.isEmpty())
            return Reason;
    }
    return {};
}

// A <style> element's text: a style sheet, which may import another.
QString StyleSheetRefusal(QStringView ACss, int ADepth)
{
    if (ACss.contains(u"@import", Qt::CaseInsensitive))
        return RefersTo(QStringLiteral("a style sheet (@import)"));
    return UrlRefusal(ACss, ADepth);
}

// Prefixes are part of the names here, as in Qt's reader: "xlink:href",
// and "href" with any prefix or none, is a reference.
bool IsReference(QStringView AName)
{
    return AName.mid(AName.lastIndexOf(u':') + 1) == u"href";
}

QString AttributesRefusal(const QXmlStreamAttributes& AAttributes, int ADepth)
{
    for (const QXmlStreamAttribute& Attribute : AAttributes) {
        const QStringView Value = Attribute.value();
        QString Reason = IsReference(Attribute.qualifiedName()) ? ReferenceRefusal(Value, ADepth) : UrlRefusal(Value, ADepth);
        if (!Reason.isEmpty())
            return Reason;
    }
    return {};
}

// Entities declared to stand for another file's text.
QString EntitiesRefusal(const QXmlStreamEntityDeclarations& AEntities)
{
    for (const QXmlStreamEntityDeclaration& Entity : AEntities)
        if (!Entity.systemId().isEmpty() || !Entity.publicId().isEmpty())
            return RefersTo(Quoted(Entity.systemId().isEmpty() ? Entity.publicId() : Entity.systemId()));
    return {};
}

bool IsStyle(QStringView AName)
{
    return AName.mid(AName.lastIndexOf(u':') + 1) == u"style";
}

// Token by token, as Qt's reader reads the drawing: with namespaces left
// unprocessed, and entities expanded as QXmlStreamReader expands them.
// An <?xml-stylesheet?> names a file for that reader, whatever it says.
QString TokenRefusal(const QXmlStreamReader& AXml, int& AInStyle, int ADepth)
{
    switch (AXml.tokenType()) {
    case QXmlStreamReader::StartElement:
        AInStyle += IsStyle(AXml.qualifiedName());
        return AttributesRefusal(AXml.attributes(), ADepth);
    case QXmlStreamReader::EndElement:
        AInStyle -= AInStyle > 0 && IsStyle(AXml.qualifiedName());
        return {};
    case QXmlStreamReader::Characters:
        return AInStyle > 0 ? StyleSheetRefusal(AXml.text(), ADepth) : QString();
    case QXmlStreamReader::ProcessingInstruction:
        if (AXml.processingInstructionTarget() == u"xml-stylesheet")
            return RefersTo(QStringLiteral("a style sheet (%1)").arg(Quoted(AXml.processingInstructionData())));
        return {};
    case QXmlStreamReader::DTD:
        return EntitiesRefusal(AXml.entityDeclarations());
    default:
        return {};
    }
}

QString Search(const QByteArray& AText, int ADepth)
{
    QXmlStreamReader Xml(AText);
    Xml.setNamespaceProcessing(false);
    int InStyle = 0;
    while (!Xml.atEnd()) {
        Xml.readNext();
        if (QString Reason = TokenRefusal(Xml, InStyle, ADepth); !Reason.isEmpty())
            return Reason;
    }
    if (Xml.hasError())
        return QStringLiteral("not a valid SVG drawing (%1, line %2)").arg(Xml.errorString()).arg(Xml.lineNumber());
    return {};
}

} // namespace

QByteArray rotaview::SvgText(const QByteArray& ABytes, QString& AReason)
{
    if (!Compressed(ABytes))
        return ABytes;
    QByteArray Text;
    if (!Inflate(ABytes, Text)) {
        AReason = QStringLiteral("a compressed drawing that cannot be inflated, or inflates beyond %1 MiB")
                      .arg(MostInflated / (1024 * 1024));
        return {};
    }
    return Text;
}

QString rotaview::SvgRefusal(const QByteArray& AText)
{
    return Search(AText, 0);
}
