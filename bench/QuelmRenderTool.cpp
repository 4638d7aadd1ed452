// Renders the given audio files, all playing at their default level, to
// one WAV file through the façade, as the Export tab renders a Qlmix.
//   quelm-render OUT.wav IN.wav...
#include "BenchPiece.h"
#include "KCtrlFile.h"
#include "KStreamFormat.h"
#include "KTrackStream.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    KTrackStream::raiseOpenFileLimit();
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: quelm-render OUT.wav IN.wav...\n");
        return 2;
    }
    KCtrlFile doc;
    if (!addPlayingTracks(doc, argc, argv, 2))
        return 1;
    doc.saveCurrentMix(QStringLiteral("Mix"));
    KStreamFormat* format = newStreamFormat();
    format->format = QLX_FMT_WAV | 0x0002;
    format->channels = 2;
    const bool done = doc.exportQlmixToAudioFile(QStringLiteral("Mix"),
                                                 QString::fromLocal8Bit(argv[1]), format, nullptr);
    freeStreamFormat(&format);
    return done ? 0 : 1;
}
