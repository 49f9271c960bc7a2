/*
 * Implements the pack, unpack and list subcommands over a ZLibEngine container. Each command
 * builds its own QCommandLineParser and hands it to the local parse helper, which answers --help
 * and counts the positionals. It then drives one engine instance: either AddFile calls followed by
 * Compress, or a single Decompress whose entry table (FileCount, filename, State, sizes and CRCs)
 * is read afterwards for the output. Exit codes follow the three constants: 0 for success, 1 for
 * an engine or file failure and 2 for bad usage.
 */
#include "ContainerCommands.h"

#include "Console.h"
#include "platform/codec/ZLibEngine.h"
#include "platform/codec/ZResult.h"

#include <QDir>

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Parses args and answers --help; returns the exit code when the command ends here, else -1.
int parse(QCommandLineParser& parser, const QString& command, const QString& usage, const QStringList& args,
          qsizetype minimumPositional)
{
    // Starts at kDone so that --help, which stops parsing without an error, ends the command with
    // exit code 0.
    int exitCode = kDone;
    if (!Console::Parse(parser, command, args, &exitCode, usage))
        return exitCode;
    // Positional counts are checked here rather than by the parser. Pack needs a container plus at
    // least one file, so "pack out.z" gives exit code 2.
    if (parser.positionalArguments().size() < minimumPositional) {
        Console::Err() << "orvel-admin " << command << ": missing arguments\nUsage: orvel-admin " << usage << Qt::endl;
        return kUsage;
    }
    // -1 is never a valid exit code, which is why callers test code >= 0 to decide whether to
    // return.
    return -1;
}

// Formats an engine failure as "CONTAINER: description (code N)", using ZResult's text for the
// numeric code, and returns 1 through Console::Fail.
int failure(const QString& command, const QString& container, int code)
{
    return Console::Fail(command, QStringLiteral("%1: %2 (code %3)").arg(container, ZResult::describe(code), QString::number(code)));
}

}  // namespace

int runPackCommand(const QStringList& args)
{
    const QString usage = QStringLiteral("pack CONTAINER FILE... [--level N] [--overwrite]");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Packs files into a compressed container. FILE may be a pattern with *, ? and #."));
    parser.addPositionalArgument(QStringLiteral("container"), QStringLiteral("Container to write."));
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Files to pack."),
                                 QStringLiteral("FILE..."));
    const QCommandLineOption level(QStringLiteral("level"),
                                   QStringLiteral("Compression level 0-9 (default 6)."),
                                   QStringLiteral("N"), QStringLiteral("6"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"),
                                       QStringLiteral("Replace an existing container."));
    parser.addOptions({level, overwrite});
    if (const int code = parse(parser, QStringLiteral("pack"), usage, args, 2); code >= 0)
        return code;

    bool numeric = false;
    // toInt reports non-numeric text through numeric, so "--level x" and "--level 10" both stop
    // here with exit code 2 before any file is touched.
    const int levelValue = parser.value(level).toInt(&numeric);
    if (!numeric || levelValue < 0 || levelValue > 9) {
        Console::Err() << "orvel-admin pack: --level must be 0 to 9" << Qt::endl;
        return kUsage;
    }
    QStringList files = parser.positionalArguments();
    // The first positional is the container; the rest stay in files as the inputs.
    const QString container = files.takeFirst();
    ZLibEngine zip;
    for (const QString& file : files) {
        // Relative names are made absolute against the current folder before they reach the
        // engine. The first name the engine refuses ends the command with exit code 1, before
        // Compress is called.
        if (!zip.AddFile(QDir::current().absoluteFilePath(file))) {
            Console::Err() << "orvel-admin pack: " << file << ": no such file" << Qt::endl;
            return kFailed;
        }
    }
    // The level was range-checked above, so the narrowing cast to int16_t keeps its value.
    const int code = zip.Compress(container, parser.isSet(overwrite), int16_t(levelValue));
    if (code != ZResult::Ok)
        return failure(QStringLiteral("pack"), container, code);
    // Lists the names the engine holds after compression, one per line, with a single flush at the
    // end.
    for (int i = 0; i < zip.FileCount(); ++i)
        Console::Out() << zip.filename(i) << "\n";
    Console::Out() << Qt::flush;
    return kDone;
}

int runUnpackCommand(const QStringList& args)
{
    const QString usage = QStringLiteral("unpack CONTAINER FOLDER [--use-paths] [--no-crc]");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Unpacks a container into FOLDER, replacing files there. Files that fail their CRC "
        "check are not written."));
    parser.addPositionalArgument(QStringLiteral("container"), QStringLiteral("Container to read."));
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Output folder."));
    const QCommandLineOption usePaths(QStringLiteral("use-paths"),
                                      QStringLiteral("Recreate the stored folders."));
    const QCommandLineOption noCrc(QStringLiteral("no-crc"),
                                   QStringLiteral("Write files without checking their CRCs."));
    parser.addOptions({usePaths, noCrc});
    if (const int code = parse(parser, QStringLiteral("unpack"), usage, args, 2); code >= 0)
        return code;

    const QStringList positional = parser.positionalArguments();
    // One flag feeds both CRC arguments of Decompress, so --no-crc turns off both at once.
    const bool checkCrc = !parser.isSet(noCrc);
    ZLibEngine zip;
    // The output folder is resolved against the current folder. A failure of the whole container
    // returns before any entry is reported.
    const int code = zip.Decompress(positional.at(0), QDir::current().absoluteFilePath(positional.at(1)),
                                    false, checkCrc, checkCrc, false, parser.isSet(usePaths), true);
    if (code != ZResult::Ok)
        return failure(QStringLiteral("unpack"), positional.at(0), code);
    int result = kDone;
    // A failed CRC on one entry makes the exit code 1, but the loop goes on. Written entries are
    // still listed on standard output and each failed one on standard error; entries in any other
    // state are not printed.
    for (int i = 0; i < zip.FileCount(); ++i) {
        if (zip.State(i) == ZEntryState::CrcFailed) {
            Console::Err() << "orvel-admin unpack: " << zip.filename(i) << ": CRC check failed, not written"
                  << Qt::endl;
            result = kFailed;
        } else if (zip.State(i) == ZEntryState::Written) {
            Console::Out() << zip.filename(i) << "\n";
        }
    }
    Console::Out() << Qt::flush;
    return result;
}

int runListCommand(const QStringList& args)
{
    const QString usage = QStringLiteral("list CONTAINER");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the entries of a container: name, size, file CRC, compressed CRC, data size."));
    parser.addPositionalArgument(QStringLiteral("container"), QStringLiteral("Container to read."));
    if (const int code = parse(parser, QStringLiteral("list"), usage, args, 1); code >= 0)
        return code;

    const QString container = parser.positionalArguments().constFirst();
    ZLibEngine zip;
    // Called with no output folder; only the entry table it fills is used, for the tab-separated
    // listing below.
    const int code = zip.Decompress(container, {}, true, false, false, false, false, false);
    if (code != ZResult::Ok)
        return failure(QStringLiteral("list"), container, code);
    // Header row matching the five columns written for each entry.
    Console::Out() << "name\tsize\tcrc\tcompressed crc\tdata size\n";
    for (int i = 0; i < zip.FileCount(); ++i)
        Console::Out() << zip.filename(i) << "\t" << zip.FileSize(i) << "\t" << zip.Original_Crc32(i) << "\t"
              << zip.Compressed_CRC32(i) << "\t" << zip.Compressed_Size(i) << "\n";
    Console::Out() << Qt::flush;
    return kDone;
}
