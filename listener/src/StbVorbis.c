/* The one translation unit that compiles stb_vorbis; the others include it
 * with STB_VORBIS_HEADER_ONLY. Stems are decoded from memory only. */
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
