#pragma once

#include <QString>

class Database;

// The record of one program number in xt_objects: the class of its add-in and its command line.
class ObjectDefinition {
public:
    // False when the program has no row or the query fails; the fields are then empty.
    bool Load(Database& db, int program);

    QString ClassName;
    QString CommandLine;
};
