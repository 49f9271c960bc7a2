#pragma once

#include "DocumentHistory.h"
#include "HostBase.h"
#include "platform/system/RightsRecord.h"

class FlexGrid;
class ReportComponent;

// OrvelEdit.oReport, OrvelEdit.oeditrpt and OrvelEdit.oquery: hosts a report (IReportUI) with
// the commands refresh, find, find next, filter, print preview, print, print set-up, export
// (offered when the report's oTable is a grid), 修改记录 (the change log of the current row's
// document, offered on a row that shows one whose program the operator may open) and close.
//
// Py_Init starts oReport and oquery with the start's caption, oeditrpt with its parameter
// list (the window's), handed to the report, whose list Parameters() returns afterwards.
// The report's layout file (DoGetFormStatus after Init, DoSaveFormStatus in Clear) is
// LayoutFileName(AppPath, program, operator), first copied from StandardLayoutFileName. A report asks for its search text itself, so
// Find and Filter get no search definition. "detaile" and the other events go to the window.
class ReportHost : public HostBase {
    Q_OBJECT
public:
    enum class Kind { Report, ReportWithParameters, Query };

    explicit ReportHost(Kind kind, QWidget* parent = nullptr);
    ~ReportHost() override;

    bool Py_Init(AppSystem* pcSystem, QObject* config, int program, const HostStart& start) override;
    void SetParameters(ParameterListPtr parameters) override;
    ParameterListPtr Parameters() const override;
    void Clear() override;
    bool Run(HostCommand command) override;

    Kind HostKind() const { return m_kind; }
    QString Caption() const { return m_caption; }
    QString LayoutFile() const { return m_layoutFile; }
    // The change-log view History showed last; nullptr before.
    ChangeHistoryView* HistoryView() const { return m_history.View(); }

    // appPath/selfbb/RPT<program>_<operator>.txt (the folder is created); characters that cannot
    // stand in a file name are replaced by "_".
    static QString LayoutFileName(const QString& appPath, int program, const QString& user);
    // appPath/selfbb/RPT<program>.txt: the installation's layout, copied as the layout of an
    // operator who has none yet.
    static QString StandardLayoutFileName(const QString& appPath, int program);

private:
    bool allowed(HostCommand command) const;
    bool print(HostCommand command);
    // Offers History when the current row shows a document the operator may read the history of.
    void updateHistory();
    // The report's oTable when it is a grid.
    FlexGrid* grid() const;

    Kind m_kind;
    QString m_caption;
    QString m_layoutFile;
    RightsRecord m_rights;  // the operator's rights on the program: 打印 and 导出 need theirs
    ReportComponent* m_report = nullptr;
    DocumentHistory m_history;
};
