#pragma once

#include "addins/sync/core/CentralSchema.h"

#include "platform/database/Database.h"
#include "tools/schema/OfficeDatabase.h"
#include "tools/schema/OfficeSchema.h"

#include <gtest/gtest.h>

// The note tables as an older init-db --central made them: those of an office.
inline void CreateOldCentral(Database& db, const ConnectionSettings& where)
{
    ErrorInfo error;
    ASSERT_TRUE(OfficeDatabase::Create(db, where, true, OfficeSchema::CentralTableNames(), &error)) << error.Message.toStdString();
}

// The central database of a network, as init-db --central makes it.
inline void CreateCentral(Database& db, const ConnectionSettings& where)
{
    CreateOldCentral(db, where);
    QStringList applied;
    ErrorInfo error;
    ASSERT_TRUE(CentralSchema::Upgrade(db, &applied, &error)) << error.Message.toStdString();
}
