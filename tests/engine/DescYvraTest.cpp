// The bracketed description files: loading, the key written back into
// "YVRA" files, the song pairs, the project writer and selection chunks.
#include "DocBuilder.h"
#include "KDescription.h"
#include "KLevel.h"
#include "KMix.h"
#include "KStreamFormat.h"
#include "KTrace.h"

#include <glib/gstdio.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Net count of live allocations taken from the library's memory counters; a test reads it before
// and after a load or a free, and equal readings show that the work released everything it
// allocated.
long balance()
{
    KMemoryCounters c = getMemoryCounters();
    return c.allocations - c.releases;
}

// Lets Doc own a loaded KFile, so every way out of a test, a failed ASSERT included, frees it
// through freeKFile.
struct DocDeleter {
    void operator()(KFile* file) const { freeKFile(file); }
};
using Doc = std::unique_ptr<KFile, DocDeleter>;

// Builds a fixed 128-character key that tests compare against: character i is '0' plus (i*7)%74,
// so i=1 gives '7' and i=2 gives '0'+14, which is '>' and becomes 'q'; no angle bracket can end up
// inside the FKEY tag.
const std::string KEY = [] {
    std::string key;
    for (int i = 0; i < 128; ++i) {
        char c = static_cast<char>('0' + (i * 7) % 74);
        key += c == '<' || c == '>' ? 'q' : c;
    }
    return key;
}();

// Reads the file in binary, so comparisons against the written text see the exact bytes, newlines
// included.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Used to check that a write leaves no ".tmp" file beside its target.
bool exists(const std::string& path)
{
    return g_file_test(path.c_str(), G_FILE_TEST_EXISTS);
}

// A scratch folder for the fixture files of one test.
class YvraFiles : public ::testing::Test
{
protected:
    // Each test gets its own new folder under the system temporary directory, so names such as
    // "key.desc" can be reused freely within one test; the ASSERT stops the test if the folder
    // cannot be made.
    void SetUp() override
    {
        gchar* dir = g_dir_make_tmp("yvra-XXXXXX", nullptr);
        ASSERT_NE(dir, nullptr);
        m_dir = dir;
        g_free(dir);
    }

    void TearDown() override { removeTree(m_dir); }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    // Overwrites any file of the same name, which the case loops rely on; the temporary stream is
    // closed at the end of the statement, so the text is on disk before the path is returned and
    // loaded.
    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    // Leaves no text on the terminal for loads meant to fail or warn.
    static Doc loadQuietly(const std::string& path, const char* root, std::string* errors = nullptr)
    {
        ::testing::internal::CaptureStderr();
        // The second argument is the root tag the loader expects, so the same call reads both
        // "YVRA" and "QUELM" files.
        Doc doc(loadDescYvra(path.c_str(), root));
        std::string text = ::testing::internal::GetCapturedStderr();
        if (errors)
            *errors = text;
        return doc;
    }

private:
    // Depth-first: inner folders, such as the ".tmp" folders some tests create, are emptied and
    // removed before g_rmdir is called on their parent, since only an empty folder can be removed.
    static void removeTree(const std::string& dir)
    {
        if (GDir* d = g_dir_open(dir.c_str(), 0, nullptr)) {
            while (const gchar* entry = g_dir_read_name(d)) {
                std::string inner = dir + "/" + entry;
                if (g_file_test(inner.c_str(), G_FILE_TEST_IS_DIR))
                    removeTree(inner);
                else
                    g_remove(inner.c_str());
            }
            g_dir_close(d);
        }
        g_rmdir(dir.c_str());
    }

    std::string m_dir;
};

// Song pairs, channels, four constraints of every kind word (their sons
// linked after the whole file was read), three mix laws and a key.
const std::string FULL_FILE =
    "<YVRA>\n<VERSION>2.000</VERSION>\n\n"
    "<SONG><TITLE>Night Walk</TITLE><AUTHOR>Ann</AUTHOR></SONG>\n"
    "<NCHANNELS>2</NCHANNELS>\n"
    "<CNST><NAME>Top</NAME><S_CONST>GRP </S_CONST><SUB_ELT>Eq</SUB_ELT><SUB_ELT>Alt</SUB_ELT>"
    "<SUB_ELT>Im</SUB_ELT><S_MIN>1</S_MIN><S_MIN>2</S_MIN><S_MAX>-1</S_MAX></CNST>\n"
    "<CNST><NAME>Eq</NAME><S_CONST>EQUIV</S_CONST><S_VISIBLE>NO</S_VISIBLE></CNST>\n"
    "<CNST><NAME>Im</NAME><S_CONST>IMPL</S_CONST><S_IMPLY>Eq</S_IMPLY><SUB_ELT>Alt</SUB_ELT>"
    "<S_VISIBLE>no</S_VISIBLE></CNST>\n"
    "<CNST><NAME>Alt</NAME><S_CONST>IMPL</S_CONST><S_VISIBLE>YES</S_VISIBLE></CNST>\n"
    "<MIXLAW><M_TYPE>M_UPPER</M_TYPE><M_ELT>Eq</M_ELT><M_UPCOEF>1.5</M_UPCOEF></MIXLAW>\n"
    "<MIXLAW><M_ELT>Im</M_ELT><M_TYPE>M_UPPER</M_TYPE><M_MIN>-60</M_MIN><M_MAX>30</M_MAX>"
    "<M_DEFAULT>-12</M_DEFAULT></MIXLAW>\n"
    "<MIXLAW><M_TYPE>M_BALANCE</M_TYPE><M_ELT>Top</M_ELT></MIXLAW>\n"
    "<FKEY>" +
    KEY + "</FKEY>\n</YVRA>\n";

// --- Load status -------------------------------------------------------------

TEST(LoadStatus, TextsFollowTheStatusTable)
{
    // Maps every code the loader may set to its exact text; 5, -1 and -209 share the
    // undefined-error text, and 0 gives "Unknown error." rather than a success message.
    const std::map<int, std::string> texts = {
        {101, "Warning : Your player is old. Please update it."},
        {103, "Warning : This Yvra file is old. Some parameters may be not available."},
        {5, "ERROR : undefined error."},
        {0, "Unknown error."},
        {-102, "ERROR : Your player is too old. You must update it."},
        {-104, "ERROR : This Yvra file is too old. Canno't associate configuration."},
        {-201, "ERROR : Incorrect file."},
        {-202, "ERROR : Incorrect selection chunk."},
        {-203, "ERROR : Incorrect fmt chunk."},
        {-204, "ERROR : Incorrect song chunk."},
        {-205, "ERROR : Incorrect track chunk."},
        {-206, "ERROR : Incorrect constraint chunk."},
        {-207, "ERROR : Incorrect id chunk."},
        {-208, "ERROR : Incorrect mixlaw chunk."},
        {-209, "ERROR : undefined error."},
        {-301, "ERROR : Incorrect parameters."},
        {-302, "ERROR : Cannot open file."},
        {-1, "ERROR : undefined error."},
    };
    for (const auto& [status, text] : texts)
        EXPECT_EQ(getLoadStatusText(status), text) << status;

    // The load status is global, so the value in place before this test is put back after -206 is
    // set.
    int saved = getLoadStatus();
    setLoadStatus(-206);
    EXPECT_EQ(getLoadStatus(), -206);
    setLoadStatus(saved);
}

// --- Loading -------------------------------------------------------------------

TEST_F(YvraFiles, YvraLoadReadsSongConstraintsMixLawsAndChannels)
{
    std::string file = write("full.yvra", FULL_FILE);
    // FULL_FILE already holds a key, so this load reads it and does not write the file back.
    Doc doc(loadDescYvra(file.c_str(), "YVRA"));
    ASSERT_NE(doc, nullptr);
    KFile* d = doc.get();
    EXPECT_EQ(getLoadStatus(), 0);
    EXPECT_STREQ(d->name, file.c_str());
    EXPECT_EQ(d->version, 2.0);
    EXPECT_STREQ(getSongInfo(d, "TITLE"), "Night Walk");
    EXPECT_STREQ(getSongInfo(d, "AUTHOR"), "Ann");
    EXPECT_EQ(d->format->channels, 2);
    EXPECT_EQ(d->fileKey, KEY);
    // Four is the number of CNST chunks; mix laws attach to existing elements and add none.
    EXPECT_EQ(countElts(d), 4) << "no pending record is left";

    int n = 0;
    // Sons come out in SUB_ELT order, Eq, Alt, Im, not in the order the chunks appear in the file
    // (Eq, Im, Alt); so Top's three sons make its S_MAX of -1 become 3.
    EXPECT_EQ(takeNames(getConstMembers(d, "Top", &n), n), (Names{"Eq", "Alt", "Im"}));
    ASSERT_NE(getGroupParams(d, "Top"), nullptr);
    EXPECT_EQ(getGroupParams(d, "Top")[0], 1) << "the first S_MIN wins";
    EXPECT_EQ(getGroupParams(d, "Top")[1], 3) << "S_MAX -1 is the number of sons";
    EXPECT_EQ(constChunkOf(getElt(d, "Eq"))->kind, QLX_CONST_EQUIV);
    EXPECT_EQ(constChunkOf(getElt(d, "Im"))->kind, QLX_CONST_IMPL);
    // Im keeps Eq from S_IMPLY as its implying element, while Alt, listed in its SUB_ELT, is its
    // son.
    EXPECT_STREQ(getImplyFrom(d, "Im"), "Eq");
    EXPECT_EQ(constChunkOf(getElt(d, "Alt"))->kind, QLX_CONST_GRP)
        << "an implication without implying element is a group";
    // Alt has no SUB_ELT of its own, so the group it becomes has a maximum of 0.
    EXPECT_EQ(getGroupParams(d, "Alt")[1], 0);
    // Top has no S_VISIBLE and is visible; both "NO" and "no" hide an element, and "YES" shows it.
    EXPECT_EQ(getElt(d, "Top")->visible, 1);
    EXPECT_EQ(getElt(d, "Eq")->visible, 0);
    EXPECT_EQ(getElt(d, "Im")->visible, 0);
    EXPECT_EQ(getElt(d, "Alt")->visible, 1);
    // Alt is a son of both Top and the hidden Im, and its visible father is Top.
    EXPECT_EQ(getVisibleFather(getElt(d, "Alt")), getElt(d, "Top"));

    // The first mix law gives M_TYPE before M_ELT and the second gives M_ELT first, so field order
    // inside a MIXLAW chunk does not matter.
    KElt* eq = getElt(d, "Eq");
    EXPECT_EQ(eq->mixLaw, QLX_LAW_UPPER);
    ASSERT_NE(eq->mixLawData, nullptr);
    EXPECT_EQ(*eq->mixLawData, 1.5);
    KElt* im = getElt(d, "Im");
    EXPECT_EQ(im->mixLaw, QLX_LAW_UPPER);
    ASSERT_NE(im->mixLawData, nullptr);
    EXPECT_EQ(*im->mixLawData, 1.0) << "the coefficient defaults to 1.0";
    EXPECT_EQ(getDefaultStep(d, "Im"), -12);
    EXPECT_EQ(getMinStep(d, "Im"), -60);
    EXPECT_EQ(getMaxStep(d, "Im"), 30);
    // Eq's law gives no M_MIN or M_MAX, so its steps take the default bounds -240 and 60.
    EXPECT_EQ(getMinStep(d, "Eq"), -240);
    EXPECT_EQ(getMaxStep(d, "Eq"), 60);
    EXPECT_EQ(getElt(d, "Top")->mixLaw, QLX_LAW_BALANCE);
    EXPECT_EQ(getElt(d, "Top")->mixLawData, nullptr);
    EXPECT_EQ(readText(file), FULL_FILE) << "a file with a key is not rewritten";
}

TEST_F(YvraFiles, YvraLoadSkipsUnknownChunksWithTheirWarnings)
{
    // The selection chunk is longer than any single value may be.
    std::string selection = "<SLCT><NAME>Long</NAME>";
    for (int i = 0; i < 40; ++i)
        selection += "<S_TRACK><NAME>Track number " + std::to_string(i) + "</NAME></S_TRACK>";
    selection += "</SLCT>";
    // Forty S_TRACK entries of about forty characters each make the chunk well over 500 bytes,
    // longer than the 501-character values that fail as single values in the failure cases below.
    ASSERT_GT(selection.size(), 500u);
    // A QUELM root with a ".desc" name; the TRCK, SLCT, FMT, COLOR and M_NOTE parts are each
    // skipped with a warning instead of failing the load.
    std::string file = write("unknown.desc",
                             "<QUELM>\n<VERSION>2.000</VERSION>\n"
                             "<TRCK><FILE>a.wav</FILE><NAME>A</NAME></TRCK>\n" +
                                 selection +
                                 "\n<FMT><RATE>44100</RATE></FMT>\n"
                                 "<CNST><NAME>G</NAME><COLOR>3</COLOR><S_CONST>GRP </S_CONST>"
                                 "</CNST>\n"
                                 "<MIXLAW><M_ELT>G</M_ELT><M_NOTE>x</M_NOTE></MIXLAW>\n"
                                 "</QUELM>");
    std::string errors;
    Doc doc = loadQuietly(file, "QUELM", &errors);
    ASSERT_NE(doc, nullptr) << errors;
    EXPECT_EQ(getLoadStatus(), 0);
    // Each warning must appear verbatim, spelling included, since find matches an exact substring
    // of the captured error output.
    for (const std::string& line : {
             "!!! Warning loadDescYvra : unknown datas in \"" + file + "\" (TRCK)!!!\n",
             "!!! Warning loadDescYvra : unknown datas in \"" + file + "\" (SLCT)!!!\n",
             std::string("!!! Warning : int loadDescFmt (KFile* file, FILE* dFile) is not "
                         "implemented !!!\n"),
             std::string("!!! Warning loadDescConst : Unknowns datas (COLOR) !!!\n"),
             std::string("!!! Warning loadDescMixlaw : loadDescConst datas (M_NOTE) !!!\n"),
         })
        EXPECT_NE(errors.find(line), std::string::npos) << line;
    EXPECT_EQ(countTracks(doc.get()), 0) << "tracks are not read from this notation";
    EXPECT_NE(getElt(doc.get(), "G"), nullptr);
    EXPECT_EQ(doc->fileKey, nullptr) << "only a YVRA file gets a key";
}

// One FKEY scenario: the label names the case in failure output, and status is the load status
// expected afterwards.
struct KeyCase {
    const char* label;
    std::string chunks; // FKEY chunks before the closing root tag
    int status;
    const char* expectedKey; // null when the load fails
};

TEST_F(YvraFiles, YvraLoadTakesTheFirstWholeKey)
{
    // A key of the correct 128 characters, so the second case checks only which of two valid keys
    // is kept.
    std::string other(128, 'z');
    // -207 is the id-chunk error: KEY.substr(1) has 127 characters and KEY+"0" has 129, so only
    // exactly 128 is accepted; a badly sized second key still fails after a good first one; and
    // KEY.substr(3) plus "<A>" is 125+3=128 characters, so that key fails on its '<' and not on
    // its length.
    const KeyCase cases[] = {
        {"one key", "<FKEY>" + KEY + "</FKEY>", 0, KEY.c_str()},
        {"the first key wins", "<FKEY>" + KEY + "</FKEY><FKEY>" + other + "</FKEY>", 0,
         KEY.c_str()},
        {"a short key", "<FKEY>" + KEY.substr(1) + "</FKEY>", -207, nullptr},
        {"a long key", "<FKEY>" + KEY + "0</FKEY>", -207, nullptr},
        {"a second key of the wrong size", "<FKEY>" + KEY + "</FKEY><FKEY>abc</FKEY>", -207,
         nullptr},
        {"an empty key", "<FKEY></FKEY>", -207, nullptr},
        {"a key holding a tag", "<FKEY>" + KEY.substr(3) + "<A></FKEY>", -207, nullptr},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string file =
            write("key.desc", "<YVRA><VERSION>2.0</VERSION>" + c.chunks + "</YVRA>");
        // The counter is read before each load and again after the reset, so both kept and
        // rejected documents must free all they allocated.
        long before = balance();
        Doc doc = loadQuietly(file, "YVRA");
        EXPECT_EQ(getLoadStatus(), c.status);
        // Status 0 maps to "Unknown error.", so a successful load also has to leave exactly that
        // text.
        EXPECT_STREQ(getLoadStatusText(getLoadStatus()),
                     c.status == 0 ? "Unknown error." : "ERROR : Incorrect id chunk.");
        if (c.expectedKey) {
            ASSERT_NE(doc, nullptr);
            EXPECT_STREQ(doc->fileKey, c.expectedKey);
        } else {
            EXPECT_EQ(doc, nullptr);
        }
        doc.reset();
        EXPECT_EQ(balance(), before);
    }
}

struct FailureCase {
    const char* label;
    const char* text; // null: the path names no file
    int status;
};

TEST_F(YvraFiles, YvraLoadFailuresFreeTheDocumentAndSetTheirStatus)
{
    // 501 characters exceed what one version, value or tag may hold; an over-long version or tag
    // gives -201, while an over-long value inside SONG gives the song error -204.
    std::string longVersion = "<YVRA><VERSION>" + std::string(501, '2') + "</VERSION></YVRA>";
    std::string longValue = "<YVRA><VERSION>2.0</VERSION><SONG><T>" + std::string(501, 'x') +
                            "</T></SONG></YVRA>";
    std::string longTag = "<YVRA><VERSION>2.0</VERSION><" + std::string(501, 'T') + "></YVRA>";
    // Bytes run from 1 to 251 and are never zero, so the whole text survives being passed on as a
    // C string to write.
    std::string garbage;
    for (int i = 0; i < 3000; ++i)
        garbage += static_cast<char>((i * 131 + 17) % 251 + 1);
    // Each of these texts carries a valid key, so the failure comes from the chunk after it.
    const std::string base = "<YVRA><VERSION>2.0</VERSION><FKEY>" + KEY + "</FKEY>";
    // "GROUP" is not a known kind word, unlike "GRP " with its trailing space; "G<H" holds a
    // bracket the notation cannot carry; a son named but never defined gives -201, not the
    // constraint error.
    const std::string texts[] = {
        base + "<CNST><NAME>G</NAME><S_CONST>GROUP</S_CONST></CNST></YVRA>",
        base + "<CNST><NAME>G</NAME><SUB_ELT>X</SUB_ELT></CNST></YVRA>",
        base + "<CNST><NAME>G<H</NAME><S_CONST>EQUIV</S_CONST></CNST></YVRA>",
        base + "<CNST><NAME>G</NAME><S_CONST>GRP </S_CONST><SUB_ELT>Missing</SUB_ELT></CNST>"
               "</YVRA>",
        base + "<MIXLAW><M_TYPE>M_UPPER</M_TYPE></MIXLAW></YVRA>",
        base + "<CNST><NAME>G</NAME><S_CONST>EQUIV</S_CONST></CNST>"
               "<MIXLAW><M_TYPE>M_LOUD</M_TYPE><M_ELT>G</M_ELT></MIXLAW></YVRA>",
        base + "<CNST><NAME>G</NAME><S_CONST>EQUIV</S_CONST></CNST>"
               "<MIXLAW><M_ELT>G</M_ELT><M_MIN>10</M_MIN><M_MAX>0</M_MAX></MIXLAW></YVRA>",
        base + "<CNST><NAME>G</NAME><S_CONST>EQUIV</S_CONST></CNST>"
               "<MIXLAW><M_ELT>G</M_ELT><M_MIN>90</M_MIN></MIXLAW></YVRA>",
        base + "<MIXLAW><M_TYPE>M_EQUIV</M_TYPE><M_ELT>Nobody</M_ELT></MIXLAW></YVRA>",
        base + "<NCHANNELS>2</YVRA>",
        base + "<FMT>",
        base + "<SONG><TITLE>Night</SONG></YVRA>",
        base + "<SONG><TITLE>a>b</TITLE></SONG></YVRA>",
        base + "<SONG></YVRA>",
    };
    // A mix law naming no element fails with -208, while one naming an element that does not exist
    // fails with -201.
    const FailureCase cases[] = {
        {"an empty file", "", -201},
        {"no root", "<QUELM><VERSION>2.0</VERSION></QUELM>", -201},
        {"no version", "<YVRA><SONG></SONG></YVRA>", -201},
        {"a truncated version", "<YVRA><VERSION>2.0", -201},
        {"a version from a newer player", "<YVRA><VERSION>3.0</VERSION></YVRA>", -102},
        {"no closing root tag", "<YVRA><VERSION>2.0</VERSION><SONG></SONG>", -201},
        {"an empty tag", "<YVRA><VERSION>2.0</VERSION><></YVRA>", -201},
        {"an over-long version", longVersion.c_str(), -201},
        {"an over-long value", longValue.c_str(), -204},
        {"an over-long tag", longTag.c_str(), -201},
        {"garbage", garbage.c_str(), -201},
        {"an unknown constraint kind", texts[0].c_str(), -206},
        {"a constraint without kind", texts[1].c_str(), -206},
        {"a constraint name the notation cannot carry", texts[2].c_str(), -206},
        {"a son that does not exist", texts[3].c_str(), -201},
        {"a mix law without element", texts[4].c_str(), -208},
        {"an unknown mix law", texts[5].c_str(), -208},
        {"an upside-down range", texts[6].c_str(), -208},
        {"a minimum above the default maximum", texts[7].c_str(), -208},
        {"a mix law for a missing element", texts[8].c_str(), -201},
        {"an unterminated channel count", texts[9].c_str(), -209},
        {"an unterminated format chunk", texts[10].c_str(), -203},
        {"a song pair without its closing tag", texts[11].c_str(), -204},
        {"a song value the notation cannot carry", texts[12].c_str(), -204},
        {"an unterminated song", texts[13].c_str(), -204},
        {"a missing file", nullptr, -302},
    };
    // With the trace on, the dump of the abandoned document goes there and
    // never to the standard output.
    bool traced = isKTraceEnabled();
    setKTraceEnabled(true);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A null text stands for a path where nothing was written, which the loader reports as
        // -302.
        std::string file = c.text ? write("bad.yvra", c.text) : path("absent.yvra");
        long before = balance();
        ::testing::internal::CaptureStdout();
        std::string errors;
        Doc doc = loadQuietly(file, "YVRA", &errors);
        // With the trace on, nothing from the abandoned document may reach standard output.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(doc, nullptr);
        EXPECT_EQ(getLoadStatus(), c.status);
        EXPECT_EQ(balance(), before);
        // A file that cannot be opened is reported as "can't open file" with a newline; every
        // other failure uses the "*** Error ... incorrect file" form.
        std::string line = c.status == -302
                               ? "Error loadDescYvra : can't open file \"" + file + "\"\n"
                               : "*** Error loadDescYvra : incorrect file \"" + file + "\"";
        EXPECT_NE(errors.find(line), std::string::npos);
        if (c.text) {
            // The test only runs when the case wrote a file, since a missing path has nothing to
            // read back.
            EXPECT_EQ(readText(file), c.text) << "a failed load leaves the file as it was";
        }
        // For constraint errors the dump of the abandoned document must reach the trace,
        // recognised by its "File name : " line.
        if (c.status == -206) {
            EXPECT_NE(errors.find("File name : " + file), std::string::npos) << "dump traced";
        }
    }
    setKTraceEnabled(traced);

    // Neither a folder nor a pipe is a description; a pipe is not waited on.
    std::string pipe = path("pipe.yvra");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // path("") is the scratch folder itself with a trailing slash; a folder and a pipe give -302
    // from the loader and -51 from the song reader, the same codes as a missing file.
    for (const std::string& notAFile : {path(""), pipe}) {
        SCOPED_TRACE(notAFile);
        EXPECT_EQ(loadQuietly(notAFile, "YVRA"), nullptr);
        EXPECT_EQ(getLoadStatus(), -302);
        DocBuilder b;
        EXPECT_EQ(readSongOfDescFile(b.doc(), notAFile.c_str()), -51);
    }

    // A null path or a null root gives -301 even though "absent" does not exist, so arguments are
    // checked before any attempt to open the file.
    EXPECT_EQ(loadDescYvra(nullptr, "YVRA"), nullptr);
    EXPECT_EQ(getLoadStatus(), -301);
    EXPECT_EQ(loadDescYvra(path("absent").c_str(), nullptr), nullptr);
    EXPECT_EQ(getLoadStatus(), -301);
}

TEST_F(YvraFiles, YvraLoadOfEveryTruncationFailsCleanly)
{
    std::string file = path("cut.yvra");
    // end is the index just past "</YVRA>", so the loop tries every prefix from the empty text up
    // to the one that lacks only the final '>'; the newline after the closing tag is never
    // included.
    size_t end = FULL_FILE.find("</YVRA>") + strlen("</YVRA>");
    long before = balance();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    size_t loaded = 0;
    for (size_t length = 0; length < end; ++length) {
        write("cut.yvra", FULL_FILE.substr(0, length));
        // The temporary Doc frees any loaded document at once; only a non-null result adds to the
        // count.
        loaded += Doc(loadDescYvra(file.c_str(), "YVRA")) != nullptr;
    }
    ::testing::internal::GetCapturedStderr();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(loaded, 0u);
    EXPECT_EQ(out, "");
    EXPECT_EQ(balance(), before);
}

// --- The key written back into YVRA files ---------------------------------------

TEST_F(YvraFiles, YvraWriteBackGivesTheFileAKeyOnce)
{
    const std::string body = "<YVRA>\n<VERSION>2.0</VERSION>\n<SONG><TITLE>T</TITLE></SONG>\n";
    std::string file = write("keyless.yvra", body + "</YVRA>\n");
    // The mode is set to 0640 before the load so that the check below shows the rewritten file
    // keeps its permissions.
    g_chmod(file.c_str(), 0640);

    Doc first(loadDescYvra(file.c_str(), "YVRA"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->fileKey, nullptr);
    std::string key = first->fileKey;
    EXPECT_EQ(key.size(), 128u);
    EXPECT_EQ(readText(file), body + "<FKEY>" + key + "</FKEY></YVRA>\n")
        << "the key goes in before the closing tag; what followed is kept";
    GStatBuf st;
    ASSERT_EQ(g_stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The rewrite goes through a ".tmp" file next to the target, which must be gone once the load
    // returns.
    EXPECT_FALSE(exists(file + ".tmp"));

    // A second load finds the key written by the first and leaves the file byte for byte as it
    // was.
    Doc second(loadDescYvra(file.c_str(), "YVRA"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->fileKey, key);
    EXPECT_EQ(readText(file), body + "<FKEY>" + key + "</FKEY></YVRA>\n");
}

TEST_F(YvraFiles, YvraWriteBackFailureKeepsTheFileAndFailsTheLoad)
{
    const std::string text = "<YVRA><VERSION>2.0</VERSION></YVRA>";
    std::string file = write("blocked.yvra", text);
    // Nothing can be written where the new content would go.
    ASSERT_EQ(g_mkdir((file + ".tmp").c_str(), 0700), 0);
    long before = balance();
    Doc doc = loadQuietly(file, "YVRA");
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(getLoadStatus(), -201);
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(readText(file), text);

    // A load that fails for another reason does not touch the file either.
    const std::string failing =
        "<YVRA><VERSION>2.0</VERSION><CNST><NAME>G</NAME><S_CONST>GRP </S_CONST>"
        "<SUB_ELT>Missing</SUB_ELT></CNST></YVRA>";
    std::string other = write("failing.yvra", failing);
    EXPECT_EQ(loadQuietly(other, "YVRA"), nullptr);
    EXPECT_EQ(readText(other), failing);
}

// --- Song pairs ----------------------------------------------------------------

TEST_F(YvraFiles, YvraSongPairsAreReadFromYvraAndQuelmFiles)
{
    std::string yvra = write("a.yvra", FULL_FILE);
    DocBuilder b;
    // A result of 1 means the song pairs were read into the document.
    EXPECT_EQ(readSongOfDescFile(b.doc(), yvra.c_str()), 1);
    EXPECT_STREQ(getSongInfo(b.doc(), "TITLE"), "Night Walk");
    EXPECT_STREQ(getSongInfo(b.doc(), "AUTHOR"), "Ann");

    // The song may come after chunks longer than a single value.
    std::string quelm = write("b.desc", "<QUELM><VERSION>2.0</VERSION><TRCK>" +
                                            std::string(800, ' ') +
                                            "</TRCK><SONG><GENRE>Folk</GENRE></SONG></QUELM>");
    long before = balance();
    int count = 0;
    // The list is key, value, key, value and so on, ending with a null pointer; count is the
    // number of strings, so one pair gives 2, and each string and the array itself are freed with
    // qlx_free.
    char** pairs = listSongOfDescFile(quelm.c_str(), &count);
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(pairs[0], "GENRE");
    EXPECT_STREQ(pairs[1], "Folk");
    EXPECT_EQ(pairs[2], nullptr);
    for (int i = 0; i < count; ++i)
        qlx_free(pairs[i]);
    qlx_free(pairs);
    EXPECT_EQ(balance(), before);

    // An empty SONG gives a non-null list with count 0, unlike a failure, which gives null and -1;
    // no VERSION is needed for song reading.
    std::string empty = write("c.yvra", "<YVRA><SONG></SONG></YVRA>");
    pairs = listSongOfDescFile(empty.c_str(), &count);
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(count, 0);
    qlx_free(pairs);
}

TEST_F(YvraFiles, YvraSongReadingFailuresHaveTheirCodes)
{
    const struct {
        const char* label;
        const char* text; // null: no file
        int result;
    } cases[] = {
        {"no file", nullptr, -51},
        {"no root tag", "<QLC_PROJECT><SONG><A>b</A></SONG></QLC_PROJECT>", -52},
        {"no song", "<YVRA><VERSION>2.0</VERSION></YVRA>", -53},
        {"a broken pair", "<QUELM><SONG><A>b</SONG></QUELM>", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string file = c.text ? write("song.desc", c.text) : path("none.desc");
        DocBuilder b;
        EXPECT_EQ(readSongOfDescFile(b.doc(), file.c_str()), c.result);
        long before = balance();
        int count = 0;
        // listSongOfDescFile fails on all of these with null and a count of -1, and frees what it
        // allocated.
        EXPECT_EQ(listSongOfDescFile(file.c_str(), &count), nullptr);
        EXPECT_EQ(count, -1);
        EXPECT_EQ(balance(), before);
    }
    DocBuilder b;
    EXPECT_EQ(readSongOfDescFile(b.doc(), nullptr), -51);
    // A null document is refused with -51 as well, the same code as a missing file.
    EXPECT_EQ(readSongOfDescFile(nullptr, path("x").c_str()), -51);
}

// --- Project writer ------------------------------------------------------------

void addFileTrack(DocBuilder& b, const char* name, int size, const char* audio)
{
    // A result of 1 means the track was created; the path is set afterwards because the writer
    // emits it as the FILE value.
    ASSERT_EQ(createTrackFromStream(b.doc(), name, 0, nullptr, size, -1), 1);
    trackChunkOf(b.elt(name))->audioPath = qlx_strdup(audio);
}

TEST_F(YvraFiles, ProjectDescWritesTheTracksInProjectMode)
{
    DocBuilder b;
    setSongInfo(b.doc(), "TITLE", "Night");
    addFileTrack(b, "A", 44100, "/audio/a.wav");
    addFileTrack(b, "B", 1234567890, "/audio/b.ogg");
    std::string file = write("project.desc", "an older and much longer project file\n");

    // Mode 0 writes a QLC_PROJECT root with one TRCK chunk per track; SIZE is right-aligned to ten
    // characters, so 44100 gets five leading spaces while 1234567890 fills the field.
    EXPECT_EQ(writeProjectDesc(b.doc(), file.c_str(), 0), 1);
    // The longer old content is fully replaced, with nothing of it left at the end.
    EXPECT_EQ(readText(file), "<QLC_PROJECT>\n<VERSION>2.000</VERSION>\n\n"
                              "<SONG><TITLE>Night</TITLE></SONG>\n"
                              "<TRCK><FILE>/audio/a.wav</FILE><NAME>A</NAME>"
                              "<SIZE>     44100</SIZE></TRCK>"
                              "<TRCK><FILE>/audio/b.ogg</FILE><NAME>B</NAME>"
                              "<SIZE>1234567890</SIZE></TRCK>\n</QLC_PROJECT>");
    EXPECT_EQ(b.doc()->fileKey, nullptr) << "only an export makes a key";
    EXPECT_FALSE(exists(file + ".tmp"));
}

TEST_F(YvraFiles, ProjectDescExportLeavesOutLooseTracksAndAddsTheKey)
{
    DocBuilder b;
    addFileTrack(b, "Loose", 10, "/audio/loose.wav");
    std::string file = path("export.desc");
    // Mode 1 writes a QUELM root, leaves out the track that sits in no group, and ends with a new
    // FKEY before the closing tag.
    EXPECT_EQ(writeProjectDesc(b.doc(), file.c_str(), 1), 1);
    ASSERT_NE(b.doc()->fileKey, nullptr);
    std::string key = b.doc()->fileKey;
    EXPECT_EQ(key.size(), 128u);
    EXPECT_EQ(readText(file), "<QUELM>\n<VERSION>2.000</VERSION>\n\n<SONG></SONG>\n\n<FKEY>" + key +
                                  "</FKEY>\n</QUELM>");

    EXPECT_EQ(writeProjectDesc(b.doc(), file.c_str(), 1), 1);
    EXPECT_NE(b.doc()->fileKey, key) << "every export makes a new key";

    // The export is a description the song reader understands.
    int count = 0;
    // The exported file reads back as a description with no song pairs.
    char** pairs = listSongOfDescFile(file.c_str(), &count);
    EXPECT_EQ(count, 0);
    qlx_free(pairs);
}

TEST_F(YvraFiles, ProjectDescFailuresLeaveTheFileAndTheKeyAlone)
{
    DocBuilder b;
    addFileTrack(b, "A", 10, "/audio/a.wav");
    addFileTrack(b, "B", 10, "/audio/b.wav");
    b.group("G", {"A", "B"});
    // A key is made beforehand so the test can show that a failed write does not replace it.
    generateFileKey(b.doc());
    std::string key = b.doc()->fileKey;
    const std::string previous = "<QLC_PROJECT>previous</QLC_PROJECT>";
    std::string file = write("kept.desc", previous);
    long before = balance();

    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // The group makes both modes fail with -1, leaving the old file content, no ".tmp" file
        // and the former key.
        EXPECT_EQ(writeProjectDesc(b.doc(), file.c_str(), mode), -1)
            << "constraints have no form in this notation";
        EXPECT_EQ(readText(file), previous);
        EXPECT_FALSE(exists(file + ".tmp"));
        EXPECT_EQ(b.doc()->fileKey, key) << "a failed export keeps the former key";
    }
    EXPECT_EQ(balance(), before);

    DocBuilder plain;
    // A folder that does not exist, and a ".tmp" path taken by a folder, both give -3; the blocked
    // export also sets no key.
    EXPECT_EQ(writeProjectDesc(plain.doc(), path("no/such/folder/x.desc").c_str(), 0), -3);
    std::string blocked = write("blocked.desc", previous);
    ASSERT_EQ(g_mkdir((blocked + ".tmp").c_str(), 0700), 0);
    EXPECT_EQ(writeProjectDesc(plain.doc(), blocked.c_str(), 1), -3);
    EXPECT_EQ(readText(blocked), previous);
    EXPECT_EQ(plain.doc()->fileKey, nullptr);
    // A null document, a null path or an empty path are refused with -2.
    EXPECT_EQ(writeProjectDesc(nullptr, file.c_str(), 0), -2);
    EXPECT_EQ(writeProjectDesc(plain.doc(), nullptr, 0), -2);
    EXPECT_EQ(writeProjectDesc(plain.doc(), "", 0), -2);
}

TEST_F(YvraFiles, ProjectDescFollowsALinkToTheFile)
{
    DocBuilder b;
    std::string target = write("real.desc", "old");
    std::string link = path("link.desc");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // Writing through a link replaces the content of the file it points to, and the link itself is
    // still a link afterwards.
    EXPECT_EQ(writeProjectDesc(b.doc(), link.c_str(), 0), 1);
    EXPECT_TRUE(g_file_test(link.c_str(), G_FILE_TEST_IS_SYMLINK));
    EXPECT_EQ(readText(target), "<QLC_PROJECT>\n<VERSION>2.000</VERSION>\n\n<SONG></SONG>\n\n"
                                "</QLC_PROJECT>");
}

// --- Selection chunks ----------------------------------------------------------

std::string selectionText(KMix* mix, int isDefault, int* result)
{
    // The chunk goes to an anonymous temporary file; ftell after writing gives its length, and the
    // file is rewound and read back into a string of that size.
    FILE* out = tmpfile();
    *result = writeSelectionChunk(out, mix, isDefault);
    std::string text(static_cast<size_t>(ftell(out)), '\0');
    rewind(out);
    // An empty chunk skips the read, since there are no bytes to fetch.
    if (!text.empty()) {
        EXPECT_EQ(fread(&text[0], 1, text.size(), out), text.size());
    }
    fclose(out);
    return text;
}

TEST(BracketSelection, ChunksNameTheMixAndItsTracks)
{
    DocBuilder b;
    b.track("Drums").track("Bass");
    KMix* mix = newMixNamed("Live");
    ASSERT_NE(mix, nullptr);
    addTrackToMix(mix, trackChunkOf(b.elt("Drums")));
    addTrackToMix(mix, trackChunkOf(b.elt("Bass")));

    int result = 0;
    // isDefault 1 writes SLCT_DEF and 0 writes SLCT; the tracks follow in the order they were
    // added to the mix.
    EXPECT_EQ(selectionText(mix, 1, &result),
              "<SLCT_DEF><NAME>Live</NAME><S_TRACK><NAME>Drums</NAME></S_TRACK>"
              "<S_TRACK><NAME>Bass</NAME></S_TRACK></SLCT_DEF>");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(selectionText(mix, 0, &result),
              "<SLCT><NAME>Live</NAME><S_TRACK><NAME>Drums</NAME></S_TRACK>"
              "<S_TRACK><NAME>Bass</NAME></S_TRACK></SLCT>");
    EXPECT_EQ(result, 1);

    KMix* empty = newMixNamed("Empty");
    // A mix without tracks writes only its NAME, and the call still returns 1.
    EXPECT_EQ(selectionText(empty, 0, &result), "<SLCT><NAME>Empty</NAME></SLCT>");
    EXPECT_EQ(result, 1);

    // A null output file or a null mix is refused with -2 before anything is written.
    EXPECT_EQ(writeSelectionChunk(nullptr, mix, 0), -2);
    EXPECT_EQ(writeSelectionChunk(stderr, nullptr, 0), -2);
    freeMix(mix);
    freeMix(empty);
}

} // namespace
