#pragma once

#include "KSelectionSolver.h"
#include "QuelmOLibGlobal.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class KObjFile;
class KObjProgress;

// The one judgement of a piece, shared by everything that tells the author
// whether it can be exported as it stands: the Constraints page's banner,
// the question before an interactive export, the warning before a new rule
// is stored, and "quelmtool check".
//
// It judges what an export writes (the library and empty constraints are
// left out), on a copy of the document, so the document itself is left as
// it is:
// - the engine's validity walk, with its repairs, element by element;
// - the selection rules on the repaired copy (KSelectionSolver): a smallest
//   set of rules that cannot all be honoured, the structure elements that
//   can never play, and those that must always play although nothing of
//   the structure alone asks for it.
// Invalid elements, clashing rules and elements that can never play are
// faults; elements that must always play are a notice.
//
// The texts are the program's (French source, translated in the context
// "KDocumentCheck").
class QUELMOLIB_EXPORT KDocumentCheck
{
    Q_DECLARE_TR_FUNCTIONS(KDocumentCheck)

public:
    // An element the validity walk refuses, with the walk's code
    // (KFile.h, eltValidity).
    struct InvalidElement {
        QString name;
        int code = 0;
    };

    explicit KDocumentCheck(const KObjFile& document);
    // The document as it would be once the proposed rules are stored and
    // those named in setAside removed (a rule being replaced).
    KDocumentCheck(const KObjFile& document, const QList<KSelectionSolver::ProposedRule>& proposed,
                   const QStringList& setAside = {});

    QList<InvalidElement> invalidElements() const { return m_invalid; }
    QStringList conflictingRules() const { return m_conflicting; }
    QStringList neverPlaying() const { return m_never; }
    QStringList alwaysPlaying() const { return m_always; }

    // Nothing stops an export: no invalid element, no clash, no element that
    // can never play.
    bool hasFaults() const;
    // The faults of this check that `before` does not have: what a change
    // would bring.
    QStringList newFaultTexts(const KDocumentCheck& before) const;

    // One sentence per fault, in the order above; with notices, the
    // sentence about elements that must always play at the end.
    QStringList faultTexts() const;
    QString noticeText() const;

    // How a rule, or any element a fault names, reads for the author:
    // "a implique b, c", "exclusion entre a, b", "groupe G", "piste t
    // toujours active", "règle de mixage R" ...
    QString describe(const QString& name) const;
    // The same for a list, joined with " ; ".
    QString describeAll(const QStringList& names) const;
    // Why the validity walk refuses an element, from its code.
    static QString invalidReason(int code);

    // A named mix whose render passes 0 dBTP: played as it stands, it clips.
    struct ClippingMix {
        QString name;
        double truePeakDbtp = 0.0;
    };
    // The named mixes that clip, rendered in memory at the document's output
    // rate to measure their true peak (a mix that cannot be rendered is left
    // out). Long work, for a worker or a command-line tool, apart from the
    // checks above; the progress record, when given, shows each mix in turn
    // and a cancel request on it ends the search early.
    static QList<ClippingMix> clippingMixes(KObjFile& document, KObjProgress* progress = nullptr);
    // "Le Qlmix « Full » sature : crête vraie +6,2 dBTP ; baissez son volume
    // master."
    static QString clippingText(const ClippingMix& mix);

private:
    void run(const KObjFile& document, const QList<KSelectionSolver::ProposedRule>& proposed,
             const QStringList& setAside);

    // What describe() needs of each rule, read when the check ran.
    struct RuleWords {
        QString name;
        int kind = -1; // KObjFile::EConst
        QString implying;
        QStringList members;
    };
    QList<RuleWords> m_rules;
    QList<InvalidElement> m_invalid;
    QStringList m_conflicting;
    QStringList m_never;
    QStringList m_always;
    QStringList m_tracks;
};
