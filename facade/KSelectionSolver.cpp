/*
 * Builds the document's selection rules into the core solver once, at construction, and answers
 * each question by asking that solver and converting names in both directions. Snapshot reads the
 * structure's tracks and groups, then the document's constraints and any proposed rules, into one
 * RuleInput, recording each element's and rule's position as it goes. Answers from the solver are
 * re-sorted by those positions before they are returned. Copies of the facade share one
 * unchangeable snapshot through a shared pointer.
 */
#include "KSelectionSolver.h"

#include "KObjFile.h"

#include "Random.h"
#include "RuleInput.h"
#include "Solver.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{

std::string text(const QString& name)
{
    return name.toStdString();
}

std::vector<std::string> texts(const QStringList& names)
{
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const QString& name : names)
        out.push_back(name.toStdString());
    return out;
}

// The names in the document's order (`rank`); the core gives them in name
// order.
QStringList names(const std::vector<std::string>& texts, const QHash<QString, int>& rank)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& t : texts)
        out.append(QString::fromStdString(t));
    std::stable_sort(out.begin(), out.end(), [&rank](const QString& a, const QString& b) {
        // A name missing from `rank` counts as INT_MAX, so it sorts after every known name, and
        // the stable sort keeps such names in the order the solver gave them.
        return rank.value(a, INT_MAX) < rank.value(b, INT_MAX);
    });
    return out;
}

} // namespace

// The document's selection rules as the core takes them, and the order the
// answers give them in: the structure's tracks then its groups, each in
// element-number order; the rules in the order of the document's
// constraints, the proposed ones after them.
struct KSelectionSolver::Snapshot {
    // Filled while the solver's input is read, so made before it.
    QHash<QString, int> elementRank;
    // Position of each rule in input.rules: document constraints first, then proposed rules.
    QHash<QString, int> ruleRank;
    qlisten::Solver solver;

    Snapshot(const KObjFile& document, const QList<ProposedRule>& proposed,
             const QStringList& setAside)
        : solver(read(document, proposed, setAside))
    {
    }

    qlisten::RuleInput read(const KObjFile& document, const QList<ProposedRule>& proposed,
                            const QStringList& setAside)
    {
        using Kind = qlisten::RuleInput::Kind;
        qlisten::RuleInput input;
        QStringList groups;
        for (const QString& name : document.getElementNames()) {
            if (document.getEltDepth(name) < 0)
                continue; // the library's tracks
            // Groups are set aside and ranked only after every track. For example, element order
            // g1, t1, t2 gives t1 = 0, t2 = 1, g1 = 2.
            if (!document.isTrack(name)) {
                groups << name;
                continue;
            }
            // The current size is the next free position, so ranks count 0, 1, 2 and so on in
            // reading order.
            elementRank.insert(name, static_cast<int>(elementRank.size()));
            input.tracks.push_back(text(name));
        }
        for (const QString& name : groups) {
            elementRank.insert(name, static_cast<int>(elementRank.size()));
            input.groups.push_back({text(name), texts(document.getSubElt(name)),
                                    document.getGroupMinPlay(name),
                                    document.getGroupMaxPlay(name)});
        }
        // The rank is recorded before the rule is moved into the input. A name added twice keeps
        // the later position, since QHash::insert replaces the value.
        auto add = [&](qlisten::RuleInput::Rule rule) {
            ruleRank.insert(QString::fromStdString(rule.name), static_cast<int>(ruleRank.size()));
            input.rules.push_back(std::move(rule));
        };
        for (const QString& name : document.contraintNames()) {
            // A rule set aside gets no rank and never reaches the solver.
            if (setAside.contains(name))
                continue;
            switch (document.getConstraintType(name)) {
            case KObjFile::ConstGroup:
                add({Kind::Group, text(name), {}, {}});
                break;
            case KObjFile::ConstNotMute:
                // Drops as many leading characters as NotMuteGroupPrefix holds, so the rule
                // carries the remaining part of the constraint's name.
                add({Kind::AlwaysOn,
                     text(name.mid(KObjFile::NotMuteGroupPrefix.size())),
                     {},
                     texts(document.getSubElt(name))});
                break;
            case KObjFile::ConstImply:
                add({Kind::Implication, text(name), text(document.getImplying(name)),
                     texts(document.getSubElt(name))});
                break;
            case KObjFile::ConstExclu:
                add({Kind::Exclusion, text(name), {}, texts(document.getSubElt(name))});
                break;
            // Constraint types not listed here add no rule, so they leave the selection free.
            default:
                break;
            }
        }
        // Proposed rules come after all document rules. Any kind other than Exclusion is handed
        // over as an implication.
        for (const ProposedRule& rule : proposed)
            add({rule.kind == ProposedRule::Exclusion ? Kind::Exclusion : Kind::Implication,
                 text(rule.name), text(rule.implying), texts(rule.elements)});
        return input;
    }
};

KSelectionSolver::KSelectionSolver(const KObjFile& document)
    : KSelectionSolver(document, QList<ProposedRule>())
{
}

KSelectionSolver::KSelectionSolver(const KObjFile& document, const QList<ProposedRule>& proposed,
                                   const QStringList& setAside)
    : m_snapshot(std::make_shared<const Snapshot>(document, proposed, setAside))
{
}

KSelectionSolver::~KSelectionSolver() = default;
KSelectionSolver::KSelectionSolver(const KSelectionSolver&) = default;
KSelectionSolver& KSelectionSolver::operator=(const KSelectionSolver&) = default;

bool KSelectionSolver::isSatisfiable() const
{
    return m_snapshot->solver.isSatisfiable();
}

bool KSelectionSolver::isSatisfiableWith(const QStringList& rules) const
{
    // The answer is only a bool, so no ranks are needed to convert it.
    return m_snapshot->solver.isSatisfiableWith(texts(rules));
}

QStringList KSelectionSolver::conflictingRules() const
{
    return names(m_snapshot->solver.conflictingRules(), m_snapshot->ruleRank);
}

QStringList KSelectionSolver::neverPlaying() const
{
    return names(m_snapshot->solver.neverPlaying(), m_snapshot->elementRank);
}

QStringList KSelectionSolver::alwaysPlaying() const
{
    return names(m_snapshot->solver.alwaysPlaying(), m_snapshot->elementRank);
}

QStringList KSelectionSolver::violatedRules(const QStringList& playingTracks) const
{
    return names(m_snapshot->solver.violatedRules(texts(playingTracks)), m_snapshot->ruleRank);
}

bool KSelectionSolver::draw(quint32 seed, QStringList& tracks, const QStringList& preferred) const
{
    qlisten::Rng rng(seed);
    std::vector<std::string> drawn;
    // `drawn` is converted and assigned to `tracks` even when `found` is false.
    const bool found = m_snapshot->solver.draw(rng, drawn, texts(preferred));
    tracks = names(drawn, m_snapshot->elementRank);
    return found;
}
