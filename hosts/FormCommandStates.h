#pragma once

#include "HostCommand.h"

#include <QSet>
#include <QList>

// Editing state of the form an entry-form host shows.
enum class FormState { Browse, New, Edit };

// Whether a form runs command itself (IFormOffers::RunCommand): the journey's commands, offered
// only to a form that names them.
bool FormRunsItself(HostCommand command);

// Whether the entry-form host offers command in state. audited: the shown document is audited
// (Check is offered when it is not, UnCheck when it is).
// Browse: everything but save and cancel (the journey's steps only there). New and edit: save, cancel, navigation (which asks
// about unsaved edits first) and close.
bool FormCommandEnabled(HostCommand command, FormState state, bool audited);

// The commands a form supports, as it declares them (IFormOffers): every command of the contract
// when it declares none, and of the commands it runs itself (the journey's) those it names in own.
QSet<HostCommand> OfferedCommands(const QList<HostCommand>& declared, const QList<HostCommand>& own);
