#pragma once

#include "addins/sync/core/SyncReport.h"

#include "platform/database/Database.h"

#include <QDate>
#include <QDialog>
#include <QElapsedTimer>

class AppSystem;
class QLabel;
class QProgressBar;
class QPushButton;
class kvTxt_S;

// The dialog the two data-exchange add-ins share: a date range, the run and close buttons,
// the progress of the run and its outcome. It keeps one connection to the central server from
// Prepare to its destruction. While a run is in progress it cannot be closed and the window
// is repainted at least every 200 ms.
class SyncDialog : public QDialog {
    Q_OBJECT
public:
    // The texts that tell import and upload apart.
    struct Texts {
        QString caption;
        QString runButton;
        QString question;
        QString success;
        QString failure;
    };

    explicit SyncDialog(Texts texts);

    // Keeps the system object, configures the date boxes and opens the central connection;
    // false (the operator told "ConnData::" with the reason) when it cannot be opened.
    bool Prepare(AppSystem* system);
    // Prepare, then shows the dialog modally.
    bool Py_Init(AppSystem* system);
    // btn(0): runs with the dates typed.
    void RunClicked();

    kvTxt_S* kvTxt(int index) const { return m_dates[index]; }
    QPushButton* btn(int index) const { return m_buttons[index]; }
    QProgressBar* ProgressBar1() const { return m_progress; }
    QLabel* lblmsg() const { return m_message; }
    bool Running() const { return m_running; }

protected:
    // One import or upload between central and the office database.
    virtual SyncReport Exchange(Database& central, const QDate& from, const QDate& to, SyncProgress progress) = 0;
    AppSystem* System() const { return m_system; }

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showProgress(int value, int maximum);
    std::optional<QDate> dateOf(int index);

    Texts m_texts;
    AppSystem* m_system = nullptr;
    Database m_central;
    kvTxt_S* m_dates[2];
    QPushButton* m_buttons[2];
    QProgressBar* m_progress;
    QLabel* m_message;
    QElapsedTimer m_repaint;
    bool m_running = false;
};
