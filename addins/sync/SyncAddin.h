#pragma once

#include "platform/contracts/ExtPluginBase.h"

#include <memory>

class SyncDialog;

// The common part of the two data-exchange add-ins: Action opens the add-in's dialog with the
// system object; the names come from the parameter "Caption" or the add-in's default.
class SyncAddin : public ExtPluginBase {
    Q_OBJECT
public:
    explicit SyncAddin(QString defaultName);

    bool Init(AppSystem* pcSystem) override;
    bool Action(QString& text) override;
    QString Description() const override;
    QString FriendlyName() const override { return Description(); }

protected:
    virtual std::unique_ptr<SyncDialog> MakeDialog() const = 0;

private:
    QString m_defaultName;
};
