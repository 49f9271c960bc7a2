/*
 * Builds each page of the tracking service as one UTF-8 HTML document. The helpers escape text and
 * format money and quantities, page() wraps a body in the shared head and inline style, and Note,
 * NotFound and Short build their bodies from them. Note data passes through esc before it enters
 * the markup, while the fixed captions go in as they stand. Note reads the last history step, so
 * it needs a non-empty history, which TrackedNote::Read gives by always starting it with 开单.
 */
#include "TrackPages.h"

#include "Masking.h"
#include "TrackedNote.h"

namespace {

// One stylesheet is inlined into every page's head, so a page loads nothing else; it is plain
// Latin-1 text, which is why page() reads it with fromLatin1.
const char* const kStyle =
    "body{margin:0;font:16px/1.5 sans-serif;color:#222;background:#f4f5f7}"
    "main{max-width:480px;margin:0 auto;padding:12px}"
    "h1{font-size:18px;margin:4px 0}h2{font-size:15px;color:#555;margin:16px 0 4px}"
    "section{background:#fff;border-radius:8px;padding:10px 12px;margin:8px 0}"
    ".route{font-size:20px;font-weight:bold}.now{font-size:22px;font-weight:bold;color:#0a6}"
    ".muted{color:#777;font-size:14px}ol{margin:0;padding-left:20px}"
    "table{width:100%;border-collapse:collapse}td{padding:2px 0}td+td{text-align:right}"
    ".total td{border-top:1px solid #ccc;font-weight:bold}";

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// Two decimals and the currency sign: 12.5 gives "12.50 元".
QString money(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" 元");
}

// Up to ten significant digits with no trailing zeros: 3 gives "3" and 12.5 gives "12.5".
QString quantity(double value)
{
    return QString::number(value, 'g', 10);
}

// Escapes the title itself but inserts body as raw markup, so callers must escape any data they
// put in it.
QByteArray page(const QString& title, const QString& body)
{
    QString html;
    html.reserve(2048 + body.size());
    html += QStringLiteral("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><meta name=\"robots\" content=\"noindex\"><title>");
    html += esc(title);
    html += QStringLiteral("</title><style>");
    html += QString::fromLatin1(kStyle);
    html += QStringLiteral("</style></head><body><main>");
    html += body;
    html += QStringLiteral("</main></body></html>");
    return html.toUtf8();
}

// Only the opening state gets a sentence of its own; every other journey state is shown as stored.
QString stateText(const QString& journey)
{
    return journey == QStringLiteral("开单") ? QStringLiteral("已开单，等待发车") : journey;
}

// Empty means no signed receipt is asked for; 未回 reads as 回单未回, and any other state is prefixed,
// so 已回 becomes 回单已回.
QString receiptText(const QString& receipt)
{
    if (receipt.isEmpty())
        return QStringLiteral("本单无需回单");
    return receipt == QStringLiteral("未回") ? QStringLiteral("回单未回") : QStringLiteral("回单") + receipt;
}

// Lists only the non-zero amounts, then their total. With 30 on collection and 500 of goods to
// collect it gives two rows and a total of 530.00 元. With all three at zero it gives a single
// sentence instead of a table.
QString payments(const TrackedNote& note)
{
    const std::pair<const char*, double> lines[] = {
        {"提付运费", note.onCollection}, {"代收运费", note.collectFreight}, {"代收货款", note.collectGoods}};
    QString rows;
    double total = 0;
    for (const auto& [caption, amount] : lines) {
        if (amount == 0)
            continue;
        total += amount;
        rows += QStringLiteral("<tr><td>") + QString::fromUtf8(caption) + QStringLiteral("</td><td>") + money(amount) + QStringLiteral("</td></tr>");
    }
    if (rows.isEmpty())
        return QStringLiteral("<p>收货人无需付款</p>");
    return QStringLiteral("<table>") + rows + QStringLiteral("<tr class=\"total\"><td>合计</td><td>") + money(total)
           + QStringLiteral("</td></tr></table>");
}

}  // namespace

QByteArray TrackPages::Note(const TrackedNote& note)
{
    const TrackStep& last = note.history.last();
    QString body;
    body += QStringLiteral("<h1>运单号 ") + esc(note.number) + QStringLiteral("</h1>");
    body += QStringLiteral("<section><div class=\"route\">") + esc(note.from) + QStringLiteral(" → ") + esc(note.to)
            + QStringLiteral("</div><div>件数/重量：") + quantity(note.pieces) + QStringLiteral(" 件 / ") + quantity(note.weight)
            + QStringLiteral(" 千克</div></section>");
    body += QStringLiteral("<section><div class=\"now\">") + esc(stateText(note.journey)) + QStringLiteral("</div><div class=\"muted\">")
            + esc(last.time) + QStringLiteral("</div></section>");
    body += QStringLiteral("<h2>跟踪记录</h2><section><ol>");
    for (const TrackStep& step : note.history)
        body += QStringLiteral("<li>") + esc(step.time) + QStringLiteral(" ") + esc(step.label) + QStringLiteral("</li>");
    body += QStringLiteral("</ol></section>");
    body += QStringLiteral("<h2>回单</h2><section>") + esc(receiptText(note.receipt)) + QStringLiteral("</section>");
    body += QStringLiteral("<h2>收货人</h2><section><div>") + esc(Masking::Name(note.consignee)) + QStringLiteral(" ")
            + esc(Masking::Phone(note.consigneePhone)) + QStringLiteral("</div><div>") + esc(Masking::Address(note.consigneeAddress))
            + QStringLiteral("</div>");
    // The signer line appears only when a signer's name is stored, judged after trimming so a name
    // of blanks counts as none.
    if (!note.signer.trimmed().isEmpty())
        body += QStringLiteral("<div>签收人：") + esc(Masking::Name(note.signer)) + QStringLiteral(" ") + esc(Masking::IdNumber(note.signerId))
                + QStringLiteral("</div>");
    body += QStringLiteral("</section><h2>收货人应付</h2><section>") + payments(note) + QStringLiteral("</section>");
    return page(QStringLiteral("运单 ") + note.number, body);
}

QByteArray TrackPages::NotFound()
{
    return Short(QStringLiteral("查无此单"), QStringLiteral("请核对运单号，或扫描运单上的二维码。"));
}

QByteArray TrackPages::Short(const QString& title, const QString& line)
{
    return page(title, QStringLiteral("<h1>") + esc(title) + QStringLiteral("</h1><section>") + esc(line) + QStringLiteral("</section>"));
}
