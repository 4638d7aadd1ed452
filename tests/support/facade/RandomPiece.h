// Small random pieces made with the program's own editing calls, for tests
// that check the selection rules against every selection.
#pragma once

#include "KCtrlFile.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Draws an integer in [0, n) for n >= 1: the test's own generator.
using RandomBelow = std::function<int(int)>;

// n distinct names drawn from the pool.
inline QStringList pickNames(const RandomBelow& below, QStringList pool, int n)
{
    QStringList picked;
    while (picked.size() < n && !pool.isEmpty())
        picked << pool.takeAt(below(static_cast<int>(pool.size())));
    return picked;
}

// Nested groups with random play counts (now and then impossible ones),
// tracks at the top or left in the library, "always on" tracks and groups,
// implications, exclusions, and now and then a mix-rule group with its
// equivalence (no selection rule). The program refuses some of the rules
// drawn; what it accepts is the piece.
inline void buildRandomPiece(KCtrlFile& doc, const QString& wave, const RandomBelow& below)
{
    QStringList loose;
    const int trackCount = 3 + below(5);
    for (int i = 0; i < trackCount; ++i)
        loose << doc.addTrack(wave, QStringLiteral("t%1").arg(i));
    const QStringList tracks = loose;
    QStringList tops;
    const int groupCount = 1 + below(3);
    for (int g = 0; g < groupCount; ++g) {
        const QStringList pool = loose + tops;
        const int size = 1 + below(std::min<int>(3, pool.size()));
        const QStringList members = pickNames(below, pool, size);
        const int minPlay = below(size + 1);
        const int maxPlay = minPlay + below(size - minPlay + 1);
        const QString name = QStringLiteral("G%1").arg(g);
        EXPECT_TRUE(doc.createGroupWithRemovingElements(name, members, minPlay, maxPlay));
        for (const QString& m : members) {
            loose.removeAll(m);
            tops.removeAll(m);
        }
        tops << name;
        if (below(8) == 0)
            doc.setGroupMinMaxPlay(name, size + 1, size + 1);
        else if (below(8) == 0)
            doc.setGroupMinMaxPlay(name, 0, 0);
    }
    for (const QString& t : loose)
        if (below(2))
            doc.removeEltFromGroup(KObjFile::ImportAudioGrpName, t);

    QStringList elements;
    for (const QString& e : doc.getElementNames())
        if (doc.getEltDepth(e) >= 0)
            elements << e;
    for (int i = below(3); i > 0; --i)
        doc.setEltNotMute(pickNames(below, elements, 1).value(0), true);
    for (int i = below(4); i > 0; --i) {
        const QStringList chosen = pickNames(below, elements, 2 + below(2));
        doc.createImply(chosen[0], chosen.mid(1), "");
    }
    for (int i = below(3); i > 0; --i)
        doc.createExclu(pickNames(below, elements, 2 + below(2)), "");
    if (below(2))
        doc.createEquivConst(doc.createRuleGroup("Soft", pickNames(below, tracks, 2), ""));
}
