#pragma once

#include "clsFrMess.h"
#include "platform/contracts/PickerComponent.h"

#include <QElapsedTimer>

class FlexGrid;
class kvSearch;
class QCheckBox;
class QLabel;
class QPushButton;

// The shipper picker: every distinct shipper of the notes (name, address, telephone, contact),
// searched or filtered as the operator types; the chosen one is handed back as a clsFrMess.
// Created by the identifier "CNOTE.sel_From".
class sel_From : public PickerComponent {
    Q_OBJECT
public:
    explicit sel_From(QWidget* parent = nullptr);

    // IPickerUI
    bool Init(AppSystem* pcSystem, int plProgID, const QString& psHostName) override;
    bool Clear() override;
    bool Refresh() override;
    bool IsDirty() const override { return false; }
    void SetIsDirty(bool) override {}
    void DoGetFormStatus() override;
    void DoSaveFormStatus() override;
    QString Attributes(const QString&) const override { return {}; }
    ParameterListPtr Parameters() const override { return m_parameters; }
    void SetParameters(ParameterListPtr parameters) override { m_parameters = std::move(parameters); }
    QVariant Value() const override { return m_value; }
    void SetValue(const QVariant& value) override { m_value = value.toString(); }
    QString Text() const override { return m_text; }
    void SetText(const QString& text) override;
    QObject* Objects() const override { return m_chosen; }
    bool Validate(const QString& psSqlString, const QString& psField_Code, const QString& psField_Name,
                  const QString& psText, QString& sReturnField_Code, QString& sReturnField_Name) override;

    // IDesignUI
    QList<QWidget*> Controls() const override;
    ParameterListPtr DesignParameters() const override { return nullptr; }
    void SetDesignParameters(const ParameterList& parameters) override;

    // Shows every row, then jumps to (filter off) or keeps only (filter on) the rows that hold text.
    void ApplySearch(const QString& text, bool filter);
    // Takes the current row as the chosen shipper and raises DoSelect.
    void SelectRow();
    double ScrollRate() const { return m_scrollRate; }
    QString LayoutFile() const;

    FlexGrid* Grid() const { return m_grid; }
    kvSearch* SearchBox() const { return m_search; }
    QCheckBox* FilterBox() const { return m_filter; }
    QLabel* CountLabel() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void buildControls();
    void setupGrid();
    void loadShippers();
    void takeRow(int row);
    // The first data row the filter shows; -1 when it shows none.
    int firstVisibleRow() const;
    void showAllRows();
    // The next visible data row from the current one in direction step; the current row at the ends.
    int visibleNeighbour(int step) const;
    bool handleKey(QKeyEvent* key);
    bool autoSearch(const QKeyEvent* key);
    bool handleWheel(QWheelEvent* wheel);
    void focusSearch();
    void showFailure(const QString& text);

    AppSystem* m_system = nullptr;
    ParameterListPtr m_parameters;
    clsFrMess* m_chosen;
    QString m_value;
    QString m_text;
    double m_scrollRate = 5;
    QString m_layoutFolder;
    bool m_searching = false;
    QString m_typed;         // typed in the list for the automatic search
    QElapsedTimer m_typing;  // since the last key of m_typed

    QLabel* m_searchLabel;
    kvSearch* m_search;
    QCheckBox* m_filter;
    QCheckBox* m_wholeWord;
    FlexGrid* m_grid;
    QLabel* m_count;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QLabel* m_gridLabel;
};
