/*
 * Loads the program's start-up settings from an XML configuration file into fields that the
 * header's getters return, and keeps the parsed document open for later path reads. Init must run
 * first: it loads the file, then reads each setting under /configuration/system through the text
 * and number helpers, which all read that one document. SetLanguague can then overwrite the text
 * settings from a language file. Clear swaps in an empty document but leaves every field as it
 * was.
 */
#include "clsConfig.h"

#include "platform/dialogs/DialogService.h"
#include "shell/common/bCommon.h"

#include <QFileInfo>

#include <cmath>

namespace {

const QString kSystem = QStringLiteral("/configuration/system");

// A number read into a 16-bit property: truncated, and held within the type's range.
qint16 toInt16(double value)
{
    // Truncates toward zero before clamping, so -3.7 becomes -3 and 40000.9 becomes 32767 instead
    // of going through an out-of-range cast.
    return static_cast<qint16>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

int toInt(double value)
{
    return static_cast<int>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

}  // namespace

QString clsConfig::text(const QString& path) const
{
    return m_xml->Value(kSystem + path).toString();
}

double clsConfig::number(const QString& path) const
{
    return bCommon::NumericValue(text(path));
}

bool clsConfig::Init(const QString& fileName)
{
    m_configFileName = fileName.trimmed();
    if (!m_xml->Load(m_configFileName))
        return false;
    const double treeWidth = bCommon::NumericValue(m_xml->Attribute(kSystem + QStringLiteral("/settings/treeWidth"), QStringLiteral("default")).toString());
    // The default attribute of treeWidth sets a floor of 30 pixels: a value parsed as 12.7
    // truncates to 12 and is raised to 30, while 250 stays 250.
    m_treeWidth = std::max<qint16>(toInt16(treeWidth), 30);
    m_caption = text(QStringLiteral("/caption"));
    m_helpFileName = ExpandFileName(text(QStringLiteral("/help")), true, false);
    const QString menu = text(QStringLiteral("/menu"));
    // An empty menu path stays empty rather than being expanded, unlike the help path above, which
    // is expanded even when empty.
    m_menuFileName = menu.isEmpty() ? QString() : ExpandFileName(menu, true, false);
    m_menuToolWidth = number(QStringLiteral("/menutoolwidth"));
    m_updateFileName = text(QStringLiteral("/update")).trimmed();
    m_backgroundLogin = text(QStringLiteral("/settings/background/login"));
    m_backgroundSplash = text(QStringLiteral("/settings/background/splash"));
    m_backgroundMain = text(QStringLiteral("/settings/background/main"));
    m_splashDelay = toInt16(number(QStringLiteral("/settings/splashdelay")));
    m_rootCaption = text(QStringLiteral("/rootcaption"));
    m_subject = text(QStringLiteral("/subject"));
    m_autoRegister = text(QStringLiteral("/settings/autoregister")).trimmed().toLower();
    const QVariant autoResize = m_xml->Value(kSystem + QStringLiteral("/settings/autoresize"));
    // A null value counts as true, matching the field's default; otherwise any non-zero number
    // turns the setting on and 0 turns it off.
    m_autoResize = autoResize.isNull() || bCommon::NumericValue(autoResize.toString()) != 0;
    m_menuMode = toInt(number(QStringLiteral("/menumode")));
    m_navigate = toInt(number(QStringLiteral("/navigate")));
    m_unFormStatus = number(QStringLiteral("/unformstatus")) != 0;
    return true;
}

bool clsConfig::AutoRegister() const
{
    // Init stores this text trimmed and lower-cased, so "TRUE" or " 1 " in the file both count;
    // SetAutoRegister stores "1" or "0".
    return m_autoRegister == QLatin1String("1") || m_autoRegister == QLatin1String("true");
}

bool clsConfig::SetLanguague(const QString& languageFile, const QString& /*languageCode*/)
{
    if (!QFileInfo::exists(languageFile))
        return false;
    XmlDoc language;
    if (!language.Load(languageFile)) {
        DialogService::Current().Show(DialogIcon::Warning, QStringLiteral("错误："),
                                      QStringLiteral("设置语言时出错，原因：") + QStringLiteral("无法读取语言文件 ") + languageFile);
        return false;
    }
    auto read = [&language](const char* path) {
        // Paths here are rooted at //language/system in the language file. Each listed field below
        // is overwritten with whatever is read, and help and menu are not passed through
        // ExpandFileName as Init does.
        return language.Value(QStringLiteral("//language/system") + QString::fromLatin1(path)).toString();
    };
    m_backgroundLogin = read("/settings/background/login");
    m_backgroundSplash = read("/settings/background/splash");
    m_backgroundMain = read("/settings/background/main");
    m_caption = read("/caption");
    m_helpFileName = read("/help");
    m_menuFileName = read("/menu");
    m_updateFileName = read("/update");
    m_rootCaption = read("/rootcaption");
    m_subject = read("/subject");
    return true;
}

void clsConfig::Clear()
{
    // Destroys the previous document, so a reference taken from XML() before this call must not be
    // used afterwards.
    m_xml = std::make_unique<XmlDoc>();
}

QString clsConfig::ExpandFileName(const QString& name, bool /*lowerCase*/, bool keepRelative)
{
    // lowerCase is not used here.
    return keepRelative ? bCommon::ExpandMacros(name) : bCommon::ExpandFromProgramFolder(name);
}
