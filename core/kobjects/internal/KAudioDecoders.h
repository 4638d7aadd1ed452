#pragma once

// The decoders behind KAudioFile (libsndfile, libvorbisfile, libmpg123) and
// what their readers share. Internal to the engine.

#include "KAudioFile.h"

#include <mpg123.h>

// The stream a libsndfile source is read through: the file with a buffer
// of our own (stdio would use a few kilobytes whatever it is asked).
struct KAudioStream {
    FILE* file;
    char* buffer;
};

namespace KAudio
{

// The readers are given paths, and opening a directory succeeds on this
// platform (the first read fails): a source must be a regular file.
bool isRegularFile(const char* path, const char* caller);

// Closes the file, frees the stream and clears the pointer; null is ignored.
void closeAudioStream(KAudioStream** stream);

bool openSndFileSource(KAudioFile* source, const char* path);

bool openVorbisSource(KAudioFile* source, const char* path);

bool openMpegSource(KAudioFile* source, const char* path);

long readMpeg(KAudioFile* source, unsigned char* buffer, long size);

// Reports the decoder's last failure; always false.
bool mpegTrouble(mpg123_handle* decoder);

// Bytes of one frame of decoded 16-bit samples.
long frameBytes(const KAudioFile* source);

// Raw 16-bit reading of the decoders, in bytes, whole frames only.
long readDecodedBytes(KAudioFile* source, void* buffer, long size);

bool isDecodedCodec(int codec);

bool sameFile(const char* a, const char* b);

} // namespace KAudio
