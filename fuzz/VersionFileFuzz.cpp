// Fuzz target: the version file that the update check reads from the web
// server, and the comparison of the versions it names.
#include "KVersionFile.h"

#include <cstdlib>

namespace {
int sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const KVersionFile file = KVersionFile::parse(bytes);
    if (file.isValid() && file.version().isEmpty())
        abort();

    // Versions are ordered: a text equals itself, any two compare both ways
    // alike, and the order carries over from a before b before c.
    const qsizetype third = bytes.size() / 3;
    const QString a = QString::fromUtf8(bytes.left(third));
    const QString b = QString::fromUtf8(bytes.mid(third, third));
    const QString c = QString::fromUtf8(bytes.mid(2 * third));
    const int ab = KVersionFile::compare(a, b);
    const int bc = KVersionFile::compare(b, c);
    if (KVersionFile::compare(a, a) != 0 || sign(ab) != -sign(KVersionFile::compare(b, a)))
        abort();
    if (ab <= 0 && bc <= 0 && KVersionFile::compare(a, c) > 0)
        abort();
    return 0;
}
