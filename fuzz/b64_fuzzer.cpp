// Decodes any text as stored Base64 and as an encoded word; checks the decoded size bound.
#include "platform/codec/b64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray bytes = b64::DecodeBytes(text);
    // Four characters give at most three bytes; a character takes at most four bytes of GBK.
    if (bytes.size() > (text.size() * 4 + 3) / 4 * 3 + 3)
        std::abort();
    b64::DecodeMimeWord(text);
    b64::DecodeBase64Text(text);
    return 0;
}
