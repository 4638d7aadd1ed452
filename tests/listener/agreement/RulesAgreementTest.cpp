// The rules of a piece read alike by the program and by a player of its
// interactive file: the program's solver asks the listener core with the
// rules of its document, the core with the rules of the exported file, and
// their answers (valid selections, clashes, elements that never or always
// play, and the version each seed draws) are the same.
#include "Container.h"
#include "Description.h"
#include "Random.h"
#include "RuleInput.h"
#include "Solver.h"

#include "AudioFixtures.h"
#include "DocumentLoader.h"
#include "KXml.h"
#include "RandomPiece.h"
#include "KObjProgress.h"
#include "KSelectionSolver.h"
#include "KStreamFormat.h"
#include "ToolDocument.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The program gives names in its document's order, the core in name order
// (tracks before groups): both are compared sorted.
std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> texts(const QStringList& names)
{
    std::vector<std::string> out;
    for (const QString& name : names)
        out.push_back(name.toStdString());
    return sorted(out);
}

// The piece as a player reads it from the interactive file the program
// exports; false when the program does not export it.
bool exportFile(ToolDocument& doc, const std::string& path, qlisten::Piece& piece)
{
    KStreamFormat* format = newStreamFormat();
    format->format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    format->rate = 44100;
    format->channels = 0;
    KObjProgress progress;
    const bool exported =
        doc.exportToQuelmFile(QString::fromStdString(path), format, &progress, KObjFile::RandomMix);
    freeStreamFormat(&format);
    if (!exported)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    qlisten::Container container;
    std::string error;
    EXPECT_TRUE(qlisten::readContainer(std::move(bytes), container, error)) << error;
    EXPECT_TRUE(qlisten::readDescription(container.description, piece, error)) << error;
    return true;
}

// Every question, both ways.
void expectSameAnswers(const KSelectionSolver& program, const qlisten::Solver& core,
                       const QStringList& tracks)
{
    SCOPED_TRACE("tracks " + tracks.join(',').toStdString());
    ASSERT_EQ(program.isSatisfiable(), core.isSatisfiable());
    EXPECT_EQ(texts(program.conflictingRules()), sorted(core.conflictingRules()));
    EXPECT_EQ(texts(program.neverPlaying()), sorted(core.neverPlaying()));
    EXPECT_EQ(texts(program.alwaysPlaying()), sorted(core.alwaysPlaying()));
    for (int mask = 0; mask < (1 << tracks.size()); ++mask) {
        QStringList selection;
        for (int t = 0; t < tracks.size(); ++t)
            if (mask & (1 << t))
                selection << tracks[t];
        EXPECT_EQ(texts(program.violatedRules(selection)),
                  sorted(core.violatedRules(texts(selection))))
            << selection.join(',').toStdString();
    }
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        QStringList drawn;
        std::vector<std::string> version;
        EXPECT_EQ(program.draw(seed, drawn), qlisten::drawVersion(core, seed, version));
        EXPECT_EQ(texts(drawn), sorted(version)) << "seed " << seed;
    }
}

} // namespace

TEST(RulesAgreement, TheProgramAndAPlayerOfItsFileAnswerAlike)
{
    TempFolder folder;
    Tone tone;
    tone.channels = 1;
    tone.frames = 441;
    const QString wave = QString::fromStdString(
        writeSndFileTone(folder.path(), "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
    qlisten::Rng rng(20261215);
    int compared = 0;
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE(n);
        ToolDocument doc;
        buildRandomPiece(doc, wave, [&rng](int n) { return static_cast<int>(rng.bounded(n)); });
        if (HasFatalFailure())
            return;
        const std::string path = folder.file("piece" + std::to_string(n) + ".quelm");
        qlisten::Piece piece;
        if (!exportFile(doc, path, piece))
            continue;
        ++compared;
        const qlisten::Solver core(qlisten::ruleInputOf(piece));
        // The library's tracks are asked about too: they never play.
        const QStringList tracks = doc.getTrackNames();
        {
            SCOPED_TRACE("the program reading the file");
            const LoadedDocument fromFile = loadPieceDocument(QString::fromStdString(path), "test");
            expectSameAnswers(KSelectionSolver(*fromFile.document), core, tracks);
        }
        {
            // Saving repairs group counts as the export does.
            SCOPED_TRACE("the project as saved");
            std::unique_ptr<KXml> saved(doc.exportToXmlDesc(false));
            expectSameAnswers(KSelectionSolver(doc), core, tracks);
        }
    }
    EXPECT_GT(compared, 25);
}
