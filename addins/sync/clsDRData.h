#pragma once

#include "SyncAddin.h"

// Import from the central database.
class clsDRData : public SyncAddin {
    Q_OBJECT
public:
    clsDRData();

protected:
    std::unique_ptr<SyncDialog> MakeDialog() const override;
};
