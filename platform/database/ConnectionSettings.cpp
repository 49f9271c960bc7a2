/*
 * Turns an element of the XML configuration into ConnectionSettings and checks the attributes each
 * driver needs. Each failure goes through Fail into ErrorInfo. FromConfigFile fills a local copy
 * and writes *out only at the end, so a failure leaves *out as it was. NamesPassword reads the
 * office and central elements separately from the load done by FromConfigFile. Sqlite builds jet
 * settings straight from a path.
 */
#include "ConnectionSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <pugixml.hpp>

bool ConnectionSettings::FromConfigFile(const QString& configFile, ConnectionSettings* out, const QString& element,
                                        ErrorInfo* error)
{
    const QFileInfo info(configFile);
    if (!info.exists())
        return Fail(error, QStringLiteral("配置文件不存在: %1").arg(configFile));
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(info.absoluteFilePath().toLocal8Bit().constData());
    if (!parsed)
        return Fail(error, QStringLiteral("配置文件格式错误: %1 (%2)").arg(configFile, QString::fromUtf8(parsed.description())));
    const QString path = QStringLiteral("/configuration/") + element;
    // The path is an XPath query; when nothing matches, the result is a null node.
    const pugi::xml_node node = doc.select_node(path.toUtf8().constData()).node();
    if (!node)
        return Fail(error, QStringLiteral("配置文件中没有数据库连接 (%1): %2").arg(path, configFile));
    // A missing attribute reads as an empty string, so "absent" and "blank" are treated the same.
    auto attr = [&node](const char* name) { return QString::fromUtf8(node.attribute(name).as_string()).trimmed(); };

    ConnectionSettings s;
    s.driver = attr("driver").toLower();
    if (s.driver == QLatin1String("jet")) {
        // Backslashes become slashes so that a Windows-style relative path resolves against the
        // configuration folder. For example, file="data\office.db" next to /opt/app/app.xml gives
        // /opt/app/data/office.db.
        const QString file = QString(attr("file")).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (file.isEmpty())
            return Fail(error, QStringLiteral("数据库连接缺少 file 属性: %1").arg(configFile));
        s.file = QDir(info.absolutePath()).absoluteFilePath(file);
    } else if (s.driver == QLatin1String("pgsql")) {
        s.service = attr("service");
        s.host = attr("host");
        s.name = attr("name");
        s.user = attr("user");
        s.password = attr("password");
        const QString port = attr("port");
        bool ok = true;
        // A given port is parsed, and text such as "abc" sets ok to false. With no port but a
        // service, port 0 means the service's port. With neither, the default of 5432 stays.
        if (!port.isEmpty())
            s.port = port.toInt(&ok);
        else if (!s.service.isEmpty())
            s.port = 0;  // the service file's
        // Only letters, digits, "_", "." and "-" are allowed, because the name is later appended
        // to the semicolon-separated connect options.
        static const QRegularExpression kServiceName(QStringLiteral("^[A-Za-z0-9_.-]*$"));
        if (!kServiceName.match(s.service).hasMatch())
            return Fail(error, QStringLiteral("数据库连接的 service 属性无效: %1").arg(configFile));
        // For example, service="main" with no port or name passes with port 0. With no service,
        // name="office" and port="0" fails.
        if (!ok || s.port < 0 || (s.port == 0 && s.service.isEmpty()) || (s.name.isEmpty() && s.service.isEmpty()))
            return Fail(error, QStringLiteral("数据库连接的 port 或 name 属性无效: %1").arg(configFile));
    } else if (s.driver == QLatin1String("mssql")) {
        s.odbc = attr("odbc");
        if (s.odbc.isEmpty())
            return Fail(error, QStringLiteral("数据库连接缺少 odbc 属性: %1").arg(configFile));
    } else {
        return Fail(error, QStringLiteral("未知的数据库驱动 \"%1\": %2").arg(s.driver, configFile));
    }
    *out = s;
    return true;
}

bool ConnectionSettings::NamesPassword(const QString& configFile)
{
    pugi::xml_document doc;
    if (!doc.load_file(QFileInfo(configFile).absoluteFilePath().toLocal8Bit().constData()))
        return false;
    // Matches pwd= at the start or after a ";", in any case, followed by a character that is
    // neither ";" nor a space. An empty "PWD=;" therefore does not count.
    static const QRegularExpression kOdbcPassword(QStringLiteral("(^|;)\\s*pwd\\s*=\\s*[^;\\s]"),
                                                  QRegularExpression::CaseInsensitiveOption);
    for (const char* element : {"/configuration/database", "/configuration/central"}) {
        // A missing element is a null node, and its attributes read as empty, so it counts as
        // naming no password.
        const pugi::xml_node node = doc.select_node(element).node();
        if (!QString::fromUtf8(node.attribute("password").as_string()).trimmed().isEmpty()
            || kOdbcPassword.match(QString::fromUtf8(node.attribute("odbc").as_string())).hasMatch())
            return true;
    }
    return false;
}

ConnectionSettings ConnectionSettings::Sqlite(const QString& file)
{
    ConnectionSettings s;
    s.driver = QStringLiteral("jet");
    // A relative path is resolved against the current working directory.
    s.file = QFileInfo(file).absoluteFilePath();
    return s;
}
