#include "KReplaceFile.h"

#include "KAudioFile.h"
#include "KErrors.h"
#include "KMemory.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

void noteIoFailure(KReplaceFile* file, int number)
{
    if (!file->ioErrno)
        file->ioErrno = number ? number : EIO;
}

// The file a path stands for, a link followed; the path itself when it
// names nothing yet.
char* resolvedPath(const char* path)
{
    char resolved[PATH_MAX];
    if (realpath(path, resolved))
        return qlx_strdup(resolved);
    return strlen(path) < PATH_MAX ? qlx_strdup(path) : nullptr;
}

// Makes the rename that put the file in place survive a crash. The file's
// own data is already synced; a failure here leaves a correct file that a
// crash might still undo, so it is only reported.
void syncFolderOf(const char* path)
{
    char* folder = pathDirectory(path);
    int fd = folder ? open(*folder ? folder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (fd < 0 || fsync(fd) != 0)
        kError("Warning syncFolderOf : cannot sync the folder of \"%s\" - %s", path,
               strerror(errno));
    if (fd >= 0)
        close(fd);
    qlx_free(folder);
}

// Closes the temporary; false when the close reported a failure.
bool closeTemporary(KReplaceFile* file)
{
    bool closed = true;
    if (file->stream)
        closed = fclose(file->stream) == 0;
    else if (file->fd >= 0)
        closed = close(file->fd) == 0;
    if (!closed)
        noteIoFailure(file, errno);
    file->stream = nullptr;
    file->fd = -1;
    return closed;
}

void clearReplaceFile(KReplaceFile* file)
{
    qlx_free(file->target);
    qlx_free(file->temporary);
    file->target = nullptr;
    file->temporary = nullptr;
}

} // namespace

int openReplaceFile(KReplaceFile* file, const char* path, const char* suffix, int flags)
{
    if (!file)
        return QLX_ERR_PARAM;
    *file = KReplaceFile{nullptr, nullptr, -1, nullptr, 0, flags};
    if (!path || !*path || !suffix || !*suffix)
        return QLX_ERR_PARAM;
    const bool keepTarget = flags & QLX_REPLACE_KEEP_TARGET;
    file->target = keepTarget ? resolvedPath(path) : qlx_strdup(path);
    const size_t length = file->target ? strlen(file->target) + strlen(suffix) + 1 : 0;
    file->temporary = file->target ? static_cast<char*>(qlx_malloc(length)) : nullptr;
    if (!file->temporary) {
        clearReplaceFile(file);
        return QLX_ERR_MEMORY;
    }
    snprintf(file->temporary, length, "%s%s", file->target, suffix);
    struct stat existing;
    const bool exists = stat(file->target, &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        clearReplaceFile(file);
        return QLX_ERR_FILE_CREATE;
    }
    if (keepTarget && exists && access(file->target, W_OK) != 0) {
        clearReplaceFile(file);
        return QLX_ERR_FILE_CREATE;
    }
    if (unlink(file->temporary) != 0 && errno != ENOENT)
        noteIoFailure(file, errno);
    file->fd = open(file->temporary, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool ready = file->fd >= 0;
    if (!ready)
        noteIoFailure(file, errno);
    // A rewritten file keeps the permissions it had.
    if (ready && keepTarget && exists && fchmod(file->fd, existing.st_mode & 07777) != 0) {
        noteIoFailure(file, errno);
        close(file->fd);
        unlink(file->temporary);
        file->fd = -1;
        ready = false;
    }
    if (!ready) {
        clearReplaceFile(file);
        return QLX_ERR_FILE_CREATE;
    }
    file->ioErrno = 0;
    return QLX_OK;
}

FILE* replaceFileStream(KReplaceFile* file)
{
    if (!file || file->fd < 0)
        return nullptr;
    if (!file->stream)
        file->stream = fdopen(file->fd, "w+");
    return file->stream;
}

void startWriteback(int fd)
{
    // Only a hint: the commit's sync still decides.
    if (fd >= 0)
        (void)sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void startWriteback(FILE* stream)
{
    if (stream && fflush(stream) == 0) // a failed flush is the commit's to report
        startWriteback(fileno(stream));
}

int commitReplaceFile(KReplaceFile* file)
{
    if (!file || !file->temporary || file->fd < 0)
        return QLX_ERR_PARAM;
    bool written = !file->stream || (fflush(file->stream) == 0 && !ferror(file->stream));
    const bool wait = !(file->flags & QLX_REPLACE_NO_WAIT);
    if (written && !wait)
        startWriteback(file->fd);
    else if (written && fsync(file->fd) != 0)
        written = false;
    if (!written)
        noteIoFailure(file, errno);
    // A failed close may have lost data: the descriptor is gone either way.
    written = closeTemporary(file) && written;
    int result = QLX_OK;
    if (!written) {
        result = QLX_ERR_FILE_WRITE;
    } else if (rename(file->temporary, file->target) != 0) {
        noteIoFailure(file, errno);
        result = QLX_ERR_FILE_RENAME;
    }
    if (result != QLX_OK)
        unlink(file->temporary);
    else if (wait)
        syncFolderOf(file->target);
    clearReplaceFile(file);
    return result;
}

int discardReplaceFile(KReplaceFile* file)
{
    if (!file || !file->temporary)
        return file ? QLX_OK : QLX_ERR_PARAM;
    closeTemporary(file);
    int result = QLX_OK;
    if (unlink(file->temporary) != 0 && errno != ENOENT) {
        noteIoFailure(file, errno);
        result = QLX_ERR_FILE_REMOVE;
    }
    clearReplaceFile(file);
    return result;
}
