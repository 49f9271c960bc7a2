/*
 * Loads the map document of a menu code from xt_menuPilot, keeps a cached copy under the menu
 * folder and draws its arrows and entries on the page. LoadNavigationMap first clears the old
 * drawing. cacheDocument then reads the row and hands it to refreshCache, which rewrites the
 * cached file only when its size or the hash kept beside it no longer matches the row. The parsed
 * blocks markup goes to BuildMapPage, which adds each element through addArrow or addPilot,
 * reading its numbers through ElementNumbers and each entry's icon through cachedIcon. m_arrows
 * and m_pilots keep a hidden template at index 0 and the drawn items after it.
 */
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

namespace {

// Element coordinates are multiplied by kScale and shifted by these offsets to give twips; for
// example a left of 10 gives 10 × 57 + 1000 = 1570 twips.
constexpr int kScale = 57;
constexpr int kLeftOffset = 1000;
constexpr int kTopOffset = 1500;

// The numbers of one element of a map document. The first required number that is missing or out
// of range leaves its failure in error; every read after it gives 0.
class ElementNumbers {
public:
    // The element name and the error are held by reference, so both must outlive the object; every
    // element of one document shares the same error, so a failure also stops the elements read
    // after it.
    ElementNumbers(const XmlDoc& doc, const QString& element, ErrorInfo& error) : m_doc(doc), m_element(element), m_error(error) {}

    // A required code: present, numeric and within [low, high].
    qint64 Required(const char* name, qint64 low, qint64 high)
    {
        // Once any failure is recorded, later reads give 0 without looking at the document, so a
        // caller can read every code and test the error once.
        if (!m_error.IsEmpty())
            return 0;
        const QVariant value = m_doc.Attribute(m_element, QString::fromLatin1(name));
        bool ok = false;
        // The text is read as a double, so "12.6" passes and llround makes it 13; a missing
        // attribute gives a null QVariant and counts as invalid, as does a non-finite number.
        const double number = value.toString().trimmed().toDouble(&ok);
        if (value.isNull() || !ok || !std::isfinite(number) || number < double(low) || number > double(high)) {
            // Only the first failure's message survives, since every later call returns at the
            // top.
            m_error.Message = m_element + QStringLiteral(" 的属性 ") + QString::fromLatin1(name) + QStringLiteral(" 不是有效数值");
            return 0;
        }
        return qint64(std::llround(number));
    }

    qint64 Required32(const char* name)
    {
        return Required(name, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    }

    // An optional number: 0 when absent or not numeric.
    qint64 Optional(const char* name) const
    {
        bool ok = false;
        const double number = m_doc.Attribute(m_element, QString::fromLatin1(name)).toString().trimmed().toDouble(&ok);
        // Magnitudes of 2^32 or more, like non-numbers, give 0, and nothing is ever recorded in
        // the error here, so an optional attribute can never stop the document.
        return ok && std::isfinite(number) && std::abs(number) < 4294967296.0 ? qint64(std::llround(number)) : 0;
    }

    // left, top, width, height in twips: ×57, plus 1000 on left and 1500 on top; shown in pixels.
    QRect Geometry()
    {
        // The bound keeps value × 57 + 1500 inside qint32: 2147483647 / 57 − 1500 = 37673651, and
        // 37673651 × 57 + 1500 = 2147399607.
        constexpr qint64 limit = std::numeric_limits<qint32>::max() / kScale - kTopOffset;
        // A value outside ±limit records a failure and yields 0, so the coordinate is then just
        // the offset; the rectangle is still built, but callers discard it once the error is set.
        auto twips = [&](const char* name, int offset) { return int(Required(name, -limit, limit) * kScale + offset); };
        const int left = twips("left", kLeftOffset);
        const int top = twips("top", kTopOffset);
        const int width = twips("width", 0);
        const int height = twips("height", 0);
        return {Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width), Twips::ToPixels(height)};
    }

private:
    const XmlDoc& m_doc;
    const QString& m_element;
    ErrorInfo& m_error;
};

// Hex SHA-256 of the row's stored bytes; refreshCache writes it beside the cached file and later
// compares it with that file byte for byte.
QByteArray contentHash(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which can never equal a 64-character hex
    // hash, so the cache then counts as stale.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A cached file name from outside: a plain name inside its folder, never "." or "..".
bool isPlainName(const QString& name)
{
    // Both separator kinds are refused, so the name cannot reach outside its folder in either path
    // style.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\'));
}

}  // namespace

NavigationMap::NavigationMap(Database& db, QWidget* page, QString temporaryPath, Open open)
    : m_db(db), m_page(page), m_temporaryPath(std::move(temporaryPath)), m_open(std::move(open))
{
    MapAccessibility::Install();
    // A hidden template sits at index 0 of each list, so item i is at list index i and new items
    // number from 1.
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
    // Deleting the widgets removes them from the page; the template at index 0 is kept for later
    // loads.
    while (m_arrows.size() > 1)
        delete m_arrows.takeLast();
    while (m_pilots.size() > 1)
        delete m_pilots.takeLast();
}

bool NavigationMap::LoadNavigationMap(const QString& code)
{
    // The old drawing goes first, so a failed load leaves an empty map rather than the previous
    // one.
    Clear();
    ErrorInfo error;
    const std::optional<QString> path = cacheDocument(code, &error);
    // A reason in error means a database or file failure, which is shown; the database error is
    // cleared so it does not linger into later queries.
    if (!error.IsEmpty()) {
        m_db.ClearError();
        DialogService::Current().Show(DialogIcon::Critical, QStringLiteral("错误"), QStringLiteral("加载导航窗口文件，原因：") + error.Message);
        return false;
    }
    // No error but no path means the code has no document row, which gives false without a dialog.
    if (!path)
        return false;
    XmlDoc doc;
    if (!doc.Load(*path)) {
        DialogService::Current().Show(DialogIcon::Critical, QStringLiteral("错误"), QStringLiteral("读取导航窗口文件时格式错误！"));
        return false;
    }
    // Only the blocks node is drawn; if that node is empty or unparsable nothing is drawn, yet the
    // load still returns true.
    BuildMapPage(doc.Xml(QStringLiteral("/print/page/blocks")));
    return true;
}

std::optional<QString> NavigationMap::cacheDocument(const QString& code, ErrorInfo* error)
{
    m_db.ClearError();
    DbRecordset rs =
        m_db.Execute(QStringLiteral("SELECT filename,iscompress,contents,filesize FROM xt_menuPilot WHERE type=0 and menuCode=?"), {code})
            .Recordset();
    if (!m_db.LastError().IsEmpty()) {
        Fail(error, m_db.LastError().Message);
        return std::nullopt;
    }
    // A missing row is not a failure: nullopt comes back with the error left empty.
    if (rs.Eof()) {
        rs.Close();
        return std::nullopt;
    }
    // The code becomes part of a file name, so a code such as "a/b" is refused before any file is
    // touched.
    if (!isPlainName(code + QStringLiteral(".mnu"))) {
        Fail(error, QStringLiteral("菜单编码不能用作文件名：") + code);
        return std::nullopt;
    }
    if (!QFileInfo::exists(MenuFolder()) && !bCommon::MakePath(MenuFolder())) {
        Fail(error, QStringLiteral("无法创建文件夹 ") + MenuFolder());
        return std::nullopt;
    }
    const QString path = QDir(MenuFolder()).filePath(code + QStringLiteral(".mnu"));
    // iscompress and filesize arrive as text and pass through NumericValue; only an iscompress of
    // exactly 1 selects unpacking.
    const bool cached = refreshCache(path, rs.Field(QStringLiteral("filename")).toString().trimmed(), rs.Field(QStringLiteral("contents")),
                                     bCommon::NumericValue(rs.Field(QStringLiteral("iscompress")).toString()) == 1,
                                     qint64(bCommon::NumericValue(rs.Field(QStringLiteral("filesize")).toString())), error);
    rs.Close();
    if (!cached)
        return std::nullopt;
    return path;
}

bool NavigationMap::refreshCache(const QString& path, const QString& fileName, const QVariant& contents, bool compressed, qint64 size,
                                 ErrorInfo* error)
{
    // Besides the stored size, a hash of the stored row kept beside the cached file tells an
    // edited document of the same size.
    const QString hashPath = path + QStringLiteral(".sha256");
    // The hash covers the bytes as stored in the row, packed ones included, not the cached file,
    // so an unchanged row matches the hash written on the last refresh.
    const QByteArray hash = contentHash(contents.toByteArray());
    const QFileInfo cached(path);
    // The copy is current only when all three agree: it is a regular file, its size equals the
    // row's filesize, and the hash file holds this hash.
    if (cached.isFile() && cached.size() == size && readFile(hashPath) == hash)
        return true;
    // Out of date: whatever fails from here on leaves no document that could pass as current.
    QFile::remove(hashPath);
    // A file that cannot be removed stops the refresh instead of being partly overwritten.
    if (cached.exists() && !QFile::remove(path))
        return Fail(error, QStringLiteral("无法替换 ") + path);
    if (!compressed) {
        if (!bCommon::SaveFieldToFile(path, contents, true))
            return Fail(error, QStringLiteral("无法写入 ") + path);
    } else {
        // Unpacked into a folder of its own, so that only the named file of a sound container is kept.
        QTemporaryDir unpackFolder(QDir(MenuFolder()).filePath(QStringLiteral("unpack-XXXXXX")));
        // A temporary folder that could not be created is reported as ZResult::FileError, the same
        // way as an unpacking failure.
        const int result = unpackFolder.isValid() ? UnpackStoredContainer(contents.toByteArray(), unpackFolder.path())
                                                  : int(ZResult::FileError);
        const QString title = bCommon::FileTitle(fileName, false);
        const QString unpacked = unpackFolder.filePath(title);
        // The unpack result is checked before the name, so a broken container reports the
        // unpacker's own reason.
        if (result != ZResult::Ok)
            return Fail(error, QStringLiteral("解压文件失败：") + QString::fromLatin1(ZResult::describe(result)));
        // The entry is looked up by the title of the row's filename; a title with separators, or
        // no such file, is reported as absent from the container. Anything else unpacked is
        // deleted with unpackFolder when it goes out of scope.
        if (!isPlainName(title) || !QFileInfo(unpacked).isFile())
            return Fail(error, QStringLiteral("压缩文件中没有 ") + fileName);
        // The rename moves the unpacked file out of the temporary folder before that folder is
        // deleted.
        if (!QFile::rename(unpacked, path))
            return Fail(error, QStringLiteral("无法替换 ") + path);
    }
    // The hash is written last, after the document is in place, so a matching hash marks a
    // complete copy.
    QFile hashFile(hashPath);
    if (!hashFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || hashFile.write(hash) != hash.size())
        return Fail(error, QStringLiteral("无法写入 ") + hashPath);
    return true;
}

void NavigationMap::BuildMapPage(const QString& markup)
{
    // Markup that is blank or fails to parse draws nothing and shows no message.
    if (markup.trimmed().isEmpty())
        return;
    XmlDoc doc;
    if (!doc.LoadXml(markup))
        return;
    ErrorInfo error;
    // Arrows are read by index until an element lacks a left attribute. A failure ends this loop
    // and also skips the pilot loop, since both test the shared error. With three arrows where
    // arrow[1] has a bad top, for example, the first arrow is drawn, the second is listed but not
    // shown, and the third arrow and every pilot are never read.
    for (int i = 0; error.IsEmpty(); ++i) {
        const QString element = QStringLiteral("/blocks/arrows/arrow[%1]").arg(i);
        if (doc.Attribute(element, QStringLiteral("left")).isNull())
            break;
        addArrow(doc, element, &error);
    }
    for (int j = 0; error.IsEmpty(); ++j) {
        // Entries end at the first element without a caption attribute.
        const QString element = QStringLiteral("/blocks/pilots/pilot[%1]").arg(j);
        if (doc.Attribute(element, QStringLiteral("caption")).isNull())
            break;
        addPilot(doc, element, &error);
    }
    // Items drawn before the failure stay on the page.
    if (!error.IsEmpty())
        DialogService::Current().Show(DialogIcon::Warning, QStringLiteral("错误："), QStringLiteral("读取文件过程中出错误，原因：") + error.Message);
}

bool NavigationMap::addArrow(const XmlDoc& doc, const QString& element, ErrorInfo* error)
{
    // The widget is appended before any attribute is read, so its index matches its list position
    // even when it turns out invalid; it then stays in the list until Clear.
    auto* arrow = new kvArrow(m_page, int(m_arrows.size()));
    m_arrows.append(arrow);
    ElementNumbers numbers(doc, element, *error);
    const QRect geometry = numbers.Geometry();
    // Every code is read before the single error test; after a failure the remaining reads return
    // 0 through ElementNumbers.
    const qint64 direction = numbers.Required32("arrowdirection");
    const qint64 appearance = numbers.Required32("appearance");
    const qint64 alpha = numbers.Required32("constantalpha");
    // borderstyle is limited to the qint16 range; the other codes are limited to qint32.
    const qint64 border = numbers.Required("borderstyle", std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    const qint64 shadowLength = numbers.Required32("shadowlength");
    const qint64 shadowStep = numbers.Required32("shadowstep");
    if (!error->IsEmpty())
        return false;
    arrow->setGeometry(geometry);
    // raise puts each new arrow above the items added before it.
    arrow->raise();
    // Colours are optional: a missing or non-numeric colour gives 0.
    arrow->SetForeColor(quint32(numbers.Optional("forecolor")));
    arrow->SetArrowDirection(int(direction));
    arrow->SetAppearance(int(appearance));
    arrow->SetBackColor(quint32(numbers.Optional("backcolor")));
    arrow->SetConstantAlpha(int(alpha));
    arrow->SetBorderStyle(int(border));
    arrow->SetShadowLength(int(shadowLength));
    arrow->SetShadowStep(int(shadowStep));
    arrow->show();
    return true;
}

bool NavigationMap::addPilot(const XmlDoc& doc, const QString& element, ErrorInfo* error)
{
    // As with arrows, the entry is listed before its attributes are checked, which keeps its index
    // equal to its list position.
    auto* pilot = new kvPilot(m_page, int(m_pilots.size()));
    m_pilots.append(pilot);
    ElementNumbers numbers(doc, element, *error);
    const QRect geometry = numbers.Geometry();
    const qint64 textAlign = numbers.Required32("textalign");
    if (!error->IsEmpty())
        return false;
    // The caption and the icon file name both go through DecodeMimeWord before use.
    const QString caption = b64::DecodeMimeWord(doc.Attribute(element, QStringLiteral("caption")).toString());
    pilot->SetCaption(caption);
    pilot->setGeometry(geometry);
    pilot->raise();
    pilot->SetCaption(caption);
    pilot->SetIconSize(qint16(numbers.Optional("iconsize")));
    pilot->SetRightToLeft(doc.Attribute(element, QStringLiteral("righttoleft")).toString());
    pilot->SetTextAlign(int(textAlign));
    // The tag is the code attribute of the entry's menu child; a missing attribute gives an empty
    // tag.
    pilot->SetTag(doc.Attribute(element + QStringLiteral("/menu"), QStringLiteral("code")).toString());
    // The tag is read at click time, so a later SetTag changes what opens; using m_page as context
    // ends the connection when the page is destroyed.
    QObject::connect(pilot, &kvPilot::clicked, m_page, [this, pilot] { m_open(pilot->Tag()); });
    // A nullopt means cachedIcon has already recorded the failure: show is skipped, and the error
    // ends BuildMapPage's loop.
    const std::optional<QString> icon = cachedIcon(doc, element, error);
    if (!icon)
        return false;
    if (!icon->isEmpty()) {
        // An icon file that exists but cannot be read as an image fails the entry.
        const QPixmap picture(*icon);
        if (picture.isNull())
            return Fail(error, QStringLiteral("无法读取图标 ") + QFileInfo(*icon).fileName());
        pilot->SetPicture(picture);
    }
    pilot->show();
    return true;
}

std::optional<QString> NavigationMap::cachedIcon(const XmlDoc& doc, const QString& element, ErrorInfo* error)
{
    const QString iconElement = element + QStringLiteral("/icon");
    // Only the title part of the decoded file name names the cached icon; an entry with no file
    // name has no icon, and that is not a failure.
    const QString name = bCommon::FileTitle(b64::DecodeMimeWord(doc.Attribute(iconElement, QStringLiteral("filename")).toString()), false);
    if (name.isEmpty())
        return QString();
    const QString path = QDir(ImageFolder()).filePath(name);
    QString failure;
    // A symbolic link at the icon's path is refused, so the icon is never written through one;
    // names with separators are refused as well.
    if (!isPlainName(name) || QFileInfo(path).isSymLink())
        failure = QStringLiteral("图标文件名无效：") + name;
    else if (!QFileInfo::exists(path) && !QFileInfo::exists(ImageFolder()) && !bCommon::MakePath(ImageFolder()))
        failure = QStringLiteral("无法创建文件夹 ") + ImageFolder();
    else if (!QFileInfo::exists(path) && !b64::DecodeBase64ToFile(path, doc.Value(iconElement).toString()))
        failure = QStringLiteral("无法写入 ") + path;
    // An icon file already in the folder is reused without being rewritten, so entries naming the
    // same file share the first copy written; the folder is created only when a file has to be
    // written.
    if (failure.isEmpty())
        return path;
    Fail(error, failure);
    return std::nullopt;
}
