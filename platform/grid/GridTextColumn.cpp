/*
 * Keeps one column's cell texts as start offsets and lengths into a single UTF-16 buffer, with
 * m_live counting the characters still referenced by some row. Writes never overwrite in place:
 * setText, setTexts and reorder append or remap, adjust m_live, and then compact once the buffer
 * exceeds 4096 characters and is more than twice the live text.
 */
#include "GridTextColumn.h"

void GridTextColumn::resize(int rows)
{
    // Rows cut off by shrinking stop counting as live, though their characters stay in the buffer
    // until a compaction; new rows get offset 0 and length 0, which is empty text.
    for (int row = rows; row < size(); ++row)
        m_live -= m_length[row];
    m_start.resize(rows, 0);
    m_length.resize(rows, 0);
}

void GridTextColumn::setText(int row, QStringView text)
{
    if (text == this->text(row))
        return;
    // A view into m_buffer could dangle once append reallocates the buffer, so such text is first
    // copied into its own QString.
    const bool intoBuffer = text.data() >= m_buffer.constData() && text.data() < m_buffer.constData() + m_buffer.size();
    if (intoBuffer) {
        setText(row, text.toString());
        return;
    }
    m_live += text.size() - m_length[row];
    m_start[row] = quint32(m_buffer.size());
    m_length[row] = quint32(text.size());
    m_buffer.append(text);
    // Example: 5000 buffered characters with 2400 live gives 5000 > 4800, so the buffer is
    // rebuilt.
    if (m_buffer.size() > 4096 && m_buffer.size() > 2 * m_live)
        compact();
}

void GridTextColumn::setTexts(int firstRow, const QStringList& texts)
{
    qsizetype added = 0;
    for (const QString& text : texts)
        added += text.size();
    // Unlike setText, equal texts are appended again; reserving the total length first keeps the
    // loop to one allocation.
    m_buffer.reserve(m_buffer.size() + added);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const int row = firstRow + int(i);
        m_live += texts[i].size() - m_length[row];
        m_start[row] = quint32(m_buffer.size());
        m_length[row] = quint32(texts[i].size());
        m_buffer.append(texts[i]);
    }
    if (m_buffer.size() > 4096 && m_buffer.size() > 2 * m_live)
        compact();
}

void GridTextColumn::reorder(const QList<int>& order)
{
    QList<quint32> start(order.size(), 0);
    QList<quint32> length(order.size(), 0);
    qsizetype live = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Rows taken from -1 keep offset 0 and length 0, so they read as empty.
        if (order[i] < 0)
            continue;
        start[i] = m_start[order[i]];
        length[i] = m_length[order[i]];
        live += length[i];
    }
    m_start = std::move(start);
    m_length = std::move(length);
    m_live = live;
    if (m_buffer.size() > 4096 && m_buffer.size() > 2 * m_live)
        compact();
}

void GridTextColumn::compact()
{
    QString buffer;
    // The reserve fits exactly because m_live is the sum of all lengths; the old buffer stays
    // intact until the swap, so the views read in the loop remain valid.
    buffer.reserve(m_live);
    for (int row = 0; row < size(); ++row) {
        const QStringView cell = text(row);
        m_start[row] = quint32(buffer.size());
        buffer.append(cell);
    }
    m_buffer = std::move(buffer);
}
