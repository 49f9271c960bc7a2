// libFuzzer target: any bytes as a registry export file. Aborts when the import writes anything
// beside the registry folder, or when what it imported does not export and import again.
#include "util/clsRegistryAccess.h"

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
        const QString again = sandbox.filePath(QStringLiteral("again.reg"));
        if (!reg.ExportToReg(QStringLiteral("HKCU"), again) || !reg.ImportFromReg(again))
            abort();
        QFile::remove(again);
    }
    QDir(registry).removeRecursively();
    return 0;
}
