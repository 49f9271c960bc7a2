#pragma once

#include "ReportDescription.h"
#include "platform/contracts/ReportComponent.h"
#include "platform/database/ErrorInfo.h"
#include "platform/grid/GridTool.h"
#include "platform/print/PrintMode.h"

#include <QMap>

#include <memory>

class AppSystem;
class Database;
class DbRecordset;
class FlexGrid;
class PickerHost;
class QHBoxLayout;
class QLabel;
class QPushButton;
class kvTxt_S;
struct BoundSql;

// A report of consignment notes, one note per grid row: title, parameter boxes and grid, a
// refresh that loads the notes with their goods totals and applies the stored layout, and a
// double-click that opens the note. The description tells one report from another.
class NoteReport : public ReportComponent {
    Q_OBJECT
public:
    NoteReport(ReportDescription description, QWidget* parent = nullptr);
    ~NoteReport() override;

    // IReportUI
    bool Init(AppSystem* pcSystem, int plCzID) override;
    bool Clear() override;
    bool Find(const QVariant& pvData) override;
    bool FindNext() override;
    bool Filter(const QVariant& pvData) override;
    bool Refresh() override;
    bool RecordTop() override { return false; }
    bool RecordPrevious() override { return false; }
    bool RecordNext() override { return false; }
    bool RecordBottom() override { return false; }
    // The print commands print the grid through ReportPrinter; they return false as the
    // contract has it, and a failure is raised as ErrMessage.
    bool PrintPreview() override;
    bool DoPrint() override;
    bool PrintSetup() override;
    bool Help() override { return false; }
    QString ReturnPrintName() const override { return {}; }
    void DoGetFormStatus(const QString& psFile) override;
    void DoSaveFormStatus(const QString& psFile) override;
    QString Attributes(const QString&) const override { return {}; }
    QWidget* oTable() const override;
    ParameterListPtr Parameters() const override { return m_parameters; }
    void SetParameters(ParameterListPtr parameters) override { m_parameters = std::move(parameters); }

    // IDesignUI
    QList<QWidget*> Controls() const override;
    ParameterListPtr DesignParameters() const override { return nullptr; }
    void SetDesignParameters(const ParameterList& parameters) override;

    FlexGrid* Grid() const { return m_grid; }
    kvTxt_S* Box(int index) const { return m_boxes.value(index); }
    // Rows per wheel step.
    double ScrollRate() const { return m_scrollRate; }
    GridTool& Tool() { return m_tool; }
    // Double-click on the current row: opens its note.
    void OpenCurrentRow();
    // The note of the current row; none on a header, subtotal or total row and in an empty grid.
    std::optional<DocumentKey> CurrentDocument() const override;
    // A note listed for a step of the report, with the version it was loaded at (0 when the
    // report does not load versions).
    struct ListedNote {
        DocumentKey key;
        int version = 0;
    };
    // The notes of the ticked rows, or of every listed row when none is ticked; rows a filter
    // hides are not listed (a ticked row hidden leaves none of the others listed either).
    QList<ListedNote> StepNotes() const;
    // Ticks or unticks the row in the tick column; false on a row without a note or without a
    // tick column.
    bool ToggleTick(int row);
    // A button after the boxes, for a command of the report.
    QPushButton* AddCommand(const QString& text);
    // The printed title and subtitle from the boxes as they are now.
    ReportTitles PrintTitles() const;
    // Writes the grid's pages to a PDF file instead of showing them; false after ErrMessage.
    bool SavePdf(const QString& pdfFile);
    // appPath/selfPrn/Rpt<program>.prn; the folder is created when missing.
    static QString PrintFileName(const QString& appPath, int program);

protected:
    // The row of the parameter boxes; commands of a report go at its right end.
    QHBoxLayout* BoxRow() const { return m_boxRow; }
    // The note of row from its hidden key columns (program, id); none for a row without one.
    std::optional<DocumentKey> NoteAt(int row) const;
    // The column of the fromEnd-th hidden key from the right (1: note id, 2: program, 3: version).
    int KeyColumn(int fromEnd) const;
    AppSystem* System() const { return m_system; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab go round the boxes and the grid and never leave the report.
    bool focusNextPrevChild(bool next) override;

private:
    void addBox(const ReportBox& description);
    void connectBox(kvTxt_S* box, ReportBox::Kind kind);
    void connectChoices(kvTxt_S* box, const QStringList& choices);
    // The shipper picker when it is available for the report's program, else nullptr.
    PickerHost* shipperPicker();
    // The chosen shipper's name into a picker box.
    static void takeShipper(const PickerHost& picker, kvTxt_S* box, QString& text);
    void setupGrid();
    // The steps of Refresh that may fail; *failure holds the reason of a failure past the query.
    bool refresh(Database& db, DbRecordset& notes, ErrorInfo* failure);
    bool load(DbRecordset& notes, const BoundSql& condition, ErrorInfo* failure);
    void showHeader();
    void writeHeader(const DbRecordset& notes);
    void finishHeader();
    void writeGoods(QList<QStringList>& columns, int rows, const BoundSql& condition);
    void mergeHeaders();
    bool ticked(int row) const;
    QList<QObject*> controlObjects() const;
    void raiseError(const QString& text);
    // Prints in mode, or writes pdfFile when it is not empty; true when done.
    bool print(PrintMode mode, const QString& pdfFile = {});

    ReportDescription m_description;
    AppSystem* m_system = nullptr;
    int m_program = 0;
    double m_scrollRate = 5;
    QString m_layoutFile;
    ParameterListPtr m_parameters;
    std::unique_ptr<PickerHost> m_picker;
    QLabel* m_title;
    QLabel* m_message;
    QHBoxLayout* m_boxRow;
    QMap<int, kvTxt_S*> m_boxes;
    QHBoxLayout* m_commands;
    FlexGrid* m_grid;
    QLabel* m_noRows;  // over the grid after a refresh that found no note
    GridTool m_tool;
    // Find state: column (-1 all), text, row found last.
    int m_searchCol = -1;
    QString m_searchText;
    int m_foundRow = 1;
};
