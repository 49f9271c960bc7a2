// libFuzzer target: any bytes as a print file (selfPrint, selfPrn). Aborts when a document that
// was read does not save and read back as the same document.
#include "platform/print/PrintDocument.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrintDocument document;
    ErrorInfo error;
    if (!document.FromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error))
        return 0;
    PrintDocument again;
    if (!again.FromJson(document.ToJson(), &error) || !(again == document))
        std::abort();
    return 0;
}
