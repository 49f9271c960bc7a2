// Two stations, each with its own connection and its own entry-form host, change one note.
#include "InstalledFormHostTest.h"
#include "platform/dialogs/ScriptedDialogs.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

// Runs a toolbar command of a host as the operator's click does.
void Command(EmbeddedHost& host, const QString& text)
{
    // ASSERT_TRUE inside a void helper only returns from Command; the failure is recorded and the
    // calling test carries on.
    for (QAction* action : host.findChildren<QAction*>()) {
        if (action->text() == text) {
            ASSERT_TRUE(action->isEnabled()) << text.toStdString();
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no command " << text.toStdString();
}

// Returns the first box under the host with that Index(), or nullptr.
kvTxt_S* Box(EmbeddedHost& host, int index)
{
    for (kvTxt_S* box : host.findChildren<kvTxt_S*>()) {
        if (box->Index() == index)
            return box;
    }
    return nullptr;
}

}  // namespace

// A second station beside the base fixture's one: its own Database connection opened with the same
// settings, its own AppSystem under another user name, and its own note-form host made from the
// OrvelEdit.oedit component for program 650001.
class InstalledStationsTest : public InstalledFormHostTest {
protected:
    void SetUp() override
    {
        // The first station's note form comes from the base fixture; if that failed fatally, the
        // second station is not built.
        openNoteForm(false);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_otherDb.OpenConnection(m_test->settings())) << m_otherDb.LastError().Message.toStdString();
        ASSERT_TRUE(m_other.Init(&m_otherDb, 0));
        // The second station copies the first one's application info and then differs only in its
        // user name.
        m_other.AppInfo() = m_system.AppInfo();
        m_other.AppInfo().UserName = QStringLiteral("王五");
        // m_otherObject owns the created object; m_otherHost is a non-owning cast of it and stays
        // null if the object is not an EmbeddedHost.
        m_otherObject = m_components.CreateObject(QStringLiteral("OrvelEdit.oedit"));
        m_otherHost = qobject_cast<EmbeddedHost*>(m_otherObject.get());
        ASSERT_NE(m_otherHost, nullptr) << m_components.LastError().Message.toStdString();
        m_otherHost->resize(1280, 760);
        m_otherHost->show();
        ASSERT_TRUE(m_otherHost->Py_Init(&m_other, nullptr, 650001, {0.0, 0})) << m_otherHost->LastError().Message.toStdString();
    }
    void TearDown() override
    {
        // The second host is cleared before the base teardown runs.
        if (m_otherHost)
            m_otherHost->Clear();
        InstalledFormHostTest::TearDown();
    }

    ScriptedDialogs m_dialogs;
    Database m_otherDb;
    AppSystem m_other;
    std::unique_ptr<QObject> m_otherObject;
    EmbeddedHost* m_otherHost = nullptr;
};

// The second save of one note is refused in the second form, which keeps its edits; a reload
// there shows the first form's change.
TEST_P(InstalledStationsTest, TheSecondFormsSaveIsRefusedAndItsEditsStay)
{
    // The first station saves a new note with shipper box 0 and fee box 16 set to 100. The second
    // station refreshes and must show the same number in box 21.
    Command(*m_host, QStringLiteral("新增"));
    Box(*m_host, 0)->SetText(QStringLiteral("华联商贸"));
    Box(*m_host, 16)->SetText(QStringLiteral("100"));
    Command(*m_host, QStringLiteral("保存"));
    const QString number = Box(*m_host, 21)->Text();
    Command(*m_otherHost, QStringLiteral("刷新"));
    ASSERT_EQ(Box(*m_otherHost, 21)->Text(), number);

    // Both stations start editing the same saved note. The first saves a fee of 150 first, so the
    // second station's later save finds the note changed.
    Command(*m_otherHost, QStringLiteral("修改"));
    Box(*m_otherHost, 37)->SetText(QStringLiteral("易碎，轻放"));
    Command(*m_host, QStringLiteral("修改"));
    Box(*m_host, 16)->SetText(QStringLiteral("150"));
    Command(*m_host, QStringLiteral("保存"));
    ASSERT_FALSE(m_host->IsDirty());
    // Earlier messages are dropped, so only what the second save raises is checked below.
    m_dialogs.Clear();

    Command(*m_otherHost, QStringLiteral("保存"));
    ASSERT_FALSE(m_dialogs.Requests().isEmpty());  // after the payment split's question
    EXPECT_EQ(m_dialogs.Requests().last().title, QStringLiteral("提示："));
    EXPECT_EQ(m_dialogs.Requests().last().text, QStringLiteral("单据已被其他用户修改，请刷新后重新操作"));
    // The refused save leaves the second form dirty with its typed text, while the database keeps
    // the first station's 150 and no comment text.
    EXPECT_EQ(Box(*m_otherHost, 37)->Text(), QStringLiteral("易碎，轻放"));
    EXPECT_EQ(Box(*m_otherHost, 16)->Text(), QStringLiteral("100"));
    EXPECT_TRUE(m_otherHost->IsDirty());
    EXPECT_EQ(m_test->db().Execute(QStringLiteral("select yuanfee from cnote where cnoteNumber=?"), {number}).Value().toDouble(), 150);
    EXPECT_EQ(m_test->db().Execute(QStringLiteral("select comments from cnote where cnoteNumber=?"), {number}).Value().toString(), QString());

    // Cancel drops the second station's edits and shows the stored note: fee 150 and an empty
    // comment box.
    Command(*m_otherHost, QStringLiteral("取消"));
    EXPECT_EQ(Box(*m_otherHost, 16)->Text(), QStringLiteral("150"));
    EXPECT_EQ(Box(*m_otherHost, 37)->Text(), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, InstalledStationsTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });
