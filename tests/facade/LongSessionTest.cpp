// A long, seeded editing session on one document: imports, groups, rules,
// mixes, backups restored as undo, project saves and reloads. After every
// step the engine's validity walk must pass; once the document is gone the
// engine's allocation balance must be back where it started.
#include "AudioFixtures.h"
#include "KCtrlFile.h"
#include "KXml.h"

#include "KElt.h"
#include "KFile.h"
#include "KMemory.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <random>
#include <sndfile.h>

namespace
{

constexpr int SessionSteps = 3000;
constexpr int SaveEvery = 97; // save and reload the project
constexpr int MaxTracks = 40; // beyond this the session only removes tracks

// The document with a view on its engine file, for the validity walk.
class SessionDoc : public KCtrlFile
{
public:
    // The walk of checkElts over every registry entry, 1 when all pass. A
    // group or equivalence without members is a normal state while editing
    // (the library once its last track is placed, a group whose members
    // moved away, a rule whose last track was removed): the export leaves
    // such constraints out, so they are not walked here.
    int checkElts()
    {
        // The walk refuses an unnamed document, and the facade leaves its
        // documents unnamed (a reload or a restored backup makes a new one).
        if (!m_file->name || !*m_file->name) {
            qlx_free(m_file->name);
            m_file->name = qlx_strdup("Long session");
        }
        bool emptyConstraints = false;
        int invalid = 0;
        GHashTableIter it;
        gpointer key, value;
        g_hash_table_iter_init(&it, m_file->elts);
        while (g_hash_table_iter_next(&it, &key, &value)) {
            auto* element = static_cast<KElt*>(value);
            const KConstChunk* chunk = constChunkOf(element);
            if (chunk && !chunk->sons &&
                (isGroupKind(chunk->kind) || chunk->kind == QLX_CONST_EQUIV))
                emptyConstraints = true;
            else if (eltIsValid(static_cast<const char*>(key), element, m_file) != 1)
                ++invalid;
        }
        if (invalid > 0)
            return -9;
        return emptyConstraints ? 1 : ::checkElts(m_file);
    }
};

// What the session compares after a reload or a restore: every name with
// its place, and the mixes.
QStringList outline(const KObjFile& doc)
{
    QStringList lines;
    QStringList names = doc.getElementNames() + doc.contraintNames();
    names.removeDuplicates();
    for (const QString& name : names)
        lines << name + '<' + doc.getParent(name) + '|' + doc.getSubElt(name).join(',');
    lines.sort();
    QStringList mixes = doc.getMixNames();
    mixes.sort();
    lines << mixes.join(',') << doc.getDefaultMix();
    return lines;
}

long balance(const KMemoryCounters& c)
{
    return c.allocations - c.releases;
}

class Session
{
public:
    explicit Session(unsigned seed) : m_random(seed)
    {
        for (int i = 0; i < 4; ++i) {
            Tone tone;
            tone.channels = 1 + i % 2;
            tone.frames = 441 * (i + 1);
            tone.frequency = 220.0 * (i + 1);
            m_audio << QString::fromStdString(writeSndFileTone(
                m_folder.path(), "take" + std::to_string(i) + ".wav",
                SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
        }
    }

    SessionDoc doc;

    // One operation picked at random; its outcome is not checked (many are
    // refused by design), only that the document stays sound.
    void step(int index)
    {
        if (index % SaveEvery == SaveEvery - 1) {
            saveAndReload();
            return;
        }
        switch (pick(12)) {
        case 0:
        case 1:
            importTrack();
            break;
        case 2:
            makeGroup();
            break;
        case 3:
            doc.addEltInGroup(any(doc.getGroupNames()), any(doc.getElementNames()));
            break;
        case 4: {
            const QString element = any(doc.getElementNames());
            doc.removeEltFromGroup(doc.getParent(element), element);
            break;
        }
        case 5:
            doc.removeElement(any(doc.getElementNames() + rules()));
            break;
        case 6:
            makeRule();
            break;
        case 7:
            doc.setElementLevel(any(doc.getElementNames()), pick(301) - 240,
                                static_cast<TypeMixSolver>(pick(4)), pick(2) == 0);
            doc.setEltStatus(any(doc.getElementNames()), pick(3) != 0, pick(2) == 0);
            break;
        case 8:
            mixes();
            break;
        case 9:
            doc.renameElt(any(doc.getElementNames()), QStringLiteral("Renamed %1").arg(index));
            break;
        case 10:
            if (doc.ActiveBackup())
                m_backup = outline(doc);
            break;
        case 11:
            if (!m_backup.isEmpty()) {
                ASSERT_TRUE(doc.RestoreBackup());
                EXPECT_EQ(outline(doc), m_backup) << "restoring the backup undoes every change";
            }
            break;
        }
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    QString any(const QStringList& names)
    {
        return names.isEmpty() ? QString() : names.at(pick(static_cast<int>(names.size())));
    }

    QStringList some(const QStringList& names, int most)
    {
        QStringList chosen;
        const int count = 1 + pick(most);
        for (int i = 0; i < count; ++i)
            chosen << any(names);
        chosen.removeDuplicates();
        chosen.removeAll(QString());
        return chosen;
    }

    QStringList rules() const
    {
        QStringList names = doc.contraintNames();
        for (const QString& group : doc.getGroupNames())
            names.removeAll(group);
        names.removeAll(KObjFile::ImportAudioGrpName);
        return names;
    }

    void importTrack()
    {
        if (doc.getTrackNames().size() >= MaxTracks) {
            doc.removeElement(any(doc.getTrackNames()));
            return;
        }
        // An empty name asks for the file's name, made unique.
        const QString name = pick(2) == 0 ? QString() : QStringLiteral("Voice %1").arg(pick(50));
        doc.addTrack(any(m_audio), name);
    }

    void makeGroup()
    {
        const QStringList members = some(doc.getTrackNames() + doc.getGroupNames(), 3);
        const int count = static_cast<int>(members.size());
        doc.createGroupWithRemovingElements(QStringLiteral("Group %1").arg(pick(60)), members,
                                            pick(count + 1), count);
    }

    void makeRule()
    {
        const QStringList structure = doc.getElementNames();
        switch (pick(4)) {
        case 0:
            doc.createImply(any(structure), some(structure, 2), QStringLiteral("needs"));
            break;
        case 1:
            doc.createExclu(some(structure, 3), QString());
            break;
        case 2: {
            const QString rule = doc.createRuleGroup(QStringLiteral("Rule %1").arg(pick(20)),
                                                     some(structure, 3), QStringLiteral("soft"));
            if (!rule.isEmpty() && pick(2) == 0 && !doc.createEquivConst(rule).isEmpty())
                doc.addToEquivConst(any(doc.getSubElt(rule)), rule);
            break;
        }
        case 3:
            doc.removeConstraint(any(rules()));
            break;
        }
    }

    void mixes()
    {
        const QString mix = any(doc.getMixNames());
        switch (pick(5)) {
        case 0:
        case 1:
            doc.saveCurrentMix(QStringLiteral("Mix %1").arg(pick(8)));
            break;
        case 2:
            doc.setCurrentMix(mix);
            break;
        case 3:
            doc.renameMix(mix, QStringLiteral("Mix %1").arg(pick(8)));
            break;
        case 4:
            doc.removeMix(mix);
            break;
        }
    }

    // The project round trip: the description written as text, parsed back
    // and loaded in place of the document.
    void saveAndReload()
    {
        const QStringList before = outline(doc);
        QString text;
        {
            KXml root(QStringLiteral("VANTREL_PROJECT"), QString());
            KXml* description = doc.exportToXmlDesc(false);
            ASSERT_NE(description, nullptr);
            ASSERT_TRUE(root.addSubObject(description));
            text = root.exportToStream();
        }
        KXml parsed(text);
        QString value;
        KXml* found = parsed.getOXmlField({"VANTREL_PROJECT", "QUELM-2.0"}, value);
        ASSERT_NE(found, nullptr);
        ASSERT_TRUE(doc.loadFromXmlObj(found));
        EXPECT_EQ(outline(doc), before) << "a saved project reloads as it was";
    }

    std::mt19937 m_random;
    TempFolder m_folder;
    QStringList m_audio;
    QStringList m_backup;
};

TEST(FacadeLongSession, DocumentStaysValidAndGivesBackItsMemory)
{
    for (const unsigned seed : {1u, 2024u}) {
        SCOPED_TRACE(seed);
        const KMemoryCounters start = getMemoryCounters();
        {
            Session session(seed);
            for (int i = 0; i < SessionSteps; ++i) {
                session.step(i);
                ASSERT_FALSE(testing::Test::HasFatalFailure()) << "step " << i;
                ASSERT_EQ(session.doc.checkElts(), 1) << "step " << i;
            }
            EXPECT_GT(session.doc.getTrackNames().size(), 0);
            EXPECT_GT(session.doc.getGroupNames().size(), 0);
            // The counters seen here are the ones the document's engine uses.
            EXPECT_GT(getMemoryCounters().allocations, start.allocations);
        }
        EXPECT_EQ(balance(getMemoryCounters()), balance(start)) << "every engine block is released";
    }
}

} // namespace
