/*
 * Turns a program number into a widget: Identifier reads the program's ClassName from xt_objects,
 * and Create passes that identifier to a ComponentSystem rooted at the session's program folder.
 * Every failure path writes *error, so error must not be null.
 */
#include "ComponentLocator.h"

#include "platform/database/Database.h"
#include "platform/system/AppSystem.h"

QString ComponentLocator::Identifier(AppSystem* system, int program, ErrorInfo* error)
{
    Database* db = system ? system->Database() : nullptr;
    if (!db) {
        error->Message = QStringLiteral("no database to look up program %1").arg(program);
        return {};
    }
    const QVariant value = db->Execute(QStringLiteral("select ClassName from xt_objects where ProgID=?"), {program}).Value();
    // The database error is copied and then cleared, so a later check of the same database does
    // not find it still set.
    if (!db->LastError().IsEmpty()) {
        error->Message = db->LastError().Message;
        db->ClearError();
        return {};
    }
    // A null or blank ClassName both trim to empty and count as no component.
    const QString identifier = value.toString().trimmed();
    if (identifier.isEmpty())
        error->Message = QStringLiteral("no component is paired with program %1").arg(program);
    return identifier;
}

TypedObject<QWidget> ComponentLocator::Create(AppSystem* system, int program, ErrorInfo* error)
{
    const QString identifier = Identifier(system, program, error);
    // Identifier has already written *error here.
    if (identifier.isEmpty())
        return {};
    // Registered libraries are found from the program folder of the session.
    ComponentSystem components(system->AppInfo().AppPath);
    TypedObject<QWidget> component = components.CreateAs<QWidget>(identifier, NoBusinessComponent(program));
    if (!component)
        *error = components.LastError();
    return component;
}

QString ComponentLocator::NoBusinessComponent(int program)
{
    return QStringLiteral("the component of program %1 is no business component").arg(program);
}
