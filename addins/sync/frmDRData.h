#pragma once

#include "SyncDialog.h"

// The import dialog: notes of a date range from the central server into the office database.
class frmDRData : public SyncDialog {
    Q_OBJECT
public:
    frmDRData();

protected:
    SyncReport Exchange(Database& central, const QDate& from, const QDate& to, SyncProgress progress) override;
};
