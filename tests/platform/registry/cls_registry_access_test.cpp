/*
 * Tests clsRegistryAccess, which reads and writes registry-style paths, values and REGEDIT4 files
 * on top of store files. The fixture points ORVEL_REGISTRY_DIR at a "registry" folder inside a
 * fresh temporary directory, so every root's store lands there. Its helpers read and write loose
 * files in that directory, and stores() snapshots all store files so a test can prove that nothing
 * changed. The tests cover root spellings, path checks, the read rules for each value kind, and
 * hex text. They also cover export and import, round trips, all-or-nothing imports, and the import
 * limits of 64 Ki characters per line and 4 MiB per file.
 */
#include "platform/registry/clsRegistryAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every store lives in a temporary folder.
class RegistryAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The folder itself is not made here, so stores() finds nothing until a write creates a
        // store file in it.
        qputenv("ORVEL_REGISTRY_DIR", m_dir.filePath("registry").toLocal8Bit());
    }
    // Cleared so that later tests, which expect the default store locations, do not inherit this
    // folder.
    void TearDown() override { qunsetenv("ORVEL_REGISTRY_DIR"); }

    QString file(const QString& name) const { return m_dir.filePath(name); }
    QByteArray read(const QString& name) const
    {
        QFile f(file(name));
        // A missing file and an empty file both read as empty, so tests that must tell them apart
        // check QFile::exists as well.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        // A failed ASSERT inside a helper returns only from the helper, and the calling test
        // continues.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The bytes of every store file, to show that a refused import changed nothing.
    QByteArray stores() const
    {
        QByteArray all;
        const QDir folder(m_dir.filePath("registry"));
        // Sorting by name keeps two snapshots comparable, and prefixing each name makes an added
        // or removed store show up even when its file is empty.
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile f(folder.filePath(name));
            all += name.toUtf8() + (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return all;
    }

    QTemporaryDir m_dir;
    clsRegistryAccess m_reg;
};

TEST_F(RegistryAccessTest, RootSpellingsAddressTheSameKey)
{
    // The value is written once under the short root name; each spelling below must reach it: the
    // long name, lower case, or a trailing backslash.
    ASSERT_TRUE(m_reg.WriteString("HKCU\\Software\\Orvel", "name", "货运"));
    for (const char* path : {"HKCU\\Software\\Orvel", "HKEY_CURRENT_USER\\Software\\Orvel", "hkcu\\software\\orvel",
                             "hkey_current_user\\Software\\Orvel", "HKCU\\Software\\Orvel\\"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(m_reg.KeyExists(path));
        EXPECT_EQ(m_reg.ReadString(path, "name", "none"), "货运");
    }
    const struct {
        const char* root;
        const char* full;
    } roots[] = {{"HKLM", "HKEY_LOCAL_MACHINE"}, {"HKCR", "HKEY_CLASSES_ROOT"}, {"HKUS", "HKEY_USERS"},
                 {"HKPD", "HKEY_PERFORMANCE_DATA"}, {"HKDD", "HKEY_DYN_DATA"}, {"HKCC", "HKEY_CURRENT_CONFIG"}};
    // Each short root is written and read back through its long name; HKUS is the short form used
    // here for HKEY_USERS.
    for (const auto& r : roots) {
        SCOPED_TRACE(r.root);
        const QString key = QString::fromLatin1(r.root) + "\\K";
        ASSERT_TRUE(m_reg.WriteDword(key, "n", 7));
        EXPECT_EQ(m_reg.ReadDword(QString::fromLatin1(r.full) + "\\K", "n"), 7u);
        // Each root has its own store, so "K" written under another root never appears under HKCU.
        EXPECT_FALSE(m_reg.KeyExists("HKCU\\K"));
    }
}

TEST_F(RegistryAccessTest, BadPathsFailWithoutWriting)
{
    // The paths are an unknown root, no root, a ".." part, a "." part, an empty part and an empty
    // string.
    for (const char* path : {"HKXX\\Software", "Software\\Orvel", "HKCU\\a\\..\\b", "HKCU\\.\\b", "HKCU\\a\\\\b", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(m_reg.WriteString(path, "v", "x"));
        EXPECT_FALSE(m_reg.CreateKey(path));
        EXPECT_FALSE(m_reg.KeyExists(path));
        // Enumeration reports a bad path as -1 rather than 0, so callers can tell it apart from a
        // key with no subkeys.
        EXPECT_EQ(m_reg.EnumKeys(path, nullptr), -1);
    }
    // No store file is created at all, not even an empty one.
    EXPECT_TRUE(stores().isEmpty());
}

TEST_F(RegistryAccessTest, WritesCreateAMissingKeyOnlyWhenAsked)
{
    // With the flag off, a write of any kind to a missing key fails and leaves no key behind.
    m_reg.CreateKeyIfDoesntExists = false;
    EXPECT_FALSE(m_reg.WriteString("HKCU\\Missing", "s", "x"));
    EXPECT_FALSE(m_reg.WriteDword("HKCU\\Missing", "d", 1));
    EXPECT_FALSE(m_reg.WriteBinary("HKCU\\Missing", "b", "01"));
    EXPECT_FALSE(m_reg.KeyExists("HKCU\\Missing"));
    m_reg.CreateKeyIfDoesntExists = true;
    // With the flag on, a single write creates every missing key on the way, so Missing gains the
    // subkey Deep.
    EXPECT_TRUE(m_reg.WriteString("HKCU\\Missing\\Deep", "s", "x"));
    EXPECT_TRUE(m_reg.HaveSubkey("HKCU\\Missing"));
}

TEST_F(RegistryAccessTest, ValuesOfEachKind)
{
    const QString key = "HKLM\\Software\\Orvel";
    // "@" names the default value, which the read below reaches through the empty name.
    ASSERT_TRUE(m_reg.WriteString(key, "@", "默认"));
    ASSERT_TRUE(m_reg.WriteString(key, "padded", "  text\t"));
    ASSERT_TRUE(m_reg.WriteString(key, "long", QString(256, 'x')));
    ASSERT_TRUE(m_reg.WriteString(key, "limit", QString(255, 'y')));
    ASSERT_TRUE(m_reg.WriteString(key, "wide", QString(86, QChar(0x8D27))));  // 258 bytes of UTF-8
    ASSERT_TRUE(m_reg.WriteDword(key, "max", 0xFFFFFFFFu));
    ASSERT_TRUE(m_reg.WriteBinary(key, "bin", "00 1a FF 00"));
    EXPECT_FALSE(m_reg.WriteBinary(key, "bad", "0G"));
    EXPECT_FALSE(m_reg.WriteBinary(key, "empty", ""));

    EXPECT_EQ(m_reg.ReadString(key, "", "d"), "默认");
    // Reads trim leading and trailing whitespace, including the tab.
    EXPECT_EQ(m_reg.ReadString(key, "padded", "d"), "text");
    // Reads return the fallback for text over 255, while 255 characters come back whole.
    EXPECT_EQ(m_reg.ReadString(key, "long", "d"), "d");
    EXPECT_EQ(m_reg.ReadString(key, "limit", "d"), QString(255, 'y'));
    // 86 characters of U+8D27 take 3 bytes each in UTF-8, 258 in all, so this read also gets the
    // fallback although the text is short in characters.
    EXPECT_EQ(m_reg.ReadString(key, "wide", "d"), "d");
    // Reads never convert between kinds: a dword read as a string, or binary read as a dword,
    // gives the fallback.
    EXPECT_EQ(m_reg.ReadString(key, "max", "d"), "d");
    EXPECT_EQ(m_reg.ReadDword(key, "max", 1), 0xFFFFFFFFu);
    EXPECT_EQ(m_reg.ReadDword(key, "bin", 3), 3u);
    // Binary comes back as upper-case hex pairs separated by spaces, whatever the case it was
    // written in.
    EXPECT_EQ(m_reg.ReadBinary(key, "bin", "none"), "00 1A FF 00");
    EXPECT_FALSE(m_reg.ValueExists(key, "bad"));

    QStringList names;
    QVariantList values;
    // The last argument filters by kind: 3 yields only the binary value and 4 only the dword. The
    // lists are refilled on each call rather than appended to.
    EXPECT_EQ(m_reg.EnumValues(key, &names, &values, 3), 1);
    EXPECT_EQ(names, QStringList{"bin"});
    EXPECT_EQ(values, QVariantList{"00 1A FF 00"});
    EXPECT_EQ(m_reg.EnumValues(key, &names, &values, 4), 1);
    EXPECT_EQ(values.value(0).toUInt(), 0xFFFFFFFFu);
    // The unfiltered count of 7 is @, padded, long, limit, wide, max and bin, because over-long
    // strings are stored even though reads refuse them.
    EXPECT_EQ(m_reg.EnumValues(key, &names, &values, -1), 7);
    EXPECT_EQ(m_reg.EnumValues("HKLM\\Nothing", &names, &values, -1), -1);

    EXPECT_TRUE(m_reg.KillValue(key, "bin"));
    // Removing a value that is already gone reports false.
    EXPECT_FALSE(m_reg.KillValue(key, "bin"));
    // Killing a parent takes the keys below it along.
    EXPECT_TRUE(m_reg.KillKey("HKLM\\Software"));
    EXPECT_FALSE(m_reg.KeyExists(key));
}

TEST_F(RegistryAccessTest, HexTextConversions)
{
    // StrToBin accepts lower case and a single digit, so "7" becomes 0x07; BinToStr always writes
    // upper-case pairs.
    EXPECT_EQ(clsRegistryAccess::StrToBin("00 1A ff 7"), QByteArray("\x00\x1a\xff\x07", 4));
    EXPECT_EQ(clsRegistryAccess::BinToStr(QByteArray("\x00\x1a\xff", 3)), "00 1A FF");
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"00 1A", true}, {"ab", true}, {"", false}, {"0x1A", false}, {"1A,2B", false}, {"gg", false}};
    for (const auto& c : cases)
        EXPECT_EQ(clsRegistryAccess::isBinValid(c.text), c.valid) << c.text;
}

TEST_F(RegistryAccessTest, ExportWritesRegedit4)
{
    const QString key = "HKCU\\Software\\Orvel";
    ASSERT_TRUE(m_reg.WriteString(key, "@", "默认"));
    ASSERT_TRUE(m_reg.WriteDword(key, "count", 26));
    ASSERT_TRUE(m_reg.WriteBinary(key, "bin", "00 1A"));
    ASSERT_TRUE(m_reg.WriteString(key, "path", "C:\\a \"b\""));
    ASSERT_TRUE(m_reg.CreateKey(key + "\\Sub"));
    QStringList shown;
    // The root is given in lower case but the file uses its long name. The callback receives each
    // exported key in order, the empty parent "Software" included.
    ASSERT_EQ(m_reg.ExportToReg("hkcu\\Software", file("out.reg"), true, [&](const QString& p) { shown << p; }), 1);
    // Lines end in CRLF, each key is followed by a blank line, and backslashes and quotes in
    // strings are escaped. The dword 26 is written as eight hex digits, 0000001A. The strings come
    // first, then the binary, then the dword, which is not the order they were written in.
    EXPECT_EQ(QString::fromUtf8(read("out.reg")),
              "REGEDIT4\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Orvel]\r\n"
              "@=\"默认\"\r\n"
              "\"path\"=\"C:\\\\a \\\"b\\\"\"\r\n"
              "\"bin\"=hex:00,1A\r\n"
              "\"count\"=dword:0000001A\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Orvel\\Sub]\r\n\r\n");
    EXPECT_EQ(shown, QStringList({"HKEY_CURRENT_USER\\Software", "HKEY_CURRENT_USER\\Software\\Orvel",
                                  "HKEY_CURRENT_USER\\Software\\Orvel\\Sub"}));
    // With recursion off only the key itself is written, so Sub is absent.
    ASSERT_EQ(m_reg.ExportToReg(key, file("flat.reg"), false), 1);
    EXPECT_FALSE(read("flat.reg").contains("Sub"));
}

TEST_F(RegistryAccessTest, ExportRefusesAnExistingFileAndAMissingKey)
{
    ASSERT_TRUE(m_reg.CreateKey("HKCU\\K"));
    write("taken.reg", "keep me");
    // An existing target file is left untouched and the export returns 0.
    EXPECT_EQ(m_reg.ExportToReg("HKCU\\K", file("taken.reg")), 0);
    EXPECT_EQ(read("taken.reg"), "keep me");
    // A missing key fails before any file is created.
    EXPECT_EQ(m_reg.ExportToReg("HKCU\\Missing", file("missing.reg")), 0);
    EXPECT_FALSE(QFile::exists(file("missing.reg")));
    EXPECT_FALSE(m_reg.LastError().IsEmpty());
}

TEST_F(RegistryAccessTest, ExportAndImportRoundTrip)
{
    const QString key = "HKCU\\Software\\Orvel";
    // The value names, like s0="x", contain both "=" and quotes. The texts cover trailing
    // backslashes, a backslash before a quote and the empty string, all of which must survive
    // escaping in both directions.
    const QStringList texts = {"a=b", "say \"hi\"", "C:\\dir\\", "\\\"", "=", "\"", "中文=值", ""};
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(m_reg.WriteString(key, QStringLiteral("s%1=\"x\"").arg(i), texts.at(i)));
    ASSERT_TRUE(m_reg.WriteDword(key, "n", 26));
    ASSERT_TRUE(m_reg.WriteBinary(key, "zeros", "00 00 01 00"));
    ASSERT_EQ(m_reg.ExportToReg(key, file("round.reg")), 1);
    ASSERT_TRUE(m_reg.KillKey(key));

    // The error message is printed only if the import fails.
    ASSERT_EQ(m_reg.ImportFromReg(file("round.reg")), 1) << m_reg.LastError().Message.toStdString();
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(m_reg.ReadString(key, QStringLiteral("s%1=\"x\"").arg(i), "missing"), texts.at(i)) << i;
    EXPECT_EQ(m_reg.ReadDword(key, "n"), 26u);
    EXPECT_EQ(m_reg.ReadBinary(key, "zeros"), "00 00 01 00");
}

// The strings of a key, exactly as stored.
QMap<QString, QVariant> storedValues(const clsRegistryAccess& reg, const QString& key)
{
    QStringList names;
    QVariantList values;
    // With no kind argument every kind is listed, as the size check after the export test relies
    // on.
    reg.EnumValues(key, &names, &values);
    QMap<QString, QVariant> found;
    for (qsizetype i = 0; i < names.size(); ++i)
        found.insert(names.at(i), values.at(i));
    return found;
}

// Every text here would break a line-based file if written raw. The round trip must still return
// each one exactly, and the line break in the first case must not create a value named "evil".
TEST_F(RegistryAccessTest, ValuesQuotesCannotCarryImportBackUnchanged)
{
    const QString key = "HKCU\\Software\\Orvel";
    const QChar lone[] = {QChar(0xD800)};
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"line break", "line1\nevil=injected"},
        {"windows line break", "a\r\nb=c\r\n"},
        {"carriage return alone", "a\rb"},
        {"tab and bell", "\t\a"},
        {"escape and delete", "\x1b[2J\x7f"},
        {"zero inside", QString::fromUtf8("a\0b", 3)},
        {"zero at the end", QString::fromUtf8("a\0", 2)},
        {"only zero", QString(1, QChar(0))},
        {"unpaired surrogate", QString(lone, 1) + "x"},
        {"paired surrogate", QString::fromUtf8("\xF0\x9F\x9A\x9A")},
        {"longer than a line", QString(40000, 'x') + "\n" + QString(30000, QChar(0x8D27))},
        {"backslash at the end", "C:\\temp\\"},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(m_reg.WriteString(key, c.name, c.text));
    ASSERT_TRUE(m_reg.WriteString(key, "", ""));  // the empty default value
    QByteArray bytes;
    // Because 7 is odd, i*7 modulo 256 runs through all 256 byte values, including the zero byte.
    for (int i = 0; i < 1000; ++i)
        bytes.append(char(i * 7));
    ASSERT_TRUE(m_reg.WriteBinary(key, "long binary", clsRegistryAccess::BinToStr(bytes)));
    const QMap<QString, QVariant> before = storedValues(m_reg, key);
    // The 12 cases plus the empty default value and the long binary make 14.
    ASSERT_EQ(before.size(), std::size(cases) + 2);

    ASSERT_EQ(m_reg.ExportToReg(key, file("control.reg")), 1) << m_reg.LastError().Message.toStdString();
    ASSERT_TRUE(m_reg.KillKey(key));
    ASSERT_EQ(m_reg.ImportFromReg(file("control.reg")), 1) << m_reg.LastError().Message.toStdString();
    const QMap<QString, QVariant> after = storedValues(m_reg, key);
    EXPECT_EQ(after.keys(), before.keys());
    for (const auto& c : cases)
        EXPECT_EQ(after.value(c.name).toString(), c.text) << c.name;
    EXPECT_TRUE(after.contains(""));
    EXPECT_EQ(after.value("long binary"), before.value("long binary"));
    EXPECT_FALSE(m_reg.ValueExists(key, "evil"));
}

TEST_F(RegistryAccessTest, ExportRefusesNamesItCannotWrite)
{
    // The names are a line break, a lone carriage return, a lone low surrogate and 16384
    // characters. Each makes the whole export of HKCU fail without leaving a file.
    for (const QString& name : {QString("a\nb"), QString("\r"), QString(1, QChar(0xDC00)), QString(16384, 'n')}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(m_reg.WriteString("HKCU\\K", name, "x"));
        EXPECT_EQ(m_reg.ExportToReg("HKCU", file("names.reg")), 0);
        EXPECT_FALSE(m_reg.LastError().IsEmpty());
        EXPECT_FALSE(QFile::exists(file("names.reg")));
        // Each name is removed so that the next one is tested alone.
        ASSERT_TRUE(m_reg.KillValue("HKCU\\K", name));
    }
}

TEST_F(RegistryAccessTest, AnImportOverSeveralRootsChangesAllOrNone)
{
    // HKCU in the user's configuration folder; HKLM in a program folder that is a file, so its
    // store reads as empty but cannot be written, after HKCU's was.
    qunsetenv("ORVEL_REGISTRY_DIR");
    // With the override cleared, HKCU's store goes under XDG_CONFIG_HOME and HKLM's under the
    // folder passed to the constructor.
    qputenv("XDG_CONFIG_HOME", file("config").toLocal8Bit());
    write("program", "not a folder");
    clsRegistryAccess reg(file("program"));
    ASSERT_TRUE(reg.WriteString("HKCU\\Keep", "v", "before"));
    const QString user = RegistryStore::FileFor(RegistryRoot::CurrentUser);
    ASSERT_TRUE(user.startsWith(file("config")));
    QFile userStore(user);
    ASSERT_TRUE(userStore.open(QIODevice::ReadOnly));
    const QByteArray before = userStore.readAll();
    userStore.close();
    // The file changes HKCU first and HKLM second, so the HKLM failure comes after HKCU's changes
    // are ready.
    write("roots.reg", "REGEDIT4\r\n[HKCU\\Keep]\r\n\"v\"=\"after\"\r\n[HKLM\\Software\\New]\r\n\"n\"=dword:1\r\n");

    EXPECT_EQ(reg.ImportFromReg(file("roots.reg")), 0);
    EXPECT_FALSE(reg.LastError().IsEmpty());
    EXPECT_EQ(reg.ReadString("HKCU\\Keep", "v"), "before");
    ASSERT_TRUE(userStore.open(QIODevice::ReadOnly));
    // The HKCU store keeps its exact bytes even though its part of the import was valid.
    EXPECT_EQ(userStore.readAll(), before);
    userStore.close();

    ASSERT_TRUE(QFile::remove(file("program")));
    // Once the blocking file is gone the same file imports, so the earlier failure came only from
    // the HKLM folder. This also shows that "dword:1" with one digit is accepted.
    EXPECT_EQ(reg.ImportFromReg(file("roots.reg")), 1) << reg.LastError().Message.toStdString();
    EXPECT_EQ(reg.ReadString("HKCU\\Keep", "v"), "after");
    EXPECT_EQ(reg.ReadDword("HKLM\\Software\\New", "n"), 1u);
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(RegistryAccessTest, ImportReadsFilesWrittenWithoutEscapes)
{
    // The file exercises loose REGEDIT4: a lower-case header, a ";" comment, and a backslash
    // before the closing quote taken literally. It also has a stray inner quote, upper-case DWORD
    // and HEX, spaces around hex commas, an unquoted name, a line without "=", and a key deletion
    // followed by a value.
    write("old.reg", "regedit4\r\n\r\n"
                     "[HKEY_LOCAL_MACHINE\\Software\\Old]\r\n"
                     "; a comment=ignored\r\n"
                     "\"path\"=\"C:\\Program Files\\\"\r\n"
                     "\"quote\"=\"a\"b\"\r\n"
                     "\"n\"=DWORD:1a\r\n"
                     "\"b\"=HEX:00, 0a ,ff\r\n"
                     "plain=text\r\n"
                     "no equals sign\r\n"
                     "@=\"default\"\r\n"
                     "[-HKLM\\Software\\Gone]\r\n"
                     "\"orphan\"=\"x\"\r\n");
    ASSERT_TRUE(m_reg.WriteString("HKLM\\Software\\Gone", "v", "x"));
    ASSERT_EQ(m_reg.ImportFromReg(file("old.reg")), 1) << m_reg.LastError().Message.toStdString();
    const QString key = "HKLM\\Software\\Old";
    EXPECT_EQ(m_reg.ReadString(key, "path"), "C:\\Program Files\\");
    // The stray quote in "a"b" is dropped, leaving "ab".
    EXPECT_EQ(m_reg.ReadString(key, "quote"), "ab");
    // DWORD:1a is hex, so 0x1A = 26.
    EXPECT_EQ(m_reg.ReadDword(key, "n"), 26u);
    EXPECT_EQ(m_reg.ReadBinary(key, "b"), "00 0A FF");
    EXPECT_EQ(m_reg.ReadString(key, "plain"), "text");
    EXPECT_EQ(m_reg.ReadString(key, "@"), "default");
    EXPECT_FALSE(m_reg.ValueExists(key, "; a comment"));
    EXPECT_FALSE(m_reg.KeyExists("HKLM\\Software\\Gone"));
    // The value after the [-...] line is not stored under the deleted key's parent.
    EXPECT_FALSE(m_reg.ValueExists("HKLM\\Software", "orphan"));
}

TEST_F(RegistryAccessTest, ImportDeletesValues)
{
    const QString key = "HKCU\\K";
    ASSERT_TRUE(m_reg.WriteString(key, "a", "1"));
    ASSERT_TRUE(m_reg.WriteString(key, "@", "2"));
    // "=-" deletes a value, @="" also removes the default value, and deleting the absent "never"
    // is not an error.
    write("del.reg", "REGEDIT4\n[HKCU\\K]\n\"a\"=-\n@=\"\"\n\"never\"=-\n");
    ASSERT_EQ(m_reg.ImportFromReg(file("del.reg")), 1) << m_reg.LastError().Message.toStdString();
    EXPECT_FALSE(m_reg.ValueExists(key, "a"));
    EXPECT_FALSE(m_reg.ValueExists(key, "@"));
    EXPECT_TRUE(m_reg.KeyExists(key));
}

TEST_F(RegistryAccessTest, HostileImportsChangeNothing)
{
    ASSERT_TRUE(m_reg.WriteString("HKCU\\Keep", "v", "before"));
    const QByteArray before = stores();
    // Most bad cases append to this valid text, so an import must not keep changes from lines that
    // came before the error.
    const QByteArray valid = "REGEDIT4\r\n[HKCU\\Keep]\r\n\"v\"=\"after\"\r\n[HKCU\\New]\r\n";
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"no header", "[HKCU\\Keep]\r\n\"v\"=\"after\"\r\n"},
        {"regedit5 header", "Windows Registry Editor Version 5.00\r\n" + valid},
        {"unknown root", valid + "[HKXY\\Software]\r\n"},
        {"parent key", valid + "[HKCU\\Software\\..\\..\\etc]\r\n"},
        {"empty key name", valid + "[HKCU\\a\\\\b]\r\n"},
        {"root deleted", valid + "[-HKCU]\r\n"},
        {"unclosed key", valid + "[HKCU\\Software\r\n"},
        {"bad hex", valid + "\"b\"=hex:0g\r\n"},
        {"long hex byte", valid + "\"b\"=hex:123\r\n"},
        {"bad dword", valid + "\"n\"=dword:123456789\r\n"},
        {"empty dword", valid + "\"n\"=dword:\r\n"},
        {"binary junk", valid + QByteArray("\x00\x01\x02\xff\xfe", 5)},
        {"not utf-8", valid + "\"v\"=\"\xc3\x28\"\r\n"},
        {"carriage return inside a line", valid + "\"v\rw\"=\"x\"\r\n"},
        {"value name too long", valid + "\"" + QByteArray(16384, 'n') + "\"=\"v\"\r\n"},
        {"line of megabytes", valid + "\"v\"=\"" + QByteArray(2 * 1024 * 1024, 'x') + "\"\r\n"},
        {"huge file", valid + QByteArray(5 * 1024 * 1024, '\n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromLatin1(c.what).replace(' ', '_') + ".reg";
        write(name, c.text);
        EXPECT_EQ(m_reg.ImportFromReg(file(name)), 0);
        EXPECT_FALSE(m_reg.LastError().IsEmpty());
        EXPECT_EQ(stores(), before);
    }
    // A missing file also returns 0.
    EXPECT_EQ(m_reg.ImportFromReg(file("absent.reg")), 0);
    write("valid.reg", valid);
    EXPECT_EQ(m_reg.ImportFromReg(file("valid.reg")), 1);
    EXPECT_EQ(m_reg.ReadString("HKCU\\Keep", "v"), "after");
    EXPECT_TRUE(m_reg.KeyExists("HKCU\\New"));
}

// A line of the file may hold 64 Ki characters, line break excluded: one more refuses the file.
TEST_F(RegistryAccessTest, ImportTakesLinesOf64KiCharactersAndNoLonger)
{
    const qsizetype limit = 64 * 1024;
    const QByteArray head = "REGEDIT4\n[HKCU\\Long]\n\"v\"=\"";
    const QByteArray valueLine = "\"v\"=\"";  // the line is this, the text, and the closing quote
    const struct {
        const char* what;
        qsizetype length;
        int result;
    } cases[] = {{"at the limit", limit, 1}, {"one over", limit + 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The line is the 5 bytes of valueLine, the text and 1 closing quote, so at the limit of
        // 65536 the text is 65530 characters.
        const QByteArray text(c.length - valueLine.size() - 1, 'x');
        write("long.reg", head + text + "\"\n");
        EXPECT_EQ(m_reg.ImportFromReg(file("long.reg")), c.result) << m_reg.LastError().Message.toStdString();
        QStringList names;
        QVariantList values;
        // Kind 1 selects the string value here. After a refusal the lists come back empty, so the
        // size read is 0.
        m_reg.EnumValues("HKCU\\Long", &names, &values, 1);
        EXPECT_EQ(values.value(0).toString().size(), c.result ? text.size() : 0);
        m_reg.KillKey("HKCU\\Long");
    }
}

// A file may hold 4 MiB: one byte more refuses it.
TEST_F(RegistryAccessTest, ImportTakesFilesOf4MiBAndNoLarger)
{
    const qsizetype limit = 4 * 1024 * 1024;
    const QByteArray valid = "REGEDIT4\n[HKCU\\Big]\n\"v\"=\"x\"\n";
    const struct {
        const char* what;
        qsizetype size;
        int result;
    } cases[] = {{"at the limit", limit, 1}, {"one over", limit + 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The valid text is padded with newlines to exactly 4,194,304 bytes, or one more.
        write("big.reg", valid + QByteArray(c.size - valid.size(), '\n'));  // empty lines are skipped
        ASSERT_EQ(QFileInfo(file("big.reg")).size(), c.size);
        EXPECT_EQ(m_reg.ImportFromReg(file("big.reg")), c.result) << m_reg.LastError().Message.toStdString();
        EXPECT_EQ(m_reg.KeyExists("HKCU\\Big"), c.result == 1);
        m_reg.KillKey("HKCU\\Big");
    }
}

}  // namespace
