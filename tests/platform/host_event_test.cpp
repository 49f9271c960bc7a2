/*
 * Checks that kHostEventNames pairs each HostEventKind with a distinct name, that HostEventNameOf
 * returns it and HostEventKindOf reads it back in upper case, that the table has one entry per
 * kind up to DoCancel, and that unknown or empty names give std::nullopt.
 */
#include "platform/hosts/HostEvent.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(HostEvent, EveryKindHasOneNameAndNamesReadWithoutRegardToCase)
{
    QSet<QString> names;
    for (const HostEventName& entry : kHostEventNames) {
        const QString name = HostEventNameOf(entry.kind);
        EXPECT_EQ(name, QString::fromLatin1(entry.name));
        EXPECT_FALSE(names.contains(name)) << entry.name;
        names.insert(name);
        EXPECT_EQ(HostEventKindOf(name.toUpper()), entry.kind) << entry.name;
    }
    // The table covers the enumeration: its last kind is DoCancel.
    EXPECT_EQ(std::size(kHostEventNames), static_cast<size_t>(HostEventKind::DoCancel) + 1);
    EXPECT_EQ(HostEventKindOf(u"Message"), HostEventKind::Message);
    EXPECT_EQ(HostEventKindOf(u"unknown"), std::nullopt);
    EXPECT_EQ(HostEventKindOf(u""), std::nullopt);
}
