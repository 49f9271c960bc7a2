/*
 * Runs two commands. track-url prints a note's tracking address from the office's stored base
 * address and secret. track-setup stores a secret read from a file, which it can create first,
 * together with a base address. Both read settings through OfficeCode and leave parsing and
 * address building to TrackKey. Setup checks the values the same way printing will read them
 * before writing both settings in one transaction.
 */
#include "AdminDatabase.h"
#include "Console.h"
#include "DatabaseCommands.h"
#include "platform/database/Database.h"
#include "platform/database/DbTransaction.h"
#include "platform/security/TrackKey.h"
#include "platform/system/OfficeCode.h"

#include <QFile>

namespace {

// Command names used in every message of each command.
const QString kUrlCommand = QStringLiteral("track-url");
const QString kSetupCommand = QStringLiteral("track-setup");

// Writes a new secret to path, readable by its owner only; an existing file is never replaced.
bool writeNewSecret(const QString& path, ErrorInfo* error)
{
    QFile file(path);
    if (file.exists()) {
        error->Message = QStringLiteral("%1 exists already; a new secret would make every printed QR code useless").arg(path);
        return false;
    }
    // NewOnly makes the open fail if the file appeared after the exists check, so a secret is
    // still never overwritten; the owner-only permissions apply as the file is created.
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(TrackKey::NewSecret().toLatin1() + '\n') < 0 || !file.flush()) {
        error->Message = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace

int runTrackUrlCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "track-url NUMBER\n"
        "Prints the address of the note's tracking page, as its waybill's QR code carries it: the\n"
        "system setting trackbaseurl, /t/NUMBER and the note's key under the setting tracksecret."));
    AdminDatabase::AddOptions(parser);
    parser.addPositionalArgument(QStringLiteral("number"), QStringLiteral("the waybill number"));
    int exitCode = 0;
    if (!Console::Parse(parser, kUrlCommand, args, &exitCode))
        return exitCode;
    if (parser.positionalArguments().size() != 1)
        return Console::Fail(kUrlCommand, QStringLiteral("name one waybill number"));
    Database db;
    ErrorInfo reason;
    if (!AdminDatabase::Open(parser, db, &reason))
        return Console::Fail(kUrlCommand, reason);
    bool ok = false;
    const QString base = OfficeCode::Setting(db, TrackKey::kBaseUrlSetting, &ok);
    // The secret is read only when the base address was read; either failure reports the database
    // error.
    const QString secretHex = ok ? OfficeCode::Setting(db, TrackKey::kSecretSetting, &ok) : QString();
    if (!ok)
        return Console::Fail(kUrlCommand, QStringLiteral("读取系统设置失败：") + db.LastError().Message);
    // An empty base is rejected here, with a hint at track-setup, before the secret is looked at.
    if (base.trimmed().isEmpty())
        return Console::Fail(kUrlCommand, QStringLiteral("未设置 %1（orvel-admin track-setup --base-url）").arg(TrackKey::kBaseUrlSetting));
    QByteArray secret;
    ErrorInfo error;
    if (!TrackKey::FromSettings(base, secretHex, &secret, &error))
        return Console::Fail(kUrlCommand, error.Message);
    Console::Out() << TrackKey::Address(base, secret, parser.positionalArguments().first()) << Qt::endl;
    return 0;
}

int runTrackSetupCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "track-setup --secret-file FILE [--new-secret] [--base-url URL]\n"
        "Stores the network's tracking secret (64 hex digits in FILE, the file orvel-track reads) in\n"
        "the office's system setting tracksecret, and the service's address in trackbaseurl. With\n"
        "--new-secret FILE is created first with a new secret (never replacing one)."));
    AdminDatabase::AddOptions(parser);
    parser.addOptions({{QStringLiteral("secret-file"), QStringLiteral("the secret file"), QStringLiteral("FILE")},
                       {QStringLiteral("new-secret"), QStringLiteral("create FILE with a new secret")},
                       {QStringLiteral("base-url"), QStringLiteral("the address of orvel-track, e.g. https://track.example.com"),
                        QStringLiteral("URL")}});
    int exitCode = 0;
    if (!Console::Parse(parser, kSetupCommand, args, &exitCode))
        return exitCode;
    const QString path = parser.value(QStringLiteral("secret-file"));
    if (path.isEmpty())
        return Console::Fail(kSetupCommand, QStringLiteral("--secret-file FILE is required"));
    ErrorInfo reason;
    // The new secret file is written before the database opens, so a later failure leaves it in
    // place, and a retry must leave out --new-secret.
    if (parser.isSet(QStringLiteral("new-secret")) && !writeNewSecret(path, &reason))
        return Console::Fail(kSetupCommand, reason);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Console::Fail(kSetupCommand, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // At most 1024 bytes are read and trimmed, which drops the newline that writeNewSecret adds.
    const QString secretHex = QString::fromLatin1(file.read(1024)).trimmed();
    Database db;
    if (!AdminDatabase::Open(parser, db, &reason))
        return Console::Fail(kSetupCommand, reason);
    const bool setBase = parser.isSet(QStringLiteral("base-url"));
    bool ok = true;
    // Without --base-url the stored base is used, so the secret is still checked against the base
    // that printing will combine it with.
    const QString base = setBase ? parser.value(QStringLiteral("base-url")).trimmed() : OfficeCode::Setting(db, TrackKey::kBaseUrlSetting, &ok);
    if (!ok)
        return Console::Fail(kSetupCommand, QStringLiteral("读取系统设置失败：") + db.LastError().Message);
    QByteArray secret;
    ErrorInfo error;
    // Checked as printing will read them: a base needs a valid secret, and the secret is checked alone too.
    if (!TrackKey::ParseSecret(secretHex, &secret, &error) || !TrackKey::FromSettings(base, secretHex, &secret, &error))
        return Console::Fail(kSetupCommand, error.Message);
    // Both settings are written inside one transaction; an early return skips Commit, and success
    // is printed only after Commit.
    DbTransaction transaction(db);
    if (!OfficeCode::WriteSetting(db, TrackKey::kSecretSetting, secretHex, &reason)
        || (setBase && !OfficeCode::WriteSetting(db, TrackKey::kBaseUrlSetting, base, &reason)))
        return Console::Fail(kSetupCommand, reason);
    if (!transaction.Commit())
        return Console::Fail(kSetupCommand, db.TakeError().Message);
    Console::Out() << QStringLiteral("tracksecret set") << (setBase ? QStringLiteral(", trackbaseurl ") + base : QString()) << Qt::endl;
    return 0;
}
