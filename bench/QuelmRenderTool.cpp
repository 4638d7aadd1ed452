// Renders the given audio files, all playing at their default level, to
// one WAV file through the façade, as the Export tab renders a Qlmix.
//   quelm-render OUT.wav IN.wav...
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
    QStringList names;
    for (int i = 2; i < argc; ++i) {
        const QString name = doc.addTrack(QString::fromLocal8Bit(argv[i]));
        if (name.isEmpty()) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        names.append(name);
    }
    doc.createGroupWithRemovingElements(QStringLiteral("All"), names, 0,
                                        static_cast<int>(names.size()));
    doc.setEltsStatus(true, false);
    doc.saveCurrentMix(QStringLiteral("Mix"));
    KStreamFormat* format = newStreamFormat();
    format->format = QLX_FMT_WAV | 0x0002;
    format->channels = 2;
    const bool done = doc.exportQlmixToAudioFile(QStringLiteral("Mix"),
                                                 QString::fromLocal8Bit(argv[1]), format, nullptr);
    freeStreamFormat(&format);
    return done ? 0 : 1;
}
