#include "KSelectionSolver.h"

#include "KObjFile.h"

#include "Random.h"
#include "RuleInput.h"
#include "Solver.h"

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

QStringList names(const std::vector<std::string>& texts)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& t : texts)
        out.append(QString::fromStdString(t));
    return out;
}

// The document's selection rules as the core takes them, in the order of
// the document's constraints, with the proposed rules after them.
qlisten::RuleInput ruleInputOf(const KObjFile& document,
                               const QList<KSelectionSolver::ProposedRule>& proposed,
                               const QStringList& setAside)
{
    using Kind = qlisten::RuleInput::Kind;
    qlisten::RuleInput input;
    for (const QString& name : document.getElementNames()) {
        if (document.getEltDepth(name) < 0)
            continue; // the library's tracks
        if (document.isTrack(name))
            input.tracks.push_back(text(name));
        else
            input.groups.push_back({text(name), texts(document.getSubElt(name)),
                                    document.getGroupMinPlay(name),
                                    document.getGroupMaxPlay(name)});
    }
    for (const QString& name : document.contraintNames()) {
        if (setAside.contains(name))
            continue;
        switch (document.getConstraintType(name)) {
        case KObjFile::ConstGroup:
            input.rules.push_back({Kind::Group, text(name), {}, {}});
            break;
        case KObjFile::ConstNotMute:
            input.rules.push_back({Kind::AlwaysOn,
                                   text(name.mid(KObjFile::NotMuteGroupPrefix.size())),
                                   {},
                                   texts(document.getSubElt(name))});
            break;
        case KObjFile::ConstImply:
            input.rules.push_back({Kind::Implication, text(name), text(document.getImplying(name)),
                                   texts(document.getSubElt(name))});
            break;
        case KObjFile::ConstExclu:
            input.rules.push_back(
                {Kind::Exclusion, text(name), {}, texts(document.getSubElt(name))});
            break;
        default:
            break;
        }
    }
    for (const KSelectionSolver::ProposedRule& rule : proposed)
        input.rules.push_back({rule.kind == KSelectionSolver::ProposedRule::Exclusion
                                   ? Kind::Exclusion
                                   : Kind::Implication,
                               text(rule.name), text(rule.implying), texts(rule.elements)});
    return input;
}

} // namespace

KSelectionSolver::KSelectionSolver(const KObjFile& document)
    : KSelectionSolver(document, QList<ProposedRule>())
{
}

KSelectionSolver::KSelectionSolver(const KObjFile& document, const QList<ProposedRule>& proposed,
                                   const QStringList& setAside)
    : m_solver(std::make_shared<const qlisten::Solver>(ruleInputOf(document, proposed, setAside)))
{
}

KSelectionSolver::~KSelectionSolver() = default;
KSelectionSolver::KSelectionSolver(const KSelectionSolver&) = default;
KSelectionSolver& KSelectionSolver::operator=(const KSelectionSolver&) = default;

bool KSelectionSolver::isSatisfiable() const
{
    return m_solver->isSatisfiable();
}

bool KSelectionSolver::isSatisfiableWith(const QStringList& rules) const
{
    return m_solver->isSatisfiableWith(texts(rules));
}

QStringList KSelectionSolver::conflictingRules() const
{
    return names(m_solver->conflictingRules());
}

QStringList KSelectionSolver::neverPlaying() const
{
    return names(m_solver->neverPlaying());
}

QStringList KSelectionSolver::alwaysPlaying() const
{
    return names(m_solver->alwaysPlaying());
}

QStringList KSelectionSolver::violatedRules(const QStringList& playingTracks) const
{
    return names(m_solver->violatedRules(texts(playingTracks)));
}

bool KSelectionSolver::draw(quint32 seed, QStringList& tracks, const QStringList& preferred) const
{
    qlisten::Rng rng(seed);
    std::vector<std::string> drawn;
    const bool found = m_solver->draw(rng, drawn, texts(preferred));
    tracks = names(drawn);
    return found;
}
