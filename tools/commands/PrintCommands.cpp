/*
 * Runs the three print subcommands that write a PDF: a consignment note by waybill number, a
 * catalogued report, and a trip's vehicle list. Each one parses its options with addPrintOptions
 * and Console::Parse and checks its positional argument and --pdf. Only then does it open a
 * PrintSession, which connects the office database and prepares AppSystem on it. The note and
 * report paths hang collectErrors on their component, so texts it raises become the failure
 * message through failWith; the trip path takes its message from TripManifest. Every path returns
 * 0 on success or the value Console::Fail gives.
 */
#include "PrintCommands.h"

#include "AdminDatabase.h"
#include "Console.h"
#include "ReportCatalog.h"
#include "hosts/ReportHost.h"
#include "modules/cnote/forms/CNOTE_S.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/database/Database.h"
#include "modules/cnote/print/NotePrinter.h"
#include "modules/cnote/print/TripManifest.h"
#include "platform/system/AppSystem.h"

#include <QFile>

#include <memory>

namespace {

// The session a print needs: the office database, AppSystem on it with the program folder,
// today's operation date and the company of the first account set.
class PrintSession {
public:
    // Opening is ordered: the database must be open before AppSystem is initialised on it, and
    // AppInfo is filled only after Init succeeds. The company lookup is optional: when it fails or
    // sysdatabase is empty, UserInfo gets no company values and Open still returns true.
    bool Open(const QCommandLineParser& parser, ErrorInfo* error)
    {
        if (!AdminDatabase::Open(parser, m_db, error))
            return false;
        if (!m_system.Init(&m_db, 0)) {
            error->Message = m_system.LastError().Message;
            return false;
        }
        AppInfoData& info = m_system.AppInfo();
        info.AppPath = AdminDatabase::ProgramFolder(parser);
        info.UserName = QStringLiteral("admin");
        info.OperationDate = QDate::currentDate();
        info.Caption = QStringLiteral("orvel-admin");
        // top 1 with order by zt_code takes the account set with the lowest code; for example,
        // codes 002 and 001 give the name and phone of 001.
        DbRecordset rs = m_db.Execute(QStringLiteral("select top 1 zt_coname, zt_phone from sysdatabase order by zt_code"), 1).Recordset();
        if (m_db.LastError().IsEmpty() && !rs.Eof()) {
            for (const QString& column : {QStringLiteral("zt_coname"), QStringLiteral("zt_phone")})
                m_system.UserInfo().SetValue(column, rs.Field(column).toString());
        }
        // Clears any error of that lookup, so callers that test LastError after their own queries,
        // as runPrintCommand does, do not see it.
        m_db.ClearError();
        return true;
    }

    Database& Db() { return m_db; }
    AppSystem& System() { return m_system; }

private:
    // Declared before m_system, so it is built first and destroyed last; AppSystem is handed its
    // address in Open.
    Database m_db;
    AppSystem m_system;
};

// Collects the failure texts a component raises.
template <typename Component>
void collectErrors(Component& component, QStringList& errors)
{
    // Only the first argument of ErrMessage is kept; the int and the second text are dropped. The
    // component is the connection's context, so the connection ends with it.
    QObject::connect(&component, &Component::ErrMessage, &component,
                     [&errors](const QString& text, int, const QString&) { errors.append(text); });
}

// Joins everything collected with "; ", so two texts a and b give "a; b"; the fallback is used
// only when the component raised nothing.
int failWith(const QString& command, const QStringList& errors, const QString& fallback)
{
    return Console::Fail(command, errors.isEmpty() ? fallback : errors.join(QStringLiteral("; ")));
}

// The options every print command takes: the database and the PDF file.
void addPrintOptions(QCommandLineParser& parser, const QString& description)
{
    parser.setApplicationDescription(description);
    AdminDatabase::AddOptions(parser);
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("The PDF file to write."), QStringLiteral("FILE")});
}

}  // namespace

int runPrintCommand(const QStringList& args)
{
    const QString command = QStringLiteral("print");
    QCommandLineParser parser;
    addPrintOptions(parser, QStringLiteral(
        "Prints a consignment note as the note form does (its print file under selfPrint, then the waybill\n"
        "pages with their copies) into a PDF file, on the default page set-up."));
    parser.addOption({QStringLiteral("program"), QStringLiteral("The note program, when the number occurs in several."),
                      QStringLiteral("N")});
    parser.addPositionalArgument(QStringLiteral("number"), QStringLiteral("The waybill number."));
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    // Option checks come before the session opens, so a wrong command line fails without
    // connecting to the database.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(QStringLiteral("pdf")))
        return Console::Fail(command, QStringLiteral("give one waybill number and --pdf FILE"));

    ErrorInfo error;
    PrintSession session;
    if (!session.Open(parser, &error))
        return Console::Fail(command, error);
    const QString number = parser.positionalArguments().constFirst();
    // cnoteNumber can match in several programs: --program narrows the match, and otherwise the
    // order by below picks the lowest progid and, within it, the lowest cnoteID.
    QString sql = QStringLiteral("select cnoteID, progid from cnote where cnoteNumber=?");
    QVariantList values{number};
    if (parser.isSet(QStringLiteral("program"))) {
        sql += QStringLiteral(" and progid=?");
        values.append(parser.value(QStringLiteral("program")).toInt());
    }
    DbRecordset rs = session.Db().Execute(sql + QStringLiteral(" order by progid, cnoteID"), values).Recordset();
    if (!session.Db().LastError().IsEmpty())
        return Console::Fail(command, session.Db().LastError().Message);
    if (rs.Eof())
        return Console::Fail(command, QStringLiteral("no note numbered %1").arg(number));
    const int id = rs.Field(QStringLiteral("cnoteID")).toInt();
    const int program = rs.Field(QStringLiteral("progid")).toInt();
    rs.Close();

    CNOTE_S form;
    QStringList errors;
    collectErrors(form, errors);
    // RecordTop shows a record, and the id check makes sure it is the note asked for; a mismatch
    // is reported as the note not being shown.
    if (!form.Init(&session.System(), program, id) || !form.RecordTop() || form.GetID() != id)
        return failWith(command, errors, QStringLiteral("note %1 could not be shown").arg(number));
    if (!form.DoPrint())
        return failWith(command, errors, QStringLiteral("the print file could not be written"));
    NotePrinter printer(session.System());
    // ReturnPrintName names the print file DoPrint wrote, and NotePrinter turns that file into the
    // PDF at --pdf.
    const bool printed = printer.SavePdf(form.ReturnPrintName(), parser.value(QStringLiteral("pdf")));
    // A warning is written to the error stream whether or not the PDF was saved; only the outcome
    // of SavePdf decides the exit code.
    if (!printer.LastWarning().isEmpty())
        Console::Err() << "orvel-admin " << command << ": " << printer.LastWarning() << Qt::endl;
    return printed ? 0 : Console::Fail(command, printer.LastError());
}

int runPrintReportCommand(const QStringList& args)
{
    const QString command = QStringLiteral("print-report");
    QCommandLineParser parser;
    addPrintOptions(parser, QStringLiteral(
                                "Refreshes a report (%1; by code or title) with the installation's stored\n"
                                "layout and prints it into a PDF file, on the default page set-up. --date D is the day of a report\n"
                                "of one day, or both ends of a date range; --from and --to give a range. Empty dates are today.")
                                .arg(ReportCatalog::Names()));
    ReportCatalog::AddOptions(parser);
    parser.addPositionalArgument(QStringLiteral("report"), QStringLiteral("The report's code or title."));
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    // The report name and box texts are checked before the session opens, so an unknown report or
    // clashing dates fail without a database.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(QStringLiteral("pdf")))
        return Console::Fail(command, QStringLiteral("give one report and --pdf FILE"));
    const QString name = parser.positionalArguments().constFirst();
    const ReportCatalog::Entry* chosen = ReportCatalog::Find(name);
    if (!chosen)
        return Console::Fail(command, QStringLiteral("unknown report %1 (%2)").arg(name, ReportCatalog::Names()));
    QMap<int, QString> boxes;
    ErrorInfo refused;
    if (!ReportCatalog::BoxTexts(parser, *chosen, &boxes, &refused))
        return Console::Fail(command, refused.Message);

    ErrorInfo error;
    PrintSession session;
    if (!session.Open(parser, &error))
        return Console::Fail(command, error);
    // The report's program comes from xt_objects by class name; toInt gives 0 for a null value,
    // and the cleared error keeps this lookup from affecting later checks.
    const QVariant program = session.Db().Execute(QStringLiteral("select ProgID from xt_objects where ClassName=?"),
                                                  {QString::fromLatin1(chosen->className)}).Value();
    session.Db().ClearError();

    std::unique_ptr<NoteReport> report = chosen->make();
    QStringList errors;
    collectErrors(*report, errors);
    report->Init(&session.System(), program.toInt());
    // The stored layout for this program is applied only when its file exists; otherwise no layout
    // file is loaded.
    const QString layout = ReportHost::StandardLayoutFileName(session.System().AppInfo().AppPath, program.toInt());
    if (QFile::exists(layout))
        report->DoGetFormStatus(layout);
    // Box texts are written after the layout, so the command-line values are the last ones set in
    // those boxes.
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        report->Box(it.key())->SetText(it.value());
    if (!report->Refresh())
        return failWith(command, errors, QStringLiteral("the report could not be refreshed"));
    if (!report->SavePdf(parser.value(QStringLiteral("pdf"))))
        return failWith(command, errors, QStringLiteral("the report could not be printed"));
    return 0;
}

int runPrintTripCommand(const QStringList& args)
{
    const QString command = QStringLiteral("print-trip");
    QCommandLineParser parser;
    addPrintOptions(parser, QStringLiteral(
        "Prints the 发车单 of a trip (the vehicle of a 发车 and its notes, with their totals) into a PDF file,\n"
        "on the default page set-up."));
    parser.addPositionalArgument(QStringLiteral("trip"), QStringLiteral("The trip number (车次)."));
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    // value(0) is empty when no argument was given, which fails conversion just as non-numeric
    // text like 12a does; the size check rejects extra arguments.
    bool number = false;
    const qint64 trip = parser.positionalArguments().value(0).toLongLong(&number);
    if (parser.positionalArguments().size() != 1 || !number || !parser.isSet(QStringLiteral("pdf")))
        return Console::Fail(command, QStringLiteral("give one trip number and --pdf FILE"));

    ErrorInfo error;
    PrintSession session;
    if (!session.Open(parser, &error))
        return Console::Fail(command, error);
    TripManifest manifest(session.System());
    return manifest.SavePdf(trip, parser.value(QStringLiteral("pdf"))) ? 0 : Console::Fail(command, manifest.LastError().Message);
}
