// The descriptions the seed corpus is made of, in one place: FuzzSeeds
// writes them (and the interactive files exported from them) for the fuzz
// targets, and the listener core's agreement test reads each with both
// readers.
#pragma once

#include "KDescription.h"
#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"
#include "KXmlObject.h"

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

namespace fuzzseeds
{

// A short sine tone, 16-bit WAV, 22050 Hz, 1500 frames.
inline bool writeTone(const std::string& path, int channels, double frequency)
{
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> samples(size_t(1500 * channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = short(8000.0 * sin(2.0 * M_PI * frequency * double(i / channels) / 22050.0));
    const bool whole = sf_write_short(file, samples.data(), sf_count_t(samples.size())) ==
                       sf_count_t(samples.size());
    return sf_close(file) == 0 && whole;
}

// The audio files the document names, in the folder `audio`.
inline bool writeDocumentAudio(const std::string& audio)
{
    return writeTone(audio + "/drums.wav", 1, 220.0) && writeTone(audio + "/bass.wav", 2, 55.0);
}

// The document: three tracks (the third kept without audio), a group, an
// implication, song information, two named mixes, one with an equaliser.
inline std::string documentText(const std::string& audio)
{
    return "<QUELM-2.0><VERSION>2.000000</VERSION>"
           "<SFORMAT><MFORMAT>5308676</MFORMAT><MCHANNELS>1</MCHANNELS><MRATE>44100.000000</MRATE>"
           "<MBITS>16</MBITS></SFORMAT><MASTERLEVEL>0.800000</MASTERLEVEL><PANO>0.100000</PANO>"
           "<SONG><TITLE>Seed</TITLE><AUTHOR>Fuzz</AUTHOR></SONG>"
           "<TRCK><NAME>Drums</NAME><COMMENT>kit</COMMENT><DATE>0</DATE><SIZE>1500</SIZE><FILE>" +
           audio + "/drums.wav</FILE><LEVELS><LMIX>-120</LMIX><LMAX>30</LMAX><LDEF>-6</LDEF></LEVELS>"
           "<S_VISIBLE>YES</S_VISIBLE><COLOR>3</COLOR><PANO>-0.500000</PANO></TRCK>"
           "<TRCK><NAME>Bass</NAME><DATE>100</DATE><SIZE>1500</SIZE><FILE>" +
           audio + "/bass.wav</FILE></TRCK>"
           "<TRCK><NAME>Voice</NAME><SIZE>1500</SIZE><FILE>::ignore_audio::</FILE></TRCK>"
           "<CNST><NAME>Band</NAME><S_CONST>GRP </S_CONST><SUB_ELT>Drums</SUB_ELT>"
           "<SUB_ELT>Bass</SUB_ELT><S_MIN>1</S_MIN><S_MAX>2</S_MAX><S_VISIBLE>YES</S_VISIBLE></CNST>"
           "<CNST><NAME>Follow</NAME><S_CONST>IMPL</S_CONST><S_IMPLY>Drums</S_IMPLY>"
           "<SUB_ELT>Bass</SUB_ELT></CNST>"
           "<QLMIX><NAME>Chorus</NAME><DEFAULT>YES</DEFAULT>"
           "<S_TRACK><NAME>Drums</NAME><LEVEL>0.700000</LEVEL></S_TRACK>"
           "<S_TRACK><NAME>Bass</NAME><LEVEL>1.000000</LEVEL></S_TRACK>"
           "<S_ELT><NAME>Band</NAME><LEVEL>0.900000</LEVEL></S_ELT>"
           "<EQUAL><NBFREQ>3</NBFREQ><INTERPOL>1</INTERPOL>"
           "<FREQ>100.000000 1000.000000 10000.000000</FREQ><AMPL>1.000000 0.500000 2.000000</AMPL>"
           "</EQUAL><MASTERLEVEL>1.000000</MASTERLEVEL><PANO>0.000000</PANO></QLMIX>"
           "<QLMIX><NAME>Verse</NAME><DEFAULT>NO</DEFAULT>"
           "<S_TRACK><NAME>Bass</NAME><LEVEL>0.500000</LEVEL></S_TRACK></QLMIX>"
           "<SLCT><NAME>Old</NAME><S_TRACK>Drums</S_TRACK></SLCT>"
           "</QUELM-2.0>";
}

// A son listed twice under one group, which reading refuses.
inline std::string repeatedSonText()
{
    return "<QUELM-2.0><VERSION>2.000000</VERSION><TRCK><NAME>T</NAME><STREAM>0</STREAM>"
           "<SIZE>1500</SIZE></TRCK><CNST><NAME>G</NAME><S_CONST>GRP </S_CONST>"
           "<SUB_ELT>T</SUB_ELT><SUB_ELT>T</SUB_ELT></CNST></QUELM-2.0>";
}

// Groups listing each other and a group listing itself, written from a
// document linked that way (reading refuses it); "" when it cannot be made.
inline std::string cyclesText()
{
    KFile* looped = newKFile("looped", getEngineVersion());
    bool ok = looped && createTrackFromStream(looped, "T", 0, nullptr, 1500, 0) == QLX_OK;
    for (const char* group : {"G", "H", "Self"}) {
        int* bounds = static_cast<int*>(qlx_malloc(2 * sizeof(int)));
        bounds[0] = 0;
        bounds[1] = 1;
        ok = ok && createConst(looped, 10, group, bounds) == QLX_OK;
    }
    ok = ok && addSon(looped, "G", "T") == QLX_OK && addSon(looped, "G", "H") == QLX_OK &&
         addSon(looped, "H", "G") == QLX_OK && addSon(looped, "Self", "Self") == QLX_OK;
    std::string text;
    if (ok) {
        XmlObject* tree = buildDescTree(looped, 0);
        char* serialised = tree ? serializeXmlObject(nullptr, tree) : nullptr;
        text = serialised ? serialised : "";
        qlx_free(serialised);
        freeXmlObject(tree);
    }
    freeKFile(looped);
    return text;
}

} // namespace fuzzseeds
