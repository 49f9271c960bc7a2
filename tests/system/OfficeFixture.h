/*
 * Provides a fixture, parameterised by engine, that gives each test a new office database and an
 * AppSystem already initialised on it. Its helpers run SQL and fail the test on a database error.
 * ORVEL_OFFICE_ENGINES instantiates a suite on both SQLite and Postgres, using the engine's name
 * as the test suffix.
 */
#pragma once

#include "platform/system/AppSystem.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <memory>

// A standard office database (init-db without demo notes) on the engine of the test, with an
// AppSystem on it. The standard operator is "admin" with the password "secret".
class OfficeTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        // A new database is made for each test from the engine parameter, so no test sees
        // another's data.
        m_test = std::make_unique<TestDatabase>(GetParam());
        CreateOffice(db(), m_test->settings(), QStringLiteral("secret"));
        // Init runs only after CreateOffice has built the office tables. A failure stops the test
        // at once.
        ASSERT_TRUE(m_system.Init(&db(), 0)) << m_system.LastError().Message.toStdString();
    }

    Database& db() { return m_test->db(); }

    void run(const QString& sql)
    {
        // Passes 1 as the second argument to Execute, then reports the failing SQL together with
        // the database's message.
        db().Execute(sql, 1).Run();
        ASSERT_TRUE(db().LastError().IsEmpty()) << sql.toStdString() << ": " << db().LastError().Message.toStdString();
    }

    QVariant value(const QString& sql, const QVariantList& values = {})
    {
        // With no values this takes the same one-argument form as run; otherwise the values are
        // bound to the query's placeholders.
        const QVariant v = (values.isEmpty() ? db().Execute(sql, 1) : db().Execute(sql, values)).Value();
        EXPECT_TRUE(db().LastError().IsEmpty()) << sql.toStdString() << ": " << db().LastError().Message.toStdString();
        return v;
    }

    std::unique_ptr<TestDatabase> m_test;
    AppSystem m_system;
};

#define ORVEL_OFFICE_ENGINES(Suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres), \
                             [](const auto& info) { return std::string(EngineName(info.param)); })
