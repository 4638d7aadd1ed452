// quelm-export: exports audio files as one interactive file, for timing the
// export as a whole process.
//   quelm-export <out.quelm> <quality 0-10 | wav> <channels> <file>...
#include "KFile.h"
#include "KQuelmFile.h"
#include "KStreamFormat.h"
#include "KTrackAudio.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: %s <out.quelm> <quality 0-10 | wav> <channels> <audio file>...\n", argv[0]);
        return 2;
    }
    KFile* doc = newKFile("export", 2.0);
    for (int i = 4; i < argc; ++i) {
        std::string name = "track " + std::to_string(i - 3);
        if (createTrackFromFile(doc, name.c_str(), 0, nullptr, argv[i], -1, nullptr) != 1) {
            fprintf(stderr, "cannot read %s\n", argv[i]);
            freeKFile(doc);
            return 1;
        }
    }
    const std::string layout = argv[2];
    const int code = layout == "wav" ? QLX_FMT_WAV | 0x0002 : QLX_FMT_OGG | (0x100 + atoi(argv[2]));
    KStreamFormat format{code, 16, atoi(argv[3]), 44100.0, nullptr};
    int result = exportToQuelm(argv[1], doc, &format, nullptr);
    freeKFile(doc);
    return result >= 1 ? 0 : 1;
}
