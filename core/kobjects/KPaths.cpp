/*
 * Small string helpers that split file paths on QLX_PATH_SEPARATOR, plus one that strips quotes.
 * Each returns a new qlx_malloc string, or null on null input or allocation failure. The exception
 * is unquoteInPlace, which edits its argument and returns it.
 */
#include "KAudioFile.h"
#include "KMemory.h"

#include <cstdio>
#include <cstring>

namespace
{

// The copy is always NUL-terminated, and a length of 0 gives an empty string.
char* copyRange(const char* text, size_t length)
{
    auto* copy = static_cast<char*>(qlx_malloc(length + 1));
    if (!copy)
        return nullptr;
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

} // namespace

char* pathDirectory(const char* path)
{
    if (!path)
        return nullptr;
    const char* last = strrchr(path, QLX_PATH_SEPARATOR);
    // The trailing separator is kept. With '/' as the separator, "a/b.wav" gives "a/", and a path
    // without any separator gives "".
    return copyRange(path, last ? static_cast<size_t>(last - path + 1) : 0);
}

char* pathFileName(const char* path)
{
    if (!path)
        return nullptr;
    const char* last = strrchr(path, QLX_PATH_SEPARATOR);
    // A path that ends in a separator gives an empty name.
    return qlx_strdup(last ? last + 1 : path);
}

char* pathJoin(const char* directory, const char* name)
{
    if (!directory || !name)
        return nullptr;
    size_t length = strlen(directory);
    // An empty directory means "here": a separator would make the path absolute.
    bool separator = length > 0 && directory[length - 1] != QLX_PATH_SEPARATOR;
    // With '/' as the separator, "a" and "b" give "a/b", "a/" and "b" also give "a/b", and "" and
    // "b" give "b".
    size_t total = length + (separator ? 1 : 0) + strlen(name) + 1;
    auto* joined = static_cast<char*>(qlx_malloc(total));
    if (!joined)
        return nullptr;
    if (separator)
        snprintf(joined, total, "%s%c%s", directory, QLX_PATH_SEPARATOR, name);
    else
        snprintf(joined, total, "%s%s", directory, name);
    return joined;
}

char* pathRelativeTo(const char* path, const char* directory)
{
    if (!path || !directory)
        return nullptr;
    size_t length = strlen(directory);
    if (strncmp(path, directory, length) != 0)
        return nullptr;
    const char* rest = path + length;
    // "/music" is no prefix of "/musicals/a.wav".
    if (length > 0 && directory[length - 1] != QLX_PATH_SEPARATOR) {
        if (*rest == QLX_PATH_SEPARATOR)
            ++rest;
        else if (*rest != '\0')
            return nullptr;
    }
    return qlx_strdup(rest);
}

char* pathWithoutExtension(const char* path)
{
    if (!path)
        return nullptr;
    const char* last = strrchr(path, QLX_PATH_SEPARATOR);
    const char* name = last ? last + 1 : path;
    const char* dot = strrchr(name, '.');
    // Only a dot in the last component counts, and a leading dot as in ".cfg" is part of the name,
    // so in both cases the path comes back unchanged.
    if (!dot || dot == name)
        return qlx_strdup(path);
    return copyRange(path, static_cast<size_t>(dot - path));
}

char* unquoteInPlace(char* text)
{
    if (!text)
        return nullptr;
    size_t length = strlen(text);
    // One pair is stripped only when both ends are quotes. A lone quote is kept, and a string of
    // exactly two quotes becomes empty.
    if (length >= 2 && text[0] == '"' && text[length - 1] == '"') {
        memmove(text, text + 1, length - 2);
        text[length - 2] = '\0';
    }
    return text;
}
