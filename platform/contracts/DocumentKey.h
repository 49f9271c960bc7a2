#pragma once

#include <QtGlobal>

// A document as the form windows and the change log know it: the program it belongs to and its id.
struct DocumentKey {
    int program = 0;
    qint64 id = 0;

    bool operator==(const DocumentKey&) const = default;
};
