#pragma once

#include <QMap>
#include <QString>

#include <functional>

// The title and subtitle a report prints (CR separates subtitle lines, TAB parts of a line).
struct ReportTitles {
    QString title;
    QString subtitle;

    bool operator==(const ReportTitles&) const = default;
};

// Composes the printed titles from the texts of the parameter boxes (by box index) and the
// caption of the title label.
using ReportTitleRule = std::function<ReportTitles(const QMap<int, QString>& boxes, const QString& caption)>;
