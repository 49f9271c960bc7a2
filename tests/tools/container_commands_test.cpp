/*
 * Drives the pack, list and unpack container commands in-process through run(), which returns each
 * command's result code together with what it printed to stdout and stderr. The first test packs
 * two files matched by a # pattern plus one binary file, reads the listing, and unpacks the
 * container twice: flat, and with --use-paths. The second walks a table of bad or help invocations
 * and checks exit codes and error texts. The last builds a container with a wrong CRC by hand
 * through ContainerBytes. Each test works inside its own TempFolder.
 */
#include "tests/platform/codec/ContainerBytes.h"
#include "tests/platform/codec/TempFolder.h"
#include "tools/commands/ContainerCommands.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Result of one command call: its return code and the text it wrote to stdout (out) and stderr
// (err).
struct CommandRun {
    int code;
    QString out;
    QString err;
};

CommandRun run(int (*command)(const QStringList&), const QStringList& args)
{
    // Both streams are captured before the call, so anything the command prints ends up in the
    // result and not in the test log.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = command(args);
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    return {code, out, QString::fromStdString(testing::internal::GetCapturedStderr())};
}

}

TEST(ContainerCommands, PackListAndUnpack)
{
    TempFolder dir;
    dir.file("in/nav1.mnu", "<map>一</map>");
    dir.file("in/nav2.mnu", "<map>二</map>");
    dir.file("in/icon.png", QByteArray(3000, '\x89'));
    const QString container = dir.path("menus.zlc");

    // nav#.mnu is one argument and matches nav1 and nav2, so three files are packed at level 9,
    // and the test expects three lines of output.
    const CommandRun pack = run(runPackCommand, {container, dir.path("in/nav#.mnu"), dir.path("in/icon.png"),
                                          "--level", "9"});
    ASSERT_EQ(pack.code, 0) << pack.err.toStdString();
    EXPECT_EQ(pack.out.count('\n'), 3);

    const CommandRun list = run(runListCommand, {container});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    const QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
    // One header row plus one row for each of the three packed files.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), "name\tsize\tcrc\tcompressed crc\tdata size");
    const QStringList first = lines.at(1).split('\t');
    ASSERT_EQ(first.size(), 5);
    // Stored names use backslashes and keep the source folder, so only the tail of the name is
    // compared.
    EXPECT_TRUE(first.at(0).endsWith("\\in\\nav1.mnu"));
    // 14 is the UTF-8 byte length of <map>一</map>: 11 ASCII bytes plus 3 for 一.
    EXPECT_EQ(first.at(1), "14");
    // The CRC column holds 8 zero-padded upper-case hex digits; for example, a CRC of 0x1a2b is
    // shown as 00001A2B.
    EXPECT_EQ(first.at(2), QStringLiteral("%1").arg(ContainerBytes::crc("<map>一</map>"), 8, 16, QChar('0')).toUpper());

    const CommandRun unpack = run(runUnpackCommand, {container, dir.path("out")});
    ASSERT_EQ(unpack.code, 0) << unpack.err.toStdString();
    // Without --use-paths, each entry is written straight into the target folder under its file
    // name.
    EXPECT_EQ(ContainerBytes::read(dir.path("out/nav2.mnu")), "<map>二</map>");
    EXPECT_EQ(ContainerBytes::read(dir.path("out/icon.png")), QByteArray(3000, '\x89'));

    // Entry names keep the input folder with backslashes, and --use-paths rebuilds that path below
    // tree, so the expected file is tree, then the in folder path with forward slashes, then
    // /nav1.mnu.
    const QString inside = QString(dir.path("in")).replace('/', '\\');
    const CommandRun tree = run(runUnpackCommand, {container, dir.path("tree"), "--use-paths"});
    ASSERT_EQ(tree.code, 0);
    EXPECT_TRUE(QFileInfo::exists(dir.path("tree") + QString(inside).replace('\\', '/') + "/nav1.mnu"));
}

TEST(ContainerCommands, FailuresAndUsage)
{
    TempFolder dir;
    const QString file = dir.file("a.txt", "a");
    const QString existing = dir.file("old.zlc", "old");
    const QString hostile = dir.path("hostile.zlc");
    // One entry whose name climbs two folders. Unpacked into deep/out, two levels up is the temp
    // folder itself, which is where evil.txt must not appear afterwards.
    ContainerBytes::write(hostile, ContainerBytes::header(0)
                                       + ContainerBytes::fileEntry("\\..\\..\\evil.txt", "x"));
    // The table expects 0 for help, 2 for argument errors and 1 for failures met while running; an
    // empty message matches any stderr.
    const struct {
        const char* name;
        int (*command)(const QStringList&);
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {"pack help", runPackCommand, {"--help"}, 0, ""},
        {"unpack help", runUnpackCommand, {"--help"}, 0, ""},
        {"list help", runListCommand, {"--help"}, 0, ""},
        {"pack without files", runPackCommand, {existing}, 2, "missing arguments"},
        {"unknown option", runListCommand, {existing, "--bogus"}, 2, "bogus"},
        {"bad level", runPackCommand, {dir.path("n.zlc"), file, "--level", "x"}, 2, "--level"},
        {"no such file", runPackCommand, {dir.path("n.zlc"), dir.path("none")}, 1, "no such file"},
        {"existing container", runPackCommand, {existing, file}, 1, "container exists (code -8)"},
        {"not a container", runListCommand, {existing}, 1, "not a container (code -7)"},
        {"missing container", runUnpackCommand, {dir.path("none.zlc"), dir.path("o")}, 1, "code -9"},
        {"climbing name", runUnpackCommand, {hostile, dir.path("deep/out"), "--use-paths"}, 1, "code -11"},
    };
    for (const auto& c : cases) {
        const CommandRun result = run(c.command, c.args);
        EXPECT_EQ(result.code, c.code) << c.name;
        EXPECT_TRUE(result.err.contains(c.message)) << c.name << ": " << result.err.toStdString();
        // Help must also print usage text on stdout.
        if (c.args.contains("--help"))
            EXPECT_TRUE(result.out.startsWith("Usage: orvel-admin")) << c.name;
    }
    // The refused pack onto old.zlc must have left that file untouched.
    EXPECT_EQ(ContainerBytes::read(existing), "old");
    EXPECT_FALSE(QFileInfo::exists(dir.path("evil.txt")));
}

TEST(ContainerCommands, CrcFailureIsReportedUnlessChecksAreOff)
{
    TempFolder dir;
    // The entry records size 4 and CRC 12345 for the block of text, and the checked unpack must
    // reject that CRC.
    const QByteArray data = ContainerBytes::block("text");
    const QString container = dir.path("c.zlc");
    ContainerBytes::write(container, ContainerBytes::header(0)
                                         + ContainerBytes::entry("\\t.txt", 4, 12345, 0, data));
    const CommandRun checked = run(runUnpackCommand, {container, dir.path("out")});
    EXPECT_EQ(checked.code, 1);
    EXPECT_TRUE(checked.err.contains("\\t.txt: CRC check failed"));
    // A failed CRC check must leave no output file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.path("out/t.txt")));

    // --no-crc skips the check, so the same entry unpacks and yields text.
    const CommandRun unchecked = run(runUnpackCommand, {container, dir.path("out"), "--no-crc"});
    EXPECT_EQ(unchecked.code, 0);
    EXPECT_EQ(ContainerBytes::read(dir.path("out/t.txt")), "text");
}
