#pragma once

#include <QString>

// What a message of the shell is; the operator sees information, rejected input and failures.
enum class LogKind : int {
    Progress = 1,
    Information = 2,
    Rejected = 4,  // input the program refused
    Failure = 8,
    Operation = 48,  // a record of what the operator did
};

// One message of the shell; Kind is a LogKind as the run log records it.
struct LogEntry {
    QString Title;
    int Kind = 1;
    QString Text;
};
