// Writes the seed corpus of every fuzz target: valid examples of each input,
// made by the program's own writers from a small document.
//
//   FuzzSeeds <folder>   writes <folder>/<target>/<seed> for each target
//                        (and the audio files the seeds name, under
//                        <folder>/audio).
#include "FuzzSeedTexts.h"
#include "KDescription.h"
#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"
#include "KQuelmFile.h"
#include "KScramble.h"
#include "KStreamFormat.h"
#include "KXml.h"
#include "KXmlObject.h"
#include "UpdateArchive.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Root of the corpus, made absolute in main; every seed path is built under it, so it must be set
// before any writer runs.
QString s_folder;

bool fail(const char* what)
{
    fprintf(stderr, "FuzzSeeds: %s\n", what);
    return false;
}

// Writes to <folder>/<target>/<name> and creates the target folder on the way. A failure is
// reported under the seed's name and returns false, so callers can chain the calls with &&.
bool writeSeed(const char* target, const char* name, const QByteArray& bytes)
{
    const QString dir = s_folder + QLatin1Char('/') + QLatin1String(target);
    QFile file(dir + QLatin1Char('/') + QLatin1String(name));
    if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size())
        return fail(name);
    return true;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes an engine-allocated string: copies it, then releases it with qlx_free; a null string
// becomes an empty array.
QByteArray takeText(char* text)
{
    QByteArray bytes(text ? text : "");
    qlx_free(text);
    return bytes;
}

QByteArray serialised(const XmlObject* node)
{
    return takeText(serializeXmlObject(nullptr, node));
}

// An interactive file of the document in the format, unscrambled.
QByteArray interactiveFile(KFile* file, int format, const QString& path)
{
    KStreamFormat export_{format, 16, 1, 44100.0, nullptr};
    // An export reporting less than 1 yields an empty array, which engineSeeds treats as a
    // failure.
    if (exportToQuelm(path.toUtf8().constData(), file, &export_, nullptr) < 1)
        return {};
    QByteArray bytes = readAll(path);
    // Unscrambles in place so the seed holds the plain container; the targets scramble it again on
    // the way to disk.
    restoreBytes(reinterpret_cast<unsigned char*>(bytes.data()), size_t(bytes.size()), 0);
    return bytes;
}

// The project file of the document: the wrapper around its description,
// with the AUTHORING node the program adds (a mix law, a mono export).
QByteArray projectFile(KFile* file, const char* header, const char* version)
{
    KXml root{QString::fromLatin1(header), QString()};
    XmlObject* description = buildDescTree(file, 0);
    if (!description)
        return {};
    // The tree's own header is freed and replaced by version, so the older project seed carries
    // QUELM where the current one carries QUELM-2.0.
    qlx_free(description->header);
    description->header = qlx_strdup(version);
    XmlObject* authoring = newXmlObject("AUTHORING", nullptr);
    XmlObject* law = newXmlObject("LAW", nullptr);
    addXmlChild(law, newXmlObject("NAME", "Band"));
    addXmlChild(law, newXmlObject("TYPE", "23"));
    addXmlChild(law, newXmlObject("COEF", "1.500000"));
    addXmlChild(authoring, law);
    addXmlChild(authoring, newXmlObject("MONO", "Drums"));
    addXmlChild(description, authoring);
    // A refused add yields an empty project.
    if (!root.addSubObject(new KXml(description)))
        return {};
    return root.exportToStream().toUtf8();
}

bool engineSeeds(const QString& work)
{
    // Audio goes outside the work folder, which main deletes, because the seed documents name
    // these paths and the targets read them later.
    const std::string audio = (s_folder + QStringLiteral("/audio")).toStdString();
    if (!QDir().mkpath(QString::fromStdString(audio)) || !fuzzseeds::writeDocumentAudio(audio))
        return fail("audio files");

    const std::string text = fuzzseeds::documentText(audio);
    KFile* file = newKFile("seed", getEngineVersion());
    // Reading the hand-written text both checks it and fills file, the document all later engine
    // seeds are exported from.
    if (readDescText(file, text.c_str()) != QLX_OK)
        return fail("the seed document does not read");

    // The descriptions seed the engine's reader and the listener core's
    // (which takes a text as a description-only container).
    const auto description = [](const char* name, const QByteArray& text) {
        return writeSeed("DescTaggedFuzz", name, text) && writeSeed("ListenerFuzz", name, text);
    };
    // Two descriptions: the text as written by hand, and the engine's own rewrite of it.
    bool ok = description("hand-written", QByteArray::fromStdString(text)) &&
              description("written", takeText(writeDescText(file)));

    // Damaged structures, which reading refuses: groups listing each
    // other, a group listing itself (written from a document linked that
    // way), and a son listed twice under one group.
    const std::string cycles = fuzzseeds::cyclesText();
    // An empty cycles text means the looped document could not be built; that fails the run
    // instead of writing an empty seed.
    ok = ok && !cycles.empty() && description("cycles", QByteArray::fromStdString(cycles)) &&
         description("repeated-son", QByteArray::fromStdString(fuzzseeds::repeatedSonText()));

    // The bracketed notation: what its writer makes of the tracks (it
    // cannot write constraints), and what only the reader knows
    // (constraints, mix laws, format and channel chunks).
    const QString yvra = work + QStringLiteral("/seed.yvr");
    // Its FILE names the audio written above, so the reader finds the track.
    const std::string tracks = "<QUELM-2.0><VERSION>2.0</VERSION><SONG><TITLE>Seed</TITLE></SONG>"
                               "<TRCK><NAME>Drums</NAME><FILE>" + audio +
                               "/drums.wav</FILE></TRCK></QUELM-2.0>";
    KFile* trackFile = newKFile("tracks", getEngineVersion());
    // writeProjectDesc reports success as 1; the file it wrote is then read back as the seed.
    ok = ok && readDescText(trackFile, tracks.c_str()) == QLX_OK &&
         writeProjectDesc(trackFile, yvra.toUtf8().constData(), 0) == 1 &&
         writeSeed("DescYvraFuzz", "project", readAll(yvra));
    freeKFile(trackFile);
    // The EXTRA chunk gives the reader an unknown tag to pass over.
    ok = ok && writeSeed("DescYvraFuzz", "hand-written",
                         "<YVRA>\n<VERSION>2.000</VERSION>\n\n<SONG><TITLE>Seed</TITLE>"
                         "<AUTHOR>Fuzz</AUTHOR></SONG>\n<FMT>44100</FMT>\n"
                         "<NCHANNELS>2</NCHANNELS>\n<CNST><NAME>G</NAME><S_CONST>GRP </S_CONST>"
                         "<S_VISIBLE>YES</S_VISIBLE><S_MIN>0</S_MIN><S_MAX>1</S_MAX></CNST>\n"
                         "<MIXLAW><M_TYPE>M_UPPER</M_TYPE><M_ELT>G</M_ELT><M_MIN>-60</M_MIN>"
                         "<M_MAX>30</M_MAX><M_DEFAULT>-3</M_DEFAULT><M_UPCOEF>1.5</M_UPCOEF>"
                         "</MIXLAW>\n<EXTRA>skipped</EXTRA>\n</YVRA>\n");

    // Interactive files of both layouts.
    const QString quelm = work + QStringLiteral("/seed.quelm");
    // Both exports write the same path in turn; each result is in memory before the next export
    // replaces the file.
    const QByteArray vorbis = interactiveFile(file, QLX_FMT_OGG | 0x100, quelm);
    const QByteArray wav = interactiveFile(file, QLX_FMT_WAV | 0x02, quelm);
    // Each container seeds every target that reads that layout: the Vorbis one also seeds the
    // Vorbis reader, the WAV one the embedded-audio reader.
    ok = ok && !vorbis.isEmpty() && !wav.isEmpty() && writeSeed("QuelmDescFuzz", "vorbis", vorbis) &&
         writeSeed("QuelmDescFuzz", "wav", wav) && writeSeed("QuelmVorbisFuzz", "vorbis", vorbis) &&
         writeSeed("QuelmEmbeddedFuzz", "wav", wav) && writeSeed("ListenerFuzz", "vorbis", vorbis) &&
         writeSeed("ListenerFuzz", "wav", wav);

    // Mix files: the text of each named mix (the key is the document's).
    for (const char* mix : {"Chorus", "Verse"}) {
        // Each mix becomes a seed named after the mix, and its tree is freed in every round.
        XmlObject* tree = buildMixTree(file, mix, "YVRA_MIX");
        ok = ok && tree && writeSeed("MixFileFuzz", mix, serialised(tree));
        freeXmlObject(tree);
    }

    // Two wrapper generations, each with its matching description tag.
    ok = ok && writeSeed("ProjectFileFuzz", "project", projectFile(file, "VANTREL_PROJECT", "QUELM-2.0")) &&
         writeSeed("ProjectFileFuzz", "older", projectFile(file, "VANTREL_PRO_PROJECT", "QUELM"));
    freeKFile(file);
    return ok;
}

bool updaterSeeds(const QString& work)
{
    // 64 characters, the length of a SHA-256 digest in hex.
    const QByteArray hash(64, 'a');
    // Two versions, so a reader meets an older entry as well as a release with files, a deletion
    // and archives of both types.
    const QByteArray manifest =
        "<update>"
        "<version number=\"1.0\"><file name=\"old.txt\"><url>http://host/old.txt</url>"
        "<path>doc/</path><sha256>" + hash + "</sha256></file></version>"
        "<version number=\"1.2\">"
        "<file name=\"QuelmVantrelPro\"><url>http://host/1.2/QuelmVantrelPro</url><path></path>"
        "<sha256>" + hash + "</sha256><size>1048576</size></file>"
        "<file name=\"libKVUi.so\"><url>http://host/1.2/libKVUi.so</url><path>lib/</path>"
        "<sha256>" + hash + "</sha256></file>"
        "<delete path=\"lib/plugins/old.so\"/>"
        "<archive type=\"qtcomp\"><install>lib/</install><file>help.html</file>"
        "<url>http://host/1.2/help.qz</url><sha256>" + hash + "</sha256><size>12</size></archive>"
        "<archive type=\"tar.gz\"><install>doc/</install><file>a</file>"
        "<url>http://host/1.2/doc.tar.gz</url><sha256>" + hash + "</sha256></archive>"
        "</version></update>";
    // The deletion path leaves its folder through "..", the case the seed's name marks as refused.
    const QByteArray refused =
        "<update><version number=\"2.0\"><delete path=\"in/../../etc\"/>"
        "<file name=\"x\"><url>http://host/x</url><path>out/</path><sha256>" + hash +
        "</sha256></file></version></update>";
    bool ok = writeSeed("UpdateManifestFuzz", "manifest", manifest) &&
              writeSeed("UpdateManifestFuzz", "refused", refused) &&
              writeSeed("UpdateManifestFuzz", "signature",
                        QByteArray(64, '\x11').toBase64() + "\n");

    const QString source = work + QStringLiteral("/help.html");
    const QString packed = work + QStringLiteral("/help.qz");
    QFile help(source);
    // The help file is written and closed before compressing, so compressFile sees all its bytes.
    ok = ok && help.open(QIODevice::WriteOnly) &&
         help.write("<html><body>Aide de Quelm Vantrel</body></html>\n") > 0;
    help.close();
    ok = ok && compressFile(source, packed, 9) && writeSeed("QtCompFuzz", "help", readAll(packed));
    // Truncated to zero bytes, so the second archive seeds the empty-input case, compressed with
    // -1 in place of 9.
    QFile::resize(source, 0);
    ok = ok && compressFile(source, packed, -1) && writeSeed("QtCompFuzz", "empty", readAll(packed));

    // CRLF line ends, a comment line and an unknown key; the second seed is a bare version-like
    // string with suffixes and no header.
    ok = ok && writeSeed("VersionFileFuzz", "release",
                         "QUELM-VERSION 1\r\nversion=1.2.0\r\n# comment\r\ndate=2024-05-01\r\n"
                         "notes=Faster export.\r\nextra=1\r\n") &&
         writeSeed("VersionFileFuzz", "pair", "1.10-beta1.9.1 (build)2");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: FuzzSeeds <folder>\n");
        return 2;
    }
    // Made absolute so the audio paths inside the seed documents stay valid wherever the targets
    // run from.
    s_folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString work = s_folder + QStringLiteral("/work");
    // fail returns false, and the comma expression makes the exit status 1.
    if (!QDir().mkpath(work))
        return fail("work folder"), 1;
    // Updater seeds are written only after the engine seeds succeed.
    const bool ok = engineSeeds(work) && updaterSeeds(work);
    // The work folder holds only intermediates and goes in every case; the audio folder stays
    // because the seeds name it.
    QDir(work).removeRecursively();
    return ok ? 0 : 1;
}
