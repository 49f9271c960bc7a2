#pragma once

#include "platform/database/ErrorInfo.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Database;
class QWidget;
class XmlDoc;
class kvArrow;
class kvPilot;

// The map page PicTable: arrows kvArrow(1..n) and entries kvPilot(1..n) drawn from the map
// document of a menu code (xt_menuPilot type 0), cached under <temporary path>/menu/ with the
// entries' icons under <temporary path>/images/. A click on an entry opens its menu code.
class NavigationMap {
public:
    using Open = std::function<void(const QString& code)>;

    NavigationMap(Database& db, QWidget* page, QString temporaryPath, Open open);
    ~NavigationMap();

    // True when a document was read and drawn; false without a document row or after a failure.
    bool LoadNavigationMap(const QString& code);
    // Draws the arrows and entries of a "blocks" markup; a failure is shown and leaves what was drawn.
    void BuildMapPage(const QString& markup);
    // Removes the arrows and entries above index 0.
    void Clear();

    // Index 0 is the invisible template.
    const QList<kvArrow*>& Arrows() const { return m_arrows; }
    const QList<kvPilot*>& Pilots() const { return m_pilots; }
    QString MenuFolder() const;
    QString ImageFolder() const;

private:
    // The cached file of the code's map document; nothing without a document row or after a
    // failure, which leaves its reason in *error.
    std::optional<QString> cacheDocument(const QString& code, ErrorInfo* error);
    // Writes the stored document to path unless the cached copy has the stored size and contents.
    bool refreshCache(const QString& path, const QString& fileName, const QVariant& contents, bool compressed, qint64 size,
                      ErrorInfo* error);
    // Adds an arrow or an entry; one with an invalid attribute stays hidden and gives false.
    bool addArrow(const XmlDoc& doc, const QString& element, ErrorInfo* error);
    bool addPilot(const XmlDoc& doc, const QString& element, ErrorInfo* error);
    // The cached icon file of an entry; empty when it has none, nothing after a failure.
    std::optional<QString> cachedIcon(const XmlDoc& doc, const QString& element, ErrorInfo* error);

    Database& m_db;
    QWidget* m_page;
    QString m_temporaryPath;
    Open m_open;
    QList<kvArrow*> m_arrows;
    QList<kvPilot*> m_pilots;
};
