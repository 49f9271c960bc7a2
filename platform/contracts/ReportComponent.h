#pragma once

#include "ComponentBase.h"
#include "DocumentKey.h"
#include "IDesignUI.h"
#include "IReportUI.h"

#include <optional>

// Base of a report: IReportUI and IDesignUI on a widget.
// Events in order: Message, ErrMessage (ComponentBase), Detaile, VsMouseDown,
// RefreshGetGridStatus, Property. Besides the contract, a report that lists documents tells its
// host which document the current row shows (CurrentDocument, CurrentDocumentChanged).
class ORVEL_CONTRACTS_EXPORT ReportComponent : public ComponentBase,
                                               public IReportUI,
                                               public IDesignUI {
    Q_OBJECT
public:
    explicit ReportComponent(QWidget* parent = nullptr);

    // The document of the current row; none on a row that shows no single document, and for a
    // report that lists none.
    virtual std::optional<DocumentKey> CurrentDocument() const { return std::nullopt; }

signals:
    // Open document plID of program plCzID in a new form window.
    void Detaile(int plCzID, int plID);
    void VsMouseDown(short Button, short Shift, float X, float Y);
    // The header of a refresh is built; the rows follow.
    void RefreshGetGridStatus();
    void Property(const QString& psName, const QVariant& psValue, bool pbAutoUpdate);
    // The current row or the rows changed: CurrentDocument may tell another document.
    void CurrentDocumentChanged();
};
