// The listener: one interactive file, the version that plays (a named mix
// or a seed's draw), the listener's choices on top of it, and the renderer
// that sounds it. The C interface (quelm_listener.h) is a thin layer over
// this class.
#pragma once

#include "Choices.h"
#include "Container.h"
#include "Piece.h"
#include "Renderer.h"
#include "RuleInput.h"
#include "Solver.h"
#include "VersionGains.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qlisten
{

class Player
{
public:
    // Each gives false with error() set; a player that failed to open
    // answers nothing else.
    bool openFile(const std::string& path);
    bool openBytes(std::vector<uint8_t> bytes);
    bool isOpen() const { return m_open; }
    const std::string& error() const { return m_error; }
    // Records an error (code and text) and gives false.
    bool fail(int code, const std::string& text);
    int errorCode() const { return m_errorCode; }
    void clearError()
    {
        m_error.clear();
        m_errorCode = 0;
    }

    const Piece& piece() const { return m_piece; }
    std::string pieceJson() const;
    std::string versionJson() const;
    // The structure's elements in tree order, with their depths.
    struct Listed {
        std::string name;
        int depth = 0;
        bool group = false;
    };
    const std::vector<Listed>& structure() const { return m_structure; }
    std::vector<std::string> mixNames() const;

    // Versions; false with the error set.
    bool selectMix(const std::string& name);
    bool selectSeed(uint32_t seed);
    bool hasVersion() const { return m_version.has_value(); }
    // Choices; false with the error set (the rule's words when refused).
    bool setElement(const std::string& name, bool on);
    bool setLevel(const std::string& name, int step);
    // What else the last accepted choice changed, one line each.
    const std::string& changes() const { return m_changes; }
    // 1 playing, 0 not, -1 unknown element.
    int elementOn(const std::string& name) const;

    bool setRate(double rate);
    double rate() const { return m_rate; }
    int64_t length() const { return m_renderer ? m_renderer->length() : 0; }
    void seek(int64_t frame);
    int64_t position() const { return m_renderer ? m_renderer->position() : 0; }
    // Runs beside the control thread: it reports through its result only.
    bool decodeAhead();
    int render(float* out, int frames);

private:
    bool readPiece(std::vector<uint8_t> bytes);
    void listStructure();
    bool makeRenderer();
    // Hands the version's gains, equaliser and length to the renderer.
    void applyVersion();
    bool refuseWithoutVersion();
    // The choices start from the version's tracks; the renderer takes it.
    void startChoices();

    std::string m_error;
    int m_errorCode = 0;
    bool m_open = false;
    Container m_container;
    Piece m_piece;
    std::vector<int> m_visibleFathers;
    std::unique_ptr<RuleInput> m_rules;
    std::unique_ptr<Solver> m_solver;
    std::vector<Listed> m_structure;
    // The version: where it comes from, its levels, the listener's level
    // choices on top, and the choices' state of play.
    struct Version {
        int mix = -1; // index in the piece's mixes, -1 for a seed
        uint32_t seed = 0;
        VersionLevels levels;
        std::vector<std::pair<int, int>> chosenSteps; // element, step
    };
    // The levels for these playing tracks: the mix's (or the defaults),
    // with the listener's level choices.
    VersionLevels levelsFor(const std::vector<int>& tracks) const;
    std::optional<Version> m_version;
    std::unique_ptr<Choices> m_choices;
    std::string m_changes;
    double m_rate = 44100.0;
    // Per stem of the renderer, the piece's track index.
    std::vector<int> m_stemTracks;
    std::unique_ptr<Renderer> m_renderer;
};

} // namespace qlisten
