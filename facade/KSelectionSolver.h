#pragma once

#include "QuelmOLibGlobal.h"

#include <QStringList>

#include <memory>

class KObjFile;

// Which tracks may play together: selections that honour the selection rules
// of a document.
//
// A selection is a set of playing tracks of the structure; the library's
// tracks never play. An element plays when it is a playing track, or a group
// with at least one playing member (members are the direct ones: tracks and
// sub-groups). The rules, each known by a name:
// - a structure group {min, max} (named by the group): when it plays,
//   between max(min, 1) and max of its members play. A group whose min is 1
//   or more is "always on": it plays whenever a group holding it plays, and
//   always when it stands at the top of the structure;
// - an "always on" track (named by the track, not by its hidden group): the
//   track plays;
// - an implication: when the implying element plays, every implied element
//   plays (an implied group then plays with its own counts);
// - an exclusion: at most one of its members plays.
// Mix-rule groups, equivalences and other hidden constraints leave the
// selection free. A rule naming something that never plays (a library track,
// the import group, another rule) reads it as silent: an exclusion ignores
// it, an implication from it never acts, an implication of it or an "always
// on" library track cannot be honoured.
//
// The answers come from the listener core's solver, the one a player of the
// interactive file asks: this class hands it the document's rules and
// converts the names. The solver works on a snapshot of the document taken
// at construction; the document may change or go afterwards. Every question
// is answered by a complete search (propagation, conflict learning and
// backtracking), so an answer "no valid selection" is a proof, not a
// give-up. Copies share the snapshot; const calls may run from several
// threads at once.
class QUELMOLIB_EXPORT KSelectionSolver
{
public:
    // A rule not stored yet, judged as if it were: an implication from
    // `implying` of `elements`, or an exclusion between `elements`. It is
    // known by `name` in the answers.
    struct ProposedRule {
        enum Kind { Implication, Exclusion };
        Kind kind = Implication;
        QString name;
        QString implying;
        QStringList elements;
    };

    explicit KSelectionSolver(const KObjFile& document);
    // The document's rules with the proposed ones, and without those named
    // in setAside (a rule about to be replaced).
    KSelectionSolver(const KObjFile& document, const QList<ProposedRule>& proposed,
                     const QStringList& setAside = {});
    ~KSelectionSolver();
    KSelectionSolver(const KSelectionSolver&);
    KSelectionSolver& operator=(const KSelectionSolver&);

    // True when one selection honours every rule at once.
    bool isSatisfiable() const;
    // True when one selection honours the named rules together, every other
    // rule set aside. Names that are no rule are ignored.
    bool isSatisfiableWith(const QStringList& rules) const;
    // When the rules cannot all be honoured: a set of rule names that
    // together cannot be, minimal (without any one of them the rest can be
    // honoured), in element-number order. Empty when the rules are
    // satisfiable.
    QStringList conflictingRules() const;
    // Structure elements (the tracks, then the groups, each in
    // element-number order) that no selection honouring every rule plays.
    // Empty when the rules cannot all be honoured (conflictingRules says
    // why).
    QStringList neverPlaying() const;
    // Structure elements (same order) that every selection honouring every
    // rule plays,
    // leaving out those that the structure alone keeps on (group counts and
    // "always on" marks, with the implications and exclusions set aside).
    // Empty when the rules cannot all be honoured.
    QStringList alwaysPlaying() const;
    // The names of the rules that the selection (track names) breaks, in
    // element-number order; empty for a valid selection. Names that are no
    // track of the structure cannot play and are ignored.
    QStringList violatedRules(const QStringList& playingTracks) const;
    // Draws a valid selection: `tracks` receives its track names in
    // element-number order. With `preferred` empty (or naming no track that
    // can play) the draw is the version the seed names, the one a player of
    // the interactive file draws from that seed (see the help page
    // "Versions and seeds"); it is never empty when a non-empty valid
    // selection exists. With `preferred` (tracks, most wanted first) the
    // draw repairs that selection and the seed plays no part: the preferred
    // tracks are kept, a wanted track being given up only when it cannot
    // play together with the ones before it that are kept, and the other
    // tracks stay off unless the rules ask for them (then the first ones in
    // element-number order come in). False, with `tracks` empty, when the
    // rules are not satisfiable.
    bool draw(quint32 seed, QStringList& tracks, const QStringList& preferred = {}) const;

private:
    struct Snapshot;
    std::shared_ptr<const Snapshot> m_snapshot;
};
