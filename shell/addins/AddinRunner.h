#pragma once

#include "AddinContext.h"
#include "AddinFactory.h"
#include "ObjectDefinition.h"

#include <QString>

#include <functional>

// What an add-in runs as: the program that names its class in xt_objects (its right 1 is the
// right to run the add-in) and the values its Parameters get besides the program's command line.
struct AddinRun {
    int program = 0;
    QString systemCode;  // empty: the program's own
    QString caption;
};

// What the add-in is asked to do once Init answered true.
enum class AddinCall { Action, Configure };

// The one way an operator runs an interactive add-in, from its menu entry or the add-in manager:
// right 1 on the program ("没有运行权限，请检查后再试"), then create, Parameters ("ProgID",
// "ModeCode", "Caption", "CommandLine"), a valid login session, Init, the call when Init answered
// true, Error (a message is written with kind 2), Clear. Refusals go to the run log. True when
// the call ran and the add-in reported no error. A failure of create leaves its reason in *error
// for the caller, who words it for its route; what the add-in throws reaches the caller.
// create makes the add-in; it gets the program's record.
bool RunAddin(const AddinContext& context, const AddinRun& run, AddinCall call,
              const std::function<AddinObject(const ObjectDefinition&, ErrorInfo* error)>& create, ErrorInfo* error);

// The program an add-in class runs as for the operator: the first program naming it that he may
// run, else the first naming it (refused when run), 0 when none names it.
int AddinProgram(const AddinContext& context, const QString& identifier);
