// libFuzzer target: any bytes as the program's configuration file (and as a language file), read
// as start-up reads it: the settings, the office and central connections, the password check.
#include "platform/database/ConnectionSettings.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/config/clsConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "config_fuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static ScriptedDialogs dialogs;
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("OrvelMain.exe.Config"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    out.write(reinterpret_cast<const char*>(data), qint64(size));
    out.close();

    dialogs.Clear();
    clsConfig config;
    if (config.Init(file)) {
        config.SetLanguague(file, QStringLiteral("chs"));
        (void)config.AutoRegister();
    }
    for (const QString element : {QStringLiteral("database"), QStringLiteral("central")}) {
        ConnectionSettings settings;
        ErrorInfo error;
        if (ConnectionSettings::FromConfigFile(file, &settings, element, &error) && settings.driver == QLatin1String("pgsql")
            && settings.port < 0)
            std::abort();
    }
    (void)ConnectionSettings::NamesPassword(file);
    return 0;
}
