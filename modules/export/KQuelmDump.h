// Diagnostic tools for containers, used while developing: each prints to
// the given stream (stdout when null) and changes nothing.
#pragma once

#include <cstdio>
#include <ogg/ogg.h>

// "Ogg Page : " and the page's fields, one per line.
void dumpOggPage(const ogg_page* page, FILE* out);
// "Packet : " and the packet's fields and data.
void dumpOggPacket(const ogg_packet* packet, FILE* out);
// One line per packet edge: number, a first packet's mark, size.
void printPacketEdge(const ogg_packet* packet, FILE* out);
// Walks the (restored) pages of a container: "header : %d - body : %d" per
// page. Returns the number of pages, -1 when the file does not open.
int readContainerPages(const char* path, FILE* out);
// Every offset at which text stands in the restored container, as
// "%d) %d" lines. Returns the number found, -1 when the file does not open.
int searchInContainer(const char* path, const char* text, FILE* out);
// The index of an uncompressed container: each track's number, start
// offset and first four bytes. Returns the track count, -1 on failure.
int listContainerIndex(const char* path, FILE* out);
