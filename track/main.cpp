// orvel-track: the tracking page of consignment notes, served from the centre.
#include "TrackConfig.h"
#include "TrackService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

// Prints the message on standard error and returns exit status 1 for main to return.
int fail(const QString& message)
{
    std::fprintf(stderr, "orvel-track: %s\n", qUtf8Printable(message));
    return 1;
}

// "ADDRESS:PORT" or "[IPv6]:PORT".
bool parseListen(const QString& text, QHostAddress* address, quint16* port)
{
    // Takes the last colon, so an IPv6 host keeps its own colons: "[::1]:8080" gives host ::1 and
    // port 8080. With no colon at all, colon is -1 and the check below fails.
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint value = text.mid(colon + 1).toUInt(&ok);
    *port = quint16(value);
    // The range is checked here, after the cast, so 70000 is refused rather than wrapped; port 0
    // passes and asks for a free port.
    return colon > 0 && ok && value <= 65535 && address->setAddress(host);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves the tracking page /t/<waybill number>?k=<key> of the notes of the central database.\n"
        "The configuration file names the centre as <central> and the service as\n"
        "<track secretfile=\"track.key\" burst=\"20\" perminute=\"30\"/>."));
    parser.addHelpOption();
    // The default number of workers is capped at 64 to match the range checked below.
    parser.addOptions({{QStringLiteral("config"), QStringLiteral("the configuration file"), QStringLiteral("FILE")},
                       {QStringLiteral("listen"), QStringLiteral("address and port (default 127.0.0.1:8080)"), QStringLiteral("ADDRESS:PORT"),
                        QStringLiteral("127.0.0.1:8080")},
                       {QStringLiteral("workers"), QStringLiteral("worker threads, each with a connection to the centre (default: one per core)"),
                        QStringLiteral("N"), QString::number(qMin(QThread::idealThreadCount(), 64))}});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("config")))
        return fail(QStringLiteral("--config FILE is required"));
    QHostAddress address;
    quint16 port = 0;
    if (!parseListen(parser.value(QStringLiteral("listen")), &address, &port))
        return fail(QStringLiteral("--listen takes ADDRESS:PORT, not ") + parser.value(QStringLiteral("listen")));
    bool ok = false;
    const int workers = parser.value(QStringLiteral("workers")).toInt(&ok);
    if (!ok || workers < 1 || workers > 64)
        return fail(QStringLiteral("--workers takes 1 to 64"));

    TrackConfig config;
    ErrorInfo error;
    if (!TrackConfig::Load(parser.value(QStringLiteral("config")), &config, &error))
        return fail(error.Message);
    TrackService service(config);
    // Start returns 0 on failure, which cannot be mistaken for a port, since a successful listen
    // on port 0 reports the port actually chosen.
    const quint16 listening = service.Start(address, port, workers);
    if (listening == 0)
        return fail(service.LastError().Message);
    // Prints the port actually bound, which differs from --listen when that asked for 0.
    std::fprintf(stderr, "orvel-track: listening on %s:%u\n", qUtf8Printable(address.toString()), unsigned(listening));
    // The main thread's loop serves the listener; the workers run their own loops.
    return app.exec();
}
