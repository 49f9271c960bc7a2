#include "NavigationMap.h"

#include "MapAccessibility.h"
#include "kvArrow.h"
#include "kvPilot.h"
#include "platform/Twips.h"
#include "platform/codec/StoredContainer.h"
#include "platform/codec/ZResult.h"
#include "platform/codec/b64.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/xml/XmlDoc.h"
#include "shell/common/bCommon.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr int kScale = 57;
constexpr int kLeftOffset = 1000;
constexpr int kTopOffset = 1500;

std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

// A required code: present, numeric and within [low, high]; otherwise a failure naming it.
qint64 required(const XmlDoc& doc, const QString& element, const char* name, qint64 low, qint64 high)
{
    const QVariant value = doc.Attribute(element, QString::fromLatin1(name));
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (value.isNull() || !ok || !std::isfinite(number) || number < double(low) || number > double(high))
        throw failure(element + QStringLiteral(" 的属性 ") + QString::fromLatin1(name) + QStringLiteral(" 不是有效数值"));
    return qint64(std::llround(number));
}

qint64 required32(const XmlDoc& doc, const QString& element, const char* name)
{
    return required(doc, element, name, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

// An optional number: 0 when absent or not numeric.
qint64 optional(const XmlDoc& doc, const QString& element, const char* name)
{
    bool ok = false;
    const double number = doc.Attribute(element, QString::fromLatin1(name)).toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(number) && std::abs(number) < 4294967296.0 ? qint64(std::llround(number)) : 0;
}

// left, top, width, height in twips: ×57, plus 1000 on left and 1500 on top; shown in pixels.
QRect geometry(const XmlDoc& doc, const QString& element)
{
    constexpr qint64 limit = std::numeric_limits<qint32>::max() / kScale - kTopOffset;
    auto twips = [&](const char* name, int offset) { return int(required(doc, element, name, -limit, limit) * kScale + offset); };
    const int left = twips("left", kLeftOffset);
    const int top = twips("top", kTopOffset);
    const int width = twips("width", 0);
    const int height = twips("height", 0);
    return {Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width), Twips::ToPixels(height)};
}

QByteArray contentHash(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A cached file name from outside: a plain name inside its folder, never "." or "..".
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\'));
}

}  // namespace

NavigationMap::NavigationMap(Database& db, QWidget* page, QString temporaryPath, Open open)
    : m_db(db), m_page(page), m_temporaryPath(std::move(temporaryPath)), m_open(std::move(open))
{
    MapAccessibility::Install();
    m_arrows.append(new kvArrow(page, 0));
    m_pilots.append(new kvPilot(page, 0));
    m_arrows[0]->hide();
    m_pilots[0]->hide();
}

NavigationMap::~NavigationMap() = default;

QString NavigationMap::MenuFolder() const
{
    return QDir(m_temporaryPath).filePath(QStringLiteral("menu"));
}

QString NavigationMap::ImageFolder() const
{
    return QDir(m_temporaryPath).filePath(QStringLiteral("images"));
}

void NavigationMap::Clear()
{
    while (m_arrows.size() > 1)
        delete m_arrows.takeLast();
    while (m_pilots.size() > 1)
        delete m_pilots.takeLast();
}

bool NavigationMap::LoadNavigationMap(const QString& code)
{
    Clear();
    QString path;
    try {
        m_db.ClearError();
        DbRecordset rs =
            m_db.Execute(QStringLiteral("SELECT filename,iscompress,contents,filesize FROM xt_menuPilot WHERE type=0 and menuCode=?"), {code})
                .Recordset();
        if (!m_db.LastError().IsEmpty())
            throw failure(m_db.LastError().Message);
        if (rs.Eof()) {
            rs.Close();
            return false;
        }
        if (!isPlainName(code + QStringLiteral(".mnu")))
            throw failure(QStringLiteral("菜单编码不能用作文件名：") + code);
        if (!QFileInfo::exists(MenuFolder()) && !bCommon::MakePath(MenuFolder()))
            throw failure(QStringLiteral("无法创建文件夹 ") + MenuFolder());
        path = QDir(MenuFolder()).filePath(code + QStringLiteral(".mnu"));
        refreshCache(path, rs.Field(QStringLiteral("filename")).toString().trimmed(), rs.Field(QStringLiteral("contents")),
                     bCommon::NumericValue(rs.Field(QStringLiteral("iscompress")).toString()) == 1,
                     qint64(bCommon::NumericValue(rs.Field(QStringLiteral("filesize")).toString())));
        rs.Close();
    } catch (const std::exception& e) {
        m_db.ClearError();
        DialogService::Current().Show(DialogIcon::Critical, QStringLiteral("错误"),
                                      QStringLiteral("加载导航窗口文件，原因：") + QString::fromStdString(e.what()));
        return false;
    }
    XmlDoc doc;
    if (!doc.Load(path)) {
        DialogService::Current().Show(DialogIcon::Critical, QStringLiteral("错误"), QStringLiteral("读取导航窗口文件时格式错误！"));
        return false;
    }
    BuildMapPage(doc.Xml(QStringLiteral("/print/page/blocks")));
    return true;
}

void NavigationMap::refreshCache(const QString& path, const QString& fileName, const QVariant& contents, bool compressed, qint64 size)
{
    // Besides the stored size, a hash of the stored row kept beside the cached file tells an
    // edited document of the same size.
    const QString hashPath = path + QStringLiteral(".sha256");
    const QByteArray hash = contentHash(contents.toByteArray());
    const QFileInfo cached(path);
    if (cached.isFile() && cached.size() == size && readFile(hashPath) == hash)
        return;
    // Out of date: whatever fails from here on leaves no document that could pass as current.
    QFile::remove(hashPath);
    if (cached.exists() && !QFile::remove(path))
        throw failure(QStringLiteral("无法替换 ") + path);
    if (!compressed) {
        if (!bCommon::SaveFieldToFile(path, contents, true))
            throw failure(QStringLiteral("无法写入 ") + path);
    } else {
        // Unpacked into a folder of its own, so that only the named file of a sound container is kept.
        QTemporaryDir unpackFolder(QDir(MenuFolder()).filePath(QStringLiteral("unpack-XXXXXX")));
        const int result = unpackFolder.isValid() ? UnpackStoredContainer(contents.toByteArray(), unpackFolder.path())
                                                  : int(ZResult::FileError);
        const QString title = bCommon::FileTitle(fileName, false);
        const QString unpacked = unpackFolder.filePath(title);
        if (result != ZResult::Ok)
            throw failure(QStringLiteral("解压文件失败：") + QString::fromLatin1(ZResult::describe(result)));
        if (!isPlainName(title) || !QFileInfo(unpacked).isFile())
            throw failure(QStringLiteral("压缩文件中没有 ") + fileName);
        if (!QFile::rename(unpacked, path))
            throw failure(QStringLiteral("无法替换 ") + path);
    }
    QFile hashFile(hashPath);
    if (!hashFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || hashFile.write(hash) != hash.size())
        throw failure(QStringLiteral("无法写入 ") + hashPath);
}

void NavigationMap::BuildMapPage(const QString& markup)
{
    if (markup.trimmed().isEmpty())
        return;
    XmlDoc doc;
    if (!doc.LoadXml(markup))
        return;
    try {
        for (int i = 0;; ++i) {
            const QString element = QStringLiteral("/blocks/arrows/arrow[%1]").arg(i);
            if (doc.Attribute(element, QStringLiteral("left")).isNull())
                break;
            addArrow(doc, element);
        }
        for (int j = 0;; ++j) {
            const QString element = QStringLiteral("/blocks/pilots/pilot[%1]").arg(j);
            if (doc.Attribute(element, QStringLiteral("caption")).isNull())
                break;
            addPilot(doc, element);
        }
    } catch (const std::exception& e) {
        DialogService::Current().Show(DialogIcon::Warning, QStringLiteral("错误："),
                                      QStringLiteral("读取文件过程中出错误，原因：") + QString::fromStdString(e.what()));
    }
}

void NavigationMap::addArrow(const XmlDoc& doc, const QString& element)
{
    auto* arrow = new kvArrow(m_page, int(m_arrows.size()));
    m_arrows.append(arrow);
    arrow->setGeometry(geometry(doc, element));
    arrow->raise();
    arrow->SetForeColor(quint32(optional(doc, element, "forecolor")));
    arrow->SetArrowDirection(int(required32(doc, element, "arrowdirection")));
    arrow->SetAppearance(int(required32(doc, element, "appearance")));
    arrow->SetBackColor(quint32(optional(doc, element, "backcolor")));
    arrow->SetConstantAlpha(int(required32(doc, element, "constantalpha")));
    arrow->SetBorderStyle(int(required(doc, element, "borderstyle", std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max())));
    arrow->SetShadowLength(int(required32(doc, element, "shadowlength")));
    arrow->SetShadowStep(int(required32(doc, element, "shadowstep")));
    arrow->show();
}

void NavigationMap::addPilot(const XmlDoc& doc, const QString& element)
{
    auto* pilot = new kvPilot(m_page, int(m_pilots.size()));
    m_pilots.append(pilot);
    const QString caption = b64::DecodeMimeWord(doc.Attribute(element, QStringLiteral("caption")).toString());
    pilot->SetCaption(caption);
    pilot->setGeometry(geometry(doc, element));
    pilot->raise();
    pilot->SetCaption(caption);
    pilot->SetIconSize(qint16(optional(doc, element, "iconsize")));
    pilot->SetRightToLeft(doc.Attribute(element, QStringLiteral("righttoleft")).toString());
    pilot->SetTextAlign(int(required32(doc, element, "textalign")));
    pilot->SetTag(doc.Attribute(element + QStringLiteral("/menu"), QStringLiteral("code")).toString());
    QObject::connect(pilot, &kvPilot::clicked, m_page, [this, pilot] { m_open(pilot->Tag()); });
    const QString icon = cachedIcon(doc, element);
    if (!icon.isEmpty()) {
        const QPixmap picture(icon);
        if (picture.isNull())
            throw failure(QStringLiteral("无法读取图标 ") + QFileInfo(icon).fileName());
        pilot->SetPicture(picture);
    }
    pilot->show();
}

QString NavigationMap::cachedIcon(const XmlDoc& doc, const QString& element)
{
    const QString iconElement = element + QStringLiteral("/icon");
    const QString name = bCommon::FileTitle(b64::DecodeMimeWord(doc.Attribute(iconElement, QStringLiteral("filename")).toString()), false);
    if (name.isEmpty())
        return {};
    if (!isPlainName(name))
        throw failure(QStringLiteral("图标文件名无效：") + name);
    const QString path = QDir(ImageFolder()).filePath(name);
    if (QFileInfo(path).isSymLink())
        throw failure(QStringLiteral("图标文件名无效：") + name);
    if (!QFileInfo::exists(path)) {
        if (!QFileInfo::exists(ImageFolder()) && !bCommon::MakePath(ImageFolder()))
            throw failure(QStringLiteral("无法创建文件夹 ") + ImageFolder());
        if (!b64::DecodeBase64ToFile(path, doc.Value(iconElement).toString()))
            throw failure(QStringLiteral("无法写入 ") + path);
    }
    return path;
}
