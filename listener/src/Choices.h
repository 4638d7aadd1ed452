// A listener's choices on the version playing: turning an element (track
// or group) on or off, and setting an element's level.
//
// Turning an element on or off gives the selection that honours every rule,
// has the element as asked, and changes as few of the tracks outside it as
// can be. Of the selections that change that few, Solver::settle picks with
// these wishes: the tracks playing go on playing (in name order); a group
// turned on plays again the tracks below it that played when it last
// stopped; then the other tracks stay off, from the last name to the first,
// so that the first ones by name come in when the rules need some. No
// randomness: the same choice on the same selection gives the same result
// everywhere.
#pragma once

#include "Piece.h"
#include "RuleText.h"
#include "Solver.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace qlisten
{

struct ChoiceResult {
    enum class Outcome {
        Done,     // the selection changed as asked (or already was so)
        Refused,  // no selection honouring the rules has the element as asked
        NotFound, // no track or group of the structure has that name
        TooHard,  // the search budget ran out: nothing changed
    };
    struct Change {
        std::string element;
        bool on = false;
    };

    Outcome outcome = Outcome::Done;
    // Done: the other elements that turned on or off with it (tracks, then
    // groups, each in name order).
    std::vector<Change> changes;
    // Refused: the rules that stop it, a smallest set; empty when the
    // structure alone does (a group with no track below it cannot play).
    std::vector<RuleWords> reasons;
    // Refused, NotFound, TooHard: an English sentence that says why,
    // naming the rules with their words.
    std::string text;
};

class Choices
{
public:
    // The solver must outlive the choices.
    explicit Choices(const Solver& solver);

    // The selection the choices start from (a version's playing tracks;
    // names that are no track of the structure are left out). Forgets what
    // the groups played before.
    void start(const std::vector<std::string>& playingTracks);
    // The playing tracks, in name order.
    std::vector<std::string> playing() const;
    // 1 when the element plays, 0 when not, -1 when the structure has no
    // such element.
    int plays(const std::string& element) const;

    // Nothing changes unless the outcome is Done.
    ChoiceResult setElement(const std::string& element, bool on, SearchBudget* budget = nullptr);

private:
    std::vector<char> tracksBelow(int group) const;
    // Why no selection has element e as asked.
    ChoiceResult refusal(int e, bool on, SearchBudget* budget) const;

    const Solver& m_solver;
    std::vector<char> m_plays;                              // per element of the model
    std::unordered_map<int, std::vector<int>> m_lastPlayed; // group -> tracks below it
};

struct LevelChoice {
    bool accepted = false;
    int low = 0; // the range allowed, in steps
    int high = 0;
    std::string text; // when refused, e.g. "the level of \"Bass\" stays between -24 dB and 6 dB"
};

// Whether the element may take that level step: within its range, which
// never passes the track bounds [-240, 60].
LevelChoice chooseLevel(const Element& element, int step);

// A level step as the program shows it: step / 10, in dB ("-1.5 dB", "6 dB").
std::string levelText(int step);

} // namespace qlisten
