// vantrelupdate: installs an update of the program, or packs a file into an
// update archive with "-a".
#include "UpdateArchive.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {
void printUsage()
{
    fprintf(stderr,
            "usage: vantrelupdate -p <install folder> [-c <code>]\n"
            "       vantrelupdate -a <source file> <archive file> [level]\n");
}

int packingMode(const QStringList& args)
{
    if (args.size() < 4) {
        printUsage();
        return -1;
    }
    const QString& src = args.at(2);
    const QString& dst = args.at(3);
    bool ok = false;
    int level = args.size() > 4 ? args.at(4).toInt(&ok) : 9;
    if (args.size() > 4 && !ok)
        level = -1;
    fprintf(stderr, "Compress : %s to %s ... ", qPrintable(src), qPrintable(dst));
    if (compressFile(src, dst, level)) {
        fprintf(stderr, " Ok !\n");
        return 0;
    }
    fprintf(stderr, " ERROR !\n");
    return -1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && args.at(1) == QLatin1String("-a"))
        return packingMode(args);
    printUsage();
    return -1;
}
