#pragma once

#include <QString>

#include <memory>

class ParameterList;

// Shared by a window, its host and the component (the same alias as the module contracts').
using ParameterListPtr = std::shared_ptr<ParameterList>;

// What a host starts with besides the system, the configuration and the program. Each kind of
// host reads its own fields: oedit recordId and mode; oReport and oquery caption; oeditrpt
// parameters (it may replace the list: the window reads the host's Parameters() afterwards);
// oalert none.
struct HostStart {
    double recordId = 0;  // the record an entry form shows first; 0: none
    int mode = 0;         // 1 new, 2 edit, 3 detail, 0 browse
    QString caption;
    ParameterListPtr parameters;

    bool operator==(const HostStart&) const = default;
};
