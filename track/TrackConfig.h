#pragma once

#include "platform/database/ConnectionSettings.h"
#include "platform/database/ErrorInfo.h"

#include <QByteArray>
#include <QString>

// What orvel-track reads from its configuration file: the central database as the office programs
// name it (/configuration/central) and /configuration/track:
//   <track secretfile="track.key" burst="20" perminute="30"/>
// secretfile: the network's tracking secret, 64 hex digits (TrackKey), relative to the folder of
// the configuration file; burst: the requests one address may make at once, perminute: how many
// it may make a minute after that.
struct TrackConfig {
    ConnectionSettings central;
    QByteArray secret;
    int burst = 20;
    int perMinute = 30;

    // False with the reason when the file, the central element or the secret cannot be read.
    static bool Load(const QString& configFile, TrackConfig* out, ErrorInfo* error);
};
