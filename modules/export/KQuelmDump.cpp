/*
 * Prints Ogg pages and packets, and inspects container files while developing. The file tools read
 * the whole file through readRestored, which undoes the scrambling over the buffer from offset 0.
 * They then walk those bytes as a chain of Ogg pages, as text to search, or as the index trailer
 * that writeTracksUncompressed appends: 8-byte little-endian track starts followed by their count.
 * Each writes to out, or to stdout when out is null.
 */
#include "KQuelmDump.h"

#include "KScramble.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

FILE* streamOf(FILE* out)
{
    return out ? out : stdout;
}

// The whole container, restored; false when it does not open.
bool readRestored(const char* path, std::vector<unsigned char>& bytes)
{
    FILE* in = path ? fopen(path, "rb") : nullptr;
    if (!in)
        return false;
    unsigned char chunk[65536];
    size_t read;
    while ((read = fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + read);
    fclose(in);
    restoreBytes(bytes.data(), bytes.size(), 0);
    return true;
}

int64_t readLittleEndian(const unsigned char* bytes)
{
    uint64_t value = 0;
    // Byte 0 is the lowest, so 03 00 00 00 00 00 00 00 reads as 3; a set top bit gives a negative
    // value, which listContainerIndex rejects.
    for (int i = 7; i >= 0; --i)
        value = value << 8 | bytes[i];
    return static_cast<int64_t>(value);
}

} // namespace

void dumpOggPage(const ogg_page* page, FILE* out)
{
    out = streamOf(out);
    if (!page)
        return;
    // The libogg page accessors take a non-const page.
    auto* p = const_cast<ogg_page*>(page);
    fprintf(out, "Ogg Page : \n");
    fprintf(out, "   - version :   %d\n", ogg_page_version(p));
    fprintf(out, "   - continued : %d\n", ogg_page_continued(p));
    fprintf(out, "   - packets :   %d\n", ogg_page_packets(p));
    fprintf(out, "   - bos :       %d\n", ogg_page_bos(p));
    fprintf(out, "   - eos :       %d\n", ogg_page_eos(p));
    fprintf(out, "   - position :  %lld\n", static_cast<long long>(ogg_page_granulepos(p)));
    fprintf(out, "   - serialno :  %d\n", ogg_page_serialno(p));
    fprintf(out, "   - pageno :    %ld\n", ogg_page_pageno(p));
}

void dumpOggPacket(const ogg_packet* packet, FILE* out)
{
    out = streamOf(out);
    if (!packet)
        return;
    fprintf(out, "Packet : \n");
    fprintf(out, "   - packetno : %lld\n", static_cast<long long>(packet->packetno));
    fprintf(out, "   - position : %lld\n", static_cast<long long>(packet->granulepos));
    fprintf(out, "   - begin :    %ld\n", packet->b_o_s);
    fprintf(out, "   - end :      %ld\n", packet->e_o_s);
    fprintf(out, "   - size :     %ld\n", packet->bytes);
    // The precision prints at most 64 data bytes and needs no terminating zero.
    fprintf(out, "   - datas :    %.*s\n", static_cast<int>(packet->bytes > 64 ? 64 : packet->bytes),
            reinterpret_cast<const char*>(packet->packet));
}

void printPacketEdge(const ogg_packet* packet, FILE* out)
{
    out = streamOf(out);
    if (!packet)
        return;
    fprintf(out, "Packet : no=%lld", static_cast<long long>(packet->packetno));
    if (packet->b_o_s)
        fprintf(out, " (BEGIN) ");
    fprintf(out, "/ size=%ld\n", packet->bytes);
}

int readContainerPages(const char* path, FILE* out)
{
    out = streamOf(out);
    std::vector<unsigned char> bytes;
    if (!readRestored(path, bytes))
        return -1;
    int pages = 0;
    size_t offset = 0;
    // A page header is 27 bytes. It starts with "OggS" and holds its segment count at byte 26,
    // followed by that many lacing values whose sum is the body size. Lacing 255, 255, 10 gives
    // header 30, body 520, and the next page 550 bytes on. The walk stops at the first bytes that
    // are not a page start.
    while (offset + 27 <= bytes.size() && memcmp(bytes.data() + offset, "OggS", 4) == 0) {
        int segments = bytes[offset + 26];
        if (offset + 27 + segments > bytes.size())
            break;
        int body = 0;
        for (int i = 0; i < segments; ++i)
            body += bytes[offset + 27 + i];
        fprintf(out, "header : %d - body : %d\n", 27 + segments, body);
        offset += 27 + segments + body;
        ++pages;
    }
    return pages;
}

int searchInContainer(const char* path, const char* text, FILE* out)
{
    out = streamOf(out);
    std::vector<unsigned char> bytes;
    if (!text || !*text || !readRestored(path, bytes))
        return -1;
    // The string keeps embedded zero bytes, so the search covers the whole file.
    const std::string haystack(bytes.begin(), bytes.end());
    int found = 0;
    // Each search restarts one byte after a match, so overlapping matches all count: "aa" in "aaa"
    // is found at 0 and 1.
    for (size_t at = haystack.find(text); at != std::string::npos; at = haystack.find(text, at + 1))
        fprintf(out, "%d) %d\n", found++, static_cast<int>(at));
    return found;
}

int listContainerIndex(const char* path, FILE* out)
{
    out = streamOf(out);
    std::vector<unsigned char> bytes;
    if (!readRestored(path, bytes)) {
        fprintf(out, "*** Error : Cannot open file \"%s\"! ***\n", path ? path : "(null)");
        return -1;
    }
    if (bytes.size() < 8)
        return -1;
    const int64_t count = readLittleEndian(bytes.data() + bytes.size() - 8);
    if (count < 0 || count > static_cast<int64_t>((bytes.size() - 8) / 8))
        return -1;
    // With 1000 bytes and a count of 2, the offsets sit at 976 and 984 and the count at 992.
    const size_t index = bytes.size() - 8 - 8 * static_cast<size_t>(count);
    for (int64_t k = 0; k < count; ++k) {
        const int64_t start = readLittleEndian(bytes.data() + index + 8 * k);
        char head[5] = {0, 0, 0, 0, 0};
        // The first four bytes are shown only when they lie before the index; otherwise the head
        // prints empty.
        if (start >= 0 && static_cast<size_t>(start) + 4 <= index)
            memcpy(head, bytes.data() + start, 4);
        fprintf(out, "%d) %d : %s\n", static_cast<int>(k), static_cast<int>(start), head);
    }
    return static_cast<int>(count);
}
