/*
 * Fixture for the shipper-picker tests. addShipper stores each shipper as a cnote row of kProgram
 * holding its from-fields. openPicker builds a sel_From, initialises it over the same system and
 * asks for its form status. chosen reads what the picker hands back through Objects() as a
 * clsFrMess.
 */
#pragma once

#include "CnoteFixture.h"
#include "modules/cnote/picker/sel_From.h"
#include "platform/controls/kvSearch.h"

#include <QDir>

struct Shipper {
    QString name, addr, phone, lxr;
};

// The standard office with a shipper picker on it; shippers come from the notes.
class SelFromTest : public CnoteTest {
protected:
    void SetUp() override
    {
        CnoteTest::SetUp();
        QDir(m_appDir.path()).mkpath(QStringLiteral("selfbb"));
    }

    std::unique_ptr<sel_From> openPicker()
    {
        auto picker = std::make_unique<sel_From>();
        picker->Init(&m_system, kProgram, QString());
        picker->DoGetFormStatus();
        return picker;
    }

    void addShipper(const Shipper& s)
    {
        // Ids start at 1 in each fixture, so the first shipper gets cnoteID 1 and number S-1, the
        // second cnoteID 2 and S-2.
        ++m_lastId;
        bound(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, fromName, fromAddr, fromPhone, fromLxr) "
                             "values (?, ?, ?, ?, ?, ?, ?)"),
              {m_lastId, kProgram, QStringLiteral("S-%1").arg(m_lastId), s.name, s.addr, s.phone, s.lxr});
    }

    static const clsFrMess& chosen(const sel_From& picker) { return *static_cast<clsFrMess*>(picker.Objects()); }

    int m_lastId = 0;
};
