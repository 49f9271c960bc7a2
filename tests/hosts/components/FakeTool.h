#pragma once

#include "FakeForm.h"

// A fake screen that edits no documents: of the host's commands it offers 刷新 and 关闭 only.
class FakeTool : public FakeForm {
public:
    using FakeForm::FakeForm;
    QList<HostCommand> OfferedCommands() const override { return {HostCommand::Refresh, HostCommand::Close}; }
};
