/*
 * Keeps one registry root as a tree of Node objects in a JSON file, read whole by load and written
 * whole by save. Each public operation gets a tree through acquire (the open batch copy, or a
 * fresh read into a local Node), works on it, and after a change passes it to release, which saves
 * only when no batch is open. BeginBatch loads once into m_batch and CommitBatch saves that copy,
 * so calls between them see each other's changes without touching the file. Failures put their
 * message into m_error through fail, which returns false.
 */
#include "RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

using Node = RegistryStore::Node;

namespace {

const QLatin1String kFormat("orvel-registry");

// Empty names are skipped, so "\Software\X\" and "Software\X" reach the same node, and "" gives no
// names at all, which is the root.
QStringList splitKey(const QString& key)
{
    return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Searches in creation order and returns the first match found without regard to case. The pointer
// points into node->keys, so any push_back or erase on that vector makes it invalid.
Node* child(Node* node, const QString& name)
{
    for (Node& k : node->keys) {
        if (sameName(k.name, name))
            return &k;
    }
    return nullptr;
}

// Walks down one name at a time and returns nullptr as soon as a level is missing. An empty key
// returns root itself.
Node* find(Node* root, const QString& key)
{
    Node* node = root;
    for (const QString& name : splitKey(key)) {
        node = child(node, name);
        if (!node)
            return nullptr;
    }
    return node;
}

// Returns values.end() when no name matches; callers compare against it before they dereference.
auto findValue(Node* node, const QString& name)
{
    return std::find_if(node->values.begin(), node->values.end(),
                        [&](const auto& v) { return sameName(v.first, name); });
}

// String and any kind not listed here fall through to "string".
QString kindName(RegistryValueKind kind)
{
    switch (kind) {
    case RegistryValueKind::Binary: return QStringLiteral("binary");
    case RegistryValueKind::Dword: return QStringLiteral("dword");
    case RegistryValueKind::String: break;
    }
    return QStringLiteral("string");
}

// Recursive. The root node has an empty name, so it gets no "name" member, while fromJson refuses
// a child without one. A Dword is stored as a double, which holds every 32-bit value exactly.
QJsonObject toJson(const Node& node)
{
    QJsonArray values;
    for (const auto& [name, value] : node.values) {
        QJsonValue data;
        switch (value.kind) {
        case RegistryValueKind::String: data = value.data.toString(); break;
        case RegistryValueKind::Binary: data = QString::fromLatin1(value.data.toByteArray().toHex()); break;
        case RegistryValueKind::Dword: data = double(value.data.toUInt()); break;
        }
        values.append(QJsonObject{{"name", name}, {"kind", kindName(value.kind)}, {"data", data}});
    }
    QJsonArray keys;
    for (const Node& k : node.keys)
        keys.append(toJson(k));
    QJsonObject object{{"values", values}, {"keys", keys}};
    if (!node.name.isEmpty())
        object.insert("name", node.name);
    return object;
}

// Refuses a value whose kind and data type disagree, for example kind "dword" with string data.
bool valueFromJson(const QJsonObject& object, std::pair<QString, RegistryValue>* out)
{
    const QJsonValue name = object.value("name");
    const QJsonValue kind = object.value("kind");
    const QJsonValue data = object.value("data");
    if (!name.isString() || !kind.isString())
        return false;
    out->first = name.toString();
    if (kind == QLatin1String("string") && data.isString()) {
        out->second = RegistryValue::String(data.toString());
    } else if (kind == QLatin1String("binary") && data.isString()) {
        out->second = RegistryValue::Binary(QByteArray::fromHex(data.toString().toLatin1()));
    } else if (kind == QLatin1String("dword") && data.isDouble()) {
        const double n = data.toDouble();
        // A dword must be a whole number from 0 to 4294967295: 3.5 fails because quint32(3.5) is 3
        // and 3.0 != 3.5, and -1 fails on its sign before the cast.
        if (n < 0 || n > 4294967295.0 || n != double(quint32(n)))
            return false;
        out->second = RegistryValue::Dword(quint32(n));
    } else {
        return false;
    }
    return true;
}

// Fills node recursively, and both arrays must be present even when empty. The first bad value or
// key ends the read with false, and load then resets the partly filled tree.
bool fromJson(const QJsonObject& object, Node* node)
{
    if (!object.value("values").isArray() || !object.value("keys").isArray())
        return false;
    for (const QJsonValue& v : object.value("values").toArray()) {
        std::pair<QString, RegistryValue> value;
        if (!valueFromJson(v.toObject(), &value))
            return false;
        node->values.push_back(value);
    }
    for (const QJsonValue& k : object.value("keys").toArray()) {
        Node key;
        key.name = k.toObject().value("name").toString();
        // A child name must be non-empty and free of "\", because splitKey splits at "\" and could
        // never reach such a key.
        if (key.name.isEmpty() || key.name.contains(QLatin1Char('\\')) || !fromJson(k.toObject(), &key))
            return false;
        node->keys.push_back(std::move(key));
    }
    return true;
}

}  // namespace

// m_rootName is set only here. A store opened by file name leaves it empty, so save writes no
// "root" member for it.
RegistryStore::RegistryStore(RegistryRoot root, const QString& programFolder)
    : m_fileName(FileFor(root, programFolder)), m_rootName(RootName(root))
{
}

RegistryStore::RegistryStore(const QString& fileName) : m_fileName(fileName) {}

QString RegistryStore::RootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RegistryRoot::Users: return QStringLiteral("HKEY_USERS");
    case RegistryRoot::PerformanceData: return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case RegistryRoot::DynData: return QStringLiteral("HKEY_DYN_DATA");
    case RegistryRoot::CurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
    case RegistryRoot::ClassesRoot: break;
    }
    return QStringLiteral("HKEY_CLASSES_ROOT");
}

// The environment variable is read on every call. Example: for LocalMachine, with the variable
// unset and programFolder empty, the file is "registry/HKEY_LOCAL_MACHINE.json" under the running
// program's folder.
QString RegistryStore::FileFor(RegistryRoot root, const QString& programFolder)
{
    const QString fileName = RootName(root) + QStringLiteral(".json");
    const QString override = qEnvironmentVariable("ORVEL_REGISTRY_DIR");
    if (!override.isEmpty())
        return QDir(override).filePath(fileName);
    if (root == RegistryRoot::CurrentUser) {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        return QDir(config).filePath(QStringLiteral("orvel/registry/") + fileName);
    }
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    return QDir(folder).filePath(QStringLiteral("registry/") + fileName);
}

bool RegistryStore::fail(const QString& message) const
{
    m_error.Message = message;
    return false;
}

// Clears m_error and *root first, so a failed read leaves an empty tree and reads see an empty
// store. A missing file or one that holds only white space is an empty store and succeeds.
bool RegistryStore::load(Node* root) const
{
    m_error = {};
    *root = {};
    QFile file(m_fileName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(m_fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    const QJsonObject object = document.object();
    // document.object() gives an empty object for a null or array document, so the format and
    // version test catches both. The parser's message is added only when parsing itself failed.
    if (document.isNull() || object.value("format") != kFormat || object.value("version").toInt() != 1) {
        return fail(QStringLiteral("%1 is not a registry store%2").arg(
            m_fileName, parseError.error == QJsonParseError::NoError ? QString() : QStringLiteral(": ") + parseError.errorString()));
    }
    if (!fromJson(object, root)) {
        *root = {};
        return fail(QStringLiteral("%1 holds a malformed key or value").arg(m_fileName));
    }
    return true;
}

bool RegistryStore::save(const Node& root)
{
    QJsonObject object = toJson(root);
    object.insert("format", kFormat);
    object.insert("version", 1);
    if (!m_rootName.isEmpty())
        object.insert("root", m_rootName);
    // The result of mkpath is not checked; a folder that cannot be made shows up as the open
    // failure below. QSaveFile replaces the target only on commit, so a failed write keeps the old
    // file.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(m_fileName, file.errorString()));
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    if (!file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(m_fileName, file.errorString()));
    return true;
}

// In a batch, load is not called, so m_error is cleared here instead.
Node* RegistryStore::acquire(Node* local) const
{
    if (m_batch) {
        m_error = {};
        return &*m_batch;
    }
    return load(local) ? local : nullptr;
}

bool RegistryStore::release(const Node& root)
{
    // The || skips the save while a batch is open: the change stays in memory and counts as
    // success.
    return m_batch || save(root);
}

// A second BeginBatch replaces an open batch with a fresh read of the file and drops its unsaved
// changes.
bool RegistryStore::BeginBatch()
{
    Node root;
    if (!load(&root))
        return false;
    m_batch = std::move(root);
    return true;
}

bool RegistryStore::CommitBatch()
{
    if (!m_batch)
        return fail(QStringLiteral("no batch of changes is open"));
    // The batch is moved out and reset before save, so after a failed save the batch is closed and
    // its changes are gone; LastError holds the reason.
    const Node root = std::move(*m_batch);
    m_batch.reset();
    return save(root);
}

void RegistryStore::DiscardBatch()
{
    m_batch.reset();
}

bool RegistryStore::KeyExists(const QString& key) const
{
    Node local;
    Node* root = acquire(&local);
    return root && find(root, key);
}

// Missing levels are appended in order, each new node becoming the parent of the next. The file is
// written only when at least one key was created, so creating an existing key reads the file but
// never writes it.
bool RegistryStore::CreateKey(const QString& key)
{
    Node local;
    Node* root = acquire(&local);
    if (!root)
        return false;
    Node* node = root;
    bool created = false;
    for (const QString& name : splitKey(key)) {
        Node* next = child(node, name);
        if (!next) {
            node->keys.push_back(Node{name, {}, {}});
            next = &node->keys.back();
            created = true;
        }
        node = next;
    }
    return !created || release(*root);
}

bool RegistryStore::DeleteKey(const QString& key)
{
    Node local;
    Node* root = acquire(&local);
    if (!root)
        return false;
    const QStringList names = splitKey(key);
    if (names.isEmpty())
        return fail(QStringLiteral("the root key cannot be deleted"));
    // The parent is found by joining every name but the last. node - data() gives the child's
    // index for erase, which removes its whole subtree.
    Node* parent = find(root, names.mid(0, names.size() - 1).join(QLatin1Char('\\')));
    Node* node = parent ? child(parent, names.last()) : nullptr;
    if (!node)
        return fail(QStringLiteral("key not found: %1").arg(key));
    parent->keys.erase(parent->keys.begin() + (node - parent->keys.data()));
    return release(*root);
}

QStringList RegistryStore::SubKeys(const QString& key) const
{
    Node local;
    Node* root = acquire(&local);
    if (!root)
        return {};
    QStringList names;
    if (const Node* node = find(root, key)) {
        for (const Node& k : node->keys)
            names.append(k.name);
    }
    return names;
}

QStringList RegistryStore::ValueNames(const QString& key) const
{
    Node local;
    Node* root = acquire(&local);
    if (!root)
        return {};
    QStringList names;
    if (const Node* node = find(root, key)) {
        for (const auto& value : node->values)
            names.append(value.first);
    }
    return names;
}

// A read failure also gives nullopt; only LastError tells it apart from a missing value.
std::optional<RegistryValue> RegistryStore::Value(const QString& key, const QString& name) const
{
    Node local;
    Node* root = acquire(&local);
    if (!root)
        return {};
    Node* node = find(root, key);
    if (!node)
        return std::nullopt;
    const auto it = findValue(node, name);
    if (it == node->values.end())
        return std::nullopt;
    return it->second;
}

// An existing value, matched without regard to case, is replaced in place and keeps its stored
// name and position. A new name goes at the end.
bool RegistryStore::SetValue(const QString& key, const QString& name, const RegistryValue& value)
{
    Node local;
    Node* root = acquire(&local);
    if (!root)
        return false;
    Node* node = find(root, key);
    if (!node)
        return fail(QStringLiteral("key not found: %1").arg(key));
    const auto it = findValue(node, name);
    if (it == node->values.end())
        node->values.emplace_back(name, value);
    else
        it->second = value;
    return release(*root);
}

bool RegistryStore::DeleteValue(const QString& key, const QString& name)
{
    Node local;
    Node* root = acquire(&local);
    if (!root)
        return false;
    Node* node = find(root, key);
    const auto it = node ? findValue(node, name) : std::vector<std::pair<QString, RegistryValue>>::iterator();
    if (!node || it == node->values.end())
        return fail(QStringLiteral("value not found: %1 in %2").arg(name, key));
    node->values.erase(it);
    return release(*root);
}
