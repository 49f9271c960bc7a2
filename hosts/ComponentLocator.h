#pragma once

#include "platform/component/ComponentSystem.h"
#include "platform/database/ErrorInfo.h"

#include <QString>
#include <QWidget>

class AppSystem;

// Finds and creates the business component of a program: the column ClassName of the program's
// row in xt_objects names its programmatic identifier, which the component system creates.
class ComponentLocator {
public:
    // The identifier paired with program; empty with *error set when there is none.
    static QString Identifier(AppSystem* system, int program, ErrorInfo* error);
    // The new component, owned by the caller; empty with *error set on any failure.
    static TypedObject<QWidget> Create(AppSystem* system, int program, ErrorInfo* error);
    // Why a component of program cannot be hosted.
    static QString NoBusinessComponent(int program);
};
