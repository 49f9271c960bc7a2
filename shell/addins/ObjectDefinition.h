#pragma once

#include <QList>
#include <QString>

class Database;

// The record of one program number in xt_objects: the class of its add-in, its system code and
// its command line.
class ObjectDefinition {
public:
    // False when the program has no row or the query fails; the fields are then empty.
    bool Load(Database& db, int program);

    // The programs whose class is identifier (trimmed, letter case ignored), in number order.
    static QList<int> ProgramsOf(Database& db, const QString& identifier);

    QString ClassName;
    QString SystemCode;
    QString CommandLine;
};
