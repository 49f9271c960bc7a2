/*
 * Pages through cnote for the journey's upload and import: forEachPage reads each page by id after
 * the last one seen, and fail keeps a message-only error for LastError.
 */
#include "JourneyPass.h"

#include "TableRows.h"

#include <limits>

bool JourneyPass::forEachPage(Database& db, const QString& columns, const QString& condition, const QVariantList& values,
                              const std::function<bool(const TableRows&)>& page)
{
    const QString select = QStringLiteral("select top ") + QString::number(m_pageSize) + QLatin1Char(' ') + columns
                           + QStringLiteral(" from cnote where (") + condition + QStringLiteral(") and cnoteID > ? order by cnoteID");
    // The first page starts below every 32-bit id, and each later page starts after the last row's
    // first column, which must be cnoteID. A short page ends the loop.
    QVariant after = std::numeric_limits<qint32>::min();  // ids are 32-bit integers
    for (;;) {
        TableRows notes;
        ErrorInfo error;
        if (!TableRows::Read(db, select, values + QVariantList{after}, &notes, &error))
            return fail(error.Message);
        if (notes.rows.isEmpty())
            return true;
        if (!page(notes))
            return false;
        if (notes.rows.size() < m_pageSize)
            return true;
        after = notes.rows.last().value(0);
    }
}

bool JourneyPass::fail(const QString& message)
{
    m_error = {message, {}};
    return false;
}
