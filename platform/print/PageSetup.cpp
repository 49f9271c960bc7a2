/*
 * Stores a PageSetup as four text entries in the per-user settings, one section per print file
 * name, and reads them back. Load starts from the defaults and replaces each value only when its
 * entry parses, so a missing or malformed entry leaves that default. Save writes all four entries,
 * with an empty text for an unset paper or orientation, which Load reads back as unset.
 */
#include "PageSetup.h"

#include "platform/settings/UserSettings.h"

#include <QFileInfo>

namespace {

const QString kPaper = QStringLiteral("paper");
const QString kOrientation = QStringLiteral("orientation");
const QString kMargins = QStringLiteral("margins");
const QString kOffset = QStringLiteral("offset");

// "a,b,..." of exactly count numbers; empty when the text is not that.
QList<double> numbers(const QString& text, int count)
{
    // An empty text gives one empty part that fails to parse, so it yields no values; "1,2,3"
    // asked for 4 values also yields none.
    const QStringList parts = text.split(QLatin1Char(','));
    QList<double> values;
    for (const QString& part : parts) {
        bool ok = false;
        const double value = part.toDouble(&ok);
        if (!ok)
            return {};
        values.append(value);
    }
    return values.size() == count ? values : QList<double>{};
}

// The paper of a key such as "A5"; none for an unknown key.
std::optional<QPageSize::PageSizeId> paperOf(const QString& key)
{
    // Every page size id is tried until its key matches; Save writes the same QPageSize key, so a
    // saved paper reads back as the same id.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        if (!key.isEmpty() && QPageSize::key(QPageSize::PageSizeId(id)) == key)
            return QPageSize::PageSizeId(id);
    }
    return std::nullopt;
}

QString joined(std::initializer_list<double> values)
{
    QStringList parts;
    for (double value : values)
        parts.append(QString::number(value));
    return parts.join(QLatin1Char(','));
}

}  // namespace

QPageLayout PageSetup::PageLayout(QPageSize::PageSizeId defaultPaper, QPageLayout::Orientation defaultOrientation) const
{
    // The margins are taken in millimetres, the unit the dialog and the settings use.
    return QPageLayout(QPageSize(paper.value_or(defaultPaper)), orientation.value_or(defaultOrientation), margins,
                       QPageLayout::Millimeter);
}

QString PageSetup::Section(const QString& printFile)
{
    // Print files of the same name in different folders share one section.
    return QStringLiteral("PageSetup/") + QFileInfo(printFile).fileName();
}

PageSetup PageSetup::Load(const QString& application, const QString& printFile)
{
    const QString section = Section(printFile);
    PageSetup setup;
    setup.paper = paperOf(UserSettings::Get(application, section, kPaper));
    const QString orientation = UserSettings::Get(application, section, kOrientation);
    // Only these exact lowercase texts are known; any other text leaves the orientation unset.
    if (orientation == QLatin1String("landscape"))
        setup.orientation = QPageLayout::Landscape;
    else if (orientation == QLatin1String("portrait"))
        setup.orientation = QPageLayout::Portrait;
    if (const QList<double> m = numbers(UserSettings::Get(application, section, kMargins), 4); !m.isEmpty())
        setup.margins = QMarginsF(m[0], m[1], m[2], m[3]);
    if (const QList<double> o = numbers(UserSettings::Get(application, section, kOffset), 2); !o.isEmpty()) {
        setup.offsetX = o[0];
        setup.offsetY = o[1];
    }
    return setup;
}

void PageSetup::Save(const QString& application, const QString& printFile) const
{
    const QString section = Section(printFile);
    UserSettings::Save(application, section, kPaper, paper ? QPageSize::key(*paper) : QString());
    UserSettings::Save(application, section, kOrientation,
                       !orientation ? QString()
                       : *orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                : QStringLiteral("portrait"));
    UserSettings::Save(application, section, kMargins,
                       joined({margins.left(), margins.top(), margins.right(), margins.bottom()}));
    UserSettings::Save(application, section, kOffset, joined({offsetX, offsetY}));
}
