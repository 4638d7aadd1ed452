// The packing mode of the program itself: exit codes, messages and archives.
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
struct ProgramRun {
    int exitCode;
    QString errors;
};

// Runs the built updater program from the test binary folder and waits up to 60 s. Returns the
// exit code and standard error, decoded in the local 8-bit encoding.
ProgramRun vantrelupdate(const QStringList& arguments)
{
    QProcess process;
    process.start(QDir(TestFiles::binDir()).filePath(QStringLiteral("vantrelupdate")), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}
} // namespace

TEST(PackingMode, PacksFilesAndRefusesWhatItCannotDo)
{
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("libKAuxQT.so"));
    const QString empty = dir.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(TestFiles::writeAll(full, QByteArray(10000, 'q')));
    ASSERT_TRUE(TestFiles::writeAll(empty, QByteArray()));
    const QString out = dir.filePath(QStringLiteral("out.qtcomp"));

    struct Case {
        QStringList arguments;
        int exitCode; // -1 arrives as 255
        const char* errors;
        QByteArray archive; // expected content of out, when packed
    };
    // Packing takes -a with a source, a destination and an optional level. A missing source, an
    // added -p option, a missing destination or --help each end with 255 and an error or usage
    // text.
    const Case cases[] = {
        {{"-a", full, out, "1"}, 0, " Ok !", qCompress(QByteArray(10000, 'q'), 1)},
        {{"-a", empty, out}, 0, " Ok !", QByteArray(4, '\0')},
        {{"-a", dir.filePath(QStringLiteral("missing")), out}, 255, " ERROR !", {}},
        {{"-p", dir.path(), "-a", full, out}, 255, "Usage : ", {}},
        {{"-a", full}, 255, "Usage : ", {}},
        {{"--help"}, 255, "[-a src_file dst_file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Clears the previous case's output, so each archive check sees only what this run wrote.
        QFile::remove(out);
        const ProgramRun run = vantrelupdate(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(c.errors))) << run.errors.toStdString();
        // For refused cases the expected archive is empty, so out must be absent or empty.
        EXPECT_EQ(TestFiles::readAll(out), c.archive);
    }
}
