// Position-dependent byte scrambling of interactive files and mix files.
//
// A byte b at file offset p is stored as (b + (p mod M) + A) mod 256 and
// restored as (stored - (p mod M) - A) mod 256. Every writer and reader of
// the container uses these two constants; a player must use them too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

enum : uint32_t {
    QLX_SCRAMBLE_MODULUS = 743219, // M
    QLX_SCRAMBLE_ADDEND = 173,     // A
};

// What a scrambling writer did: bytes written and write calls.
struct KScrambleCount {
    int64_t bytes;
    int64_t writes;
};

// Scrambles len bytes that start at file offset `offset`, in place.
void scrambleBytes(unsigned char* data, size_t len, int64_t offset);
// Restores len bytes read from file offset `offset`, in place.
void restoreBytes(unsigned char* data, size_t len, int64_t offset);

// Writes len bytes at the file's current offset, scrambled (the caller's
// buffer is left as it is). Returns the bytes written; counts them in
// `count` when given.
size_t scrambledWrite(FILE* file, const void* data, size_t len, KScrambleCount* count);
// Reads up to len bytes at the file's current offset and restores them.
// Returns the bytes read.
size_t restoredRead(FILE* file, void* data, size_t len);
