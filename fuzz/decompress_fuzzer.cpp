// libFuzzer target: any bytes as a container, unpacked with and without stored paths. Aborts when
// anything is written beside the output folder.
#include "platform/codec/ZLibEngine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// Walks only the top level of the sandbox, hidden and system entries included. It returns false at
// the first name other than the container c.zlc or the output folder out, so any file or folder an
// unpack puts beside out is caught.
bool onlyContainerAndOutput(const QString& sandbox)
{
    QDirIterator it(sandbox, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        if (name != QLatin1String("c.zlc") && name != QLatin1String("out"))
            return false;
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The sandbox is static and kept across runs. Each run truncates the same container, and out
    // is removed after each pass, so one input's files never count against the next.
    static QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/zlib-fuzz-XXXXXX"));
    const QString container = sandbox.filePath(QStringLiteral("c.zlc"));
    QFile file(container);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    // Each input is unpacked twice, first ignoring stored paths and then using them, and the
    // sandbox is checked after each pass.
    for (const bool usePaths : {false, true}) {
        ZLibEngine zip;
        zip.setReadBuf(4096);
        zip.Decompress(container, sandbox.filePath(QStringLiteral("out/x")), false, true, true,
                       false, usePaths, true);
        if (!onlyContainerAndOutput(sandbox.path()))
            abort();
        // Emptying out here gives the second pass and the next input an empty output folder.
        QDir(sandbox.filePath(QStringLiteral("out"))).removeRecursively();
    }
    return 0;
}
