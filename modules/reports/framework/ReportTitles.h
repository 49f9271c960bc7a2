#pragma once

#include <QMap>
#include <QString>

#include <functional>

// The title and subtitle a report prints (CR separates subtitle lines, TAB parts of a line).
struct ReportTitles {
    QString title;
    QString subtitle;

    // CR, then the date range of a from and a to date with CR after it (when either is given),
    // then label + value (when value is given).
    static QString DateSubtitle(const QString& from, const QString& to, const QString& label, const QString& value);

    bool operator==(const ReportTitles&) const = default;
};

// Composes the printed titles from the texts of the parameter boxes (by box index) and the
// caption of the title label.
using ReportTitleRule = std::function<ReportTitles(const QMap<int, QString>& boxes, const QString& caption)>;
