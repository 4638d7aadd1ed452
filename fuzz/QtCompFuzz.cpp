// Fuzz target: unpacking "qtcomp" update archives. What unpacks holds
// exactly the length its header announces, and what the packing routine
// writes unpacks to the bytes it was given.
#include "UpdateArchive.h"

#include <QtEndian>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray packed(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray unpacked;
    if (uncompressArchive(packed, unpacked) &&
        quint64(unpacked.size()) != qFromBigEndian<quint32>(packed.constData()))
        abort();

    QByteArray again;
    if (!uncompressArchive(qCompress(packed, 1), again) || again != packed)
        abort();
    return 0;
}
