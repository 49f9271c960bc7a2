#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Database;

// One note found by the quick search.
struct QuickSearchHit {
    qint64 id = 0;
    QString number;
    QDate date;
    QString startway;
    QString endway;
    QString fromName;
    QString toName;
    double subtotal = 0;
};

// The quick search of the note form: the notes of a program whose waybill number is the typed
// text or ends with it (3 characters or more), whose shipper or consignee telephone is the text,
// or whose shipper or consignee name starts with it; newest first (date, then id). The text is
// bound and searched literally: "%", "_" and "\" match only themselves.
// A state word (QuickSearchStates: 已发车, 回单未回, 代收已收, ...) lists the notes in that state
// instead, through the index of its chain.
//
// Every way goes through an index of the office: the number, its last 3 and 4 characters, both
// telephones and both names by their start. A name start shared by many notes is found by
// walking the notes newest first instead, which ends as soon as the list is full.
class QuickSearch {
public:
    static constexpr int kLimit = 30;
    // From this many notes on, a name start counts as common.
    static constexpr int kCommonName = 400;

    explicit QuickSearch(Database& db) : m_db(db) {}

    // Empty for a blank text or when the database failed (its error is cleared).
    QList<QuickSearchHit> Find(int program, const QString& typed, int limit = kLimit);
    // text with the LIKE wildcards and the escape character escaped by "\".
    static QString EscapeLike(const QString& text);

private:
    bool commonName(const QString& pattern);
    QList<QuickSearchHit> rows(int program, const QString& condition, const QVariantList& values, int limit);

    Database& m_db;
};
