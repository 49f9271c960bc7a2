#pragma once

// The entry-form host the installed program creates by identifier, showing a program (the note
// program unless told otherwise) on the standard office of the engine under test.
#include "InstalledProgramFolder.h"
#include "platform/component/ComponentSystem.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/hosts/EmbeddedHost.h"

#include <QTest>

#include <algorithm>
#include <memory>

class InstalledFormHostTest : public ::testing::TestWithParam<TestEngine> {
protected:
    // activate: the host window is made the active one, so that key events find their focus.
    void openNoteForm(bool activate)
    {
        OpenInstalledOffice(m_test, m_system, GetParam());
        if (!::testing::Test::HasFatalFailure())
            openProgram(650001, activate);
    }
    // A new host showing program on the office opened already; the host shown before is cleared.
    void openProgram(int program, bool activate)
    {
        if (m_host)
            m_host->Clear();
        m_object = m_components.CreateObject(QStringLiteral("OrvelEdit.oedit"));
        m_host = qobject_cast<EmbeddedHost*>(m_object.get());
        ASSERT_NE(m_host, nullptr) << m_components.LastError().Message.toStdString();
        m_host->resize(1280, 760);
        m_host->show();
        if (activate) {
            m_host->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(m_host));
        }
        ASSERT_TRUE(m_host->Py_Init(&m_system, nullptr, program, {0.0, 0})) << m_host->LastError().Message.toStdString();
    }
    void TearDown() override
    {
        if (m_host)
            m_host->Clear();
    }

    kvTxt_S* box(int index) const
    {
        const QList<kvTxt_S*> boxes = m_host->findChildren<kvTxt_S*>();
        const auto found = std::find_if(boxes.begin(), boxes.end(), [index](const kvTxt_S* b) { return b->Index() == index; });
        return found == boxes.end() ? nullptr : *found;
    }

    std::unique_ptr<TestDatabase> m_test;
    AppSystem m_system;
    ComponentSystem m_components{QStringLiteral(ORVEL_BIN_DIR)};
    std::unique_ptr<QObject> m_object;
    EmbeddedHost* m_host = nullptr;
};
