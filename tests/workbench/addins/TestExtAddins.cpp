// Add-ins for the tests. Each appends what the shell called to the file named by
// ORVEL_TEST_ADDIN_JOURNAL. ORVEL_TEST_ADDIN_FAIL makes them fail: "init" (Init answers false),
// "throw" (Action throws) or "error" (Action reports an error). AddinTwo's Configure reports an
// error.
#include "platform/component/ComponentClasses.h"
#include "platform/component/ComponentEntry.h"
#include "platform/contracts/ExtPluginBase.h"

#include <QFile>

#include <stdexcept>

namespace {

// Appends one line, UTF-8 encoded and ended with a newline, to the journal file; if that file
// cannot be opened for appending, the line is silently dropped and the add-in carries on.
void journal(const QString& line)
{
    QFile file(qEnvironmentVariable("ORVEL_TEST_ADDIN_JOURNAL"));
    if (file.open(QIODevice::Append))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

// True only when ORVEL_TEST_ADDIN_FAIL equals the given word exactly, so one setting picks a
// single failure mode for every add-in in the library at once.
bool failing(const char* how)
{
    return qEnvironmentVariable("ORVEL_TEST_ADDIN_FAIL") == QLatin1String(how);
}

// Shared body of the test add-ins: m_name prefixes every journal line, while the friendly name
// goes to ExtPluginBase with a derived description and a fixed vendor text.
class JournalAddin : public ExtPluginBase {
public:
    JournalAddin(const QString& name, const QString& friendlyName)
        : ExtPluginBase(friendlyName, friendlyName + QStringLiteral("的说明"), QStringLiteral("测试厂商")), m_name(name)
    {
    }

    bool Init(AppSystem* pcSystem) override
    {
        journal(m_name + QStringLiteral(" Init ") + (pcSystem ? QStringLiteral("system") : QStringLiteral("none")));
        // The base Init runs even in "init" mode, and its own result is ignored; only the failure
        // switch decides the answer.
        ExtPluginBase::Init(pcSystem);
        return !failing("init");
    }
    bool Clear() override
    {
        journal(m_name + QStringLiteral(" Clear"));
        return ExtPluginBase::Clear();
    }
    // Always answers true; AddinTwo reports its failure only through SetError, so a caller must
    // inspect the error state, not the return value.
    bool Configure() override
    {
        journal(m_name + QStringLiteral(" Configure"));
        if (m_name == QLatin1String("AddinTwo"))
            SetError(QStringLiteral("配置不完整"));
        return true;
    }
    bool Action(QString& text) override
    {
        QStringList values;
        // Reads four parameters in a fixed order and journals them joined by '|', e.g. "AddinOne
        // Action [abc] 650001|1|cap|/w:1".
        for (const char* name : {"ProgID", "ModeCode", "Caption", "CommandLine"})
            values << Parameters().Item(QString::fromLatin1(name)).Value.toString();
        journal(m_name + QStringLiteral(" Action [") + text + QStringLiteral("] ") + values.join(QLatin1Char('|')));
        // The call is journaled before the throw or the error, so tests see the Action even when
        // it fails.
        if (failing("throw"))
            throw std::runtime_error("动作失败");
        if (failing("error"))
            SetError(QStringLiteral("动作未完成"));
        return true;
    }

private:
    QString m_name;
};

// AddinOne and AddinTwo differ only in their names; Configure branches on m_name.
class AddinOne : public JournalAddin {
public:
    AddinOne() : JournalAddin(QStringLiteral("AddinOne"), QStringLiteral("测试插件一")) {}
};

class AddinTwo : public JournalAddin {
public:
    AddinTwo() : JournalAddin(QStringLiteral("AddinTwo"), QStringLiteral("测试插件二")) {}
};

// A class of the library that is no add-in.
class NotAnAddin : public QObject {
};

// Maps exported class names to factories; NotAnAddin is listed so that a lookup by name can
// succeed yet yield an object that is not an ExtPluginBase.
const ComponentClass kClasses[] = {
    {"AddinOne", MakeComponent<AddinOne>},
    {"AddinTwo", MakeComponent<AddinTwo>},
    {"NotAnAddin", MakeComponent<NotAnAddin>},
};

}  // namespace

// Entry point the shell resolves by name; it hands the lookup to CreateComponentClass over
// kClasses.
QObject* DllGetClassObject(const char* className)
{
    return CreateComponentClass(kClasses, className);
}
