/*
 * Builds the demo office for a fixed day, generating the notes first and then letting DemoJourney
 * travel them. The tests check that every state of each chain occurs, and that each note's state
 * columns agree with its last journal record that was not undone. They also check that all seven
 * alert sections hold notes, with the dispatch section bounded by the journey's start date.
 */
#include "JourneyFixture.h"

#include "hosts/AlertListModel.h"
#include "hosts/AlertSections.h"
#include "platform/database/ErrorInfo.h"
#include "platform/system/OfficeCode.h"
#include "platform/upgrade/NoteJourneySchema.h"
#include "tools/schema/DemoJourney.h"
#include "tools/schema/DemoNotes.h"

#include <QHash>

namespace {

const QDate kToday(2026, 12, 12);
// The number of notes generated, which is checked again against the cnote table below.
constexpr int kNotes = 500;

// The demo office of README's first command: 500 demo notes, the newest of them travelled.
class JourneyDemo : public OfficeTest {
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        if (HasFatalFailure())
            return;
        ErrorInfo error;
        ASSERT_TRUE(DemoNotes::Generate(db(), kNotes, 1, kToday, &error)) << error.Message.toStdString();
        ASSERT_TRUE(DemoJourney::Travel(db(), QStringLiteral("admin"), kToday, &error)) << error.Message.toStdString();
    }

    // Runs a query, and fails the test without stopping it if the database reported an error.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {})
    {
        const QList<QVariantList> result = db().Execute(sql, values).Recordset().GetRows();
        EXPECT_TRUE(db().LastError().IsEmpty()) << db().LastError().Message.toStdString();
        return result;
    }
};

TEST_P(JourneyDemo, EveryStateOfEveryChainHasNotes)
{
    const struct {
        const char* column;
        QStringList states;
    } chains[] = {
        {"journey", {"开单", "已发车", "已到达", "已签收", "作废"}},
        {"receiptstate", {"未回", "已回", "已交客户"}},
        {"moneystate", {"待收", "已收", "已汇回", "已付"}},
    };
    for (const auto& chain : chains) {
        for (const QString& state : chain.states) {
            SCOPED_TRACE(std::string(chain.column) + " " + state.toStdString());
            // The column name is spliced into the SQL and the state is bound, and each state must
            // hold at least one note.
            EXPECT_GT(value(QStringLiteral("select count(*) from cnote where %1=?").arg(QLatin1String(chain.column)), {state}).toInt(), 0);
        }
    }
}

// Each chain of each note stands where its last journal record took it; a chain never moved
// stands at its first state.
TEST_P(JourneyDemo, EachNoteIsInTheStateItsJournalLastRecorded)
{
    // Journal rows are read in event order, so each later record overwrites the one before. Each
    // key ends at its chain's last state, and undone records are left out.
    QHash<QString, QString> last;  // note id and chain caption -> new state of its last record
    for (const QVariantList& row : rows(QStringLiteral("select cnoteID, chain, newstate from cnote_journal where undone=0 order by eventid")))
        last[row.value(0).toString() + u'/' + row.value(1).toString()] = row.value(2).toString();
    ASSERT_FALSE(last.isEmpty());
    const QList<JourneyRules::Chain> chains = {JourneyRules::Chain::Note, JourneyRules::Chain::Receipt, JourneyRules::Chain::Money};
    int moved = 0;
    for (const QVariantList& row : rows(QStringLiteral("select cnoteID, journey, receiptstate, moneystate from cnote"))) {
        for (int c = 0; c < chains.size(); ++c) {
            const QString key = row.value(0).toString() + u'/' + JourneyRules::Caption(chains[c]);
            const QString state = row.value(c + 1).toString();
            // A chain with no record must still stand at its chain's Initial state.
            EXPECT_EQ(state, last.value(key, JourneyRules::Initial(chains[c]))) << key.toStdString();
            moved += last.contains(key);
        }
    }
    // moved counts the journal keys that match a note and chain in cnote. Equality means no
    // journal record points at a note missing from cnote.
    EXPECT_EQ(moved, last.size());
}

// Every section of today's work has notes; the notes to dispatch are the entered ones from the
// oldest travelling note on, the older demo notes being from before the journey.
TEST_P(JourneyDemo, EverySectionOfTodaysWorkHasNotes)
{
    const QList<QVariantList> dates = rows(QStringLiteral("select cnoteDate from cnote order by cnoteDate desc, cnoteID desc"));
    ASSERT_EQ(dates.size(), kNotes);
    // The start date is the date of the kTravellers-th newest note, ordered newest first with the
    // id breaking ties.
    const QDate since = dates[DemoJourney::kTravellers - 1].value(0).toDate();
    EXPECT_EQ(OfficeCode::Setting(db(), NoteJourneySchema::kSinceKey), since.toString(Qt::ISODate));

    AlertListModel list;
    ErrorInfo error;
    ASSERT_TRUE(list.Reload(&db(), AlertSections::Today(db(), kToday), [](int) { return true; }, AlertListModel::kPageSize, &error))
        << error.Message.toStdString();
    ASSERT_EQ(list.Sections().size(), 7);
    for (const AlertListModel::SectionRows& section : list.Sections())
        EXPECT_GT(section.count, 0) << section.caption.toStdString();
    const int toDispatch = value(QStringLiteral("select count(*) from cnote where journey='开单' and cnoteDate>=? and cnoteDate<=?"),
                                 {db().DateValue(since), db().DateValue(kToday)})
                               .toInt();
    // Fewer entered notes fall in range than travelled, so some travelling notes have moved past
    // entry.
    EXPECT_LT(toDispatch, DemoJourney::kTravellers);
    // The first section's count must equal the entered notes dated from since up to today.
    EXPECT_EQ(list.Sections()[0].count, toDispatch);
}

ORVEL_OFFICE_ENGINES(JourneyDemo);

}  // namespace
