/*
 * Works out the per-element steps of a version and the stereo gains they give its tracks. Tracks
 * are resolved to sorted, unique element indices. playingElements() marks them and every element
 * above them through fathers(). mixVersion() or defaultVersion() then fill the steps.
 * versionGains() walks each listed track up visibleFathers(), multiplying step gains and applying
 * pans, and adds the master's gains. Steps and gains are indexed by element.
 */
#include "VersionGains.h"

#include "Levels.h"

#include <algorithm>

namespace qlisten
{

namespace
{
// Bound of the walks up the visible fathers: a damaged graph that goes
// round must not keep them going. The gain walk is bounded by the element
// count, the pan walk by the program's fixed depth.
constexpr int PAN_WALK_BUDGET = 4096;

// Names that give a negative index or a non-track element are dropped, and duplicates collapse
// after sorting.
std::vector<int> tracksOf(const Piece& piece, const std::vector<std::string>& names)
{
    std::vector<int> tracks;
    for (const std::string& name : names) {
        const int index = piece.elementIndex(name);
        if (index >= 0 && piece.elements[static_cast<size_t>(index)].isTrack)
            tracks.push_back(index);
    }
    std::sort(tracks.begin(), tracks.end());
    tracks.erase(std::unique(tracks.begin(), tracks.end()), tracks.end());
    return tracks;
}
} // namespace

std::vector<int> defaultSteps(const Piece& piece)
{
    std::vector<int> steps;
    steps.reserve(piece.elements.size());
    for (const Element& element : piece.elements)
        steps.push_back(element.levels.defaultStep);
    return steps;
}

std::vector<bool> playingElements(const Piece& piece, const std::vector<int>& tracks)
{
    const size_t count = piece.elements.size();
    const std::vector<std::vector<int>> fathers = piece.fathers();
    std::vector<bool> playing(count, false);
    // Each element is marked once, so the walk ends even on a graph that
    // goes round.
    std::vector<int> pending;
    for (int track : tracks)
        if (track >= 0 && static_cast<size_t>(track) < count && !playing[track]) {
            playing[track] = true;
            pending.push_back(track);
        }
    while (!pending.empty()) {
        const int element = pending.back();
        pending.pop_back();
        for (int father : fathers[static_cast<size_t>(element)])
            if (!playing[static_cast<size_t>(father)]) {
                playing[static_cast<size_t>(father)] = true;
                pending.push_back(father);
            }
    }
    return playing;
}

VersionLevels mixVersion(const Piece& piece, const Mix& mix, const std::vector<int>& stepsBefore)
{
    VersionLevels version;
    version.tracks = tracksOf(piece, mix.tracks);
    version.playing = playingElements(piece, version.tracks);
    version.steps = stepsBefore;
    // Elements that are not playing keep their step from stepsBefore, and elements beyond its
    // length start at 0.
    version.steps.resize(piece.elements.size(), 0);
    for (size_t i = 0; i < piece.elements.size(); ++i) {
        if (!version.playing[i])
            continue;
        const Element& element = piece.elements[i];
        // The stored level becomes a step, with the element's default as the fallback. A track
        // takes that step only when isTrackStep accepts it; otherwise it keeps its earlier step.
        const int step = stepOfStoredGain(mix.levelOf(element.name), element.levels.defaultStep);
        if (!element.isTrack || isTrackStep(step))
            version.steps[i] = step;
    }
    version.masterStep = trackStepOfGain(mix.masterLevel);
    version.masterPan = mix.masterPan;
    return version;
}

VersionLevels defaultVersion(const Piece& piece, const std::vector<int>& tracks)
{
    VersionLevels version;
    version.tracks = tracks;
    std::sort(version.tracks.begin(), version.tracks.end());
    version.tracks.erase(std::unique(version.tracks.begin(), version.tracks.end()),
                         version.tracks.end());
    version.playing = playingElements(piece, version.tracks);
    version.steps = defaultSteps(piece);
    return version;
}

StereoGain trackGain(const Piece& piece, const std::vector<int>& visibleFathers,
                     const std::vector<int>& steps, int track)
{
    const auto count = static_cast<int>(piece.elements.size());
    // A non-track index, or vectors of the wrong size, give a value-initialised StereoGain instead
    // of an out-of-range read.
    if (track < 0 || track >= count || !piece.elements[track].isTrack ||
        visibleFathers.size() != piece.elements.size() || steps.size() != piece.elements.size())
        return {};
    const int father = visibleFathers[track];
    if (father >= 0 && piece.elements[father].name == IMPORT_GROUP_NAME)
        return {};
    double gain = 1.0;
    // count + 1 steps cover a chain through every element, so only a chain that loops runs out.
    // Example: track 5 with fathers 2, then 0, then a negative index multiplies three step gains.
    int budget = count + 1;
    for (int e = track; e >= 0 && budget-- > 0; e = visibleFathers[e])
        gain *= heardGainOfStep(steps[e]);
    double gains[2] = {gain, gain};
    budget = PAN_WALK_BUDGET;
    // Pans are applied from the track upward, each to the gains left by the ones below it.
    for (int e = track; e >= 0 && budget-- > 0; e = visibleFathers[e])
        applyPan(piece.elements[e].pan, gains);
    return {gains[0], gains[1]};
}

VersionGains versionGains(const Piece& piece, const VersionLevels& version)
{
    VersionGains gains;
    // Elements not in version.tracks keep a default-constructed StereoGain.
    gains.tracks.resize(piece.elements.size());
    const std::vector<int> visibleFathers = piece.visibleFathers();
    for (int track : version.tracks)
        if (track >= 0 && static_cast<size_t>(track) < gains.tracks.size())
            gains.tracks[static_cast<size_t>(track)] =
                trackGain(piece, visibleFathers, version.steps, track);
    double master[2];
    masterGains(version.masterStep, version.masterPan, master);
    gains.master = {master[0], master[1]};
    return gains;
}

} // namespace qlisten
