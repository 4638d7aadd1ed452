// Which tracks may play together: the questions a player and the authoring
// program ask of a piece's selection rules (RuleModel says what they mean).
//
// Every question is answered by a complete search (propagation, conflict
// learning and backtracking), so "no valid selection" is a proof, not a
// give-up, unless a budget was given and ran out. A Solver does not change
// once made; its const calls may run from several threads at once.
#pragma once

#include "RuleModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qlisten
{

class Rng;

// How much searching the questions that share it may do, counted in steps
// (the search's decisions and conflicts). A piece from a stranger can be
// built so that its rules take longer to settle than anyone waits; a player
// gives a budget and reports the piece as too hard when it runs out.
struct SearchBudget {
    long long steps = -1;   // left to spend; negative: no limit
    bool exhausted = false; // set when a question stopped short: its answer means nothing
};

class Solver
{
public:
    explicit Solver(const RuleInput& input);

    const RuleModel& model() const { return m_model; }

    // --- By names -----------------------------------------------------------

    // True when one selection honours every rule at once.
    bool isSatisfiable(SearchBudget* budget = nullptr) const;
    // True when one selection honours the named rules together, every other
    // rule set aside. Names that are no rule are ignored.
    bool isSatisfiableWith(const std::vector<std::string>& rules,
                           SearchBudget* budget = nullptr) const;
    // When the rules cannot all be honoured: a set of rule names that
    // together cannot be, minimal (without any one of them the rest can be
    // honoured), in name order. Empty when the rules are satisfiable.
    std::vector<std::string> conflictingRules(SearchBudget* budget = nullptr) const;
    // Elements (the tracks, then the groups, each in name order) that no
    // selection honouring every rule plays. Empty when the rules cannot all
    // be honoured.
    std::vector<std::string> neverPlaying(SearchBudget* budget = nullptr) const;
    // Elements (same order) that every selection honouring every rule plays,
    // leaving out those the structure alone keeps on (group counts and
    // "always on" rules, with the implications and exclusions set aside).
    // Empty when the rules cannot all be honoured.
    std::vector<std::string> alwaysPlaying(SearchBudget* budget = nullptr) const;
    // The names of the rules that the selection (track names) breaks, in
    // name order; empty for a valid selection. Names that are no track of
    // the structure cannot play and are ignored.
    std::vector<std::string> violatedRules(const std::vector<std::string>& playingTracks) const;
    // A valid selection: `tracks` receives its track names in name order.
    // False, with `tracks` empty, when the rules are not satisfiable.
    // - With `preferred` (tracks, most wanted first) naming at least one
    //   track that can play, the draw repairs that selection and uses no
    //   random numbers: see settle(), with a wish to play for each preferred
    //   track in turn.
    // - Otherwise the draw is random, from the generator, as "Versions and
    //   seeds" in the help pages writes it down (drawVersion). It is never
    //   empty when a non-empty valid selection exists.
    bool draw(Rng& rng, std::vector<std::string>& tracks,
              const std::vector<std::string>& preferred = {}, SearchBudget* budget = nullptr) const;

    // --- By element numbers (model()) ---------------------------------------

    struct State {
        int element;
        bool plays;
    };
    // A bound on how far a selection may stray from another: at most `most`
    // tracks play otherwise than in `from` (per track: 1 played, 0 did not,
    // -1 free, not counted).
    struct Nearness {
        std::vector<signed char> from;
        int most = 0;
    };
    // True when a selection honouring every rule gives the elements those
    // states. When none does and `clash` is given, it receives a smallest
    // set of rules (indices into model().rules(), in order) that cannot be
    // honoured with those states; it stays empty when the structure alone
    // refuses them (a group without any track below it cannot play). With
    // `near`, the selection must also keep within it.
    bool satisfiableUnder(const std::vector<State>& fixed, std::vector<int>* clash = nullptr,
                          SearchBudget* budget = nullptr, const Nearness* near = nullptr) const;
    // The selection, one flag per element in `plays`, that honours every
    // rule and the fixed states and that, of all those, grants the wishes in
    // their order: each wish is granted when some such selection grants it
    // together with every wish granted before it. Then every track that no
    // wish named stays off when it can, from the last track to the first
    // (so that when the rules need more tracks, the first ones come in).
    // The result depends on nothing else. With `near`, only the selections
    // within it are considered. False when the fixed states cannot hold.
    bool settle(const std::vector<State>& fixed, const std::vector<State>& wishes,
                std::vector<char>& plays, SearchBudget* budget = nullptr,
                const Nearness* near = nullptr) const;

private:
    // The rules' formula, with the bound of `near` when there is one.
    clause::Formula formulaWithin(const Nearness* near) const;

    RuleModel m_model;
};

// The version a seed names: the generator Rng(seed), then a random draw
// (Solver::draw without preferred tracks). Its playing tracks, in name
// order; false when the rules cannot be honoured.
bool drawVersion(const Solver& solver, uint32_t seed, std::vector<std::string>& tracks,
                 SearchBudget* budget = nullptr);

} // namespace qlisten
