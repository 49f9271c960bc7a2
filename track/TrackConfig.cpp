/*
 * Load fills the central connection settings from the file first, then parses the same file again
 * for the track element, reads the secret file it names through TrackKey and checks burst and
 * perminute last. It stops at the first failure and leaves the fields already filled in *out.
 */
#include "TrackConfig.h"

#include "platform/security/TrackKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

namespace {

// A whole number of at least 1 from the attribute; fallback when it is absent.
bool positive(const pugi::xml_node& node, const char* name, int fallback, int* out)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        *out = fallback;
        return true;
    }
    bool ok = false;
    *out = QString::fromUtf8(attribute.value()).trimmed().toInt(&ok);
    return ok && *out >= 1;
}

}  // namespace

bool TrackConfig::Load(const QString& configFile, TrackConfig* out, ErrorInfo* error)
{
    if (!ConnectionSettings::FromConfigFile(configFile, &out->central, QStringLiteral("central"), error))
        return false;
    pugi::xml_document doc;
    const QFileInfo info(configFile);
    if (!doc.load_file(info.absoluteFilePath().toLocal8Bit().constData()))
        return Fail(error, QStringLiteral("cannot read %1").arg(configFile));
    const pugi::xml_node track = doc.select_node("/configuration/track").node();
    if (!track)
        return Fail(error, QStringLiteral("%1 has no /configuration/track element").arg(configFile));
    const QString secretFile = QString::fromUtf8(track.attribute("secretfile").value());
    if (secretFile.isEmpty())
        return Fail(error, QStringLiteral("/configuration/track names no secretfile"));
    // A relative secretfile is resolved against the configuration file's folder; an absolute one
    // is used as it stands.
    QFile file(info.absoluteDir().absoluteFilePath(secretFile));
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("cannot read the secret file %1: %2").arg(file.fileName(), file.errorString()));
    ErrorInfo secretError;
    // At most 1024 bytes are read and taken as Latin-1 text.
    if (!TrackKey::ParseSecret(QString::fromLatin1(file.read(1024)), &out->secret, &secretError))
        return Fail(error, file.fileName() + QStringLiteral(": ") + secretError.Message);
    if (!positive(track, "burst", 20, &out->burst) || !positive(track, "perminute", 30, &out->perMinute))
        return Fail(error, QStringLiteral("burst and perminute of /configuration/track must be whole numbers of at least 1"));
    return true;
}
