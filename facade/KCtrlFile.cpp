/*
 * Qt facade over an engine project document (KFile, held in m_file) that edits tracks, structure
 * groups and rules, play status, levels, mixes and names, and loads, backs up and exports the
 * document. Views learn of changes through signals carrying element names. Each edit method first
 * opens an EditStep. openEditStep and closeEditStep nest by m_editDepth and compare a hash of the
 * document before and after the edit. On a change, the pre-edit snapshot (m_present) is pushed
 * onto m_history, and steps sharing a merge key may join into one gesture that settleGesture
 * judges at its end. Undo, redo, backups and loading swap whole document copies through
 * replaceDocument, and m_historyEpoch counts those swaps.
 */
#include "KCtrlFile.h"

#include "KObjProgress.h"
#include "KProjectReader.h"
#include "KXml.h"

#include "KAudioFile.h"
#include "KConstraints.h"
#include "KDescription.h"
#include "KElt.h"
#include "KEqualization.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KMix.h"
#include "KMuteSolo.h"
#include "KProgress.h"
#include "KQuelmFile.h"
#include "KTrackAudio.h"
#include "KXmlObject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include <malloc.h>

namespace
{

QString nameOf(const KElt* elt)
{
    // A null element, or one without a name, gives an empty string, so callers can compare names
    // without null checks.
    return elt && elt->name ? QString::fromUtf8(elt->name) : QString();
}

bool safeText(const QString& text)
{
    // Used to refuse paths, names and descriptions containing '<' or '>'. An empty string passes.
    return !text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('>'));
}

int* newBounds(int min, int max)
{
    // Group bounds are two ints, [min, max], allocated with qlx_malloc. Callers hand them to
    // createConst and free them with qlx_free only when that fails. Gives null when the allocation
    // fails.
    int* bounds = static_cast<int*>(qlx_malloc(2 * sizeof(int)));
    if (bounds) {
        bounds[0] = min;
        bounds[1] = max;
    }
    return bounds;
}

int* boundsOf(KElt* elt)
{
    KConstChunk* chunk = constChunkOf(elt);
    // Only group-kind constraint chunks carry an int pair in params. Any other constraint, or an
    // element without a constraint chunk, yields null.
    return chunk && isGroupKind(chunk->kind) ? static_cast<int*>(chunk->params) : nullptr;
}

QList<KElt*> sonsOf(KElt* elt)
{
    QList<KElt*> sons;
    KConstChunk* chunk = constChunkOf(elt);
    // An element without a constraint chunk, such as a track, has no sons list, so the result is
    // empty.
    for (GSList* s = chunk ? chunk->sons : nullptr; s; s = s->next)
        sons.append(static_cast<KElt*>(s->data));
    return sons;
}

QList<KElt*> fathersOf(KElt* elt)
{
    QList<KElt*> fathers;
    // The fathers list holds every element that has this one as a son: groups and rules alike.
    for (GSList* f = elt ? elt->fathers : nullptr; f; f = f->next)
        fathers.append(static_cast<KElt*>(f->data));
    return fathers;
}

// Nothing plays, the selection is empty, levels are back to their default.
void quietDocument(KFile* file)
{
    resetStatus(file);
    clearCurrentMix(file);
    // changeLevel takes a delta, so default minus current moves each level back. For example, step
    // 5 with default 3 passes -2.
    for (int i = 0; i < file->eltCount; ++i)
        if (KElt* elt = file->eltArray[i]; elt && elt->level)
            changeLevel(elt, elt->level->defaultStep - elt->level->step);
}

} // namespace

KCtrlFile::KCtrlFile(QObject* parent) : QObject(parent) {}

KCtrlFile::~KCtrlFile()
{
    // Releases the backup copy and the present snapshot kept for the history.
    freeKFile(m_backup);
    dropPresent();
}

// --- Helpers ------------------------------------------------------------------

KElt* KCtrlFile::importGroup()
{
    // The library group is created on first need. An existing one is returned as is; otherwise an
    // empty group with bounds 0..0 is made under ImportAudioGrpName and looked up again. Gives
    // null when it cannot be made.
    if (KElt* group = constraint(ImportAudioGrpName))
        return group;
    int* bounds = newBounds(0, 0);
    const QByteArray key = ImportAudioGrpName.toUtf8();
    if (!bounds || createConst(m_file, QLX_CONST_GRP, key.constData(), bounds) != QLX_OK) {
        qlx_free(bounds);
        return nullptr;
    }
    return constraint(ImportAudioGrpName);
}

QString KCtrlFile::freeRuleName(const QString& prefix) const
{
    // Counts up from 1 until prefix plus n names no element, for example __Imply__1, then
    // __Imply__2 when the first is taken.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!getElt(m_file, name.toUtf8().constData()))
            return name;
    }
}

void KCtrlFile::emitRemoved(const QStringList& names)
{
    // One removedElement signal per name, in list order.
    for (const QString& name : names)
        emit removedElement(name);
}

bool KCtrlFile::deleteEngineElt(const QString& name)
{
    // Deletes one engine element by name and reports whether the engine accepted it. Gives false
    // at once for an unknown name.
    KElt* element = elt(name);
    if (!element)
        return false;
    // The engine keeps automatic constraint names dense: deleting a
    // constraint may rename the highest "Const_" one to the deleted name.
    const QByteArray key = name.toUtf8();
    // Asked before the deletion, while the automatic name still exists. An empty answer means no
    // renaming will happen.
    const QString automatic = QString::fromUtf8(constRenamedOnDelete(m_file, key.constData()));
    const bool renaming = !automatic.isEmpty();
    const int result = deleteElt(m_file, key.constData());
    // The signal is sent only when the automatic name is gone and the deleted name exists again,
    // which shows the engine moved that constraint onto the freed name. For example, deleting
    // Const_2 while Const_5 is the highest gives renamedElement(Const_5, Const_2).
    if (renaming && !isElement(automatic) && isElement(name))
        emit renamedElement(automatic, name);
    return result == QLX_OK;
}

// Takes an element out of every rule that lists it as a son, keeping structure-group and library
// membership. It then deletes the rules left without meaning and appends their names to removed.
void KCtrlFile::leaveRules(KElt* element, QStringList& removed)
{
    if (!element)
        return;
    const QString name = nameOf(element);
    QList<KElt*> touched;
    for (KElt* father : fathersOf(element)) {
        const EConst kind = getConstraintType(nameOf(father));
        // Membership in a structure group or the library is placement, not a rule, so it is kept.
        if (kind == ConstGroup || kind == ConstImportGroup)
            continue;
        detachSon(m_file, father->name, element->name);
        touched.append(father);
    }
    // Implications it implied from go whole.
    QStringList doomed;
    // An implication names its implying side in its params, not as a son, so it is found by
    // scanning all constraints. Such a rule cannot stand without that element.
    for (const QString& rule : contraintNames())
        if (getConstraintType(rule) == ConstImply && getImplying(rule) == name)
            doomed.append(rule);
    for (KElt* rule : touched) {
        const QString ruleName = nameOf(rule);
        // Counted after the detach, so this is the number of members left.
        const int members = constChunkOf(rule)->sonCount;
        switch (getConstraintType(ruleName)) {
        // An exclusion with fewer than two members left excludes nothing and is deleted.
        case ConstExclu:
            if (members < 2)
                doomed.append(ruleName);
            break;
        case ConstImply:
            if (members < 1)
                doomed.append(ruleName);
            break;
        // An always-on group holds a single track, so losing it ends the group.
        case ConstNotMute:
            doomed.append(ruleName);
            break;
        // A rule group's bounds are reset to the full range. For example, 3 members left gives
        // 0..3.
        case ConstRuleGroup:
            boundsOf(rule)[0] = 0;
            boundsOf(rule)[1] = members;
            break;
        default:
            break;
        }
    }
    // A rule can be doomed twice, as implying and as detached. Removing duplicates keeps
    // deleteEngineElt from being asked for a name already gone.
    doomed.removeDuplicates();
    // Only rules the engine actually deleted are reported back.
    for (const QString& rule : doomed)
        if (deleteEngineElt(rule))
            removed.append(rule);
}

// Frees the current engine document and keeps file and its mono export set in its place. The mix
// marked as playing is forgotten when the new document has no mix of that name.
void KCtrlFile::replaceDocument(KFile* file, const QSet<QString>& mono)
{
    freeKFile(m_file);
    m_file = file;
    m_monoExport = mono;
    if (!isMix(m_mixOnPlay))
        m_mixOnPlay.clear();
}

// --- Structure ------------------------------------------------------------------

QString KCtrlFile::addTrack(const QString& path, const QString& name, const KStreamFormat* wanted)
{
    // The step label names only the file part of the path.
    EditStep step(
        this,
        QCoreApplication::translate("KObjFile", "Importer « %1 »").arg(QFileInfo(path).fileName()));
    m_lastError.clear();
    const QByteArray file = path.toUtf8();
    if (path.isEmpty()) {
        m_lastError = QCoreApplication::translate("KObjFile", "Aucun fichier audio indiqué.");
        return QString();
    }
    // Checked before the engine sees the path, with its own message.
    if (!safeText(path)) {
        m_lastError =
            QCoreApplication::translate(
                "KObjFile", "Le chemin %1 contient « < » ou « > », interdits dans un projet.")
                .arg(QDir::toNativeSeparators(path));
        return QString();
    }
    // Anything other than a regular file is reported with the message used for an unsupported
    // format.
    if (!isRegularFilePath(file.constData())) {
        m_lastError = audioRefusal(path, QLX_ERR_FORMAT, wanted);
        return QString();
    }
    // Without a given name, the file's base name is used with '<' and '>' turned into '_', or
    // Track when it is empty. Then ' (2)', ' (3)' and so on are added until the name is free; for
    // example, drums.wav with drums taken gives "drums (2)". A given name that is taken fails the
    // call instead.
    QString trackName = name;
    if (trackName.isEmpty()) {
        QString base = QFileInfo(path).completeBaseName();
        base.replace(QLatin1Char('<'), QLatin1Char('_'))
            .replace(QLatin1Char('>'), QLatin1Char('_'));
        if (base.isEmpty() || !isNameFree(base))
            base = base.isEmpty() ? QStringLiteral("Track") : base;
        trackName = base;
        for (int n = 2; !isNameFree(trackName); ++n)
            trackName = base + QStringLiteral(" (%1)").arg(n);
    } else if (!isNameFree(trackName)) {
        m_lastError = QCoreApplication::translate(
                          "KObjFile", "Le nom « %1 » est déjà pris ou n'est pas permis.")
                          .arg(trackName);
        return QString();
    }
    // A new track must go into the library. When the library cannot be made, the import is refused
    // as a memory error.
    KElt* library = importGroup();
    const QByteArray key = trackName.toUtf8();
    const int result = library ? createTrackFromFile(m_file, key.constData(), 0, nullptr,
                                                     file.constData(), 0, wanted)
                               : QLX_ERR_MEMORY;
    if (result != QLX_OK) {
        m_lastError = audioRefusal(path, result, wanted);
        return QString();
    }
    // When the library refuses the track, the track is removed again, so a failed import leaves no
    // track outside any group.
    if (const int added = addSon(m_file, library->name, key.constData()); added != QLX_OK) {
        removeTrack(m_file, key.constData());
        m_lastError = audioRefusal(path, added, nullptr);
        return QString();
    }
    emit addedTrack(trackName);
    return trackName;
}

// Creates a structure group and moves each listed track or structure group into it, out of
// whatever group held it before. Only groups other than the library are reported as left.
bool KCtrlFile::createGroupWithRemovingElements(const QString& name, const QStringList& elements,
                                                int minPlay, int maxPlay)
{
    EditStep step(this,
                  QCoreApplication::translate("KObjFile", "Créer le groupe « %1 »").arg(name));
    QStringList members = elements;
    // Duplicates in the list make the whole call fail instead of being dropped; a taken name also
    // fails.
    if (!isNameFree(name) || members.removeDuplicates() != 0)
        return false;
    for (const QString& member : members) {
        KElt* element = elt(member);
        if (!element || (element->kind != QLX_ELT_TRACK && getConstraintType(member) != ConstGroup))
            return false;
    }
    // The bounds are clamped to the member count: max into 0..count, then min into 0..max. For
    // example, 3 elements with minPlay 5 and maxPlay 9 give 3..3, and minPlay -1 with maxPlay 2
    // gives 0..2.
    const int count = static_cast<int>(elements.size());
    const int max = std::clamp(maxPlay, 0, count);
    int* bounds = newBounds(std::clamp(minPlay, 0, max), max);
    const QByteArray key = name.toUtf8();
    if (!bounds || createConst(m_file, QLX_CONST_GRP, key.constData(), bounds) != QLX_OK) {
        qlx_free(bounds);
        return false;
    }
    QStringList leftGroups;
    for (const QString& member : elements) {
        KElt* element = elt(member);
        // Leaving the library is not reported; leaving any other group is.
        if (KElt* parent = getVisibleFather(element)) {
            if (nameOf(parent) != ImportAudioGrpName)
                leftGroups.append(member);
            detachSon(m_file, parent->name, element->name);
        }
        addSon(m_file, key.constData(), element->name);
    }
    for (const QString& member : leftGroups)
        emit removedEltFromGroup(member);
    emit addedGroup(name);
    return true;
}

// Moves a track or structure group into a structure group or the library, taking it out of its
// current visible parent. The library accepts tracks only, and a group cannot be moved into
// itself.
bool KCtrlFile::addEltInGroup(const QString& group, const QString& element)
{
    EditStep step(
        this,
        QCoreApplication::translate("KObjFile", "Déplacer « %1 » dans « %2 »").arg(element, group));
    const EConst kind = getConstraintType(group);
    KElt* target = constraint(group);
    KElt* member = elt(element);
    if ((kind != ConstGroup && kind != ConstImportGroup) || !member || member == target)
        return false;
    const bool isTrackMember = member->kind == QLX_ELT_TRACK;
    if (!isTrackMember && getConstraintType(element) != ConstGroup)
        return false;
    if (kind == ConstImportGroup && !isTrackMember)
        return false;
    if (isParent(element, group))
        return false;
    KElt* parent = getVisibleFather(member);
    // Already directly in that group: success, with nothing changed and no signal.
    if (parent == target)
        return true;
    if (parent)
        detachSon(m_file, parent->name, member->name);
    addSon(m_file, target->name, member->name);
    QStringList removed;
    // Going back to the library detaches the track from its rules and deletes rules left without
    // meaning.
    if (kind == ConstImportGroup)
        leaveRules(member, removed);
    emitRemoved(removed);
    if (parent && nameOf(parent) != ImportAudioGrpName)
        emit removedEltFromGroup(element);
    emit modifiedElement(group);
    return true;
}

// Takes a direct son out of a group. Fails when the element is not listed among the group's sons.
bool KCtrlFile::removeEltFromGroup(const QString& group, const QString& element)
{
    EditStep step(
        this,
        QCoreApplication::translate("KObjFile", "Sortir « %1 » de « %2 »").arg(element, group));
    const EConst kind = getConstraintType(group);
    KElt* source = constraint(group);
    KElt* member = elt(element);
    if ((kind != ConstGroup && kind != ConstImportGroup) || !member ||
        !g_slist_find(constChunkOf(source)->sons, member))
        return false;
    detachSon(m_file, source->name, member->name);
    QStringList removed;
    // A track leaving a structure group goes back to the library and out of its rules. A group
    // leaving a group, or a track leaving the library, is only detached and ends with no group
    // above it.
    if (kind == ConstGroup && member->kind == QLX_ELT_TRACK) {
        if (KElt* library = importGroup())
            addSon(m_file, library->name, member->name);
        leaveRules(member, removed);
    }
    emitRemoved(removed);
    emit removedEltFromGroup(element);
    return true;
}

bool KCtrlFile::setGroupMinMaxPlay(const QString& group, int minPlay, int maxPlay)
{
    EditStep step(this,
                  QCoreApplication::translate("KObjFile", "Modifier le groupe « %1 »").arg(group));
    int* bounds = getConstraintType(group) == ConstGroup ? boundsOf(constraint(group)) : nullptr;
    // Only min of at least 0 and max of at least min are checked. A max above the member count is
    // accepted here, while creation clamps it.
    if (!bounds || minPlay < 0 || maxPlay < minPlay)
        return false;
    bounds[0] = minPlay;
    bounds[1] = maxPlay;
    emit modifiedElement(group);
    return true;
}

// Removes a track, a rule or a structure group. A group takes its subgroups with it and sends its
// tracks back to the library. Every name gone is reported through removedElement.
bool KCtrlFile::removeElement(const QString& name)
{
    EditStep step(
        this, QCoreApplication::translate("KObjFile", "Supprimer « %1 »").arg(displayName(name)));
    KElt* element = elt(name);
    if (!element)
        return false;
    const EConst kind = getConstraintType(name);
    QStringList removed;
    // A track leaves its rules first, then is removed. When the engine refuses, the rules already
    // deleted are still reported.
    if (element->kind == QLX_ELT_TRACK) {
        leaveRules(element, removed);
        if (removeTrack(m_file, element->name) != QLX_OK) {
            emitRemoved(removed);
            return false;
        }
        m_monoExport.remove(name);
        removed.append(name);
        emitRemoved(removed);
        return true;
    }
    // The library cannot be removed, and neither can any other element without a constraint type.
    if (kind == ConstImportGroup || kind == NotAConst)
        return false;
    // Any other rule is deleted as a single element.
    if (kind != ConstGroup) {
        if (!deleteEngineElt(name))
            return false;
        emit removedElement(name);
        return true;
    }
    // A structure group: the groups below go, the tracks below go back to
    // the library.
    QList<KElt*> groups;
    // Breadth-first walk over the subgroups whose visible father is the group being walked.
    // Prepending puts the deepest groups first, so children are deleted before their parents. For
    // example, A holding B holding C gives the order C, B, A.
    QList<KElt*> pending{element};
    while (!pending.isEmpty()) {
        KElt* group = pending.takeFirst();
        groups.prepend(group);
        for (KElt* son : sonsOf(group))
            if (getVisibleFather(son) == group && constChunkOf(son))
                pending.append(son);
    }
    QStringList movedTracks;
    KElt* library = importGroup();
    // Every track below goes back to the library and leaves its rules before any group is deleted.
    for (KElt* track : tracksBelow(element)) {
        if (KElt* parent = getVisibleFather(track))
            detachSon(m_file, parent->name, track->name);
        if (library)
            addSon(m_file, library->name, track->name);
        leaveRules(track, removed);
        movedTracks.append(nameOf(track));
    }
    QStringList groupNames;
    for (KElt* group : groups)
        groupNames.append(nameOf(group));
    // Each group leaves its rules before its deletion. A failure stops the loop and reports what
    // is already gone, without the removedEltFromGroup signals for the moved tracks.
    for (const QString& groupName : groupNames) {
        leaveRules(elt(groupName), removed);
        if (!deleteEngineElt(groupName)) {
            emitRemoved(removed);
            return false;
        }
        removed.append(groupName);
    }
    for (const QString& track : movedTracks)
        emit removedEltFromGroup(track);
    emitRemoved(removed);
    return true;
}

// --- Rules ---------------------------------------------------------------------

QString KCtrlFile::createImply(const QString& implying, const QStringList& implied,
                               const QString& description)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Créer une implication"));
    // The implying element must be a structure element that is not always on. The list must not be
    // empty, and the description must pass safeText.
    if (!isStructureElt(elt(implying)) || isNotMute(implying) || implied.isEmpty() ||
        !safeText(description))
        return QString();
    QStringList members = implied;
    members.removeDuplicates();
    // Each implied member must differ from the implying one and be a structure element. It must
    // also not be an always-on track.
    for (const QString& member : members)
        if (member == implying || !isStructureElt(elt(member)) ||
            (isTrack(member) && isNotMute(member)))
            return QString();
    const QString name = freeRuleName(QStringLiteral("__Imply__"));
    const QByteArray key = name.toUtf8();
    // The implying element is stored as the constraint's params, a qlx_strdup copy, while the
    // implied ones become its sons.
    char* params = qlx_strdup(implying.toUtf8().constData());
    if (!params || createConst(m_file, QLX_CONST_IMPL, key.constData(), params) != QLX_OK) {
        qlx_free(params);
        return QString();
    }
    // The rule is hidden in the engine, like the exclusion and always-on groups made below.
    hideElt(m_file, key.constData());
    if (!description.isEmpty())
        setEltComment(m_file, key.constData(), description.toUtf8().constData());
    for (const QString& member : members)
        addSon(m_file, key.constData(), member.toUtf8().constData());
    return name;
}

// Creates an exclusion rule over two or more structure elements and gives its generated name, or
// an empty string when refused.
QString KCtrlFile::createExclu(const QStringList& elements, const QString& description)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Créer une exclusion"));
    QStringList members = elements;
    // Duplicates fail the call, and at least two distinct members are needed.
    if (members.removeDuplicates() != 0 || members.size() < 2 || !safeText(description))
        return QString();
    for (const QString& member : members)
        if (!isStructureElt(elt(member)) || (isTrack(member) && isNotMute(member)))
            return QString();
    const QString name = freeRuleName(QStringLiteral("__Exclu__"));
    const QByteArray key = name.toUtf8();
    // The exclusion is a hidden group constraint that lets at most one member play.
    int* bounds = newBounds(0, 1);
    if (!bounds || createConst(m_file, QLX_CONST_GRP, key.constData(), bounds) != QLX_OK) {
        qlx_free(bounds);
        return QString();
    }
    hideElt(m_file, key.constData());
    if (!description.isEmpty())
        setEltComment(m_file, key.constData(), description.toUtf8().constData());
    for (const QString& member : members)
        addSon(m_file, key.constData(), member.toUtf8().constData());
    return name;
}

// Only names with a constraint type other than the library go on to removeElement.
bool KCtrlFile::removeConstraint(const QString& name)
{
    EditStep step(
        this, QCoreApplication::translate("KObjFile", "Supprimer « %1 »").arg(displayName(name)));
    const EConst kind = getConstraintType(name);
    if (kind == NotAConst || kind == ConstImportGroup)
        return false;
    return removeElement(name);
}

// --- Levels and status ----------------------------------------------------------------

bool KCtrlFile::setElementLevel(const QString& name, int level, TypeMixSolver solver,
                                bool setAsDefault)
{
    // Current levels are tried, not stored: only default levels are an edit.
    EditStep step(setAsDefault ? this : nullptr,
                  QCoreApplication::translate("KObjFile", "Niveau de « %1 »").arg(name),
                  QStringLiteral("level:") + name);
    // Unknown elements and elements without a level are refused.
    KElt* element = elt(name);
    if (!element || !element->level)
        return false;
    QStringList moved;
    // KMixSolver::solve gives (name, step) pairs for the elements to move. changeLevel takes the
    // difference, so a step of 7 on a level at 4 passes +3.
    for (const auto& change : KMixSolver::solve(m_file, name, level, solver)) {
        KElt* target = elt(change.first);
        changeLevel(target, change.second - target->level->step);
        if (setAsDefault)
            setDefaultStep(target, change.second);
        moved.append(change.first);
    }
    // When the solver did not move the element itself but its default still differs, the default
    // is set anyway and the name is put first in the signal.
    if (setAsDefault && element->level->defaultStep != element->level->step) {
        setDefaultStep(element, element->level->step);
        if (!moved.contains(name))
            moved.prepend(name);
    }
    if (!moved.isEmpty())
        emit levelChanged(moved);
    return true;
}

bool KCtrlFile::setEltMute(const QString& name, bool mute)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Muet de « %1 »").arg(name));
    // Only the element's existence is checked before the engine call.
    if (!isElement(name))
        return false;
    ::setEltMute(m_file, name.toUtf8().constData(), mute ? 1 : 0);
    return true;
}

bool KCtrlFile::setEltSolo(const QString& name, bool solo)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Solo de « %1 »").arg(name));
    if (!isElement(name))
        return false;
    ::setEltSolo(m_file, name.toUtf8().constData(), solo ? 1 : 0);
    return true;
}

void KCtrlFile::resetSoloMute()
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Muet et solo remis à zéro"));
    // Mute and solo of the whole document are cleared in one engine call.
    clearMuteSolo(m_file);
}

// Makes a track or a structure group always play. Library tracks are refused.
bool KCtrlFile::setEltNotMute(const QString& name, bool notMute)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Toujours actif « %1 »").arg(name));
    KElt* element = elt(name);
    if (!element)
        return false;
    if (element->kind == QLX_ELT_TRACK) {
        if (isInLibrary(element))
            return false;
        const QString group = NotMuteGroupPrefix + name;
        if (notMute && !isNotMute(name)) {
            // A track that is a member of an implication or exclusion, or that implies something,
            // cannot become always on.
            for (KElt* father : fathersOf(element)) {
                const EConst kind = getConstraintType(nameOf(father));
                if (kind == ConstImply || kind == ConstExclu)
                    return false;
            }
            for (const QString& rule : contraintNames())
                if (getConstraintType(rule) == ConstImply && getImplying(rule) == name)
                    return false;
            const QByteArray key = group.toUtf8();
            // For a track, always on is a hidden group named NotMuteGroupPrefix plus the track
            // name, with bounds 1..1, holding only that track.
            int* bounds = newBounds(1, 1);
            if (!bounds || createConst(m_file, QLX_CONST_GRP, key.constData(), bounds) != QLX_OK) {
                qlx_free(bounds);
                return false;
            }
            hideElt(m_file, key.constData());
            addSon(m_file, key.constData(), element->name);
        } else if (!notMute && isNotMute(name) && !deleteEngineElt(group)) {
            return false;
        }
        emit modifiedElement(name);
        return true;
    }
    // For a structure group, always on raises both bounds to at least 1, so 0..0 becomes 1..1 and
    // 0..3 becomes 1..3. Turning it off only drops min to 0. An empty group cannot be made always
    // on.
    int* bounds = getConstraintType(name) == ConstGroup ? boundsOf(element) : nullptr;
    if (!bounds || (notMute && constChunkOf(element)->sonCount == 0))
        return false;
    if (notMute) {
        bounds[0] = std::max(bounds[0], 1);
        bounds[1] = std::max(bounds[1], 1);
    } else {
        bounds[0] = 0;
    }
    emit modifiedElement(name);
    return true;
}

// m_monoExport records the tracks to export in mono. Stereo needs at least two channels, while
// mono is accepted for any track.
bool KCtrlFile::setExportToStereo(const QString& track, bool stereo)
{
    EditStep step(this,
                  QCoreApplication::translate("KObjFile", "Export stéréo de « %1 »").arg(track));
    if (!isTrack(track) || (stereo && getTrackChannels(track) < 2))
        return false;
    if (stereo)
        m_monoExport.remove(track);
    else
        m_monoExport.insert(track);
    emit modifiedElement(track);
    return true;
}

// Starts or stops an element, appending to changed the names whose playing state moved. With
// useConstraints set, it also follows implications, exclusions and group maxima along the
// element's chain of visible fathers.
void KCtrlFile::applyStatus(KElt* element, bool play, bool useConstraints, QStringList& changed,
                            QSet<KElt*>& visited)
{
    // visited stops cycles through implications and repeat visits within one call.
    if (!element || visited.contains(element))
        return;
    visited.insert(element);
    // Stopping acts on every track below and follows no rule.
    if (!play) {
        for (KElt* track : tracksBelow(element))
            setTrackPlaying(track, false, changed);
        return;
    }
    // Starting a group already playing does nothing. Otherwise only its first track below is
    // started, and that track pulls in the rules.
    if (element->kind != QLX_ELT_TRACK) {
        if (element->status > 0)
            return;
        const QList<KElt*> tracks = tracksBelow(element);
        if (!tracks.isEmpty())
            applyStatus(tracks.first(), true, useConstraints, changed, visited);
        return;
    }
    setTrackPlaying(element, true, changed);
    if (!useConstraints)
        return;
    // The chain is the element and its visible ancestors, capped at 4096 links, and the rules of
    // each link apply.
    QList<KElt*> chain;
    for (KElt* e = element; e && chain.size() < 4096; e = getVisibleFather(e))
        chain.append(e);
    for (KElt* link : chain) {
        const QString linkName = nameOf(link);
        // What it implies starts.
        for (const QString& rule : contraintNames())
            if (getConstraintType(rule) == ConstImply && getImplying(rule) == linkName)
                for (KElt* implied : sonsOf(constraint(rule)))
                    applyStatus(implied, true, true, changed, visited);
        // Its exclusions stop the other members.
        for (KElt* father : fathersOf(link))
            if (getConstraintType(nameOf(father)) == ConstExclu)
                for (KElt* other : sonsOf(father))
                    if (!chain.contains(other))
                        for (KElt* track : tracksBelow(other))
                            setTrackPlaying(track, false, changed);
        // A group over its max stops its other members, in member order.
        KElt* group = getVisibleFather(link);
        // Only structure groups with a max of at least 1 limit their members; a max of 0 sets no
        // limit here.
        const int* bounds =
            group && getConstraintType(nameOf(group)) == ConstGroup ? boundsOf(group) : nullptr;
        if (!bounds || bounds[1] < 1)
            continue;
        // Counts the playing sons, then stops sons other than the link, in member order, until the
        // count is down to max. For example, max 1 with sons A, B and C playing and link C stops A
        // and then B.
        int playing = 0;
        for (KElt* son : sonsOf(group))
            playing += son->status > 0 ? 1 : 0;
        for (KElt* son : sonsOf(group)) {
            if (playing <= bounds[1])
                break;
            if (son != link && son->status > 0) {
                for (KElt* track : tracksBelow(son))
                    setTrackPlaying(track, false, changed);
                --playing;
            }
        }
    }
}

bool KCtrlFile::setEltStatus(const QString& name, bool play, bool useConstraints)
{
    KElt* element = elt(name);
    if (!element)
        return false;
    QStringList changed;
    QSet<KElt*> visited;
    // One call fills changed and visited, and a single signal lists all status changes.
    applyStatus(element, play, useConstraints, changed, visited);
    if (!changed.isEmpty())
        emit eltStatusChanged(changed);
    return true;
}

void KCtrlFile::setEltsStatus(bool play, bool useConstraints)
{
    QStringList changed;
    QSet<KElt*> visited;
    // Every structure track gets the same status. visited is shared, so rules reached once are not
    // applied again.
    for (const QString& track : getTrackNames())
        if (KElt* element = elt(track); isStructureElt(element))
            applyStatus(element, play, useConstraints, changed, visited);
    if (!changed.isEmpty())
        emit eltStatusChanged(changed);
}

void KCtrlFile::resetEltsStatus()
{
    QStringList changed;
    QStringList moved;
    // Names are gathered before quietDocument so the signals list only elements whose status or
    // level actually changes.
    for (const QString& name : getElementNames()) {
        KElt* element = elt(name);
        if (element->status > 0)
            changed.append(name);
        if (element->level && element->level->step != element->level->defaultStep)
            moved.append(name);
    }
    quietDocument(m_file);
    if (!changed.isEmpty())
        emit eltStatusChanged(changed);
    if (!moved.isEmpty())
        emit levelChanged(moved);
}

// --- Mixes ---------------------------------------------------------------------------

bool KCtrlFile::saveCurrentMix(const QString& name)
{
    EditStep step(this,
                  QCoreApplication::translate("KObjFile", "Enregistrer le Qlmix « %1 »").arg(name));
    if (name.isEmpty() || !safeText(name))
        return false;
    // An existing mix is replaced, so its equaliser is copied from it; for a new mix the equaliser
    // comes from the current selection. The copy is put back on the saved mix and the local copy
    // freed afterwards.
    const bool existed = isMix(name);
    const QString oldDefault = getDefaultMix();
    const QByteArray key = name.toUtf8();
    // The engine's copy of the selection drops the equaliser: keep the
    // replaced mix's (or the selection's) own.
    KMix* source = existed ? getNamedMix(m_file->mixes, key.constData()) : m_file->mixes->current;
    KEqualization* eq =
        getMixEqualizer(source) ? dupEqualization(getMixEqualizer(source)) : nullptr;
    if (::saveCurrentMix(m_file, key.constData()) != QLX_OK) {
        freeEqualization(&eq);
        return false;
    }
    if (eq) {
        setMixEqualizer(getNamedMix(m_file->mixes, key.constData()), eq);
        freeEqualization(&eq);
    }
    if (existed)
        emit mixChanged();
    else
        emit mixAdded(name);
    // The default mix is compared before and after, and the signal follows only an actual change.
    if (getDefaultMix() != oldDefault)
        emit newDefaultMix(getDefaultMix());
    return true;
}

bool KCtrlFile::removeMix(const QString& name)
{
    EditStep step(this,
                  QCoreApplication::translate("KObjFile", "Supprimer le Qlmix « %1 »").arg(name));
    if (!isMix(name))
        return false;
    const bool wasDefault = getDefaultMix() == name;
    if (::removeMix(m_file, name.toUtf8().constData()) != QLX_OK)
        return false;
    if (wasDefault) {
        // The engine takes any remaining mix; the first by name is predictable.
        QStringList remaining = getMixNames();
        // Sorting makes the new default the first remaining name in string order.
        remaining.sort();
        if (!remaining.isEmpty())
            setDefaultMixByName(m_file, remaining.first().toUtf8().constData());
    }
    // The playing mix is forgotten when it is the one removed.
    if (m_mixOnPlay == name)
        m_mixOnPlay.clear();
    emit mixRemoved(name);
    if (wasDefault && !getDefaultMix().isEmpty())
        emit newDefaultMix(getDefaultMix());
    return true;
}

bool KCtrlFile::renameMix(const QString& oldName, const QString& newName)
{
    EditStep step(this,
                  QCoreApplication::translate("KObjFile", "Renommer le Qlmix « %1 »").arg(oldName));
    // The new name must be non-empty, pass safeText and not name another mix.
    if (!isMix(oldName) || newName.isEmpty() || !safeText(newName) || isMix(newName))
        return false;
    if (renameMixes(m_file, oldName.toUtf8().constData(), newName.toUtf8().constData()) != QLX_OK)
        return false;
    if (m_mixOnPlay == oldName)
        m_mixOnPlay = newName;
    emit renamedMix(oldName, newName);
    return true;
}

bool KCtrlFile::setCurrentMix(const QString& mix)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Ouvrir le Qlmix « %1 »").arg(mix));
    if (!isMix(mix))
        return false;
    // Play status and level of every element are recorded before selectMix and compared after, so
    // only the elements the mix changed are signalled.
    QMap<QString, bool> playing;
    QMap<QString, int> levels;
    for (const QString& name : getElementNames()) {
        playing.insert(name, isPlay(name));
        levels.insert(name, getElementLevel(name));
    }
    if (selectMix(m_file, mix.toUtf8().constData()) != QLX_OK)
        return false;
    QStringList changed;
    QStringList moved;
    for (auto it = playing.cbegin(); it != playing.cend(); ++it) {
        if (isPlay(it.key()) != it.value())
            changed.append(it.key());
        if (getElementLevel(it.key()) != levels.value(it.key()))
            moved.append(it.key());
    }
    if (!changed.isEmpty())
        emit eltStatusChanged(changed);
    if (!moved.isEmpty())
        emit levelChanged(moved);
    emit mixChanged();
    return true;
}

bool KCtrlFile::setMixAsDefault(const QString& mix)
{
    EditStep step(this,
                  QCoreApplication::translate("KObjFile", "Qlmix par défaut « %1 »").arg(mix));
    if (!isMix(mix) || setDefaultMixByName(m_file, mix.toUtf8().constData()) != QLX_OK)
        return false;
    emit newDefaultMix(mix);
    return true;
}

void KCtrlFile::setMasterLvl(int level)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Niveau général"),
                  QStringLiteral("master-level"));
    // The step is clamped to QLX_STEP_MIN..QLX_STEP_MAX, then turned into a gain. The merge key
    // lets a run of master changes join one history step.
    setMasterLevel(m_file,
                   KMixSolver::gainOfStep(std::clamp<int>(level, QLX_STEP_MIN, QLX_STEP_MAX)));
}

void KCtrlFile::setMasterPan(double pan)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Panoramique général"),
                  QStringLiteral("master-pan"));
    ::setMasterPan(m_file, pan);
}

// --- Names ------------------------------------------------------------------------------

bool KCtrlFile::renameElt(const QString& oldName, const QString& newName)
{
    EditStep step(
        this, QCoreApplication::translate("KObjFile", "Renommer « %1 »").arg(displayName(oldName)));
    // Renames any element but the library, equivalences and always-on groups, keeping the names
    // tied to it in step.
    KElt* element = elt(oldName);
    const EConst kind = getConstraintType(oldName);
    // The import group keeps its name; equivalences and "always on" groups
    // follow their rule or track.
    if (!element || kind == ConstImportGroup || kind == ConstEquiv || kind == ConstNotMute ||
        oldName == newName)
        return false;
    if (kind == ConstRuleGroup) {
        // A rule group stays one: its new name carries the prefix too.
        if (!newName.startsWith(RuleGroupPrefix) || newName.size() == RuleGroupPrefix.size() ||
            !safeText(newName) || isElement(newName) || isElement(equivNameOf(newName)))
            return false;
    } else if (!isNameFree(newName)) {
        return false;
    }
    // A track's always-on group is named after it, so it is renamed too. A clash with an existing
    // group for the new name fails the call before anything changes.
    const QString notMute = NotMuteGroupPrefix + oldName;
    const bool hasNotMute = element->kind == QLX_ELT_TRACK && isNotMute(oldName);
    if (hasNotMute && isElement(NotMuteGroupPrefix + newName))
        return false;
    if (::renameElt(m_file, oldName.toUtf8().constData(), newName.toUtf8().constData()) != QLX_OK)
        return false;
    if (hasNotMute)
        ::renameElt(m_file, notMute.toUtf8().constData(),
                    (NotMuteGroupPrefix + newName).toUtf8().constData());
    // A rule group's equivalence follows it under equivNameOf(newName).
    if (kind == ConstRuleGroup && isElement(equivNameOf(oldName)))
        ::renameElt(m_file, equivNameOf(oldName).toUtf8().constData(),
                    equivNameOf(newName).toUtf8().constData());
    // The mono export choice moves to the new name.
    if (m_monoExport.remove(oldName))
        m_monoExport.insert(newName);
    emit renamedElement(oldName, newName);
    return true;
}

bool KCtrlFile::setVisibleToExport(const QString& track, bool visible)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Visibilité de « %1 »").arg(track));
    if (!isTrack(track))
        return false;
    const QByteArray key = track.toUtf8();
    // Visibility to export is the engine's show or hide flag on the track.
    if (visible)
        showElt(m_file, key.constData());
    else
        hideElt(m_file, key.constData());
    emit modifiedElement(track);
    return true;
}

// --- Document -----------------------------------------------------------------------------

bool KCtrlFile::loadFromXmlObj(KXml* description, const QSet<QString>& withoutAudio)
{
    m_lastError.clear();
    // A missing or null description is reported as a parameter error.
    if (!description || description->isNull()) {
        m_lastError = KProjectReader::failureReason(QLX_ERR_PARAM);
        return false;
    }
    QSet<QString> mono;
    int result = QLX_OK;
    // The reader also gives back the mono export set, which is kept alongside the new document.
    KFile* file =
        KProjectReader::readDescription(description->node(), mono, withoutAudio, &result);
    if (!file) {
        m_lastError = KProjectReader::failureReason(result);
        return false;
    }
    // The loaded document starts quiet with an empty history, and replaceDocument frees the one
    // before.
    quietDocument(file);
    replaceDocument(file, mono);
    clearHistory();
    emit reloaded();
    return true;
}

// Keeps a copy of the document and its mono set, with the history position and epoch of that
// moment. RestoreBackup uses them to tell whether the steps since can simply be cut.
bool KCtrlFile::ActiveBackup()
{
    KFile* copy = copyKFile(m_file);
    if (!copy)
        return false;
    freeKFile(m_backup);
    m_backup = copy;
    m_backupMono = m_monoExport;
    // An open gesture is settled first, so the recorded position includes it.
    settleGesture();
    m_backupPosition = m_history.position();
    m_backupEpoch = m_historyEpoch;
    return true;
}

bool KCtrlFile::RestoreBackup()
{
    // The backup stays in place, so it can be restored more than once.
    KFile* copy = m_backup ? copyKFile(m_backup) : nullptr;
    if (!copy)
        return false;
    settleGesture();
    // The steps taken since the backup are declined with it; when the
    // history moved otherwise since, going back is a step of its own.
    if (m_editDepth == 0 && m_backupPosition >= 0 && m_backupEpoch == m_historyEpoch &&
        m_history.truncateTo(m_backupPosition)) {
        replaceDocument(copy, m_backupMono);
        // The present snapshot described the discarded state, so it is dropped and taken again at
        // the next edit.
        dropPresent();
        emit reloaded();
        emit historyChanged();
        return true;
    }
    {
        // Otherwise the restoration is recorded as a step of its own that can be undone.
        EditStep step(this, QCoreApplication::translate(
                                "KObjFile", "Abandonner les modifications de la règle"));
        replaceDocument(copy, m_backupMono);
    }
    emit reloaded();
    return true;
}

// --- History ---------------------------------------------------------------------

quint64 KCtrlFile::stateHash()
{
    // The hash covers the document description, then folds in each element's mute and solo as
    // mute*2+solo+1 by multiply-and-add, so a change in either alters it. Gives 0 from the
    // description part when no description is made.
    std::unique_ptr<KXml> description(describeDocument(false));
    quint64 hash = description ? qHash(description->exportToStream(), 0x5157) : 0;
    for (int i = 0; i < m_file->eltCount; ++i)
        if (const KElt* element = m_file->eltArray[i])
            hash = hash * 1099511628211ULL + quint64(element->mute * 2 + element->solo + 1);
    return hash;
}

KEditHistory::Snapshot KCtrlFile::takeSnapshot(quint64 hash)
{
    KEditHistory::Snapshot snapshot;
    // The heap the copy takes; other threads allocating meanwhile make it a
    // close estimate.
    const size_t before = mallinfo2().uordblks;
    snapshot.file = copyKFile(m_file);
    const size_t after = mallinfo2().uordblks;
    snapshot.bytes = after > before ? qint64(after - before) : 0;
    // At least four KFile sizes are counted, so a snapshot never weighs zero even when the heap
    // measure shows no growth.
    snapshot.bytes = std::max<qint64>(snapshot.bytes, qint64(sizeof(KFile)) * 4);
    snapshot.mono = m_monoExport;
    snapshot.hash = hash;
    return snapshot;
}

void KCtrlFile::keepPresent()
{
    // A present snapshot is taken only when none is held.
    if (!m_present.file)
        m_present = takeSnapshot(stateHash());
}

void KCtrlFile::dropPresent()
{
    KEditHistory::release(m_present);
    m_present = {};
}

// Nested steps only raise the depth, and the outermost one decides. It merges into the last
// history step when a gesture is open with the same non-empty key and nothing to redo. Otherwise
// any open gesture is settled and the pre-edit state is kept as the present.
void KCtrlFile::openEditStep(const QString& label, const QString& mergeKey)
{
    if (m_editDepth++ > 0)
        return;
    m_editLabel = label;
    m_editKey = mergeKey;
    const KEditHistory::Step* last = m_history.last();
    m_editMerging = m_gestureOpen && !mergeKey.isEmpty() && last && last->mergeKey == mergeKey &&
                    !m_history.canRedo();
    if (m_editMerging)
        return;
    settleGesture();
    keepPresent();
}

void KCtrlFile::closeEditStep()
{
    // Only the outermost close acts, and a merged step records nothing more.
    if (m_editDepth <= 0 || --m_editDepth > 0 || m_editMerging)
        return;
    if (!m_present.file)
        return; // the copy failed: the step cannot be taken back
    const quint64 hash = stateHash();
    // An unchanged hash pushes no step and keeps the snapshot as the present.
    if (hash == m_present.hash)
        return;
    if (!m_editKey.isEmpty()) {
        // The gesture's later edits join this step without a look at the
        // document; it is judged again when the gesture ends.
        m_history.push({m_editLabel, m_editKey, m_present});
        // The present snapshot now belongs to the pushed step. The next present is taken when the
        // gesture settles.
        m_present = {};
        m_gestureOpen = true;
        emit historyChanged();
        return;
    }
    // The pre-edit snapshot goes into the step, and the post-edit state becomes the new present,
    // reusing the hash already computed.
    m_history.push({m_editLabel, QString(), m_present});
    m_present = takeSnapshot(hash);
    emit historyChanged();
}

// Ends an open gesture. When the document's hash equals the before-state of the last step, the
// step is taken back out and its state becomes the present; a slider dragged away and back, for
// example, leaves no step. Otherwise a fresh snapshot becomes the present.
void KCtrlFile::settleGesture()
{
    if (!m_gestureOpen)
        return;
    m_gestureOpen = false;
    const quint64 hash = stateHash();
    const KEditHistory::Step* last = m_history.last();
    dropPresent();
    if (last && last->state.hash == hash) {
        m_present = m_history.takeLast().state;
        emit historyChanged();
    } else {
        m_present = takeSnapshot(hash);
    }
}

void KCtrlFile::beginEdit(const QString& label, const QString& mergeKey)
{
    openEditStep(label, mergeKey);
}

void KCtrlFile::endEdit()
{
    closeEditStep();
}

void KCtrlFile::endGesture()
{
    // Ignored while an edit is open, since closeEditStep still has to judge it.
    if (m_editDepth == 0)
        settleGesture();
}

void KCtrlFile::restoreSnapshot(const KEditHistory::Snapshot& snapshot)
{
    // The snapshot is copied so the history keeps its own file. A failed copy leaves the document
    // as it is.
    KFile* copy = copyKFile(snapshot.file);
    if (!copy)
        return;
    replaceDocument(copy, snapshot.mono);
}

bool KCtrlFile::undo()
{
    if (m_editDepth > 0)
        return false;
    settleGesture();
    if (!m_history.canUndo())
        return false;
    keepPresent();
    // m_history.undo receives the present state, to redo it later, and gives back the state from
    // before the step, which becomes the new present.
    const KEditHistory::Snapshot before = m_history.undo(m_present);
    restoreSnapshot(before);
    m_present = before;
    // The epoch change tells RestoreBackup the history moved since the backup.
    ++m_historyEpoch;
    emit reloaded();
    emit historyChanged();
    return true;
}

bool KCtrlFile::redo()
{
    if (m_editDepth > 0 || !m_history.canRedo())
        return false;
    settleGesture();
    keepPresent();
    // Mirrors undo: the present goes to the history, and the state after the step comes back as
    // the new present.
    const KEditHistory::Snapshot after = m_history.redo(m_present);
    restoreSnapshot(after);
    m_present = after;
    ++m_historyEpoch;
    emit reloaded();
    emit historyChanged();
    return true;
}

void KCtrlFile::clearHistory()
{
    m_history.clear();
    dropPresent();
    m_gestureOpen = false;
    // With no history, a backup can no longer be restored by cutting steps.
    m_backupPosition = -1;
    ++m_historyEpoch;
    emit historyChanged();
}

void KCtrlFile::markSaved()
{
    settleGesture();
    // An open gesture is settled first, so the saved position includes it.
    m_history.setSavedPoint(m_history.position());
}

void KCtrlFile::forgetSavedPoint()
{
    // -1 marks that no history position is the saved one.
    m_history.setSavedPoint(-1);
}

namespace
{

// The interactive file's document: a copy without the library, with the
// mono exports mixed down into folder and the launch mix set up.
KFile* exportCopy(KFile* source, const QSet<QString>& mono, KObjFile::EDefMix defMix,
                  const QString& folder)
{
    KFile* copy = copyKFile(source);
    if (!copy)
        return nullptr;
    bool ok = true;
    const QByteArray library = KObjFile::ImportAudioGrpName.toUtf8();
    // The library's tracks are removed, then the library itself. ok is chained, so the first
    // failure skips every later step.
    if (KElt* group = getElt(copy, library.constData())) {
        QList<QByteArray> tracks;
        for (KElt* son : sonsOf(group))
            if (son->kind == QLX_ELT_TRACK)
                tracks.append(QByteArray(son->name));
        for (const QByteArray& track : tracks)
            ok = ok && removeTrack(copy, track.constData()) == QLX_OK;
        ok = ok && deleteElt(copy, library.constData()) == QLX_OK;
    }
    // A copy with no track left is not exported.
    ok = ok && countTracks(copy) > 0;
    int converted = 0;
    // Each mono track with at least two channels is converted into folder as mono1.wav, mono2.wav
    // and so on, and the copy's track is pointed at that file. The source document keeps its own
    // audio.
    for (const QString& track : mono) {
        const QByteArray key = track.toUtf8();
        KTrackChunk* chunk = trackChunkOf(getElt(copy, key.constData()));
        if (!ok || !chunk || !chunk->audioPath || getTrackChannels(copy, chunk) < 2)
            continue;
        const QByteArray target =
            QDir(folder).filePath(QStringLiteral("mono%1.wav").arg(++converted)).toUtf8();
        ok = convertToMono(chunk->audioPath, target.constData()) == QLX_OK &&
             attachAudioFile(copy, key.constData(), target.constData()) == QLX_OK;
    }
    const char* launch = "RANDOM";
    // AllTracksMix builds a new mix holding every track of the copy and inserts it as the default
    // mix.
    if (ok && defMix == KObjFile::AllTracksMix) {
        launch = "ALL";
        KMix* all = newMixNamed(KObjFile::AllTracksMixName.toUtf8().constData());
        ok = all != nullptr;
        for (int i = 0; ok && i < copy->eltCount; ++i)
            if (KTrackChunk* chunk = trackChunkOf(copy->eltArray[i]))
                ok = addTrackToMix(all, chunk) == QLX_OK;
        if (ok)
            ok = insertMix(copy, all, QLX_MIX_DEFAULT) == QLX_OK;
        else
            freeMix(all);
    } else if (ok && defMix == KObjFile::DefaultMix) {
        launch = "DEFAULT";
        ok = getDefaultMix(copy->mixes) != nullptr;
    }
    // The launch choice is written into the copy's song info under LaunchInfoKey; any failure
    // frees the copy and gives null.
    ok = ok && setSongInfo(copy, KObjFile::LaunchInfoKey.toUtf8().constData(), launch) == QLX_OK;
    if (!ok) {
        freeKFile(copy);
        return nullptr;
    }
    return copy;
}

} // namespace

// Exports an adjusted copy of the document, reporting progress and cancellation through progress
// when one is given. Returns true when the engine result is 1 or more.
bool KCtrlFile::exportToQuelmFile(const QString& path, const KStreamFormat* format,
                                  KObjProgress* progress, EDefMix defMix)
{
    if (progress)
        progress->setState(KObjProgress::Running);
    // The temporary folder holds the mono conversions and is deleted when the function returns,
    // after the export thread has joined.
    QTemporaryDir folder;
    KFile* copy = path.isEmpty() || !folder.isValid()
                      ? nullptr
                      : exportCopy(m_file, m_monoExport, defMix, folder.path());
    int result = 0; // no copy: nothing to export
    if (copy) {
        // The engine writes on a thread of its own while this one passes its
        // progress on; only that thread touches the copy.
        KProgress* engineProgress = newProgress();
        const QByteArray target = path.toUtf8();
        std::atomic<bool> done{false};
        // A cancel already requested is passed to the engine before the thread starts.
        if (progress && engineProgress && progress->isCancelRequested())
            setProgressState(engineProgress, QLX_PROGRESS_ABORTED);
        std::thread job([&] {
            result = exportToQuelm(target.constData(), copy, format, engineProgress);
            done = true;
        });
        // Every 50 ms the loop forwards a cancel request and copies the engine's ratio, clamped at
        // 0.
        while (!done) {
            if (progress && engineProgress) {
                if (progress->isCancelRequested())
                    setProgressState(engineProgress, QLX_PROGRESS_ABORTED);
                progress->setProg(std::max(0.0, getProgressRatio(engineProgress)));
            }
            QThread::msleep(50);
        }
        job.join();
        freeProgress(&engineProgress);
        freeKFile(copy);
    }
    // A result of 1 or more is success; 0 and below get a message from exportFailureReason.
    m_lastError =
        result >= 1 ? QString()
                    : exportFailureReason(path, result, progress && progress->isCancelRequested());
    if (progress) {
        if (result >= 1)
            progress->setProg(1.0);
        else
            progress->setError(m_lastError);
        progress->setState(result >= 1 ? KObjProgress::Finished : KObjProgress::Failed);
    }
    return result >= 1;
}

// Picks the message for a failed export. A cancel comes first, then an unreadable audio file of a
// structure track, then the result code.
QString KCtrlFile::exportFailureReason(const QString& path, int result, bool cancelled) const
{
    if (cancelled)
        return QCoreApplication::translate("KObjFile", "Export annulé.");
    // A structure track whose audio went missing (before or during the
    // export) is the likeliest cause, and the one the author can mend.
    for (int i = 0; i < m_file->eltCount; ++i) {
        KElt* elt = m_file->eltArray[i];
        KTrackChunk* chunk = trackChunkOf(elt);
        if (!chunk || !chunk->audioPath || isInLibrary(elt))
            continue;
        const QFileInfo audio(QString::fromUtf8(chunk->audioPath));
        if (!audio.isFile() || !audio.isReadable())
            return QCoreApplication::translate("KObjFile", "Fichier audio illisible : %1")
                .arg(audio.filePath());
    }
    // An empty path or a result of 0 is a parameter error, -1 a file that cannot be written, and
    // any other failure a write failure.
    if (path.isEmpty() || result == 0)
        return QCoreApplication::translate("KObjFile", "Paramètres d'export incorrects.");
    if (result == -1)
        return QCoreApplication::translate("KObjFile", "Impossible d'écrire le fichier %1").arg(path);
    return QCoreApplication::translate("KObjFile",
                                       "Échec de l'écriture de %1 (disque plein ou écriture refusée).")
        .arg(path);
}
