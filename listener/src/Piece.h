// The piece an interactive file carries, as its description gives it: the
// song information, the elements (tracks and constraints) in the order the
// description lists them, which is their element-number order, the named
// mixes and the output format. Plain data, no behaviour beyond look-ups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qlisten
{

// Level steps: 30 steps double the gain; tracks live in [-240, 60].
constexpr int STEP_MIN = -240;
constexpr int STEP_MAX = 60;

// Constraint kinds, as the engine numbers them.
constexpr int CONST_GROUP = 10;
constexpr int CONST_IMPLICATION = 11;
constexpr int CONST_EQUIVALENCE = 14;

// Names of the engine's own hidden constraints.
inline constexpr const char* RULE_GROUP_PREFIX = "__UnusefullGrp__";
inline constexpr const char* NOT_MUTE_GROUP_PREFIX = "__NotMuteGrp__";
inline constexpr const char* IMPORT_GROUP_NAME = "__ImportAudioGrp__";
inline constexpr const char* EQUIV_CONST_PREFIX = "__EquivConst__";

struct Format {
    int code = 0;        // libsndfile layout: major format << 16 | subtype
    int channels = -1;   // -1 unknown
    int bits = -1;       // -1 unknown
    double rate = -1.0;  // Hz; -1 unknown
};

struct Levels {
    int stepMin = STEP_MIN;
    int stepMax = STEP_MAX;
    int defaultStep = 0;
};

// Equaliser control points: frequencies in Hz (ascending) and linear
// amplitudes (1.0 = unchanged).
struct EqPoints {
    std::vector<double> freq;
    std::vector<double> ampl;
    int interpol = 2;
};

struct Element {
    std::string name;
    std::string comment;
    bool isTrack = true;
    bool visible = true;
    Levels levels;
    int color = 0;
    double pan = 0.0; // -1 left .. 1 right

    // Tracks.
    int64_t date = 0;  // start on the timeline, in the track's frames
    int64_t size = 0;  // length in the track's frames
    int stream = -1;   // logical stream number in the file
    std::optional<Format> format;

    // Constraints.
    int constKind = CONST_GROUP;
    std::vector<std::string> sons; // in order
    int min = 0;
    int max = 0;
    std::string implying; // implications
};

struct Mix {
    std::string name;
    std::vector<std::string> tracks;                      // in order, no duplicates
    std::vector<std::pair<std::string, double>> levels;   // own gain per element, last wins
    std::optional<EqPoints> equalizer;
    double masterLevel = 1.0; // linear gain
    double masterPan = 0.0;

    // The stored gain of an element, or -1.0 when none is stored.
    double levelOf(const std::string& element) const
    {
        for (auto it = levels.rbegin(); it != levels.rend(); ++it)
            if (it->first == element)
                return it->second;
        return -1.0;
    }
};

struct Piece {
    double version = 2.0;
    std::string fileKey;
    Format output;
    double masterLevel = 1.0;
    double masterPan = 0.0;
    std::vector<std::pair<std::string, std::string>> song; // in file order
    std::vector<Element> elements;                          // element-number order
    std::vector<Mix> mixes;                                 // in file order
    int defaultMix = -1;                                    // index in mixes, -1 none

    // Look-ups: index of a name, -1 when absent. Call index() after filling.
    int elementIndex(const std::string& name) const
    {
        auto it = m_elements.find(name);
        return it == m_elements.end() ? -1 : it->second;
    }
    int mixIndex(const std::string& name) const
    {
        for (size_t i = 0; i < mixes.size(); ++i)
            if (mixes[i].name == name)
                return static_cast<int>(i);
        return -1;
    }
    void index()
    {
        m_elements.clear();
        for (size_t i = 0; i < elements.size(); ++i)
            m_elements.emplace(elements[i].name, static_cast<int>(i));
    }

    // Fathers of every element (constraints listing it as a son, in
    // element-number order) and the visible father (the first visible one),
    // -1 when there is none.
    std::vector<std::vector<int>> fathers() const;
    std::vector<int> visibleFathers() const;
    // A track's rate: its format's when positive, else the output's, else
    // 44100.
    double trackRate(const Element& track) const;

private:
    std::unordered_map<std::string, int> m_elements;
};

} // namespace qlisten
