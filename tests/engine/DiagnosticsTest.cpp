/*
 * Builds a small document with two tracks, a group, an implication, one playing track, a song pair
 * and a named mix, then runs each diagnostic dump into memory and looks for expected lines in its
 * text. The status of group G is read before the dumps and compared after them, which shows that
 * printing does not change the document.
 */
#include "DocBuilder.h"
#include "KDiagnostics.h"
#include "KMix.h"

#include <cstdio>

namespace {

// What a dump prints, as text.
template <typename Dump>
std::string printed(Dump dump)
{
    // open_memstream grows the buffer as the dump writes; buffer and size are only final after
    // fclose, and the buffer must then be freed here.
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    dump(out);
    fclose(out);
    std::string text(buffer, size);
    free(buffer);
    return text;
}

bool has(const std::string& text, const char* line)
{
    return text.find(line) != std::string::npos;
}

TEST(Dumps, DescribeTheDocumentWithoutChangingIt)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"}, 1, 2).implication("I", "A", {"B"});
    b.play("A");
    setSongInfo(b.doc(), "TITLE", "Song");
    KMix* verse = newMixNamed("Verse");
    addTrackToMix(verse, trackChunkOf(b.elt("A")));
    addNamedMix(b.doc()->mixes, verse);
    int statusBefore = b.elt("G")->status;

    std::string summary = printed([&](FILE* out) { dumpKFile(b.doc(), out); });
    EXPECT_TRUE(has(summary, "File name : song\n"));
    // Two tracks plus the group and the implication make the four elements.
    EXPECT_TRUE(has(summary, "Number of elements : 4 (4)\n"));
    EXPECT_TRUE(has(summary, "Version : 2.000\n"));
    EXPECT_TRUE(has(summary, "Default selection name : Verse\n"));
    EXPECT_TRUE(has(summary, "Selected tracks (1) : A\n"));
    EXPECT_TRUE(has(summary, "Elt Type    : CNST\n"));
    EXPECT_TRUE(has(summary, "   - Min : 1\n   - Max : 2\n"));
    EXPECT_TRUE(has(summary, "   - Imply from : \"A\"\n"));
    EXPECT_TRUE(has(summary, " Position : (0.000; 0.000; 0.000)\n"));

    std::string graph = printed([&](FILE* out) { dumpGraph(b.doc(), out); });
    EXPECT_TRUE(has(graph, "Graph : 4/4 (2+2)\n"));
    EXPECT_TRUE(has(graph, " - 5 - G (2) : 2 <> : 10 : 2=< A B> : [1,2]\n"));

    std::string status = printed([&](FILE* out) { dumpStatus(b.doc(), out); });
    EXPECT_TRUE(has(status, " G : 2 (1)\n"));

    std::string levels = printed([&](FILE* out) { dumpLevels(b.doc(), out); });
    // A is playing, so its line shows a level range, while B prints "not playing".
    EXPECT_TRUE(has(levels, "Elt   0 : A : Level = 1.000 (1.000) : [0.000; _] || T\n"));
    EXPECT_TRUE(has(levels, "Elt   1 : B : Level = 1.000 (1.000) : not playing\n"));

    std::string structure = printed([&](FILE* out) { dumpStructure(b.doc(), out); });
    EXPECT_TRUE(has(structure, " - Group \"G\" (Visible)\n    - Track \"A\" (Visible)\n"));
    EXPECT_TRUE(has(structure, "     - Fils : None.\n"));

    std::string info = printed([&](FILE* out) { dumpSongInfo(b.doc(), out); });
    EXPECT_EQ(info, " \"TITLE\" : \"Song\"\n");
    std::string empty = printed([&](FILE* out) { dumpNameList("tracks", nullptr, out); });
    EXPECT_EQ(empty, " # tracks : list =  none\n");

    // Every dump has run by now, and the group's status must match the value read before them.
    EXPECT_EQ(b.elt("G")->status, statusBefore);
}

} // namespace
