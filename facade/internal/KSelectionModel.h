#pragma once

// The snapshot of a document's selection rules behind KSelectionSolver: its
// elements, its rules and their encoding as a formula. Internal to QuelmOLib.

#include "KSelectionSolver.h"
#include "internal/KClauseSearch.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class QRandomGenerator;

struct KSelectionSolver::Model {
    enum RuleKind { GroupRule, AlwaysOnTrack, Implication, Exclusion };
    static constexpr int SILENT = -1; // an element that never plays

    struct Rule {
        QString name;
        RuleKind kind;
        int group = SILENT;        // GroupRule
        int implying = SILENT;     // Implication
        std::vector<int> elements; // tracks kept on, implied elements, exclusive elements
    };

    // Elements: the structure tracks (0 .. trackCount - 1), then the
    // structure groups, each in element-number order.
    QStringList names;
    int trackCount = 0;
    QHash<QString, int> index;
    std::vector<std::vector<int>> members; // per element; empty for a track
    std::vector<std::vector<int>> parents; // groups holding the element
    std::vector<int> minPlay, maxPlay;     // per element; groups only
    std::vector<int> depth;                // 0 at the top
    std::vector<int> bottomUp;             // groups, members before their group
    std::vector<char> alwaysOn;            // group with min >= 1, or "always on" track
    std::vector<Rule> rules;

    KClause::Formula formula;
    int nonEmptyVar = 0;                     // assumed: some track plays
    std::vector<KClause::Lit> ruleSelectors; // per rule: assumed to switch it on

    Model(const KObjFile& document, const QList<ProposedRule>& proposed,
          const QStringList& setAside);

    bool isGroup(int e) const { return e >= trackCount; }
    static int varOfElement(int e) { return e + 1; }
    bool isElementVar(int var) const { return var >= 1 && var <= static_cast<int>(names.size()); }
    KClause::Lit playLit(int e) const
    {
        return e == SILENT ? KClause::LIT_FALSE : KClause::posLit(varOfElement(e));
    }
    int elementOf(const QString& name) const { return index.value(name, SILENT); }

    void readElements(const KObjFile& document);
    void readRules(const KObjFile& document, const QStringList& setAside);
    void addProposed(const ProposedRule& proposed);
    void encode();
    // The selectors of the rules that belong to the structure alone.
    std::vector<KClause::Lit> structureSelectors() const;
    // Which elements play when these tracks do.
    std::vector<char> playing(const std::vector<char>& tracks) const;
    bool breaks(const Rule& rule, const std::vector<char>& plays) const;

    // What a random draw aims at: the members each group would play (a
    // random count within its counts, "always on" members first) and the
    // elements at the top that would play; `plays` follows those choices
    // from the top down.
    struct Target {
        std::vector<char> chosen;
        std::vector<char> plays;
    };
    Target drawTarget(QRandomGenerator& random) const;
};
