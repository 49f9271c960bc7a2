#pragma once

#include "CnoteEntry.h"
#include "CnoteState.h"
#include "platform/database/ErrorInfo.h"

#include <functional>
#include <optional>

class AppSystem;
class CnoteFormView;
class CnoteLoader;
class CnoteStatements;
class Database;
class DbTransaction;

// Saving and deleting the shown note, each in one transaction that is rolled back at the first
// failing statement. A new note takes its number just before its transaction and gives it back
// when the save fails. On any failure the form keeps the operator's input.
class CnoteWriter {
public:
    struct Events {
        std::function<void(const QString&)> error;    // ErrMessage
        std::function<void(const QString&)> message;  // Message
    };

    CnoteWriter(CnoteFormView& view, CnoteState& state, CnoteLoader& loader, Events events);

    void Bind(AppSystem* system) { m_system = system; }

    // Every active box is valid; otherwise the operator is told which box is wrong.
    bool IsCanSave();
    bool FileSave();
    bool FileDelete();

    // The form's content as it would be saved.
    CnoteEntry Entry() const;

private:
    enum class Outcome { Stored, Failed, IdTaken, ChangedMeanwhile };

    // One attempt: the number of a new note, then saveIn.
    Outcome save(CnoteEntry& entry, qint64* id, bool isNew);
    // Checks, id and statements in one transaction.
    Outcome saveIn(const CnoteEntry& entry, qint64* id, bool isNew);
    // The shown note deleted in one transaction; a failure's reason in *failure.
    Outcome remove(ErrorInfo* failure);
    bool takeNumber(CnoteEntry& entry);
    void releaseNumber(const CnoteEntry& entry);
    Outcome abandon(DbTransaction& transaction, const QString& reason);
    struct Refusal {
        QString text;
        QString title;
    };
    // Why the number cannot be saved: empty, used by another note, or changed.
    std::optional<Refusal> numberRefusal(const CnoteStatements& sql, const QString& number, bool isNew);
    Outcome write(const CnoteStatements& sql, DbTransaction& transaction, qint64 id, bool isNew);
    // The note as stored before this change; empty for a new note or one another station
    // deleted; nullopt when the database failed.
    std::optional<CnoteEntry> stored(qint64 id, bool isNew);
    bool run(const BoundSql& statement);
    // Tells the operator what failed ("保存单据失败：" ...) with the reason; false.
    bool fail(const QString& what, const QString& reason);
    bool refuse(const QString& text, const QString& title);
    bool hasRow(const BoundSql& statement);
    Database& db() const;

    CnoteFormView& m_view;
    CnoteState& m_state;
    CnoteLoader& m_loader;
    Events m_events;
    AppSystem* m_system = nullptr;
};
