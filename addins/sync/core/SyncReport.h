#pragma once

#include <QString>

#include <functional>

// Progress of a run: the step reached and the number of steps. Not called for an empty run.
using SyncProgress = std::function<void(int value, int maximum)>;

// Counts the steps of one run and reports each.
struct ProgressSteps {
    SyncProgress progress;
    int value = 0;
    int maximum = 0;

    void Start(int steps)
    {
        value = 0;
        maximum = steps;
    }
    void Step()
    {
        if (progress)
            progress(++value, maximum);
    }
};

// The outcome of an import or an upload.
struct SyncReport {
    bool ok = false;
    QString error;  // the reason of a failure
    int notes = 0;  // notes written
    int lines = 0;  // goods lines written
    int journal = 0;  // journal records of the journey written (added or marked undone)

    static SyncReport Failed(const QString& reason)
    {
        SyncReport report;
        report.error = reason;
        return report;
    }
};
