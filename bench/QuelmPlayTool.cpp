// Plays the given audio files together, all at their default level, with
// the preview player for a number of seconds, and prints the share of one
// core the whole process used meanwhile (CPU time over wall time, in
// percent), counted from the moment the player plays. Run it with SDL's
// dummy or disk audio driver, which take the sound at its real pace.
//   quelm-play SECONDS IN.wav...
#include "KAudioFilePlayer.h"
#include "BenchPiece.h"
#include "KCtrlFile.h"
#include "KTrackStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace
{

double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

} // namespace

int main(int argc, char** argv)
{
    KTrackStream::raiseOpenFileLimit();
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: quelm-play SECONDS IN.wav...\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    KCtrlFile doc;
    if (!addPlayingTracks(doc, argc, argv, 2))
        return 1;
    KAudioFilePlayer player(&doc);
    player.play();
    double cpuStart = -1.0;
    QElapsedTimer wall;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const int state = player.getState();
        if (cpuStart < 0.0 && state == KAudioFilePlayer::Playing) {
            cpuStart = processSeconds();
            wall.start();
            poll.setInterval(100);
        } else if (cpuStart < 0.0 && state == KAudioFilePlayer::Stopped) {
            std::fprintf(stderr, "the player did not play: %s\n", qPrintable(player.lastError()));
            app.exit(1);
        } else if (cpuStart >= 0.0 && wall.elapsed() >= seconds * 1000) {
            const double cpu = processSeconds() - cpuStart;
            std::printf("%.3f\n", 100.0 * cpu / (wall.elapsed() / 1000.0));
            app.exit(0);
        }
    });
    poll.start();
    return app.exec();
}
