#pragma once

#include "ContractsExport.h"
#include "IExtPluginUI.h"

#include <QObject>

// What every add-in shares: the system object between Init and Clear, the parameters, the
// error of the last call, and the three texts. An add-in implements Action and overrides the
// other calls it needs.
class ORVEL_CONTRACTS_EXPORT ExtPluginBase : public QObject, public IExtPluginUI {
    Q_OBJECT
    Q_INTERFACES(IExtPluginUI)
public:
    ExtPluginBase(QString friendlyName, QString description, QString author);

    bool Init(AppSystem* pcSystem) override;
    bool Clear() override;
    bool Configure() override { return true; }
    PluginParameters& Parameters() override { return m_parameters; }
    const PluginParameters& Parameters() const { return m_parameters; }
    bool Help() override { return false; }
    std::optional<ErrorInfo> Error() const override { return m_error; }
    QString Description() const override { return m_description; }
    QString FriendlyName() const override { return m_friendlyName; }
    QString Author() const override { return m_author; }

protected:
    AppSystem* System() const { return m_system; }
    void SetError(const QString& message) { m_error = ErrorInfo{message, {}}; }

private:
    AppSystem* m_system = nullptr;
    PluginParameters m_parameters;
    std::optional<ErrorInfo> m_error;
    QString m_friendlyName;
    QString m_description;
    QString m_author;
};
