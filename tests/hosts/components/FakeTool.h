#pragma once

#include "FakeForm.h"

// A fake screen that edits no documents: of the host's commands it offers 刷新 and 关闭 only.
class FakeTool : public FakeForm {
public:
    explicit FakeTool(QWidget* parent = nullptr) : FakeForm(parent)
    {
        setProperty("offeredCommands", QStringList{QStringLiteral("刷新"), QStringLiteral("关闭")});
    }
};
