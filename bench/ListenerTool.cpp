// quelm-listen: the listener core timed as a whole process.
//   quelm-listen make <out.quelm> <quality 0-10 | wav> <audio file>...
//       an interactive file of the files with one mix "All" of every track
//   quelm-listen core <file.quelm> <mix>
//       the mix rendered by the core, offline; prints CPU seconds and
//       seconds of audio
//   quelm-listen program <file.quelm> <mix> <out.wav>
//       the mix rendered as the program renders an interactive file: its
//       tracks read back from the file, then mixed by the document's render
#include "ContainerTracks.h"
#include "DocumentLoader.h"
#include "ToolDocument.h"

#include "KElt.h"
#include "KFile.h"
#include "KMix.h"
#include "KObjProgress.h"
#include "KQuelmFile.h"
#include "KStreamFormat.h"
#include "KTrackAudio.h"

#include <quelm_listener.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

int make(int argc, char** argv)
{
    KFile* doc = newKFile("listen", 2.0);
    KMix* all = newMixNamed("All");
    for (int i = 4; i < argc; ++i) {
        const std::string name = "track " + std::to_string(i - 3);
        if (createTrackFromFile(doc, name.c_str(), 0, nullptr, argv[i], -1, nullptr) != 1) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            freeMix(all);
            freeKFile(doc);
            return 1;
        }
        addTrackToMix(all, trackChunkOf(getElt(doc, name.c_str())));
    }
    insertMix(doc, all, 21);
    const std::string layout = argv[3];
    const int code = layout == "wav" ? QLX_FMT_WAV | 0x0002 : QLX_FMT_OGG | (0x100 + atoi(argv[3]));
    KStreamFormat format{code, 16, 0, 44100.0, nullptr};
    const int result = exportToQuelm(argv[2], doc, &format, nullptr);
    freeKFile(doc);
    return result >= 1 ? 0 : 1;
}

int core(const char* path, const char* mix)
{
    const double start = cpuSeconds();
    quelm_player* player = nullptr;
    if (quelm_player_open_file(path, &player) != QUELM_OK ||
        quelm_player_select_mix(player, mix) != QUELM_OK) {
        std::fprintf(stderr, "%s\n", player ? quelm_player_error(player) : "no memory");
        quelm_player_close(player);
        return 1;
    }
    std::vector<float> block(2 * QUELM_MAX_RENDER_FRAMES);
    int64_t frames = 0;
    double sum = 0.0;
    for (;;) {
        quelm_player_decode_ahead(player);
        const int got = quelm_player_render(player, block.data(), QUELM_MAX_RENDER_FRAMES);
        if (got <= 0)
            break;
        frames += got;
        sum += block[0];
    }
    const double seconds = frames / quelm_player_rate(player);
    quelm_player_close(player);
    std::printf("%.6f %.6f\n", cpuSeconds() - start, seconds + sum * 0.0);
    return 0;
}

int program(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    LoadedDocument loaded = loadDocument(QString::fromUtf8(argv[2]));
    if (!loaded.document)
        return 1;
    const QString mix = QString::fromUtf8(argv[3]);
    loaded.document->setCurrentMix(mix);
    QTemporaryDir tracks;
    attachContainerTracks(loaded, loaded.document->getPlayedTracks(), tracks.path());
    KStreamFormat* format = newStreamFormat();
    format->format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    format->rate = loaded.document->getOutputRate();
    format->channels = 2;
    KObjProgress progress;
    const bool ok =
        loaded.document->exportQlmixToAudioFile(mix, QString::fromUtf8(argv[4]), format, &progress);
    freeStreamFormat(&format);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc >= 5)
        return make(argc, argv);
    if (mode == "core" && argc == 4)
        return core(argv[2], argv[3]);
    if (mode == "program" && argc == 5)
        return program(argc, argv);
    std::fprintf(stderr, "usage: %s make <out.quelm> <quality|wav> <file>... | core <file> <mix> | "
                         "program <file> <mix> <out.wav>\n",
                 argv[0]);
    return 2;
}
