// The edit history on a piece of 2 000 tracks in 200 groups: the time of
// one recorded edit (snapshot and description hash), of one undo and one
// redo (renamings: edits that are no gesture), and the memory the history takes once full
// (counters: bytes of one snapshot, bytes and steps kept after 250 edits).
#include "AudioFixtures.h"
#include "KCtrlFile.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <memory>

namespace
{

struct Piece {
    TempFolder folder;
    KCtrlFile document;
};

std::unique_ptr<Piece> buildPiece()
{
    auto piece = std::make_unique<Piece>();
    Tone tone;
    tone.channels = 1;
    tone.frames = 441;
    const QString wave = QString::fromStdString(
        writeSndFileTone(piece->folder.path(), "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
    KCtrlFile& doc = piece->document;
    KCtrlFile::EditStep step(&doc, QStringLiteral("build"));
    for (int g = 0; g < 200; ++g) {
        QStringList tracks;
        for (int t = 0; t < 10; ++t)
            tracks << doc.addTrack(wave, QStringLiteral("G%1 t%2").arg(g).arg(t));
        doc.createGroupWithRemovingElements(QStringLiteral("G%1").arg(g), tracks, 0, 10);
    }
    return piece;
}

Piece& piece()
{
    static std::unique_ptr<Piece> built = [] {
        auto p = buildPiece();
        p->document.clearHistory();
        return p;
    }();
    return *built;
}

void BM_RecordedEdit(benchmark::State& state)
{
    KCtrlFile& doc = piece().document;
    doc.clearHistory();
    bool renamed = false;
    for (auto _ : state) {
        doc.renameElt(renamed ? QStringLiteral("G0 x") : QStringLiteral("G0 t0"),
                      renamed ? QStringLiteral("G0 t0") : QStringLiteral("G0 x"));
        renamed = !renamed;
    }
    state.counters["snapshot_bytes"] = double(doc.historyBytes()) / (doc.undoCount() + 1);
}
BENCHMARK(BM_RecordedEdit)->Unit(benchmark::kMillisecond);

void BM_UndoRedo(benchmark::State& state)
{
    KCtrlFile& doc = piece().document;
    doc.clearHistory();
    // The benchmark may run this more than once on the same piece.
    const bool first = doc.isTrack(QStringLiteral("G0 t1"));
    doc.renameElt(first ? QStringLiteral("G0 t1") : QStringLiteral("G0 undo me"),
                  first ? QStringLiteral("G0 undo me") : QStringLiteral("G0 t1"));
    for (auto _ : state) {
        if (!doc.undo() || !doc.redo()) {
            state.SkipWithError("nothing to undo");
            break;
        }
    }
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);

// The history filled beyond its bounds: what it keeps and what it takes.
void BM_FullHistory(benchmark::State& state)
{
    KCtrlFile& doc = piece().document;
    for (auto _ : state) {
        doc.clearHistory();
        for (int i = 0; i < 250; ++i)
            doc.renameElt(i == 0 ? QStringLiteral("G1 t1") : QStringLiteral("G1 r%1").arg(i),
                          QStringLiteral("G1 r%1").arg(i + 1));
    }
    state.counters["steps_kept"] = doc.undoCount();
    state.counters["history_MB"] = double(doc.historyBytes()) / (1024.0 * 1024.0);
    state.counters["bound_MB"] = double(KEditHistory::MaxBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FullHistory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
