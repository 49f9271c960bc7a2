#pragma once

#include <QStringList>

// Subcommands of orvel-admin that work on the office database. args are the arguments after the
// subcommand's name; the result is the process exit code.
int runInitDbCommand(const QStringList& args);
int runUserCommand(const QStringList& args);
int runSqlCommand(const QStringList& args);
int runUpgradeDbCommand(const QStringList& args);
int runSyncCommand(const QStringList& args);
int runOfficeCommand(const QStringList& args);
int runUpgradeDbCommand(const QStringList& args);
int runLogCommand(const QStringList& args);
int runMapCommand(const QStringList& args);
int runTrackUrlCommand(const QStringList& args);
int runTrackSetupCommand(const QStringList& args);
