// Ogg paging of the container.
#include "internal/KOggPages.h"
#include "KErrors.h"

#include "KQuelmFile.h"
#include "KScramble.h"

#include <glib.h>

namespace KExport
{

// Writes every page the stream has ready (all of them with flush set), each
// page's header then body through the scrambling writer; eos is raised when
// the end-of-stream page went out. False when a write fell short.
bool writePages(ogg_stream_state* stream, FILE* out, bool flush, bool scrambled, bool* eos)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
        bool ok = scrambled ? scrambledWrite(out, page.header, page.header_len, nullptr) ==
                                      static_cast<size_t>(page.header_len) &&
                                  scrambledWrite(out, page.body, page.body_len, nullptr) ==
                                      static_cast<size_t>(page.body_len)
                            : fwrite(page.header, 1, page.header_len, out) ==
                                      static_cast<size_t>(page.header_len) &&
                                  fwrite(page.body, 1, page.body_len, out) ==
                                      static_cast<size_t>(page.body_len);
        if (!ok)
            return false;
        if (eos && ogg_page_eos(&page))
            *eos = true;
    }
    return true;
}

// The description as the single packet of its own stream.
bool writeDescriptionStream(ogg_stream_state* stream, const char* text, size_t length, FILE* out)
{
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(text));
    packet.bytes = static_cast<long>(length);
    packet.b_o_s = 1;
    packet.e_o_s = 1;
    packet.granulepos = 0;
    packet.packetno = 0;
    if (ogg_stream_packetin(stream, &packet) != 0)
        return false;
    bool eos = false;
    return writePages(stream, out, false, true, &eos) && writePages(stream, out, true, true, &eos);
}

} // namespace KExport

int InsertDescFile(ogg_stream_state* stream, const char* path, FILE* out)
{
    gchar* text = nullptr;
    gsize length = 0;
    FILE* in = path ? fopen(path, "rb") : nullptr;
    if (!in) {
        kError("ERROR InsertDescFile : cannot open file %s\n", path ? path : "(null)");
        return QLX_EXPORT_CANNOT_OPEN;
    }
    fclose(in);
    if (!g_file_get_contents(path, &text, &length, nullptr)) {
        kError("ERROR InsertDescFile : cannot read on file %s\n", path);
        return QLX_EXPORT_CANNOT_READ;
    }
    bool ok = stream && out && KExport::writeDescriptionStream(stream, text, length, out);
    g_free(text);
    return ok ? 1 : QLX_EXPORT_CANNOT_READ;
}
