/*
 * Checks that CommandLineParser takes switches led by / or -, with values after : or =, finds them
 * by name without regard to case, keeps the quoted value "左 上" whole and keeps only the last value
 * of a repeated switch, so x gives "2".
 */
#include "platform/commandline/CommandLineParser.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineParserTest, SwitchesAndValues)
{
    CommandLineParser parser;
    parser.Parse(QStringLiteral("  /s /W:12000 -h=8000 word /t:\"左 上\" /l: /x:1 /x:2 / -"));
    const struct {
        const char* name;
        bool present;
        QString value;
    } cases[] = {
        {"s", true, QString()}, {"w", true, QStringLiteral("12000")}, {"H", true, QStringLiteral("8000")},
        {"t", true, QStringLiteral("左 上")}, {"l", true, QString()}, {"x", true, QStringLiteral("2")},
        {"word", false, QString()}, {"q", false, QString()},
    };
    for (const auto& c : cases) {
        const CommandLineOption option = parser.Option(QString::fromUtf8(c.name));
        EXPECT_EQ(option.Present, c.present) << c.name;
        EXPECT_EQ(option.Value, c.value) << c.name;
    }
    // Parsing an empty string drops the switches of the earlier Parse.
    parser.Parse(QString());
    EXPECT_FALSE(parser.Option(QStringLiteral("s")).Present);
}

}  // namespace
