#pragma once

#include "platform/database/Database.h"
#include "tools/schema/DemoNotes.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/StandardData.h"
#include "platform/system/AppSystem.h"

#include <QTemporaryDir>

// A SQLite office in a temporary folder with the standard data and ORVEL_BENCH_NOTES demo notes
// (1 000 000 when not set; seed 11, dated up to 2026-12-12), an AppSystem on it.
struct DemoOffice {
    QTemporaryDir dir;
    Database db;
    AppSystem system;
    int notes = qEnvironmentVariableIsSet("ORVEL_BENCH_NOTES") ? qEnvironmentVariableIntValue("ORVEL_BENCH_NOTES") : 1000000;

    DemoOffice()
    {
        ErrorInfo error;
        if (!OfficeDatabase::Create(db, ConnectionSettings::Sqlite(dir.filePath(QStringLiteral("office.db"))), true, {}, &error)
            || !StandardData::Fill(db, QStringLiteral("admin"), QStringLiteral("secret"), &error)
            || !DemoNotes::Generate(db, notes, 11, QDate(2026, 12, 12), &error) || !system.Init(&db, 0))
            qFatal("office database: %s", qPrintable(error.Message));
    }
};
