/*
 * Tests ScriptedDialogs, a DialogService that becomes DialogService::Current() for as long as it
 * lives, answers Show, Ask and AskSaveFile from queues filled by Answer and AnswerFile, and
 * records every request it gets. Once a queue is used up, a message falls back to the first button
 * of its set and a save question falls back to the proposed path. Doubles nest like a stack, each
 * restoring the service that was current before it.
 */
#include "platform/dialogs/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptedDialogsTest, RecordsRequestsAndAnswersFromTheScript)
{
    ScriptedDialogs dialogs;
    // Answers are used in the order they are queued: the first Show gets No and the second gets
    // Cancel.
    dialogs.Answer(DialogAnswer::No);
    dialogs.Answer(DialogAnswer::Cancel);

    DialogService& current = DialogService::Current();
    EXPECT_EQ(&current, &dialogs);
    EXPECT_EQ(current.Show(DialogIcon::Question, "提示：", "保存吗？", DialogButtons::YesNo), DialogAnswer::No);
    EXPECT_EQ(current.Show(DialogIcon::Question, "提示：", "继续？", DialogButtons::OkCancel), DialogAnswer::Cancel);
    // With no buttons argument Show records DialogButtons::Ok, as the expected list shows. The
    // script is empty by now, so the first button, Ok, answers.
    EXPECT_EQ(current.Show(DialogIcon::Critical, "错误：", "出错!"), DialogAnswer::Ok);

    const QList<DialogRequest> expected = {
        {DialogIcon::Question, "提示：", "保存吗？", DialogButtons::YesNo},
        {DialogIcon::Question, "提示：", "继续？", DialogButtons::OkCancel},
        {DialogIcon::Critical, "错误：", "出错!", DialogButtons::Ok},
    };
    EXPECT_EQ(dialogs.Requests(), expected);
    // Clear drops the recorded requests.
    dialogs.Clear();
    EXPECT_TRUE(dialogs.Requests().isEmpty());
}

TEST(ScriptedDialogsTest, WithoutScriptTheFirstButtonAnswers)
{
    // With nothing scripted, the first button of each set answers; for example, AbortRetryIgnore
    // gives Abort and RetryCancel gives Retry.
    const std::pair<DialogButtons, DialogAnswer> cases[] = {
        {DialogButtons::Ok, DialogAnswer::Ok},
        {DialogButtons::OkCancel, DialogAnswer::Ok},
        {DialogButtons::YesNo, DialogAnswer::Yes},
        {DialogButtons::YesNoCancel, DialogAnswer::Yes},
        {DialogButtons::RetryCancel, DialogAnswer::Retry},
        {DialogButtons::AbortRetryIgnore, DialogAnswer::Abort},
    };
    ScriptedDialogs dialogs;
    for (const auto& [buttons, answer] : cases)
        EXPECT_EQ(dialogs.Ask({DialogIcon::None, "t", "x", buttons}), answer);
}

TEST(ScriptedDialogsTest, SaveFileQuestionsAreAnsweredFromTheFileScriptThenWithTheProposal)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerFile("/tmp/chosen.csv");
    // An empty QString is a scripted answer like any other: it is returned as is and used up
    // before the proposal is reached.
    dialogs.AnswerFile({});
    const SaveFileRequest request{"导出", "/tmp/proposed.xlsx", {"Excel 工作簿 (*.xlsx)"}};
    DialogService& current = DialogService::Current();
    EXPECT_EQ(current.AskSaveFile(request), "/tmp/chosen.csv");
    EXPECT_EQ(current.AskSaveFile(request), QString());
    EXPECT_EQ(current.AskSaveFile(request), "/tmp/proposed.xlsx");
    // Each of the three questions is recorded, the scripted ones included.
    EXPECT_EQ(dialogs.SaveRequests(), QList<SaveFileRequest>(3, request));
    dialogs.Clear();
    EXPECT_TRUE(dialogs.SaveRequests().isEmpty());
}

TEST(ScriptedDialogsTest, NestedDoublesRestoreThePreviousService)
{
    // Taken before any double exists; the final dynamic_cast check shows it is not itself a
    // ScriptedDialogs.
    DialogService* const standard = &DialogService::Current();
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&DialogService::Current(), &inner);
        }
        // Destroying inner makes outer current again, and destroying outer then restores the
        // standard service.
        EXPECT_EQ(&DialogService::Current(), &outer);
    }
    EXPECT_EQ(&DialogService::Current(), standard);
    EXPECT_EQ(dynamic_cast<ScriptedDialogs*>(standard), nullptr);
}

}  // namespace
