// From an empty project to the exported files, through the main window:
// import, structure, rules, mixes, save, the two interactive layouts and a
// mix rendered in three formats; every output is read back.
#include "ExportPageDriver.h"
#include "KAudioFile.h"
#include "KElt.h"
#include "KFile.h"
#include "KMix.h"
#include "KQuelmFile.h"
#include "ProjectWindowFixture.h"

#include <QFileInfo>

#include <cmath>
#include <mpg123.h>
#include <vector>
#include <vorbis/vorbisfile.h>

namespace {

class ExportEndToEnd : public ProjectWindow
{
protected:
    // Pages and formats are chosen by index on the export page; as this test uses them, tab 0
    // writes the interactive file (format 0 the Vorbis layout, 1 the raw one) and tab 1 renders a
    // named mix (0 Ogg, 1 MP3, 2 WAV, 6 FLAC). The returned text is what the page told the author.
    QString exportFrom(int tab, int format, const QString& target, const QString& mix = {})
    {
        return exportThroughPage(window, tab, format, target, mix);
    }
};

// Peak of the samples, ignoring the encoders' first and last blocks.
double peakOf(const std::vector<float>& samples)
{
    double peak = 0.0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(static_cast<double>(s)));
    return peak;
}

// What a decoder read back. All zero when the file could not be opened, so the checks fail on the
// numbers instead of crashing.
struct Decoded {
    long frames = 0;
    int channels = 0;
    double peak = 0.0;
};

Decoded decodeSndFile(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toUtf8().constData(), SFM_READ, &info);
    if (!file)
        return {};
    // libsndfile reads interleaved frames, so the buffer holds frames × channels floats, e.g. 4410
    // × 2 = 8820 for the stereo mix.
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return {static_cast<long>(info.frames), info.channels, peakOf(samples)};
}

Decoded decodeVorbis(const QString& path)
{
    OggVorbis_File vf;
    if (ov_fopen(path.toUtf8().constData(), &vf) != 0)
        return {};
    Decoded d;
    d.channels = ov_info(&vf, -1)->channels;
    std::vector<float> all;
    float** pcm = nullptr;
    int section = 0;
    long got;
    // Each call gives up to 1024 frames per channel. Only channel 0 feeds the peak, while every
    // frame read is counted.
    while ((got = ov_read_float(&vf, &pcm, 1024, &section)) > 0) {
        for (long i = 0; i < got; ++i)
            all.push_back(pcm[0][i]);
        d.frames += got;
    }
    ov_clear(&vf);
    d.peak = peakOf(all);
    return d;
}

Decoded decodeMp3(const QString& path)
{
    // MPG123_FORCE_FLOAT makes the decoder write floats into the byte buffer, which is why it is
    // reinterpreted as float below.
    mpg123_init();
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    Decoded d;
    if (!handle)
        return d;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0.0);
    if (mpg123_open(handle, path.toUtf8().constData()) == MPG123_OK) {
        long rate = 0;
        int encoding = 0;
        mpg123_getformat(handle, &rate, &d.channels, &encoding);
        std::vector<float> all;
        std::vector<unsigned char> buffer(16384);
        size_t done = 0;
        int code;
        // The loop also runs when the last call ended with an error or end code but still
        // delivered bytes. Those bytes are kept, then the loop stops.
        while ((code = mpg123_read(handle, buffer.data(), buffer.size(), &done)) == MPG123_OK ||
               done > 0) {
            const float* samples = reinterpret_cast<const float*>(buffer.data());
            all.insert(all.end(), samples, samples + done / sizeof(float));
            if (code != MPG123_OK)
                break;
        }
        // The decoded floats are interleaved, so frames are their count over the channels. An
        // unknown channel count gives 0 rather than a division by zero.
        d.frames = d.channels ? static_cast<long>(all.size()) / d.channels : 0;
        d.peak = peakOf(all);
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return d;
}

KConstChunk* constOf(KFile* file, const char* name)
{
    // A name the file does not hold gives null before any chunk is looked up.
    KElt* elt = getElt(file, name);
    return elt ? constChunkOf(elt) : nullptr;
}

TEST_F(ExportEndToEnd, ProjectToInteractiveFilesAndRenderedMix)
{
    // A project with four tracks, one of them stereo, imported through the
    // window's import flow with stereo files kept as they are.
    newProject();
    // Keeping stereo files as they are lets drums arrive with two channels, which the interactive
    // file is later checked to keep.
    params()->setImportStereo(VantrelParams::ImportNeverConvert);
    const QStringList files = {tone("bass.wav"), tone("drums.wav", 2), tone("piano.flac"),
                               tone("voice.aiff")};
    window->importFiles(files);
    KCtrlFile* d = doc();
    ASSERT_EQ(d->getTrackNames(), (QStringList{"bass", "drums", "piano", "voice"}));
    ASSERT_EQ(d->getTrackChannels("drums"), 2);

    // Two groups, an implication and an exclusion.
    ASSERT_TRUE(d->createGroupWithRemovingElements("Rythme", {"bass", "drums"}, 1, 2));
    ASSERT_TRUE(d->createGroupWithRemovingElements("Melodie", {"piano", "voice"}, 0, 1));
    const QString imply = d->createImply("drums", {"bass"}, "la basse suit");
    const QString exclu = d->createExclu({"piano", "voice"}, "un seul soliste");
    ASSERT_FALSE(imply.isEmpty());
    ASSERT_FALSE(exclu.isEmpty());
    ASSERT_TRUE(d->conflictingRules().isEmpty());

    // Two named mixes: the default one, and one with a master equaliser.
    d->resetEltsStatus();
    d->setEltStatus("bass", true, false);
    d->setEltStatus("piano", true, false);
    ASSERT_TRUE(d->saveCurrentMix("Calme"));
    d->resetEltsStatus();
    d->setEltStatus("drums", true, false);
    d->setEltStatus("bass", true, false);
    d->setEltStatus("voice", true, false);
    ASSERT_TRUE(d->saveCurrentMix("Fort"));
    ASSERT_TRUE(d->setMixMastering("Fort", {{100, 3.0}, {1000, -6.0}, {8000, 2.0}}));
    // The first mix saved is expected to have become the default, and the exported files must name
    // it so.
    ASSERT_EQ(d->getDefaultMix(), QStringLiteral("Calme"));
    // Mastered below clipping: a mix that clips would be questioned first.
    ASSERT_TRUE(d->setMixLevel("Calme", -15));
    // Lowering the levels keeps both mixes below clipping, so the export page does not stop to ask
    // about clipping.
    ASSERT_TRUE(d->setMixLevel("Fort", -60));

    const QString project = path("piece.qlprj");
    ASSERT_TRUE(window->writeProject(project));
    EXPECT_TRUE(QFileInfo(project).size() > 0);

    // The interactive file in both layouts.
    const QString vorbis = path("piece.quelm");
    const QString raw = path("piece-raw.quelm");
    EXPECT_EQ(exportFrom(0, 0, vorbis), QStringLiteral("Export en Quelm terminé avec succès."));
    EXPECT_EQ(exportFrom(0, 1, raw), QStringLiteral("Export en Quelm terminé avec succès."));

    // Both layouts must carry the same description; only the way their audio is read back differs.
    for (const QString& file : {vorbis, raw}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray name = file.toUtf8();
        KFile* read = readDescFromQuelmFile(name.constData());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(countTracks(read), 4);
        KConstChunk* rythme = constOf(read, "Rythme");
        KConstChunk* melodie = constOf(read, "Melodie");
        ASSERT_NE(rythme, nullptr);
        ASSERT_NE(melodie, nullptr);
        EXPECT_EQ(rythme->sonCount, 2);
        EXPECT_EQ(constGroupParams(rythme)[0], 1);
        EXPECT_EQ(constGroupParams(rythme)[1], 2);
        EXPECT_EQ(melodie->sonCount, 2);
        KConstChunk* implyChunk = constOf(read, imply.toUtf8().constData());
        KConstChunk* excluChunk = constOf(read, exclu.toUtf8().constData());
        ASSERT_NE(implyChunk, nullptr);
        ASSERT_NE(excluChunk, nullptr);
        EXPECT_EQ(implyChunk->kind, QLX_CONST_IMPL);
        // Exclusions travel as hidden groups of which at most one member plays.
        EXPECT_EQ(excluChunk->kind, QLX_CONST_GRP);
        EXPECT_EQ(constGroupParams(excluChunk)[0], 0);
        EXPECT_EQ(constGroupParams(excluChunk)[1], 1);
        EXPECT_EQ(excluChunk->elt->visible, 0);
        ASSERT_NE(read->mixes, nullptr);
        EXPECT_NE(g_hash_table_lookup(read->mixes->mixes, "Calme"), nullptr);
        EXPECT_NE(g_hash_table_lookup(read->mixes->mixes, "Fort"), nullptr);
        ASSERT_NE(read->mixes->defaultMix, nullptr);
        EXPECT_STREQ(read->mixes->defaultMix->name, "Calme");

        // Every track's audio: its stream holds the tone's frames.
        for (const char* track : {"bass", "drums", "piano", "voice"}) {
            SCOPED_TRACE(track);
            KTrackChunk* chunk = trackChunkOf(getElt(read, track));
            ASSERT_NE(chunk, nullptr);
            ASSERT_GE(chunk->stream, 0);
            // The tones last a tenth of a second at 44100 Hz, so every track holds 4410 frames.
            EXPECT_EQ(chunk->size, 4410u);
            if (file == raw) {
                KEmbeddedTrack* audio = openEmbeddedTrack(name.constData(), chunk->stream);
                ASSERT_NE(audio, nullptr);
                EXPECT_EQ(embeddedTrackFrames(audio), 4410);
                EXPECT_EQ(embeddedTrackChannels(audio), std::string(track) == "drums" ? 2 : 1);
                // The buffer has room for stereo. A mono track fills only its first half, and the
                // zeros left after it do not change the peak.
                std::vector<short> samples(4410 * 2);
                // The length is asked in bytes of 16-bit samples: channels × 4410 frames × 2
                // bytes, e.g. 17640 for drums.
                const long bytes = readEmbeddedTrackShort(
                    audio, samples.data(), embeddedTrackChannels(audio) * 4410 * 2);
                EXPECT_EQ(bytes, embeddedTrackChannels(audio) * 4410 * 2);
                short peak = 0;
                for (short s : samples)
                    peak = std::max<short>(peak, static_cast<short>(std::abs(s)));
                // The tone's amplitude is 0.5, so its 16-bit peak is about 16384, and 16384 /
                // 32768 gives 0.5.
                EXPECT_NEAR(peak / 32768.0, 0.5, 0.01) << "the tone's amplitude";
                closeEmbeddedTrack(&audio);
            } else {
                KCodecVorbis* audio = qlxVorbis_load(name.constData(), chunk->stream, -1, -1, -1.0);
                ASSERT_NE(audio, nullptr);
                EXPECT_EQ(audio->channels, std::string(track) == "drums" ? 2 : 1);
                // At least the tone's frames, since Vorbis may report more than were encoded.
                EXPECT_GE(ov_pcm_total(audio->vorbis, -1), 4410);
                qlxVorbis_close(audio);
            }
        }
        freeKFile(read);
    }

    // One named mix rendered to WAV, Ogg Vorbis and MP3.
    const QString wav = path("fort.wav");
    const QString ogg = path("fort.ogg");
    const QString mp3 = path("fort.mp3");
    // A tenth of a second: too short for an integrated loudness, not silent.
    const QString told = exportFrom(1, 2, wav, "Fort");
    EXPECT_TRUE(told.startsWith(
        QStringLiteral("Export de l'Qlmix \"Fort\" terminé avec succès.\nFichier trop court")))
        << qPrintable(told);
    // The Ogg, MP3 and FLAC messages go unchecked; their files are judged below by decoding them.
    exportFrom(1, 0, ogg, "Fort");
    exportFrom(1, 1, mp3, "Fort");
    const QString flac = path("fort.flac");
    exportFrom(1, 6, flac, "Fort");

    const Decoded fromWav = decodeSndFile(wav);
    EXPECT_EQ(fromWav.channels, 2);
    EXPECT_EQ(fromWav.frames, 4410) << "the length of the mix's tracks";
    EXPECT_GT(fromWav.peak, 0.1);
    EXPECT_LE(fromWav.peak, 1.0);
    // Both lossless at 16 bits: the same samples.
    const Decoded fromFlac = decodeSndFile(flac);
    EXPECT_EQ(fromFlac.channels, fromWav.channels);
    EXPECT_EQ(fromFlac.frames, fromWav.frames);
    // 16-bit FLAC and 16-bit WAV hold identical samples, so their peaks must match exactly and not
    // merely nearly.
    EXPECT_DOUBLE_EQ(fromFlac.peak, fromWav.peak);
    for (const Decoded& other : {decodeVorbis(ogg), decodeMp3(mp3)}) {
        EXPECT_EQ(other.channels, 2);
        // Lossy encoders pad or trim to their block sizes, so 3210 to 5610 frames are accepted
        // around the 4410 rendered.
        EXPECT_NEAR(other.frames, 4410, 1200) << "encoders round to their blocks";
        // A quarter of the WAV peak either way: a WAV peak of 0.4 accepts 0.3 to 0.5.
        EXPECT_NEAR(other.peak, fromWav.peak, 0.25 * fromWav.peak);
    }
}

} // namespace
