// Fuzz target: update manifests (and the signature line beside them), read
// and checked as the updater does before any download. Whatever a manifest
// that passes the check names must lie inside the install folder, which
// holds a folder, a link inside, a link outside and a dangling link.
#include "InstallFolder.h"
#include "UpdateInstaller.h"
#include "UpdateManifest.h"
#include "UpdateSignature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
const QTemporaryDir& installRoot()
{
    static QTemporaryDir root;
    static bool made = [] {
        QDir dir(root.path());
        return dir.mkpath(QStringLiteral("lib/plugins")) &&
               QFile::link(dir.filePath(QStringLiteral("lib")), dir.filePath(QStringLiteral("in"))) &&
               QFile::link(QDir::tempPath(), dir.filePath(QStringLiteral("out"))) &&
               QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("gone")));
    }();
    if (!made)
        abort();
    return root;
}

// Stops the run when a path the check let through leads out of the folder.
void expectInside(const QString& root, const QString& resolved, const QString& asked)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path real = fs::weakly_canonical(fs::path(resolved.toStdString()), error);
    const std::string inside = root.toStdString() + "/";
    if (error || real.string().rfind(inside, 0) != 0) {
        fprintf(stderr, "fuzz: \"%s\" was accepted and leads to \"%s\"\n", qPrintable(asked),
                real.c_str());
        abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString root = QFileInfo(installRoot().path()).canonicalFilePath();

    UpdateManifest manifest;
    manifest.read(bytes, QStringLiteral("1.1"));
    UpdateInstaller installer(root, root + QStringLiteral("/.download"));
    if (installer.checkManifest(manifest).isEmpty()) {
        const InstallFolder folder(root);
        for (auto it = manifest.fileMap.cbegin(); it != manifest.fileMap.cend(); ++it) {
            if (!InstallFolder::isPlainName(it.key()))
                abort();
            if (!it->path.isEmpty())
                expectInside(root, folder.resolve(it->path + it.key()), it->path + it.key());
        }
        for (const QString& path : manifest.deleteList)
            expectInside(root, folder.resolve(path), path);
        for (const UpdateArchive& archive : manifest.archiveList)
            expectInside(root, folder.resolve(archive.target()), archive.target());
    }

    // The signature line is outside input too.
    static const QByteArray key(32, '\x5a');
    UpdateSignature::verify(bytes, bytes, key);
    return 0;
}
