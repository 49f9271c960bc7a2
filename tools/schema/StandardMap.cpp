/*
 * Builds the navigation map documents as XML and packs any document into a compression container.
 * Document and ToolsDocument pass their fixed entry and arrow tables to document, which writes the
 * arrows first, then one pilot per entry with its menu code and its icon PNG from MenuIcons
 * embedded as Base64 lines. Container does not use the tables: it writes the bytes it is given to
 * a temporary file, compresses that file and returns the container's bytes.
 */
#include "StandardMap.h"

#include "MenuIcons.h"
#include "platform/codec/GbkCodec.h"
#include "platform/codec/ZLibEngine.h"
#include "platform/codec/ZResult.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <span>

namespace {

// One pilot of a map: the caption shown, the menu code it opens, the icon's file name stored in
// the map, the drawing of MenuIcons that supplies the icon's bytes, and its top-left corner in map
// units.
struct Entry {
    const char* caption;
    const char* code;
    const char* icon;
    MenuIcons::Sign sign;
    int left, top;
};

// Positions in map units (57 twips); entries are 20 × 20.
const Entry kEntries[] = {
    {"托运单", "01", "cnote.png", MenuIcons::Sign::Document, 0, 30},
    {"审核", "01", "audit.png", MenuIcons::Sign::Tools, 40, 30},
    {"打印", "01", "print.png", MenuIcons::Sign::List, 80, 30},
    {"货物交接清单", "02", "handover.png", MenuIcons::Sign::List, 130, 0},
    {"应收款清单", "03", "receivables.png", MenuIcons::Sign::Money, 130, 30},
    {"营业报表", "04", "business.png", MenuIcons::Sign::Chart, 130, 60},
    {"数据上传", "06", "upload.png", MenuIcons::Sign::Upload, 180, 30},
};

// The tools map has no arrows; its entries sit in one row at top 10, 40 units apart.
const Entry kToolEntries[] = {
    {"外接程序管理器", "0701", "addins.png", MenuIcons::Sign::Addins, 0, 10},
    {"预警", "0702", "alert.png", MenuIcons::Sign::Alert, 40, 10},
    {"操作员管理", "0703", "operators.png", MenuIcons::Sign::Operators, 80, 10},
};

struct Arrow {
    int left, top, width, height, direction;
};

// Each arrow fills the gap between two pilots, 2 units clear of each: the first runs from 22 to 38
// between 托运单 (0 to 20) and 审核 (40 to 60), and top 37 with height 6 puts its middle at 40, the
// middle of the pilots' row (30 + 10).
const Arrow kArrows[] = {
    {22, 37, 16, 6, 0}, {62, 37, 16, 6, 0}, {102, 7, 26, 6, 0},  {102, 37, 26, 6, 0},
    {102, 67, 26, 6, 0}, {152, 7, 26, 6, 0}, {152, 37, 26, 6, 0}, {152, 67, 26, 6, 0},
};

// Base64 in stored lines of 72 characters.
QString storedBase64(const QByteArray& bytes)
{
    // A 150-character encoding becomes lines of 72, 72 and 6 characters, with no newline after the
    // last.
    const QByteArray plain = bytes.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < plain.size(); i += 72)
        lines += (i ? "\n" : "") + plain.mid(i, 72);
    return QString::fromLatin1(lines);
}

QString encodedWord(const QString& text)
{
    // Builds a MIME encoded word: the GBK bytes of text in Base64 between "=?gb2312?B?" and "?=".
    return QStringLiteral("=?gb2312?B?") + QString::fromLatin1(GbkCodec::encode(text).value_or(QByteArray()).toBase64()) +
           QStringLiteral("?=");
}

void geometry(QXmlStreamWriter& xml, int left, int top, int width, int height)
{
    xml.writeAttribute("left", QString::number(left));
    xml.writeAttribute("top", QString::number(top));
    xml.writeAttribute("width", QString::number(width));
    xml.writeAttribute("height", QString::number(height));
}

QByteArray document(std::span<const Entry> entries, std::span<const Arrow> arrows)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("print");
    xml.writeStartElement("page");
    xml.writeStartElement("blocks");
    xml.writeStartElement("arrows");
    for (const Arrow& a : arrows) {
        xml.writeStartElement("arrow");
        geometry(xml, a.left, a.top, a.width, a.height);
        xml.writeAttribute("forecolor", QString::number(0x804020));
        xml.writeAttribute("backcolor", QString::number(0xE0B070));
        xml.writeAttribute("arrowdirection", QString::number(a.direction));
        xml.writeAttribute("appearance", "1");
        xml.writeAttribute("constantalpha", "220");
        xml.writeAttribute("borderstyle", "1");
        xml.writeAttribute("shadowlength", "2");
        xml.writeAttribute("shadowstep", "1");
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // Opened while blocks is still open, so pilots sits beside arrows inside blocks;
    // writeEndDocument closes it together with blocks, page and print.
    xml.writeStartElement("pilots");
    bool first = true;
    for (const Entry& e : entries) {
        const QString caption = QString::fromUtf8(e.caption);
        xml.writeStartElement("pilot");
        xml.writeAttribute("caption", first ? encodedWord(caption) : caption);
        geometry(xml, e.left, e.top, 20, 20);
        xml.writeAttribute("iconsize", "32");
        xml.writeAttribute("righttoleft", "False");
        xml.writeAttribute("textalign", "2");
        xml.writeStartElement("menu");
        xml.writeAttribute("code", QString::fromLatin1(e.code));
        xml.writeEndElement();
        xml.writeStartElement("icon");
        xml.writeAttribute("filename", QString::fromLatin1(e.icon));
        xml.writeCharacters(storedBase64(MenuIcons::Png(e.sign)));
        xml.writeEndElement();
        xml.writeEndElement();
        first = false;
    }
    xml.writeEndDocument();
    return out;
}

}  // namespace

QByteArray StandardMap::Document()
{
    return document(kEntries, kArrows);
}

QByteArray StandardMap::ToolsDocument()
{
    // The empty span still yields an empty arrows element.
    return document(kToolEntries, {});
}

QByteArray StandardMap::Container(const QByteArray& document, const QString& fileName)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(fileName);
    QFile file(source);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
        return {};
    // Closed before compressing so that every byte is on disk when ZLibEngine reads the file.
    file.close();
    ZLibEngine engine;
    const QString container = dir.filePath(QStringLiteral("map.zlb"));
    if (!engine.AddFile(source) || engine.Compress(container, true, 9) != ZResult::Ok)
        return {};
    QFile packed(container);
    // The temporary folder and both files in it are removed when dir goes out of scope, after the
    // container has been read.
    return packed.open(QIODevice::ReadOnly) ? packed.readAll() : QByteArray();
}
