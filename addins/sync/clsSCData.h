#pragma once

#include "SyncAddin.h"

// Upload to the central database.
class clsSCData : public SyncAddin {
    Q_OBJECT
public:
    clsSCData();

protected:
    std::unique_ptr<SyncDialog> MakeDialog() const override;
};
