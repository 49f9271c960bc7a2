#include "CnoteFixture.h"

#include "modules/cnote/forms/QuickSearch.h"
#include "platform/print/PrintDocument.h"

// Every field of the note's description, walked one by one: a field added to the description is
// covered here without a test of its own.
namespace {

using namespace CnoteFields;

// A value the operator could type into the box of field, distinct for every box.
QString typed(const Field& field)
{
    switch (field.kind) {
    case Kind::Date:
        return QDate(2026, 1, 1).addDays(field.box).toString(QStringLiteral("yyyy-MM-dd"));
    case Kind::Money:
    case Kind::Subtotal:
        return QString::number(field.box * 10 + 0.25);
    case Kind::Count:
        return QString::number(field.box + 1);
    case Kind::Text:
        break;
    }
    return QStringLiteral("值%1-%2").arg(field.box).arg(QLatin1String(field.key));
}

class CnoteDescriptionTest : public CnoteTest {
protected:
    // A new note saved through the form with every box that saving writes filled by typed().
    qint64 saveTyped()
    {
        EXPECT_TRUE(m_form->FileNew());
        m_form->View().ReuseData()->setChecked(false);
        for (const Field& field : kFields) {
            if (field.writer == Writer::Save)
                box(field.box)->SetText(typed(field));
        }
        EXPECT_TRUE(m_form->FileSave()) << (m_dialogs.Requests().isEmpty() ? "" : m_dialogs.Requests().last().text.toStdString());
        return m_form->GetID();
    }

    // The stored value of the field as the box shows it, read with a statement of its own.
    QString storedText(const Field& field, qint64 id)
    {
        const QVariant stored = db().Execute(QStringLiteral("select ") + QString::fromLatin1(field.column)
                                                 + QStringLiteral(" from cnote where cnoteID=?"),
                                             {id})
                                    .Value();
        EXPECT_TRUE(db().LastError().IsEmpty()) << field.column << ": " << db().TakeError().Message.toStdString();
        if (field.kind == Kind::Date)
            return stored.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (field.kind != Kind::Text)
            return QString::number(stored.toDouble());
        return stored.toString();
    }
};

TEST_P(CnoteDescriptionTest, EveryFieldIsStoredInItsColumnAndShownAgainInItsBox)
{
    const qint64 id = saveTyped();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(m_form->Check());
    const QString audited[] = {QStringLiteral("admin"), QStringLiteral("2026-03-15")};  // auditor, audit date
    auto expected = [&](const Field& field) {
        return field.writer == Writer::Save ? typed(field) : audited[field.kind == Kind::Date ? 1 : 0];
    };
    for (const Field& field : kFields)
        EXPECT_EQ(storedText(field, id), expected(field)) << field.key;

    const std::unique_ptr<CNOTE_S> shown = openForm(kProgram, int(id));
    ASSERT_TRUE(shown->Refresh());
    for (const Field& field : kFields)
        EXPECT_EQ(shown->View().Box(field.box)->Text(), expected(field)) << field.key;
}

TEST_P(CnoteDescriptionTest, EverySearchableFieldFindsTheNote)
{
    const qint64 id = saveTyped();
    ASSERT_GT(id, 0);
    for (const Field& field : kFields) {
        if (field.search == Search::None)
            continue;
        const QString value = typed(field);
        // A prefix search gets the start of the text only.
        const QString text = field.search == Search::Prefix ? value.left(value.size() - 2) : value;
        QList<qint64> ids;
        for (const QuickSearchHit& hit : QuickSearch(db()).Find(kProgram, text))
            ids << hit.id;
        EXPECT_EQ(ids, QList<qint64>{id}) << field.key;
    }
}

TEST_P(CnoteDescriptionTest, EveryFieldIsReadBackFromThePrintFileByItsKey)
{
    for (const Field& field : kFields)
        box(field.box)->SetText(typed(field));
    for (const CheckField& check : kChecks)
        m_form->View().Collection(check.check)->setChecked(check.check % 2 == 1);
    ASSERT_TRUE(m_form->DoPrint());
    PrintDocument document;
    ASSERT_TRUE(document.Load(m_form->ReturnPrintName()));
    const PrintSection& note = document.Sections().first();
    auto read = [&note](const char* key) {
        const PrintName name = PrintNameOf(key);
        return note.FieldValue(name.name, name.occurrence);
    };
    for (const Field& field : kFields)
        EXPECT_EQ(read(field.key), typed(field)) << field.key;
    for (const CheckField& check : kChecks)
        EXPECT_EQ(read(check.key), check.check % 2 == 1 ? QStringLiteral("√") : QString()) << check.key;
    EXPECT_EQ(PrintNameOf("noSuchKey").occurrence, -1);
}

ORVEL_OFFICE_ENGINES(CnoteDescriptionTest);

}  // namespace
