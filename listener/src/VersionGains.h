// What a version of a piece sounds at: which elements play, the level step
// of every element once a mix's levels are applied, and from them the
// stereo gain of each playing track and the master gains, as the authoring
// program computes them when it renders a named mix.
#pragma once

#include "Piece.h"

#include <vector>

namespace qlisten
{

struct StereoGain {
    double left = 0.0;
    double right = 0.0;
};

// A version's levels, by element index (Piece::elements).
struct VersionLevels {
    std::vector<int> tracks;   // the playing tracks, in element-number order
    std::vector<bool> playing; // a playing track, or a constraint above one
    std::vector<int> steps;    // level step of every element
    int masterStep = 0;        // master level step
    double masterPan = 0.0;
};

struct VersionGains {
    std::vector<StereoGain> tracks; // by element index: 0 for what does not sound
    StereoGain master;
};

// Every element at its default step.
std::vector<int> defaultSteps(const Piece& piece);

// The elements that play when the tracks (element indices) play: those
// tracks and every constraint above a playing element, through all its
// fathers, visible or not.
std::vector<bool> playingElements(const Piece& piece, const std::vector<int>& tracks);

// The version a named mix gives: its tracks that are tracks of the piece
// play; every playing element takes its step from the mix's stored gain
// (stepOfStoredGain), and a track keeps its step from `stepsBefore` when the
// mix's gain lies outside the track range (above 4.0); elements that do not
// play keep theirs. `stepsBefore` are the steps of the version that played
// until now (defaultSteps for the first one). The master step is the mix's
// master level as a step within the track range; the master pan is the
// mix's.
VersionLevels mixVersion(const Piece& piece, const Mix& mix, const std::vector<int>& stepsBefore);

// The version in which the tracks play with every element at its default
// step, master step 0 and pan 0: the version a seed draws.
VersionLevels defaultVersion(const Piece& piece, const std::vector<int>& tracks);

// A playing track's stereo gain: the product of the heard gains of its
// step and of each visible ancestor's (heardGainOfStep, from the track
// upwards), put through the pan law of the track and of each visible
// ancestor. A track the program keeps in its import library (whose visible
// father is the import group) is silent. `visibleFathers` is
// piece.visibleFathers().
StereoGain trackGain(const Piece& piece, const std::vector<int>& visibleFathers,
                     const std::vector<int>& steps, int track);

// The gain of every playing track and the master gains (masterGains).
VersionGains versionGains(const Piece& piece, const VersionLevels& version);

} // namespace qlisten
