#pragma once

#include "SyncDialog.h"

// The upload dialog: the office's notes of a date range to the central server.
class frmSCData : public SyncDialog {
    Q_OBJECT
public:
    frmSCData();

protected:
    SyncReport Exchange(Database& central, const QDate& from, const QDate& to, SyncProgress progress) override;
};
