/*
 * Sets or shows the fee an office keeps of collected goods money when it pays that money out. The
 * options are checked and the value parsed before the database is opened. The office is then taken
 * from the positional, or read as this office's code. The fee is written when --percent or --fixed
 * was given, and in every case the stored fee is read back and printed as office, kind and value.
 */
#include "PayoutFeeCommand.h"

#include "AdminDatabase.h"
#include "Console.h"
#include "modules/cnote/journey/PayoutFee.h"
#include "platform/database/Database.h"
#include "platform/grid/NumberText.h"
#include "platform/system/OfficeCode.h"

int runPayoutFeeCommand(const QStringList& args)
{
    const QString command = QStringLiteral("payout-fee");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "payout-fee [OFFICE] [--percent P | --fixed F]\n"
        "Sets the fee the office keeps of each note's collected goods money when it pays it out: P percent\n"
        "of the amount (0 to 100) or F per note, never more than the amount. OFFICE is an office code;\n"
        "without it, this office. Without --percent and --fixed it prints the fee: office, kind, value."));
    AdminDatabase::AddOptions(parser);
    parser.addOptions({
        {QStringLiteral("percent"), QStringLiteral("The fee in percent of the amount."), QStringLiteral("P")},
        {QStringLiteral("fixed"), QStringLiteral("The fee per note."), QStringLiteral("F")},
    });
    parser.addPositionalArgument(QStringLiteral("office"), QStringLiteral("The office code (default: this office)."), QStringLiteral("[OFFICE]"));
    int exitCode = 0;
    if (!Console::Parse(parser, command, args, &exitCode))
        return exitCode;
    const bool percent = parser.isSet(QStringLiteral("percent"));
    const bool fixed = parser.isSet(QStringLiteral("fixed"));
    if (percent && fixed)
        return Console::Fail(command, QStringLiteral("give either --percent P or --fixed F"));
    if (parser.positionalArguments().size() > 1)
        return Console::Fail(command, QStringLiteral("give at most one office"));
    std::optional<PayoutFee> fee;
    if (percent || fixed) {
        const QString text = parser.value(percent ? QStringLiteral("percent") : QStringLiteral("fixed"));
        // NumberText::Parse returns nothing for text it cannot read, which stops the command
        // before any connection is made.
        const std::optional<double> value = NumberText::Parse(text);
        if (!value)
            return Console::Fail(command, QStringLiteral("not a number: ") + text);
        fee = PayoutFee{percent ? PayoutFee::Kind::Percent : PayoutFee::Kind::Fixed, *value};
    }

    Database db;
    ErrorInfo error;
    if (!AdminDatabase::Open(parser, db, &error))
        return Console::Fail(command, error);
    // Starts true so that a given OFFICE, which skips OfficeCode::Read, passes the check below.
    bool ok = true;
    const QString office = parser.positionalArguments().isEmpty() ? OfficeCode::Read(db, &ok) : parser.positionalArguments().constFirst();
    if (!ok)
        return Console::Fail(command, QStringLiteral("读取网点代码失败"));
    if (fee && !PayoutFee::Write(db, office, *fee, &error))
        return Console::Fail(command, error);
    PayoutFee stored;
    // Reading back after a write prints what the database now holds rather than the input.
    if (!PayoutFee::Read(db, office, &stored))
        return Console::Fail(command, db.TakeError().Message);
    // Any kind other than Fixed prints the percent label.
    Console::Out() << office << '\t' << (stored.kind == PayoutFee::Kind::Fixed ? QStringLiteral("固定") : QStringLiteral("比例")) << '\t'
                   << NumberText::Plain(stored.value) << Qt::endl;
    return 0;
}
