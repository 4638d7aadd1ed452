// Saving a file crash-safely: the new content is written beside the target,
// synced to the disk, and only then renamed over the target, whose folder is
// synced in turn. Until that rename the target is untouched, and a failed or
// abandoned replacement leaves no temporary file behind. The calls print
// nothing but the warning of a folder that cannot be synced: the caller
// reports a failure, with ioErrno, in its own words.
#pragma once

#include <cstdio>

// A replacement in progress, from openReplaceFile to commitReplaceFile or
// discardReplaceFile. Every field is owned by the replacement.
struct KReplaceFile {
    char* target;    // the file replaced (with QLX_REPLACE_KEEP_TARGET, a link's target)
    char* temporary; // target + suffix, in the target's folder; null once closed
    int fd;          // the temporary, open for reading and writing; -1 once closed
    FILE* stream;    // stdio stream on fd (replaceFileStream), or null
    int ioErrno;     // errno of the first failed file operation, 0 while none
    int flags;       // as given to openReplaceFile
};

enum {
    // Replace the file a link names rather than the link; refuse a target
    // that cannot be written (replacing must not get round its protection);
    // give the new file the target's permissions.
    QLX_REPLACE_KEEP_TARGET = 1,
    // A file that can be made again from the project (an export, a render):
    // the rename still puts it in place whole, but the commit does not wait
    // for the disk. Its writeback is started and the system finishes it, as
    // for any other program's output; a crash may cost the new file, never
    // the project it came from.
    QLX_REPLACE_NO_WAIT = 2,
};

// Creates the temporary path + suffix (a leftover of that name is removed
// first, and a link of that name is never written through). QLX_OK;
// QLX_ERR_PARAM for a null path or suffix; QLX_ERR_MEMORY; QLX_ERR_FILE_CREATE
// when the target is a folder or protected, or the temporary cannot be made.
// On failure the record holds nothing to discard.
int openReplaceFile(KReplaceFile* file, const char* path, const char* suffix, int flags);

// A stdio stream ("w+") on the temporary, made once; it belongs to the
// replacement. Null on failure.
FILE* replaceFileStream(KReplaceFile* file);

// Starts writing what a replacement's temporary holds so far to the disk,
// without waiting for it, so that a long write leaves the commit's sync
// little to wait for. Nothing is reported: the commit's sync does. The
// stream form flushes the stream first.
void startWriteback(int fd);
void startWriteback(FILE* stream);

// Flushes and syncs the temporary, closes it, renames it over the target and
// syncs the target's folder (with QLX_REPLACE_NO_WAIT, starts the writeback
// instead of both syncs). QLX_OK; QLX_ERR_FILE_WRITE when the content did
// not all reach the disk; QLX_ERR_FILE_RENAME when it cannot take the
// target's place. On failure the temporary is removed and the target left as
// it was. The record is empty afterwards either way.
int commitReplaceFile(KReplaceFile* file);

// Closes and removes the temporary; the target stays as it was. QLX_OK, or
// QLX_ERR_FILE_REMOVE when the temporary could not be removed. The record
// is empty afterwards.
int discardReplaceFile(KReplaceFile* file);
