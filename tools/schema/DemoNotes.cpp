/*
 * Fills the office database with random but repeatable consignment notes, their goods lines, and
 * the numbering state that lets later numbering continue after them. Generate runs insertNotes
 * through RunInTransaction. insertNotes prepares three insert statements on the database's named
 * Qt connection. It then draws each note's date, number, parties, fees and goods lines from one
 * seeded generator, and finally stores each day's last running number.
 */
#include "DemoNotes.h"

#include "StandardData.h"
#include "Transaction.h"
#include "platform/database/Database.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <array>

namespace {

const std::array kCities = {"北京", "上海", "广州", "深圳", "天津", "重庆", "成都", "武汉", "杭州", "南京",
                            "西安", "郑州", "长沙", "沈阳", "青岛", "厦门", "昆明", "济南", "合肥", "福州"};
const std::array kCompanies = {"华联商贸有限公司", "东方电器厂", "宏达机械有限公司", "新世纪服装厂", "金桥食品公司",
                               "长城五金批发部", "天成建材有限公司", "恒通物流中心", "益民医药公司", "光明纸业有限公司",
                               "远航电子科技公司", "丰收农资站"};
const std::array kPeople = {"张伟", "王芳", "李娜", "刘强", "陈静", "杨洋", "赵磊", "黄敏", "周杰", "吴丽"};
const std::array kGoods = {"电视机", "洗衣机", "服装", "茶叶", "五金配件", "书籍", "药品", "纸箱", "电缆", "轮胎",
                           "办公桌椅", "陶瓷"};
const std::array kPackaging = {"纸箱", "木箱", "编织袋", "托盘", "散装"};
const std::array kModes = {"自提", "直送", ""};

template <typename Array>
QString pick(QRandomGenerator& rng, const Array& values)
{
    // Each element has an equal chance of being picked; the arrays hold UTF-8 literals.
    return QString::fromUtf8(values[rng.bounded(static_cast<int>(values.size()))]);
}

double money(QRandomGenerator& rng, int max)
{
    // The result is whole cents below max: money(rng, 3000) lies between 0.00 and 2999.99.
    return rng.bounded(max * 100) / 100.0;
}

QString phone(QRandomGenerator& rng)
{
    // Nine random digits after 13 give an 11-digit number.
    return QStringLiteral("13%1").arg(rng.bounded(100000000, 999999999));
}

// Binds the values in order and executes; false with the driver's message in *error.
bool execute(QSqlQuery& query, const QVariantList& values, ErrorInfo* error)
{
    // Values are bound by position, so their order must match the question marks of the prepared
    // statement.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (query.exec())
        return true;
    return Fail(error, query.lastError().text());
}

bool insertNotes(Database& db, int count, quint32 seed, const QDate& today, ErrorInfo* error)
{
    // The false argument asks Qt not to open the connection; the statements run on the connection
    // the Database object already holds under that name.
    QSqlDatabase connection = QSqlDatabase::database(db.ConnectionName(), false);
    QSqlQuery note(connection);
    QSqlQuery line(connection);
    QSqlQuery state(connection);
    // The reported error joins the three statements' messages; a statement that failed or was
    // never prepared adds its own message, and the others add nothing.
    if (!note.prepare(QStringLiteral(
            "insert into cnote (cnoteID, progid, smark, status, cnoteDate, cnoteNumber, startway, endway, midway1, midway2, "
            "fromName, fromAddr, fromPhone, fromLxr, toName, toAddr, toPhone, toLxr, yuanfee, zhisongfee, biaofee, qitafee, "
            "hejiyunfee, xianjin, quankuan, tihuofukuan, huikou, yifuhuikou, toyunfee, tohuokuan, songhuodan, fapiao, "
            "qianshou, qianID, rk, sl, sk, comments, consignMode, signhd, signfp, zdr, zdDate, shr, shDate) values "
            "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))
        || !line.prepare(QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods, piece, packaging, weight, "
                                        "bulkfactor, ward, feeweight) values (?,?,?,?,?,?,?,?,?)"))
        || !state.prepare(QStringLiteral("insert into xt_numberstate (progid, datekey, lastno) values (?,?,?)")))
        return Fail(error, note.lastError().text() + line.lastError().text() + state.lastError().text());

    // Numbers follow the note program's rule, so that an office's code begins them.
    const QString prefix = db.Execute(QStringLiteral("select prefix from xt_numbering where progid=?"), {StandardData::kNoteProgram}).Value().toString();
    QRandomGenerator rng(seed);
    // With an empty table the maximum is null, which converts to 0, so ids start at 1.
    const int firstId = db.Execute(QStringLiteral("select max(cnoteID) from cnote"), 1).Value().toInt() + 1;
    QHash<QString, int> perDay;  // date key -> last running number
    // Every value comes from one generator in a fixed order, and a braced list is evaluated left
    // to right. Adding, removing or moving a draw therefore changes every later note for the same
    // seed.
    for (int i = 0; i < count; ++i) {
        // Dates go back 0 to 364 days from today.
        const QDate date = today.addDays(-rng.bounded(365));
        const QString dateKey = date.toString(QStringLiteral("yyyyMMdd"));
        // The running number counts per date: the third note drawn for a day gets 0003 after the
        // prefix and the date key.
        const int running = ++perDay[dateKey];
        const QString number = prefix + dateKey + QStringLiteral("%1").arg(running, 4, 10, QLatin1Char('0'));
        const QString isoDate = date.toString(Qt::ISODate);
        // One note in four is audited, with status code 02 and a checker and check date; the
        // others get 01 and a null check date.
        const bool audited = rng.bounded(4) == 0;
        const double freight = money(rng, 3000), direct = money(rng, 200), insurance = money(rng, 100), other = money(rng, 50);
        const double subtotal = freight + direct + insurance + other;
        const int split = rng.bounded(3);
        const QString from = pick(rng, kCities);
        QString to = pick(rng, kCities);
        // A repeated city is drawn once more, and that second draw is kept as it is.
        if (to == from)
            to = pick(rng, kCities);
        // The values follow the column list one for one. split puts the subtotal into exactly one
        // of the three payment columns. tohuokuan, which DemoJourney reads as its money flag, gets
        // an amount for about one note in five. signhd, its receipt flag, is 0 or 1.
        const QVariantList noteValues = {
            firstId + i, StandardData::kNoteProgram, audited ? "02" : "01", audited ? QStringLiteral("审核") : QStringLiteral("填单"),
            isoDate, number, from, to, QString(), QString(),
            pick(rng, kCompanies), from + QStringLiteral("市工业路%1号").arg(rng.bounded(1, 300)), phone(rng), pick(rng, kPeople),
            pick(rng, kCompanies), to + QStringLiteral("市商业街%1号").arg(rng.bounded(1, 300)), phone(rng), pick(rng, kPeople),
            freight, direct, insurance, other, subtotal,
            split == 0 ? subtotal : 0.0, split == 1 ? subtotal : 0.0, split == 2 ? subtotal : 0.0,
            money(rng, 50), 0.0, 0.0, rng.bounded(5) == 0 ? money(rng, 5000) : 0.0,
            rng.bounded(3), rng.bounded(2), QString(), QString(), pick(rng, kPeople), pick(rng, kPeople), pick(rng, kPeople),
            QString(), pick(rng, kModes), rng.bounded(2), rng.bounded(2), QStringLiteral("admin"), isoDate,
            audited ? QStringLiteral("admin") : QString(), audited ? QVariant(isoDate) : QVariant(QMetaType(QMetaType::QString)),
        };
        if (!execute(note, noteValues, error))
            return false;
        // Each note gets 1 to 5 lines, since the upper bound is excluded. The fee weight is the
        // weight times 1.1, so 100.0 gives 110.0.
        const int lines = rng.bounded(1, 6);
        for (int row = 1; row <= lines; ++row) {
            const double weight = rng.bounded(1, 20000) / 10.0;
            if (!execute(line, {number, row, pick(rng, kGoods), rng.bounded(1, 200), pick(rng, kPackaging), weight,
                                rng.bounded(1, 500) / 100.0, money(rng, 20000), weight * 1.1},
                         error))
                return false;
        }
    }
    // The numbering continues after the demo numbers of each day.
    for (auto it = perDay.cbegin(); it != perDay.cend(); ++it) {
        // lastno is the number of demo notes drawn for that date, which is also the date's highest
        // running number.
        if (!execute(state, {StandardData::kNoteProgram, it.key(), it.value()}, error))
            return false;
    }
    return true;
}

}  // namespace

bool DemoNotes::Generate(Database& db, int count, quint32 seed, const QDate& today, ErrorInfo* error)
{
    // A zero or negative count inserts nothing and still succeeds.
    if (count <= 0)
        return true;
    return RunInTransaction(db, [&](ErrorInfo* failure) { return insertNotes(db, count, seed, today, failure); }, error);
}
