#pragma once

#include <QByteArray>
#include <QString>

struct TrackedNote;

// The pages of the tracking service: one small HTML page each, UTF-8, Chinese, styled inline for a
// telephone's screen, no script and nothing loaded from elsewhere.
namespace TrackPages {

// A note's page: number, route, goods, the state with its time, the history, the receipt, the
// consignee (masked) and what the consignee pays.
QByteArray Note(const TrackedNote& note);
// 查无此单: an unknown number, or a key that is wrong or missing.
QByteArray NotFound();
// A short page with a title and one line (404, 405, 414, 429, ...).
QByteArray Short(const QString& title, const QString& line);

}  // namespace TrackPages
