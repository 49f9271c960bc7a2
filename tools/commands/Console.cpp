/*
 * Console helpers shared by subcommands: one output and one error stream, option parsing with help
 * handling, and failure messages that return exit codes (2 for bad arguments, 0 after help, 1 for
 * failures).
 */
#include "Console.h"

#include <cstdio>

QTextStream& Console::Out()
{
    // Created on first use and kept for the process, so all writes go through one buffered stream.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& Console::Err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool Console::Parse(QCommandLineParser& parser, const QString& command, const QStringList& args, int* exitCode,
                    const QString& usage)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    parser.addOption(help);
    // QCommandLineParser treats the first element as the program name, so the command name is put
    // before args.
    if (!parser.parse(QStringList{QStringLiteral("orvel-admin ") + command} + args)) {
        Err() << "orvel-admin " << command << ": " << parser.errorText() << Qt::endl;
        *exitCode = 2;
        return false;
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // usage replaces the help text's first line, up to the first newline; Parse returns false
        // after help as well, so the caller exits with *exitCode.
        if (!usage.isEmpty())
            text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: orvel-admin ") + usage);
        Out() << text << Qt::flush;
        *exitCode = 0;
        return false;
    }
    return true;
}

int Console::Fail(const QString& command, const QString& message)
{
    Err() << "orvel-admin " << command << ": " << message << Qt::endl;
    return 1;
}

int Console::Fail(const QString& command, const ErrorInfo& error)
{
    return Fail(command, error.Message);
}
