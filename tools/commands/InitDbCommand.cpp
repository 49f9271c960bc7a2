/*
 * Creates either an office database or the central database of the office network. Every option is
 * validated before anything is touched, and AdminDatabase::Resolve then picks the connection from
 * the "database" or "central" section. The central path creates only the central tables and
 * upgrades their schema. The office path runs a chain of steps that stops at the first failure: it
 * creates the tables, fills the standard data and operator, sets the office code, generates demo
 * notes, moves the newest notes through the journey and writes the standard layouts.
 */
#include "AdminDatabase.h"
#include "Console.h"
#include "DatabaseCommands.h"
#include "addins/sync/core/CentralSchema.h"
#include "platform/database/Database.h"
#include "platform/system/OfficeCode.h"
#include "tools/schema/DemoJourney.h"
#include "tools/schema/DemoNotes.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/OfficeSchema.h"
#include "tools/schema/StandardData.h"
#include "tools/schema/StandardLayouts.h"

#include "platform/database/ErrorInfo.h"

#include <QDate>

int runInitDbCommand(const QStringList& args)
{
    const QString command = QStringLiteral("init-db");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates the office database that the configuration file describes (or the SQLite file given):\n"
        "the tables, the standard menus and programs, one company, the system settings and one operator\n"
        "with every right, and the standard report layouts in selfbb/ of the program folder.\n"
        "Refuses to overwrite an existing office database unless --force is given.\n"
        "With --office CODE the office joins a network of offices: its waybill numbers begin with CODE-.\n"
        "With --central: the central database of the network, on the server of /configuration/central."));
    AdminDatabase::AddOptions(parser);
    parser.addOption({QStringLiteral("demo-notes"), QStringLiteral("Also generate N consignment notes over the last year; the newest travel through the journey."), QStringLiteral("N"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the generated notes (same seed, same day: same notes)."), QStringLiteral("S"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("central"), QStringLiteral("Create the note tables of the central server (/configuration/central).")});
    parser.addOption({QStringLiteral("office"), QStringLiteral("Code of the office in the network (letters and digits)."), QStringLiteral("CODE")});
    parser.addOption({QStringLiteral("force"), QStringLiteral("Drop an existing office database first.")});
    parser.addOption({QStringLiteral("admin"), QStringLiteral("Name of the operator with every right."), QStringLiteral("NAME"), QStringLiteral("admin")});
    parser.addOption({QStringLiteral("password"), QStringLiteral("Password of that operator."), QStringLiteral("P"), QStringLiteral("admin")});
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;

    bool countOk = false, seedOk = false;
    // toInt and toUInt both flag bad text, so "--seed -1" fails here; a negative note count is
    // refused separately.
    const int notes = parser.value(QStringLiteral("demo-notes")).toInt(&countOk);
    const quint32 seed = parser.value(QStringLiteral("seed")).toUInt(&seedOk);
    if (!countOk || notes < 0 || !seedOk)
        return Console::Fail(command, QStringLiteral("--demo-notes and --seed take non-negative numbers"));
    const QString office = parser.value(QStringLiteral("office"));
    // The code is validated only when --office was given. Without the option, office is empty and
    // no code is set later.
    if (parser.isSet(QStringLiteral("office")) && !OfficeCode::IsValid(office))
        return Console::Fail(command, QStringLiteral("--office takes 1 to %1 letters and digits").arg(OfficeCode::kMaxLength));

    ConnectionSettings where;
    ErrorInfo error;
    const bool central = parser.isSet(QStringLiteral("central"));
    // With --central the connection comes from the "central" section of the configuration;
    // otherwise it comes from "database".
    if (!AdminDatabase::Resolve(parser, &where, central ? QStringLiteral("central") : QStringLiteral("database"), &error))
        return Console::Fail(command, error);
    Database db;
    if (central) {
        // Rejected after Resolve, because these options apply only to the office tables.
        if (notes > 0 || !office.isEmpty())
            return Console::Fail(command, QStringLiteral("--demo-notes and --office are for the office database"));
        QStringList steps;
        // Passing CentralTableNames limits creation to the central tables, and --force lets an
        // existing database be dropped first.
        if (!OfficeDatabase::Create(db, where, parser.isSet(QStringLiteral("force")), OfficeSchema::CentralTableNames(), &error)
            || !CentralSchema::Upgrade(db, &steps, &error))
            return Console::Fail(command, error);
        Console::Out() << "central database created" << Qt::endl;
        return 0;
    }
    // The || chain short-circuits, so each step runs only after every earlier one succeeded, and
    // error holds the first failure.
    if (!OfficeDatabase::Create(db, where, parser.isSet(QStringLiteral("force")), {}, &error)
        || !StandardData::Fill(db, parser.value(QStringLiteral("admin")), parser.value(QStringLiteral("password")), &error)
        || (!office.isEmpty() && !OfficeCode::Set(db, office, &error))
        || !DemoNotes::Generate(db, notes, seed, QDate::currentDate(), &error)
        || (notes > 0 && !DemoJourney::Travel(db, parser.value(QStringLiteral("admin")), QDate::currentDate(), &error))
        || !StandardLayouts::Write(AdminDatabase::ProgramFolder(parser), &error))
        return Console::Fail(command, error);
    // The file name is shown only for the jet driver, where the database is a file.
    Console::Out() << "office database created" << (where.driver == QLatin1String("jet") ? QStringLiteral(": ") + where.file : QString())
                   << ", " << notes << " demo notes" << Qt::endl;
    return 0;
}
