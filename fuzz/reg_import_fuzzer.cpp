// libFuzzer target: any bytes as a registry export file. Aborts when the import writes anything
// beside the registry folder, or when what it imported does not export, import into an empty
// registry and export again to the same file.
#include "platform/registry/clsRegistryAccess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

bool onlyInputAndRegistry(const QString& sandbox)
{
    QDirIterator it(sandbox, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        if (name != QLatin1String("in.reg") && name != QLatin1String("registry"))
            return false;
    }
    return true;
}

QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/reg-fuzz-XXXXXX"));
    const QString registry = sandbox.filePath(QStringLiteral("registry"));
    qputenv("ORVEL_REGISTRY_DIR", registry.toLocal8Bit());
    const QString input = sandbox.filePath(QStringLiteral("in.reg"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    clsRegistryAccess reg(sandbox.path());
    const int imported = reg.ImportFromReg(input);
    if (!onlyInputAndRegistry(sandbox.path()))
        abort();
    if (imported && reg.KeyExists(QStringLiteral("HKCU"))) {
        // Exported, imported into an empty registry and exported again, the file is the same.
        const QString again = sandbox.filePath(QStringLiteral("again.reg"));
        const QString twice = sandbox.filePath(QStringLiteral("twice.reg"));
        if (!reg.ExportToReg(QStringLiteral("HKCU"), again))
            abort();
        QDir(registry).removeRecursively();
        if (!reg.ImportFromReg(again) || !reg.ExportToReg(QStringLiteral("HKCU"), twice) || readAll(again) != readAll(twice))
            abort();
        QFile::remove(again);
        QFile::remove(twice);
    }
    QDir(registry).removeRecursively();
    return 0;
}
