#pragma once

#include "FakeForm.h"

// A fake entry form that runs the journey commands itself: RunCommand records "RunCommand:" and
// the command's number; the commands in the property "notApplying" (numbers) do not apply.
class FakeJourneyForm : public FakeForm {
    Q_OBJECT
    Q_PROPERTY(QVariantList notApplying MEMBER m_notApplying)
public:
    using FakeForm::FakeForm;
    QList<HostCommand> OwnCommands() const override
    {
        return {HostCommand::Journal, HostCommand::SignOff, HostCommand::Void, HostCommand::ReceiptBack, HostCommand::ReceiptHandOver,
                HostCommand::Undo};
    }
    bool Applies(HostCommand command) const override { return !m_notApplying.contains(int(command)); }
    bool RunCommand(HostCommand command) override { return call(QStringLiteral("RunCommand:%1").arg(int(command))); }

private:
    QVariantList m_notApplying;
};
