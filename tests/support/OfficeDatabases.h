#pragma once

#include "platform/database/Database.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/StandardData.h"

#include <gtest/gtest.h>

// Creates the tables and standard rows of a new office (init-db without demo notes) in the
// database that where describes, opening db on it. The standard operator is "admin".
inline void CreateOffice(Database& db, const ConnectionSettings& where, const QString& adminPassword)
{
    ErrorInfo error;
    ASSERT_TRUE(OfficeDatabase::Create(db, where, true, {}, &error)) << error.Message.toStdString();
    ASSERT_TRUE(StandardData::Fill(db, QStringLiteral("admin"), adminPassword, &error)) << error.Message.toStdString();
}
