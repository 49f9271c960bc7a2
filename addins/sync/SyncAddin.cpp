#include "SyncAddin.h"

#include <QDialog>

bool SyncAddin::Action(QString&)
{
    QDialog dialog;
    dialog.setWindowTitle(FriendlyName());
    dialog.exec();
    return true;
}
