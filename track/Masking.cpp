#include "Masking.h"

namespace {

// The first head and last tail characters around "****"; a text too short to hide at least three
// characters that way keeps its first character only.
QString keep(const QString& text, int head, int tail)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (t.size() < head + tail + 3)
        return t.left(1) + QStringLiteral("****");
    return t.left(head) + QStringLiteral("****") + t.right(tail);
}

}  // namespace

QString Masking::Phone(const QString& phone)
{
    return keep(phone, 3, 4);
}

QString Masking::Address(const QString& address)
{
    return keep(address, 6, 0);
}

QString Masking::IdNumber(const QString& id)
{
    return keep(id, 2, 2);
}

QString Masking::Name(const QString& name)
{
    const QString t = name.trimmed();
    return t.isEmpty() ? QString() : t.left(1) + QStringLiteral("**");
}
