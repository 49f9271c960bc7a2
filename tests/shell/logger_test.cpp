/*
 * Checks the dialog titles Logger uses and the XML action records it formats. The subject lambda
 * is read on each WriteLog, so changing subject between calls changes the title. An empty subject
 * gives the built-in default title, and an explicit title argument takes precedence over both.
 */
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/log/LogService.h"
#include "shell/log/Logger.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

TEST(LoggerTest, TitlesAndOperationRecords)
{
    ScriptedDialogs dialogs;
    LogService service;
    QString subject;
    QString user;
    Logger logger(service, [&] { return subject; }, [&] { return user; });

    logger.WriteLog(QStringLiteral("用户名不能为空"), LogKind::Rejected);
    subject = QStringLiteral("货运系统");
    logger.WriteLog(QStringLiteral("无权运行"), LogKind::Information);
    logger.WriteLog(QStringLiteral("失败"), LogKind::Failure, QStringLiteral("错误："));
    ASSERT_EQ(dialogs.Requests().size(), 3);
    EXPECT_EQ(dialogs.Requests().at(0).title, QStringLiteral("Tarvel软件"));
    EXPECT_EQ(dialogs.Requests().at(1).title, QStringLiteral("货运系统"));
    EXPECT_EQ(dialogs.Requests().at(2).title, QStringLiteral("错误："));

    EXPECT_EQ(Logger::ActionRecord(0, QString(), QStringLiteral("正在注销用户并退出系统！")),
              QStringLiteral("<log><progid>0</progid><user></user><message>正在注销用户并退出系统！</message></log>"));
    // The message carries markup, quotes, a control character and a CDATA end marker. ActionRecord
    // escapes ampersands, angle brackets, quotes and apostrophes and drops the U+0001 character.
    const QString hostile = QStringLiteral("</message><x a='1'>&\"") + QChar(0x1) + QStringLiteral("]]>");
    const QString record = Logger::ActionRecord(650001, QStringLiteral("王<五>"), hostile);
    EXPECT_EQ(record, QStringLiteral("<log><progid>650001</progid><user>王&lt;五&gt;</user><message>&lt;/message&gt;&lt;x a=&apos;1&apos;&gt;&amp;&quot;]]&gt;</message></log>"));
    // Parsing the record back proves it is well formed and that the message round-trips without
    // the control character.
    QXmlStreamReader xml(record);
    QString message;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("message"))
            message = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(message, QStringLiteral("</message><x a='1'>&\"]]>"));
}

}  // namespace
