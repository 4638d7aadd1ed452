/*
 * Checks a document for faults: it records the document's track names and the wording of its
 * rules, including rules only proposed, then runs the engine's validity walk on a deep copy so
 * that repairs never touch the document itself. A KSelectionSolver built on that copy reports
 * conflicting rules and, only when none conflict, the elements that can never or must always play.
 * Faults become French sentences for the author, and newFaultTexts compares two checks by those
 * sentences. clippingMixes works apart from the check: it measures each mix's true peak on the
 * live document.
 */
#include "KDocumentCheck.h"

#include "KObjFile.h"
#include "KObjProgress.h"

#include "KElt.h"
#include "KFile.h"

#include <QLocale>

namespace
{

// A copy of the document that the validity walk may repair.
class KCheckedCopy : public KObjFile
{
public:
    // Frees whatever m_file the base holds before putting a deep copy of the source in its place;
    // a failed copy leaves it null, which isReady reports.
    explicit KCheckedCopy(KFile* sourceFile)
    {
        freeKFile(m_file);
        m_file = copyKFile(sourceFile);
    }
    bool isReady() const { return m_file != nullptr; }

    // The validity walk over what an export writes: the library (the
    // import group and its tracks) is left out too.
    QList<KDocumentCheck::InvalidElement> walk()
    {
        QList<KDocumentCheck::InvalidElement> invalid;
        // The walk yields name and code pairs. The import group and library tracks are dropped
        // because an export does not write them.
        for (const auto& [name, code] : validityWalk()) {
            KElt* element = elt(name);
            if (name != ImportAudioGrpName && !isInLibrary(element))
                invalid.append({name, code});
        }
        return invalid;
    }
};

} // namespace

KDocumentCheck::KDocumentCheck(const KObjFile& document)
{
    // No proposed rules and nothing set aside, so the document is checked exactly as it stands.
    run(document, {}, {});
}

KDocumentCheck::KDocumentCheck(const KObjFile& document,
                               const QList<KSelectionSolver::ProposedRule>& proposed,
                               const QStringList& setAside)
{
    run(document, proposed, setAside);
}

void KDocumentCheck::run(const KObjFile& document,
                         const QList<KSelectionSolver::ProposedRule>& proposed,
                         const QStringList& setAside)
{
    m_tracks = document.getTrackNames();
    for (const QString& name : document.contraintNames()) {
        const KObjFile::EConst kind = document.getConstraintType(name);
        // Wordings are taken from the original document, not the copy, so describe still works
        // when the copy fails.
        m_rules.append({name, kind, document.getImplying(name), document.getSubElt(name)});
    }
    // Proposed rules get wordings too; any kind other than Exclusion is worded as an implication.
    for (const KSelectionSolver::ProposedRule& rule : proposed)
        m_rules.append({rule.name,
                        rule.kind == KSelectionSolver::ProposedRule::Exclusion
                            ? KObjFile::ConstExclu
                            : KObjFile::ConstImply,
                        rule.implying, rule.elements});

    KCheckedCopy copy(document.m_file);
    if (!copy.isReady()) {
        // A document that cannot even be copied holds an element the engine
        // cannot read back.
        m_invalid.append({QString(), -1});
        return;
    }
    m_invalid = copy.walk();
    const KSelectionSolver solver(copy, proposed, setAside);
    m_conflicting = solver.conflictingRules();
    // When rules conflict, the never-playing and always-playing lists stay empty.
    if (m_conflicting.isEmpty()) {
        m_never = solver.neverPlaying();
        m_always = solver.alwaysPlaying();
    }
}

bool KDocumentCheck::hasFaults() const
{
    // Always-playing elements are not a fault; they only reach noticeText.
    return !m_invalid.isEmpty() || !m_conflicting.isEmpty() || !m_never.isEmpty();
}

QStringList KDocumentCheck::newFaultTexts(const KDocumentCheck& before) const
{
    const QStringList earlier = before.faultTexts();
    QStringList brought;
    // Faults are matched by exact text, so a fault whose wording changed, for example through a
    // renamed rule, counts as newly brought.
    for (const QString& text : faultTexts())
        if (!earlier.contains(text))
            brought << text;
    return brought;
}

QString KDocumentCheck::invalidReason(int code)
{
    switch (code) {
    case QLX_INVALID_NO_SONS:
        return tr("elle n'a aucun membre");
    case QLX_INVALID_NO_PARAMS:
        return tr("ses paramètres manquent");
    case QLX_INVALID_NO_IMPLYING:
        return tr("l'élément qui la déclenche n'existe plus");
    case QLX_INVALID_CONST_KIND:
    // Both unknown-kind codes share one wording, and any unlisted code falls to the generic
    // damaged-data text.
    case QLX_INVALID_ELT_KIND:
        return tr("son type est inconnu");
    default:
        return tr("ses données internes sont abîmées");
    }
}

QString KDocumentCheck::describe(const QString& name) const
{
    const QString members = QStringLiteral(", ");
    // The first rule with that name supplies the wording.
    for (const RuleWords& rule : m_rules) {
        if (rule.name != name)
            continue;
        switch (rule.kind) {
        case KObjFile::ConstImply:
            return tr("%1 implique %2").arg(rule.implying, rule.members.join(members));
        case KObjFile::ConstExclu:
            return tr("exclusion entre %1").arg(rule.members.join(members));
        case KObjFile::ConstGroup:
            return tr("groupe %1").arg(name);
        case KObjFile::ConstRuleGroup:
            // The prefix is stripped, so RuleGroupPrefix followed by "Pad" reads as "règle de
            // mixage Pad".
            return tr("règle de mixage %1").arg(name.mid(KObjFile::RuleGroupPrefix.size()));
        case KObjFile::ConstEquiv:
            return tr("équivalence de la règle de mixage %1")
                .arg(name.mid(KObjFile::EquivConstPrefix.size()));
        case KObjFile::ConstNotMute:
            return tr("piste %1 toujours active")
                .arg(name.mid(KObjFile::NotMuteGroupPrefix.size()));
        default:
            return tr("règle %1").arg(name);
        }
    }
    // The solver names an "always on" track by the track itself.
    if (m_tracks.contains(name))
        return tr("piste %1 toujours active").arg(name);
    // Any other name, such as a plain element the walk reported, is shown unchanged.
    return name;
}

QString KDocumentCheck::describeAll(const QStringList& names) const
{
    QStringList described;
    for (const QString& name : names)
        described << describe(name);
    // Each description is joined with " ; " so that commas inside a rule's member list stay
    // readable.
    return described.join(QStringLiteral(" ; "));
}

QStringList KDocumentCheck::faultTexts() const
{
    QStringList texts;
    for (const InvalidElement& element : m_invalid)
        texts << (element.name.isEmpty()
                      ? tr("Le document contient un élément illisible.")
                      : tr("Élément non valide : %1 (%2).")
                            .arg(describe(element.name), invalidReason(element.code)));
    if (!m_conflicting.isEmpty())
        texts << tr("Ces règles ne peuvent pas être toutes respectées ensemble : %1.")
                     .arg(describeAll(m_conflicting));
    if (!m_never.isEmpty())
        texts << tr("Ces éléments ne peuvent jamais jouer, les règles l'interdisent : %1.")
                     .arg(m_never.join(QStringLiteral(", ")));
    return texts;
}

QString KDocumentCheck::noticeText() const
{
    if (m_always.isEmpty())
        return QString();
    return tr("Ces éléments jouent toujours, les règles l'imposent : %1.")
        .arg(m_always.join(QStringLiteral(", ")));
}

QList<KDocumentCheck::ClippingMix> KDocumentCheck::clippingMixes(KObjFile& document,
                                                                 KObjProgress* progress)
{
    QList<ClippingMix> clipping;
    for (const QString& mix : document.getMixNames()) {
        // Cancellation is checked only between mixes, and mixes already found clipping are still
        // returned.
        if (progress && progress->isCancelRequested())
            break;
        if (progress)
            progress->setMsg(tr("Mesure du Qlmix « %1 »...").arg(mix));
        KMixLoudness figures;
        // A mix is listed only when its measurement succeeds and its true peak is above 0 dBTP; a
        // peak of exactly 0.0 is not listed.
        if (document.measureQlmixLoudness(mix, 0.0, 2, &figures, progress) &&
            figures.truePeakDbtp > 0.0)
            clipping.append({mix, figures.truePeakDbtp});
    }
    return clipping;
}

QString KDocumentCheck::clippingText(const ClippingMix& mix)
{
    // The peak shows one decimal in the user's locale with an explicit plus sign, so 0.84 reads
    // "+0.8", or "+0,8" under a French locale.
    return tr("Le Qlmix « %1 » sature : crête vraie %2 dBTP ; baissez son volume master.")
        .arg(mix.name, QLocale().toString(mix.truePeakDbtp, 'f', 1).prepend(QLatin1Char('+')));
}
