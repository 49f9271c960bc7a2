#pragma once

#include <QStringList>

// orvel-admin reg export KEY FILE [--no-subkeys] | reg import FILE, both with [--dir FOLDER]:
// writes a registry key as a REGEDIT4 file, or applies such a file, on the registry store of the
// program folder (default: the folder of orvel-admin). Exit code 0 on success, 1 on failure.
int runRegCommand(const QStringList& args);
