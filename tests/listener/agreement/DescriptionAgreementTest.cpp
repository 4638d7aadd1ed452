// The listener core reads descriptions and interactive files as the
// program does: for the tagged notation, for hand-made descriptions of the
// program's odd corners, for the fuzz corpus' descriptions, for thousands
// of damaged variants of a description, and for pieces the program builds
// and exports in both layouts, the core's piece and the engine's document
// agree on every element, rule, level, pan, mix and song information.
#include "Container.h"
#include "Description.h"
#include "TagTree.h"
#include "../core/DescriptionTexts.h"

#include "AudioFixtures.h"
#include "FuzzSeedTexts.h"
#include "KDescription.h"
#include "KElt.h"
#include "KEqualization.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KMix.h"
#include "KObjProgress.h"
#include "KQuelmFile.h"
#include "KStreamFormat.h"
#include "KXmlObject.h"
#include "ToolDocument.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// --- Both sides written out the same way ----------------------------------

std::string num(double value)
{
    // Prints with seventeen significant digits, enough to tell any two different doubles apart, so
    // readers whose values differ only in the last bit still write different text; 0.1, for
    // example, comes out as 0.10000000000000001.
    char text[64];
    snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Both writers pass their own fields here, so a difference in the output line can only come from
// the values, never from the layout of the text.
std::string formatText(int code, int channels, int bits, double rate)
{
    return "format " + std::to_string(code) + " " + std::to_string(channels) + " " +
           std::to_string(bits) + " " + num(rate);
}

// The leading space lets the result be appended straight onto the shared element suffix.
std::string levelsText(int min, int max, int step)
{
    return " levels " + std::to_string(min) + " " + std::to_string(max) + " " + std::to_string(step);
}

// The interpolation comes first, then count frequency:amplitude pairs taken from the two arrays;
// for example, count 2, freq {100, 200}, ampl {1, 2} and interpol 2 give " eq 2 100:1 200:2". The
// engine passes its stored count and the core passes the size of its frequency vector, so the two
// must agree for the texts to match.
std::string eqText(int count, const double* freq, const double* ampl, int interpol)
{
    std::string text = " eq " + std::to_string(interpol);
    for (int i = 0; i < count; ++i)
        text += " " + num(freq[i]) + ":" + num(ampl[i]);
    return text;
}

// The shared part of a mix line; levels and song pairs come sorted (the
// program keeps them in hash tables).
std::string mixText(const std::string& name, bool isDefault, const std::vector<std::string>& tracks,
                    std::map<std::string, double> levels, const std::string& eq, double master,
                    double pan)
{
    // The default mark is the only place where the default mix shows up, so each writer has to
    // decide which mix is the default in its own way. Track names keep the caller's order, while
    // levels arrive in the map's sorted order.
    std::string text = "mix " + name + (isDefault ? " (default)" : "") + "\n  tracks";
    for (const std::string& t : tracks)
        text += " " + t;
    text += "\n  levels";
    for (const auto& [k, v] : levels)
        text += " " + k + "=" + num(v);
    return text + "\n  " + eq + " master " + num(master) + " " + num(pan) + "\n";
}

// Writes the engine's KFile in the same line format that coreText uses, so the two readers can be
// compared as a single string. Hash tables are copied into sorted maps, and mixes are sorted by
// name, so neither side's iteration order matters. Elements, though, are written in array order.
std::string engineText(KFile* file)
{
    std::ostringstream out;
    // A null key is written as empty text, so a missing key and an empty key look the same as the
    // core's empty string.
    out << "version " << num(file->version) << "\nkey " << (file->fileKey ? file->fileKey : "")
        << "\noutput "
        << formatText(file->format->format, file->format->channels, file->format->bits,
                      file->format->rate)
        << "\nmaster " << num(file->masterLevel) << " " << num(file->masterPan) << "\n";
    std::map<std::string, std::string> song;
    GHashTableIter it;
    gpointer key, value;
    // The song table is copied into a std::map before it is written, so the hash table's iteration
    // order cannot split two equal readings.
    g_hash_table_iter_init(&it, file->songInfo);
    while (g_hash_table_iter_next(&it, &key, &value))
        song[static_cast<char*>(key)] = static_cast<char*>(value);
    for (const auto& [k, v] : song)
        out << "song " << k << "=" << v << "\n";
    // Elements are written in array order, so the core's element vector must hold them in the same
    // order as well as with the same contents.
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* e = file->eltArray[i];
        // This suffix is shared by tracks and constraints; a null comment is written as empty
        // text, just as the core writes its empty string.
        const std::string common = std::string(e->visible ? " shown" : " hidden") + " color " +
                                   std::to_string(e->color) + " pan " + num(e->pan) +
                                   levelsText(e->level->stepMin, e->level->stepMax,
                                              e->level->defaultStep) +
                                   " comment " + (e->comment ? e->comment : "");
        // When trackChunkOf gives nothing, the element is treated as a constraint, and the result
        // of constChunkOf is used without a null check.
        if (KTrackChunk* t = trackChunkOf(e)) {
            out << "track " << e->name << " stream " << t->stream << " date " << t->date
                << " size " << t->size << common;
            // The stream format is written only for a non-negative stream that has a format, which
            // is the same condition coreText checks.
            if (t->stream >= 0 && t->format)
                out << " " << formatText(t->format->format, t->format->channels, t->format->bits,
                                         t->format->rate);
        } else {
            KConstChunk* c = constChunkOf(e);
            out << "constraint " << e->name << " kind " << c->kind << " sons";
            // Sons are written by name in list order, so the core's sons must keep the same order.
            for (GSList* s = c->sons; s; s = s->next)
                out << " " << static_cast<KElt*>(s->data)->name;
            // For kind 10, params is read as two ints written as bounds; for kind 11, params is
            // read as a C string naming the implied element.
            if (c->kind == 10)
                out << " bounds " << static_cast<int*>(c->params)[0] << " "
                    << static_cast<int*>(c->params)[1];
            if (c->kind == 11)
                out << " implying " << static_cast<char*>(c->params);
            out << common;
        }
        out << "\n";
    }
    std::vector<KMix*> mixes;
    // The callback fills the vector through the void* context, and sorting by strcmp afterwards
    // removes any dependence on how the mixes are stored.
    forEachNamedMix(
        file->mixes, [](KMix* m, void* list) { static_cast<std::vector<KMix*>*>(list)->push_back(m); },
        &mixes);
    std::sort(mixes.begin(), mixes.end(),
              [](KMix* a, KMix* b) { return strcmp(a->name, b->name) < 0; });
    for (KMix* m : mixes) {
        std::vector<std::string> tracks;
        for (GSList* t = m->tracks; t; t = t->next)
            tracks.push_back(static_cast<KTrackChunk*>(t->data)->elt->name);
        std::map<std::string, double> levels;
        g_hash_table_iter_init(&it, m->levels);
        while (g_hash_table_iter_next(&it, &key, &value))
            levels[static_cast<char*>(key)] = *static_cast<double*>(value);
        const KEqualization* eq = m->equalizer;
        // The default is found by pointer identity with getDefaultMix, whereas the core compares
        // an index with defaultMix.
        out << mixText(m->name, m == getDefaultMix(file->mixes), tracks, levels,
                       eq ? eqText(eq->count, eq->freq, eq->ampl, eq->interpol) : "flat",
                       m->masterLevel, m->masterPan);
    }
    return out.str();
}

// Mirrors engineText line for line for the core's Piece. Any change to the text format has to be
// made in both writers, or every comparison in the file fails.
std::string coreText(const qlisten::Piece& p)
{
    std::ostringstream out;
    out << "version " << num(p.version) << "\nkey " << p.fileKey << "\noutput "
        << formatText(p.output.code, p.output.channels, p.output.bits, p.output.rate)
        << "\nmaster " << num(p.masterLevel) << " " << num(p.masterPan) << "\n";
    // The song container's own iteration order is replaced by a sorted map, matching the engine
    // side.
    const std::map<std::string, std::string> song(p.song.begin(), p.song.end());
    for (const auto& [k, v] : song)
        out << "song " << k << "=" << v << "\n";
    for (const qlisten::Element& e : p.elements) {
        const std::string common = std::string(e.visible ? " shown" : " hidden") + " color " +
                                   std::to_string(e.color) + " pan " + num(e.pan) +
                                   levelsText(e.levels.stepMin, e.levels.stepMax,
                                              e.levels.defaultStep) +
                                   " comment " + e.comment;
        if (e.isTrack) {
            out << "track " << e.name << " stream " << e.stream << " date " << e.date << " size "
                << e.size << common;
            if (e.stream >= 0 && e.format)
                out << " " << formatText(e.format->code, e.format->channels, e.format->bits,
                                         e.format->rate);
        } else {
            out << "constraint " << e.name << " kind " << e.constKind << " sons";
            for (const std::string& s : e.sons)
                out << " " << s;
            // The core's bounds live in min and max and its implied name in implying, where the
            // engine keeps them in params.
            if (e.constKind == qlisten::CONST_GROUP)
                out << " bounds " << e.min << " " << e.max;
            if (e.constKind == qlisten::CONST_IMPLICATION)
                out << " implying " << e.implying;
            out << common;
        }
        out << "\n";
    }
    // Indices are sorted instead of the mixes themselves, so that i keeps the original position
    // needed for the comparison with defaultMix below.
    std::vector<size_t> order(p.mixes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&p](size_t a, size_t b) { return p.mixes[a].name < p.mixes[b].name; });
    for (size_t i : order) {
        const qlisten::Mix& m = p.mixes[i];
        std::map<std::string, double> levels;
        for (const auto& [k, v] : m.levels)
            levels[k] = v;
        const auto& eq = m.equalizer;
        // defaultMix is compared as an index; a value that equals no index marks no mix as
        // default.
        out << mixText(m.name, static_cast<int>(i) == p.defaultMix, m.tracks, levels,
                       eq ? eqText(static_cast<int>(eq->freq.size()), eq->freq.data(),
                                   eq->ampl.data(), eq->interpol)
                          : "flat",
                       m.masterLevel, m.masterPan);
    }
    return out.str();
}

// --- Reading one text both ways ---------------------------------------------

struct Reading {
    // This stays false unless the reader accepted the text.
    bool ok = false;
    // On success this holds the piece written out; on a core failure it holds the core's error
    // message; on an engine failure it stays empty.
    std::string text; // the piece written out, or the core's error
};

Reading engineReads(const std::string& description)
{
    // Each reading gets a fresh KFile that is freed before returning, so no state carries over
    // from one description to the next.
    KFile* file = newKFile("agreement", getEngineVersion());
    Reading r;
    // Only QLX_OK counts as acceptance, and the engine's reason for a refusal is not kept.
    r.ok = readDescText(file, description.c_str()) == QLX_OK;
    if (r.ok)
        r.text = engineText(file);
    freeKFile(file);
    return r;
}

Reading coreReads(const std::string& description)
{
    qlisten::Piece piece;
    Reading r;
    // readDescription writes its error into r.text, and a successful reading then overwrites it
    // with the written piece.
    r.ok = qlisten::readDescription(description, piece, r.text);
    if (r.ok)
        r.text = coreText(piece);
    return r;
}

void expectSameReading(const std::string& description, const std::string& label)
{
    const Reading engine = engineReads(description);
    const Reading core = coreReads(description);
    // Acceptance has to match first. This is an ASSERT, so a mismatch ends the function before any
    // texts are compared, and the core's error is printed to help.
    ASSERT_EQ(core.ok, engine.ok) << label << "\n" << description << "\ncore: " << core.text;
    if (engine.ok) {
        // Texts are compared only when both sides accepted, because a refused reading writes
        // nothing to compare.
        EXPECT_EQ(core.text, engine.text) << label << "\n" << description;
    }
}

using texts::constraint;
using texts::HIDDEN;
using texts::ignored;
using texts::piece;
using texts::track;

// --- The notation -------------------------------------------------------------

std::string engineTree(const XmlObject* node)
{
    // Each node is written as its header tag, then its body, then its children, then the closing
    // tag. The core's written form is expected to have this exact shape.
    std::string out = "<" + std::string(node->header) + ">";
    if (node->body)
        out += node->body;
    for (int i = 0; i < node->childCount; ++i)
        out += engineTree(node->children[i]);
    return out + "</" + std::string(node->header) + ">";
}

void expectSameTree(const std::string& text)
{
    XmlObject* root = parseXmlObject(text.c_str());
    // A refused parse becomes "(none)" on both sides, so texts that both parsers reject compare
    // equal.
    const std::string engine = root ? engineTree(root) : "(none)";
    freeXmlObject(root);
    qlisten::TagTree tree;
    // ROOT names the tree's top node, which is written the same way as the engine's root.
    const std::string core = tree.parse(text) ? texts::written(tree, qlisten::TagTree::ROOT) : "(none)";
    ASSERT_EQ(core, engine) << '"' << text << '"';
}

// A track kept without audio that takes two rules with it, renaming and
// renumbering what is left.
std::string withoutAudio()
{
    return piece(track("A", 0) + ignored("Gone") + track("B", 1) +
                 constraint("Const_0", "GRP ", {"Gone", "A"}, "<S_MAX>1</S_MAX>" + HIDDEN) +
                 constraint("Const_1", "IMPL", {"B"}, "<S_IMPLY>Gone</S_IMPLY>") +
                 constraint("Const_2", "GRP ", {"A", "B"}, "<S_MAX>2</S_MAX>") +
                 constraint("Const_3", "GRP ", {"Gone", "A", "B"}, "<S_MIN>3</S_MIN>" + HIDDEN) +
                 "<QLMIX><NAME>M</NAME><S_TRACK><NAME>Gone</NAME><LEVEL>0.5</LEVEL></S_TRACK>"
                 "<S_TRACK><NAME>A</NAME><LEVEL>0.25</LEVEL></S_TRACK>"
                 "<S_ELT><NAME>Const_3</NAME><LEVEL>0.125</LEVEL></S_ELT>"
                 "<S_ELT><NAME>Const_0</NAME><LEVEL>2</LEVEL></S_ELT></QLMIX>");
}

// Variants of the text that cut, repeat or change a stretch of it: both
// readers take or refuse each alike. Gives how many the core took.
int variantsReadAlike(const std::string& original, uint64_t seed, int count)
{
    // The generator is seeded, so every run produces the same variants and a failing variant
    // number can be reproduced.
    texts::Lcg random{seed};
    int read = 0;
    for (int i = 0; i < count; ++i) {
        std::string text = original;
        // Each variant starts again from the original and gets a single change: a cut, a copy of a
        // stretch inserted elsewhere, or one replaced character. Stretches are 1 to 24 characters
        // long, and std::string clips erase and substr at the end of the text.
        const size_t at = random.below(text.size());
        const size_t length = 1 + random.below(24);
        switch (random.below(3)) {
        case 0:
            text.erase(at, length);
            break;
        case 1:
            text.insert(random.below(text.size()), text.substr(at, length));
            break;
        default:
            // The replacement is one of the eight characters in the literal, so the change lands
            // on tag brackets, slashes, blanks or digits.
            text[at] = "<>/ 0-9x"[random.below(8)];
            break;
        }
        // An audio path the program would look for on disk cannot be
        // compared: the core has no disk to look at.
        const auto count = [&text](const std::string& what) {
            size_t n = 0;
            for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
                ++n;
            return n;
        };
        // The variant is skipped when any FILE tag holds something other than the ignore marker.
        // For example, a cut inside "::ignore_audio::" leaves one FILE tag and no marker, so that
        // variant is dropped.
        if (count("<FILE>") != count("<FILE>::ignore_audio::</FILE>"))
            continue;
        expectSameReading(text, "variant " + std::to_string(i));
        // The function stops at the first fatal failure, a disagreement about acceptance, so one
        // divergence does not flood the log thousands of times.
        if (::testing::Test::HasFatalFailure())
            return read;
        // The count lets callers check that enough variants get past a refusal for the text
        // comparison to mean something.
        read += coreReads(text).ok;
    }
    return read;
}

} // namespace

TEST(DescriptionAgreement, TheNotationParsesAlike)
{
    // Hand-picked shapes are tried first: text around the root, an empty tag, unclosed tags,
    // wrongly named closers, empty tag names and two roots.
    for (const char* text :
         {"<A><B>1</B><C></C></A>", "pre<A>x<B>1</B> y <C>2</C>z</A>post", "<A><B/></A>",
          "<A><B>1</B>", "<A><B>1</BEE></A>", "<A><B>1</C><D>2</D></A>", "<A><B>1</C></A>",
          "<A<B>x</A<B>", "<><x>1</x></>", "<A><>1</zz></A>", "</A>1<//A>", "<A>1</A><B>2</B>"})
        expectSameTree(text);
    // The text opens 300 levels and closes 290, leaving the parsers to agree on an unbalanced deep
    // nest. The second call adds ten closers, so that text balances at exactly 300.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<n>";
    deep += "x";
    for (int i = 0; i < 290; ++i)
        deep += "</n>";
    expectSameTree(deep);
    expectSameTree(deep + "</n></n></n></n></n></n></n></n></n></n>");
    // Made-up texts: mostly tags, some of them closing, a few strays.
    texts::Lcg random{11};
    const char* const pieces[] = {"<A>", "<B>", "</A>", "</B>", "<", ">", "/", "x", "</", "<AB>",
                                  "</AB>", "<>", "</>", " "};
    for (int i = 0; i < 30000; ++i) {
        std::string text;
        const size_t length = random.below(24);
        for (size_t k = 0; k < length; ++k)
            text += pieces[random.below(std::size(pieces))];
        expectSameTree(text);
    }
}

TEST(DescriptionAgreement, TheProgramsOddCornersReadAlike)
{
    // Each case pairs a label, printed on failure, with a description both readers must treat
    // alike.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"tracks kept without audio and the rules they held", withoutAudio()},
        {"an implication left without sons, a visible group kept, a group above a deleted one",
         piece(ignored("Gone") + track("A", 0) +
               constraint("Top", "GRP ", {"Lonely", "A"}, "<S_MIN>2</S_MIN><S_MAX>2</S_MAX>") +
               constraint("Lonely", "GRP ", {"Gone", "A"}, HIDDEN) +
               constraint("Follow", "IMPL", {"Gone"}, "<S_IMPLY>A</S_IMPLY>") +
               constraint("Shown", "GRP ", {"Gone", "A"}, "<S_MAX>2</S_MAX>") +
               constraint("Uses", "IMPL", {"A"}, "<S_IMPLY>Lonely</S_IMPLY>"))},
        {"defaults of bounds, kinds and the output format",
         piece("<NCHANNELS>2</NCHANNELS><MIXLAW>ignored</MIXLAW><OTHER>x</OTHER>" + track("A", 0) +
               track("B", 1) + constraint("Open", "GRP ", {"A", "B"}) +
               constraint("All", "GRP ", {"A", "B"}, "<S_MIN>-1</S_MIN><S_MAX>-1</S_MAX>") +
               constraint("Loose", "IMPL", {"A"}, "<S_MIN>1</S_MIN><S_MAX>-1</S_MAX>") +
               constraint("Same", "EQUIV", {"A", "B"}, "<S_IMPLY>A</S_IMPLY>") +
               constraint("Quiet", "GRP ", {"A"}, "<S_VISIBLE>nope</S_VISIBLE>"))},
        {"values at the edges",
         piece("<FKEY>" + std::string(200, 'k') + "</FKEY><MASTERLEVEL>-3</MASTERLEVEL>"
               "<PANO>7</PANO><SFORMAT><MRATE>0x1p4</MRATE><MBITS> 24abc</MBITS></SFORMAT>" +
               track("A", 0,
                     "<PANO>-1e400</PANO><COLOR>99999999999</COLOR><DATE>-5</DATE>"
                     "<SIZE>-1</SIZE><LEVELS><LMIX>10</LMIX><LDEF>-300</LDEF></LEVELS>"
                     "<S_VISIBLE>no</S_VISIBLE><NAME>A2</NAME><COMMENT></COMMENT>") +
               "<VERSION>1.5</VERSION>")},
        {"mixes: names that are no tracks, levels, equalisers, repeated names",
         piece(track("A", 0) + track("B", 1) + constraint("G", "GRP ", {"A", "B"}) +
               "<QLMIX><NAME>M</NAME><S_ELT><NAME>G</NAME><LEVEL>0.5</LEVEL></S_ELT>"
               "<S_TRACK><NAME>B</NAME></S_TRACK><S_TRACK><NAME>G</NAME><LEVEL>2</LEVEL></S_TRACK>"
               "<S_TRACK><NAME>Nobody</NAME></S_TRACK><S_TRACK><NAME>A</NAME></S_TRACK>"
               "<S_TRACK><NAME>B</NAME><LEVEL>0.25</LEVEL></S_TRACK><S_TRACK>no name</S_TRACK>"
               "<EQUAL><NBFREQ>2</NBFREQ><FREQ> 10 20 </FREQ><AMPL>1 0x1p-1</AMPL></EQUAL>"
               "<EQUAL><NBFREQ>3</NBFREQ><FREQ>1 2</FREQ><AMPL>1 1 1</AMPL></EQUAL>"
               "<MASTERLEVEL>-1</MASTERLEVEL><PANO>-2</PANO><DEFAULT>YES</DEFAULT></QLMIX>"
               "<SLCT><NAME>Old</NAME><S_TRACK><NAME>B</NAME></S_TRACK><S_TRACK>A</S_TRACK>"
               "<S_TRACK><LEVEL>1</LEVEL></S_TRACK></SLCT>"
               "<SLCT_DEF><NAME>Older</NAME><S_TRACK>G</S_TRACK></SLCT_DEF>"
               "<QLMIX><NAME>Old</NAME><S_TRACK><NAME>A</NAME></S_TRACK></QLMIX>")},
        {"the default mix replaced by its name alone", piece(track("A", 0) +
                                                             "<QLMIX><NAME>X</NAME></QLMIX>"
                                                             "<QLMIX><NAME>Y</NAME></QLMIX>"
                                                             "<QLMIX><NAME>X</NAME></QLMIX>")},
        {"song information replaced and kept",
         piece("<SONG><TITLE>a</TITLE><YEAR>1999</YEAR><TITLE>b</TITLE><EMPTY></EMPTY></SONG>"
               "<SONG></SONG>")},
        {"an empty name, a name of blanks", piece(track("", 0) + track(" ", 1) +
                                                  constraint("G", "GRP ", {"", " "}))},
        {"a version that is no number", "<YVRA><VERSION>nan</VERSION></YVRA>"},
        {"a version beyond the last", "<QUELM><VERSION>2.9999</VERSION></QUELM>"},
        {"a later VERSION holding tags", piece("<VERSION><X>1</X></VERSION>")},
        {"a cycle", piece(constraint("G", "GRP ", {"H"}) + constraint("H", "GRP ", {"G"}))},
        {"a son twice", fuzzseeds::repeatedSonText()},
        {"a son named as a pending record",
         piece(track("A", 0) + constraint("G", "GRP ", {"A", "tmp_G"}))},
        {"a mix file", "<YVRA_MIX><VERSION>2.0</VERSION><FKEY>k</FKEY></YVRA_MIX>"},
    };
    for (const auto& [label, text] : cases)
        expectSameReading(text, label);
}

TEST(DescriptionAgreement, TheFuzzCorpusDescriptionsReadAlike)
{
    TempFolder folder;
    // The audio is written into the temporary folder first, so the file paths in the document text
    // resolve when the engine reads it.
    ASSERT_TRUE(fuzzseeds::writeDocumentAudio(folder.path()));
    const std::string document = fuzzseeds::documentText(folder.path());
    expectSameReading(document, "hand-written");
    expectSameReading(fuzzseeds::cyclesText(), "cycles");
    expectSameReading(fuzzseeds::repeatedSonText(), "repeated-son");
    KFile* file = newKFile("seed", getEngineVersion());
    ASSERT_EQ(readDescText(file, document.c_str()), QLX_OK);
    // The engine writes back what it read, and that written text must also read alike, which tests
    // the reading of the engine's own output.
    char* written = writeDescText(file);
    ASSERT_TRUE(written);
    expectSameReading(written, "written");
    qlx_free(written);
    for (const char* mix : {"Chorus", "Verse"}) {
        // Each named mix is exported as its own tree under a YVRA_MIX root, serialized, and
        // compared as a separate text.
        XmlObject* tree = buildMixTree(file, mix, "YVRA_MIX");
        char* text = serializeXmlObject(nullptr, tree);
        expectSameReading(text, mix);
        qlx_free(text);
        freeXmlObject(tree);
    }
    freeKFile(file);
}

TEST(DescriptionAgreement, DamagedDescriptionsReadAlike)
{
    // A description as the program exports it (every track a stream), with
    // a track without audio.
    const std::string original = piece(
        "<FKEY>abc</FKEY><SFORMAT><MFORMAT>5308672</MFORMAT><MCHANNELS>2</MCHANNELS>"
        "<MRATE>44100.000000</MRATE></SFORMAT><MASTERLEVEL>0.5</MASTERLEVEL><PANO>0.1</PANO>"
        "<SONG><TITLE>t</TITLE></SONG>"
        "<QLMIX><DEFAULT>YES</DEFAULT><NAME>M</NAME><S_TRACK><NAME>A</NAME><LEVEL>0.5</LEVEL>"
        "</S_TRACK><S_ELT><NAME>G</NAME><LEVEL>2</LEVEL></S_ELT><EQUAL><NBFREQ>2</NBFREQ>"
        "<INTERPOL>2</INTERPOL><FREQ>100 200</FREQ><AMPL>1 2</AMPL></EQUAL></QLMIX>"
        "<QLMIX><DEFAULT>NO</DEFAULT><NAME>N</NAME><S_TRACK><NAME>B</NAME></S_TRACK></QLMIX>" +
        track("A", 0, "<LEVELS><LMIX>-60</LMIX><LMAX>30</LMAX><LDEF>-3</LDEF></LEVELS>") +
        track("B", 1, "<PANO>0.5</PANO><COLOR>2</COLOR>") + ignored("C") +
        constraint("G", "GRP ", {"A", "B"}, "<S_MIN>1</S_MIN><S_MAX>2</S_MAX>") +
        constraint("Const_0", "IMPL", {"B"}, "<S_IMPLY>A</S_IMPLY>" + HIDDEN) +
        constraint("Const_1", "GRP ", {"A", "C"}, "<S_MIN>0</S_MIN><S_MAX>1</S_MAX>" + HIDDEN) +
        constraint("__EquivConst__x", "EQUIV", {"A", "B"}, HIDDEN));
    // The undamaged text has to agree before the variants built from it can mean anything.
    expectSameReading(original, "original");
    // The variants reach past the refusals.
    EXPECT_GT(variantsReadAlike(original, 2024, 3000), 800);
    EXPECT_GT(variantsReadAlike(withoutAudio(), 7, 2000), 500);
}

// --- Interactive files the program exports ---------------------------------------

namespace
{

// name is used in the test names, build fills the document and its folder, and launch is passed to
// the export.
struct ExportCase {
    const char* name;
    std::function<void(ToolDocument&, TempFolder&)> build;
    KObjFile::EDefMix launch; // what the file plays first
};

// Writes a 16-bit PCM WAV tone into the folder and returns its path as a QString.
QString tone(TempFolder& folder, const std::string& name, int channels, long frames, int rate = 44100)
{
    Tone t;
    t.channels = channels;
    t.frames = frames;
    t.rate = rate;
    return QString::fromStdString(
        writeSndFileTone(folder.path(), name + ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, t));
}

void addTracks(ToolDocument& doc, TempFolder& folder, const QStringList& names)
{
    for (int n = 0; n < names.size(); ++n) {
        const QString& name = names[n];
        // Channels alternate between mono and stereo, and lengths grow by 300 frames per track;
        // the third track (n = 2), for example, is mono with 1500 frames. An ASSERT here only
        // leaves this helper, so the test checks HasFatalFailure after build.
        ASSERT_EQ(doc.addTrack(tone(folder, name.toStdString(), 1 + n % 2, 900 + 300 * n), name),
                  name);
    }
}

// Groups inside groups, every kind of rule, hidden tracks, levels, pans,
// song information and named mixes with levels, equaliser and master.
void richPiece(ToolDocument& doc, TempFolder& folder)
{
    addTracks(doc, folder, {"kick", "snare", "bass", "keys", "voice", "choir"});
    ASSERT_TRUE(doc.createGroupWithRemovingElements("Drums", {"kick", "snare"}, 1, 2));
    // Drums, already a group, is nested here, and Song then takes in Rhythm and Voices, so groups
    // nest several levels deep.
    ASSERT_TRUE(doc.createGroupWithRemovingElements("Rhythm", {"Drums", "bass"}, 1, 1));
    ASSERT_TRUE(doc.createGroupWithRemovingElements("Voices", {"voice", "choir"}, 0, 1));
    ASSERT_TRUE(doc.createGroupWithRemovingElements("Song", {"Rhythm", "keys", "Voices"}, 2, 3));
    ASSERT_NE(doc.createImply("voice", {"keys"}, "voice brings keys"), "");
    ASSERT_NE(doc.createExclu({"snare", "choir"}, "never both"), "");
    // The name returned by createRuleGroup is used for the equivalence calls that follow, and an
    // empty name means failure.
    const QString rule = doc.createRuleGroup("Loud", {"kick", "bass"}, "loud pair");
    ASSERT_NE(rule, "");
    ASSERT_NE(doc.createEquivConst(rule), "");
    ASSERT_TRUE(doc.addToEquivConst("kick", rule));
    ASSERT_TRUE(doc.addToEquivConst("bass", rule));
    ASSERT_TRUE(doc.setEltNotMute("bass", true));
    ASSERT_TRUE(doc.setVisibleToExport("choir", false));
    ASSERT_TRUE(doc.setEltMinLevel("keys", -90));
    ASSERT_TRUE(doc.setEltMaxLevel("keys", 20));
    ASSERT_TRUE(doc.setDefEltLevel("keys", -12));
    ASSERT_TRUE(doc.setPan("voice", -0.4));
    ASSERT_TRUE(doc.setPan("Drums", 0.3));
    ASSERT_TRUE(doc.setEltDesc("Song", "the whole song"));
    ASSERT_TRUE(doc.setGenMediaInfo("Agreement", "Two readers", "", "", "", 2024));
    ASSERT_TRUE(doc.setMediaInfo("MOOD", "calm"));
    doc.setMasterLvl(-6);
    doc.setMasterPan(0.2);
    doc.setEltStatus("kick", true, false);
    doc.setEltStatus("bass", true, false);
    // The level is set before the first save, so Groove is stored with it.
    ASSERT_TRUE(doc.setElementLevel("kick", -9, NoMixSolver, false));
    ASSERT_TRUE(doc.saveCurrentMix("Groove"));
    ASSERT_TRUE(doc.setMixLevel("Groove", -4));
    ASSERT_TRUE(doc.setMixPan("Groove", -0.3));
    ASSERT_TRUE(doc.setMixMastering("Groove", {{60, 2.0}, {1000, -3.5}, {8000, 1.0}}));
    // Statuses change between the two saves, so Groove and Full are stored from different states.
    doc.setEltStatus("voice", true, false);
    doc.setEltStatus("keys", true, false);
    ASSERT_TRUE(doc.saveCurrentMix("Full"));
    // Full is made the default, and the Rich case launches with DefaultMix.
    ASSERT_TRUE(doc.setMixAsDefault("Full"));
}

void plainPiece(ToolDocument& doc, TempFolder& folder)
{
    addTracks(doc, folder, {"one", "two"});
    ASSERT_TRUE(doc.createGroupWithRemovingElements("All", {"one", "two"}, 0, 2));
}

// Each parameter pairs a piece with an export format.
class ExportAgreement : public ::testing::TestWithParam<std::tuple<ExportCase, int>>
{
};

std::vector<uint8_t> fileBytes(const std::string& path)
{
    const std::string text = readBytes(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The frames of a sound file lying in a byte range, read by libsndfile.
struct Range {
    // This points at the container's bytes, which must outlive the Range.
    const std::vector<uint8_t>* bytes;
    qlisten::StreamRange range;
    // The current position, counted from the start of the range rather than the start of the file.
    sf_count_t at = 0;
};

// The length is the range's size, so libsndfile sees the embedded stream as a whole file.
sf_count_t rangeLength(void* r)
{
    return static_cast<sf_count_t>(static_cast<Range*>(r)->range.size);
}

sf_count_t rangeSeek(sf_count_t offset, int whence, void* r)
{
    auto* v = static_cast<Range*>(r);
    // Offsets are taken relative to the range. For example, with a range of size 1000, SEEK_END
    // with -4 gives 996.
    const sf_count_t target = whence == SEEK_SET ? offset
                              : whence == SEEK_CUR ? v->at + offset
                                                   : static_cast<sf_count_t>(v->range.size) + offset;
    // A target outside 0 to the range's size is refused with -1 and leaves the position unchanged.
    if (target < 0 || target > static_cast<sf_count_t>(v->range.size))
        return -1;
    return v->at = target;
}

sf_count_t rangeRead(void* buffer, sf_count_t count, void* r)
{
    auto* v = static_cast<Range*>(r);
    // The count is clipped to what is left in the range, so a read at the end returns 0, which
    // libsndfile takes as end of file.
    count = std::min(count, static_cast<sf_count_t>(v->range.size) - v->at);
    memcpy(buffer, v->bytes->data() + v->range.offset + v->at, static_cast<size_t>(count));
    v->at += count;
    return count;
}

sf_count_t rangeWrite(const void*, sf_count_t, void*)
{
    // Nothing is written, because the stream is only opened for reading.
    return 0;
}

sf_count_t rangeTell(void* r)
{
    return static_cast<Range*>(r)->at;
}

int64_t embeddedFrames(const qlisten::Container& c, size_t k)
{
    Range range{&c.bytes, c.streams[k]};
    SF_VIRTUAL_IO io = {rangeLength, rangeSeek, rangeRead, rangeWrite, rangeTell};
    SF_INFO info{};
    // The frame count comes from the header information filled in at open; -1 marks a range
    // libsndfile cannot open.
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &range);
    if (!sound)
        return -1;
    sf_close(sound);
    return info.frames;
}

// The frames of an Ogg Vorbis stream lying in a byte range, by libvorbisfile.
size_t oggRead(void* buffer, size_t size, size_t count, void* r)
{
    auto* v = static_cast<Range*>(r);
    // Like fread, this works in items: bytes are clipped to what is left in the range, and whole
    // items are returned. A size of zero returns 0 without dividing.
    const size_t wanted = std::min(size * count, v->range.size - static_cast<size_t>(v->at));
    memcpy(buffer, v->bytes->data() + v->range.offset + v->at, wanted);
    v->at += static_cast<sf_count_t>(wanted);
    return size ? wanted / size : 0;
}

int oggSeek(void* r, ogg_int64_t offset, int whence)
{
    // The seek goes through rangeSeek and is reported in fseek style, with 0 for success and -1
    // for failure.
    return rangeSeek(offset, whence, r) < 0 ? -1 : 0;
}

long oggTell(void* r)
{
    return static_cast<long>(static_cast<Range*>(r)->at);
}

int64_t vorbisFrames(const qlisten::Container& c, size_t k, long* serial)
{
    Range range{&c.bytes, c.streams[k]};
    OggVorbis_File vf;
    // With no close callback, ov_clear leaves the stack Range alone.
    const ov_callbacks callbacks = {oggRead, oggSeek, nullptr, oggTell};
    if (ov_open_callbacks(&range, &vf, nullptr, 0, callbacks) != 0)
        return -1;
    // Frames are counted only when the range holds a single logical stream; otherwise -1 fails the
    // check in the test. The serial number is still read for the comparison with the track's
    // stream.
    const int64_t frames = ov_streams(&vf) == 1 ? ov_pcm_total(&vf, -1) : -1;
    *serial = ov_serialnumber(&vf, -1);
    ov_clear(&vf);
    return frames;
}

} // namespace

TEST_P(ExportAgreement, TheExportedFileReadsAlike)
{
    const auto& [piece, format] = GetParam();
    TempFolder folder;
    ToolDocument doc;
    piece.build(doc, folder);
    // An ASSERT inside build only returns from the helper, so the test stops here instead.
    if (HasFatalFailure())
        return;
    KStreamFormat* export_ = newStreamFormat();
    export_->format = format;
    export_->rate = 44100;
    export_->channels = 0;
    KObjProgress progress;
    const std::string path = folder.file("piece.quelm");
    ASSERT_TRUE(doc.exportToQuelmFile(QString::fromStdString(path), export_, &progress,
                                      piece.launch))
        << progress.getMsg().toStdString();
    // This takes the pointer's address and is called after the export, which no longer needs the
    // format.
    freeStreamFormat(&export_);

    qlisten::Container container;
    std::string error;
    // The core reads the container from the raw bytes, while the engine pulls the description out
    // of the file directly. The two description strings must be identical.
    ASSERT_TRUE(qlisten::readContainer(fileBytes(path), container, error)) << error;
    char* description = extractXmlDescFromOgg(path.c_str());
    ASSERT_TRUE(description);
    EXPECT_EQ(container.description, description);
    qlx_free(description);

    qlisten::Piece core;
    // The core parses the description found in the container, while the engine reads the whole
    // file itself, and the two pieces must write out the same text.
    ASSERT_TRUE(qlisten::readDescription(container.description, core, error)) << error;
    KFile* engine = readDescFromQuelmFile(path.c_str());
    ASSERT_TRUE(engine);
    EXPECT_EQ(coreText(core), engineText(engine));

    // One stream a track, numbered as the tracks' STREAM says, each read
    // whole by the program's own decoders' libraries.
    const bool vorbis = (format & 0xFFFF0000) == QLX_FMT_OGG;
    EXPECT_EQ(container.layout, vorbis ? qlisten::Layout::Vorbis : qlisten::Layout::Uncompressed);
    int tracks = 0;
    for (int i = 0; i < engine->eltCount; ++i)
        if (KTrackChunk* t = trackChunkOf(engine->eltArray[i])) {
            ++tracks;
            // Each track's stream must index an existing stream. This is an ASSERT, because the
            // index is used next.
            ASSERT_GE(t->stream, 0);
            ASSERT_LT(static_cast<size_t>(t->stream), container.streams.size());
            const auto k = static_cast<size_t>(t->stream);
            if (vorbis) {
                long serial = -1;
                EXPECT_GT(vorbisFrames(container, k, &serial), 0) << engine->eltArray[i]->name;
                // In the Vorbis layout, each stream's Ogg serial number must equal the track's
                // stream number.
                EXPECT_EQ(serial, t->stream);
            } else {
                KEmbeddedTrack* embedded = openEmbeddedTrack(path.c_str(), t->stream);
                ASSERT_TRUE(embedded);
                // Frames read by libsndfile through the byte range must match what the engine's
                // own embedded-track reader reports.
                EXPECT_EQ(embeddedFrames(container, k), embeddedTrackFrames(embedded))
                    << engine->eltArray[i]->name;
                closeEmbeddedTrack(&embedded);
            }
        }
    // Together with the index checks, this equal count means there is no stream without a track.
    EXPECT_EQ(container.streams.size(), static_cast<size_t>(tracks));
    freeKFile(engine);
}

// This gives six cases, two pieces times three formats, named by joining the piece name and the
// layout, for example RichVorbis.
INSTANTIATE_TEST_SUITE_P(
    Pieces, ExportAgreement,
    ::testing::Combine(::testing::Values(ExportCase{"Rich", richPiece, KObjFile::DefaultMix},
                                         ExportCase{"Plain", plainPiece, KObjFile::AllTracksMix}),
                       ::testing::Values(QLX_FMT_OGG | 0x104, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                         SF_FORMAT_AIFF | SF_FORMAT_PCM_24)),
    [](const auto& info) {
        const int format = std::get<1>(info.param);
        // Any format whose high bits are neither Ogg nor WAV is named Aiff.
        const char* layout = (format & 0xFFFF0000) == QLX_FMT_OGG ? "Vorbis"
                             : (format & 0xFFFF0000) == SF_FORMAT_WAV ? "Wav"
                                                                      : "Aiff";
        return std::string(std::get<0>(info.param).name) + layout;
    });
