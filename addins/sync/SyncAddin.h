#pragma once

#include "ExtPluginBase.h"

// The common part of the two data-exchange add-ins: Action opens the add-in's dialog, which is
// empty for now.
class SyncAddin : public ExtPluginBase {
    Q_OBJECT
public:
    using ExtPluginBase::ExtPluginBase;

    bool Action(QString& text) override;
};
