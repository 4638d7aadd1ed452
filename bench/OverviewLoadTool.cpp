// Opens the overviews of many tracks the way a project does, on a GUI
// thread that keeps ticking a 10 ms timer, and prints how long the
// overviews took and the longest the GUI thread went without a tick:
// first with an empty cache, then with the cache the first pass left.
//   overview-load [tracks] [seconds per track]
// The tracks are links to one stereo WAV file, each its own overview. The
// GUI thread's own CPU time is printed too: on a loaded machine the gap
// says more about the scheduler than about the program.
#include "KOverviewStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sndfile.h>

#include <cmath>
#include <ctime>
#include <cstdio>
#include <vector>

namespace
{

// CPU time of the calling thread, in milliseconds.
double threadMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

bool writeSource(const QString& path, int seconds)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> block(2 * 44100);
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < 44100; ++i)
            block[2 * i] = block[2 * i + 1] =
                static_cast<short>(12000 * std::sin((s * 44100 + i) * 0.0627) * (1 + (s % 7)) / 7);
        sf_writef_short(file, block.data(), 44100);
    }
    sf_close(file);
    return true;
}

// Requests every path and runs the event loop until the store is idle.
void pass(const char* what, KOverviewStore& store, const QStringList& paths)
{
    QElapsedTimer clock, sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart()); });
    QEventLoop loop;
    QObject::connect(&store, &KOverviewStore::idle, &loop, &QEventLoop::quit);
    const double cpuBefore = threadMilliseconds();
    clock.start();
    sinceTick.start();
    ticker.start();
    for (const QString& path : paths)
        store.request(path);
    const qint64 queued = clock.elapsed();
    loop.exec();
    ticker.stop();
    std::printf("%-12s %d tracks: %8.2f s, requests queued in %lld ms, longest GUI gap %lld ms, "
                "GUI thread busy %.0f ms in all\n",
                what, static_cast<int>(paths.size()), clock.elapsed() / 1000.0,
                static_cast<long long>(queued), static_cast<long long>(longest),
                threadMilliseconds() - cpuBefore);
    std::printf("RESULT overview_%s_gui_gap_ms %lld <=50\n", what, static_cast<long long>(longest));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int tracks = argc > 1 ? std::atoi(argv[1]) : 256;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 180;
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("source.wav"));
    if (!writeSource(source, seconds))
        return 1;
    QStringList paths;
    for (int i = 0; i < tracks; ++i) {
        paths << work.filePath(QStringLiteral("track%1.wav").arg(i));
        QFile::link(source, paths.last());
    }
    const QString cache = work.filePath(QStringLiteral("cache"));
    {
        KOverviewStore store;
        store.setCacheFolder(cache);
        pass("uncached", store, paths);
    }
    {
        KOverviewStore store;
        store.setCacheFolder(cache);
        pass("cached", store, paths);
    }
    return 0;
}
