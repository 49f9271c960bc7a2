#pragma once

#include "platform/database/ConnectionSettings.h"

#include <QFile>
#include <QStringList>

// The info file that pg-cluster.sh writes for the private PostgreSQL cluster holds one line
// "host port user database folder".

// Its fields; empty when the file cannot be read (the cluster is not running).
inline QStringList ClusterInfoFields(const QString& infoFile)
{
    QFile file(infoFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The server the fields name.
inline ConnectionSettings ClusterServer(const QStringList& fields)
{
    ConnectionSettings s;
    s.driver = QStringLiteral("pgsql");
    s.host = fields.value(0);
    s.port = fields.value(1).toInt();
    s.user = fields.value(2);
    s.name = fields.value(3);
    return s;
}
