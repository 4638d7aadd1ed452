/*
 * Presents the engine document (m_file) to the Qt side by name. elt() turns a name into a track or
 * constraint record. Constraints are classified by reserved name prefixes and then by their chunk
 * kind. The visible tree follows each element's visible father. Rules are hidden group
 * constraints, and each may be paired with an equivalence constraint. Editing methods hold an
 * EditStep for their whole body, and text containing angle brackets is refused before it reaches
 * the engine. Levels are kept as steps and mix levels as linear gains, and describeDocument() adds
 * an AUTHORING node for mix laws and mono exports.
 */
#include "KObjFile.h"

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
#include "KMixSolver.h"
#include "KMuteSolo.h"
#include "KStreamFormat.h"
#include "KTrackAudio.h"
#include "KXmlObject.h"

#include "Equalizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

// These reserved names and prefixes drive getConstraintType() and displayName(), and isNameFree()
// refuses any name that begins with one.
const QString KObjFile::ImportAudioGrpName = QStringLiteral("__ImportAudioGrp__");
const QString KObjFile::RuleGroupPrefix = QStringLiteral("__UnusefullGrp__");
const QString KObjFile::EquivConstPrefix = QStringLiteral("__EquivConst__");
const QString KObjFile::NotMuteGroupPrefix = QStringLiteral("__NotMuteGrp__");
const QString KObjFile::LaunchInfoKey = QStringLiteral("QUELM_LAUNCH");
const QString KObjFile::AllTracksMixName = QStringLiteral("__AllTracksMix__");

namespace
{

// The order here matches the values array in setGenMediaInfo(). The media-info getters and setters
// refuse these keys so that they are edited only as general info.
const char* const GENERAL_KEYS[] = {"TITLE", "AUTHOR", "COPYRIGHT", "ALBUM", "STYLE", "YEAR"};

// Gives an empty string for a null element or a null name.
QString nameOf(const KElt* elt)
{
    return elt && elt->name ? QString::fromUtf8(elt->name) : QString();
}

bool safeText(const QString& text)
{
    // Names, paths, descriptions, rule names and media info are all refused when they contain '<'
    // or '>'.
    return !text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('>'));
}

int* boundsOf(KElt* elt)
{
    KConstChunk* chunk = constChunkOf(elt);
    // For group kinds, params points to two ints: the minimum and the maximum number of sons that
    // play. Other constraints give null.
    return chunk && isGroupKind(chunk->kind) ? static_cast<int*>(chunk->params) : nullptr;
}

double gainOf(int step)
{
    return gainOfStep(step);
}

} // namespace

KObjFile::KObjFile()
{
    m_file = newEngineDocument();
}

QList<QPair<QString, int>> KObjFile::validityWalk()
{
    QList<QPair<QString, int>> invalid;
    // Null slots are skipped. Each code other than QLX_OK is paired with the element's name. The
    // returned list keeps element-number order.
    for (int i = 0; i < m_file->eltCount; ++i) {
        KElt* element = m_file->eltArray[i];
        if (!element)
            continue;
        auto* chunk =
            element->kind == QLX_ELT_CONST ? static_cast<KConstChunk*>(element->chunk) : nullptr;
        // The test that the chunk belongs to this element separates a rule's own empty group from
        // other records that share a chunk.
        if (chunk && chunk->elt == element && !chunk->sons)
            continue; // an empty rule waiting for members; exports leave it out
        const int code = eltValidity(m_file, element);
        if (code != QLX_OK)
            invalid.append({nameOf(element), code});
    }
    return invalid;
}

// --- Edit steps -------------------------------------------------------------------

KObjFile::EditStep::EditStep(KObjFile* document, const QString& label, const QString& mergeKey)
    : m_document(document)
{
    // A null document makes the step do nothing. Because the destructor closes the step, every
    // early return in an editing method still closes it.
    if (m_document)
        m_document->openEditStep(label, mergeKey);
}

KObjFile::EditStep::~EditStep()
{
    if (m_document)
        m_document->closeEditStep();
}

// In this class opening and closing a step do nothing, and the label and merge key are discarded.
void KObjFile::openEditStep(const QString&, const QString&) {}

void KObjFile::closeEditStep() {}

QString KObjFile::displayName(const QString& name)
{
    // Only the first matching prefix is stripped: "__UnusefullGrp__Drums" and
    // "__EquivConst__Drums" both display as "Drums". Other names are returned unchanged.
    for (const QString* prefix : {&RuleGroupPrefix, &EquivConstPrefix})
        if (name.startsWith(*prefix))
            return name.mid(prefix->size());
    return name;
}

bool KObjFile::isUsableAudio(const QString& path, const KStreamFormat* wanted)
{
    const QByteArray local = QFile::encodeName(path);
    // checkAudioPath must return exactly 1. With a wanted format that check decides alone. Without
    // one, the file is also opened to prove it decodes, then closed.
    if (checkAudioPath(local.constData(), wanted) != 1)
        return false;
    if (wanted)
        return true;
    int64_t frames = 0;
    KAudioFile* source = openKAudioFile(local.constData(), nullptr, &frames);
    if (!source)
        return false;
    closeKAudioFile(&source);
    return true;
}

QString KObjFile::audioRefusal(const QString& path, int result, const KStreamFormat* wanted)
{
    const QString file = QDir::toNativeSeparators(path);
    const QByteArray local = path.toUtf8();
    const QFileInfo info(path);
    // Reasons are tried in order: missing, not a regular file, unreadable, unknown format,
    // undecodable, wrong rate or channel count, wrong format. Otherwise the engine's own text for
    // result is used.
    if (!info.exists())
        return QCoreApplication::translate("KObjFile", "Le fichier %1 est introuvable.").arg(file);
    if (!info.isFile())
        return QCoreApplication::translate("KObjFile", "%1 n'est pas un fichier.").arg(file);
    if (!info.isReadable())
        return QCoreApplication::translate("KObjFile",
                                           "Le fichier %1 ne peut pas être lu (accès refusé).")
            .arg(file);
    if (!audioFormatOfFile(local.constData()))
        return QCoreApplication::translate("KObjFile", "%1 n'est pas un fichier audio reconnu : ni "
                                                       "WAV, AIFF, AU, CAF, FLAC, Ogg Vorbis "
                                                       "ni MPEG.")
            .arg(file);
    KStreamFormat* format = newStreamFormat();
    KAudioFile* source = format ? openKAudioFile(local.constData(), format, nullptr) : nullptr;
    QString reason;
    if (!source) {
        reason = QCoreApplication::translate(
                     "KObjFile",
                     "%1 ne peut pas être décodé (fichier abîmé ou codage non pris en charge).")
                     .arg(file);
    } else if (wanted && ((wanted->rate > 0.0 &&
                           static_cast<int>(wanted->rate) != static_cast<int>(format->rate)) ||
                          (wanted->channels > 0 && wanted->channels != format->channels))) {
        reason =
            QCoreApplication::translate(
                "KObjFile", "%1 est en %2 Hz, %3 canal(aux) ; %4 Hz, %5 canal(aux) sont attendus.")
                .arg(file)
                .arg(format->rate)
                .arg(format->channels)
                .arg(wanted->rate)
                .arg(wanted->channels);
    } else if (wanted && wanted->format >= 1 && wanted->format != format->format) {
        reason =
            QCoreApplication::translate("KObjFile", "%1 n'est pas dans le format audio attendu.")
                .arg(file);
    } else {
        reason = QCoreApplication::translate("KObjFile", "Le moteur refuse %1 : %2 (code %3).")
                     .arg(file, QString::fromUtf8(getErrorText(result)))
                     .arg(result);
    }
    closeKAudioFile(&source);
    freeStreamFormat(&format);
    return reason;
}

KObjFile::~KObjFile()
{
    freeKFile(m_file);
}

// --- Helpers ----------------------------------------------------------------

KElt* KObjFile::elt(const QString& name) const
{
    // Only tracks and constraints are returned. A null document or an empty name gives null
    // without a lookup.
    if (!m_file || name.isEmpty())
        return nullptr;
    const QByteArray key = name.toUtf8();
    KElt* found = getElt(m_file, key.constData());
    // Pending records live only while a description is read.
    return found && (found->kind == QLX_ELT_TRACK || found->kind == QLX_ELT_CONST) ? found
                                                                                   : nullptr;
}

KElt* KObjFile::constraint(const QString& name) const
{
    KElt* found = elt(name);
    // Gives null for tracks and for any record without a constraint chunk.
    return constChunkOf(found) ? found : nullptr;
}

bool KObjFile::isInLibrary(KElt* element) const
{
    // An element is in the library when its visible father is the import group. Tracks there are
    // imported but not part of the structure.
    KElt* father = element ? getVisibleFather(element) : nullptr;
    return father && nameOf(father) == ImportAudioGrpName;
}

bool KObjFile::isStructureElt(KElt* element) const
{
    if (!element)
        return false;
    // Only tracks outside the library and visible groups belong to the structure. Rules,
    // equivalences and other hidden constraints never do.
    if (element->kind == QLX_ELT_TRACK)
        return !isInLibrary(element);
    return getConstraintType(nameOf(element)) == ConstGroup;
}

// Names come in element-number order. The filter is a plain function pointer, so only lambdas
// without captures can be passed.
QStringList KObjFile::namesByNumber(bool (*keep)(const KObjFile*, KElt*)) const
{
    QStringList names;
    for (int i = 0; m_file && i < m_file->eltCount; ++i)
        if (KElt* element = m_file->eltArray[i]; element && keep(this, element))
            names.append(nameOf(element));
    return names;
}

QList<KElt*> KObjFile::tracksBelow(KElt* element) const
{
    QList<KElt*> tracks;
    if (!element)
        return tracks;
    if (element->kind == QLX_ELT_TRACK) {
        tracks.append(element);
        return tracks;
    }
    KConstChunk* chunk = constChunkOf(element);
    // Members of rules and equivalences are sons too. Because only sons whose visible father is
    // this element are followed, a rule's membership never pulls in tracks from elsewhere in the
    // tree.
    for (GSList* s = chunk ? chunk->sons : nullptr; s; s = s->next) {
        auto* son = static_cast<KElt*>(s->data);
        // Only the structure below: a son whose visible father is this group.
        if (son && getVisibleFather(son) == element)
            tracks += tracksBelow(son);
    }
    return tracks;
}

void KObjFile::setTrackPlaying(KElt* track, bool playing, QStringList& changed)
{
    KTrackChunk* chunk = trackChunkOf(track);
    // Nothing happens for a non-track or when the track is already in the requested state, so the
    // engine never toggles twice.
    if (!chunk || (track->status > 0) == playing)
        return;
    GSList* toggled = changeStatus(nullptr, track);
    // changeStatus returns the names of every element it toggled. Only tracks and visible groups
    // are reported, each once, even when changed already holds names from earlier calls.
    for (GSList* n = toggled; n; n = n->next) {
        KElt* element = getElt(m_file, static_cast<const char*>(n->data));
        const QString name = nameOf(element);
        if (element && (element->kind == QLX_ELT_TRACK || getConstraintType(name) == ConstGroup) &&
            !changed.contains(name))
            changed.append(name);
    }
    g_slist_free(toggled);
    // The current mix, if the document has one, follows the new state, so a mix saved next
    // includes or drops the track.
    KMix* current = m_file->mixes ? m_file->mixes->current : nullptr;
    if (playing)
        addTrackToMix(current, chunk);
    else
        removeTrackFromMix(current, chunk);
}

void KObjFile::moveLevel(KElt* element, int step)
{
    if (!element || !element->level)
        return;
    // The target is clamped to the element's range, which is itself narrowed to the engine limits.
    // The engine then gets the difference. With range -60..20 inside those limits, step 10 and a
    // request of 35, the step becomes 20 and the change is +10.
    const int lo = std::max<int>(element->level->stepMin, QLX_STEP_MIN);
    const int hi = std::min<int>(element->level->stepMax, QLX_STEP_MAX);
    changeLevel(element, std::clamp(step, lo, hi) - element->level->step);
}

// --- Names and kinds ----------------------------------------------------------

bool KObjFile::isElement(const QString& name) const
{
    return elt(name) != nullptr;
}

bool KObjFile::isTrack(const QString& name) const
{
    return trackChunkOf(elt(name)) != nullptr;
}

bool KObjFile::isGroup(const QString& name) const
{
    const EConst kind = getConstraintType(name);
    // The import group counts as a group here, unlike in isStructureElt().
    return kind == ConstGroup || kind == ConstImportGroup;
}

bool KObjFile::isNameFree(const QString& name) const
{
    // Names are refused in this order: empty, containing angle brackets, already an element. The
    // direct getElt() lookup below also catches pending engine records that elt() hides.
    if (name.isEmpty() || !safeText(name) || isElement(name))
        return false;
    // The engine's own pending records and the reserved prefixes.
    if (m_file && getElt(m_file, name.toUtf8().constData()))
        return false;
    // Because these are prefix tests, even a longer name such as "__ImportAudioGrp__2" is refused.
    for (const QString& prefix :
         {ImportAudioGrpName, RuleGroupPrefix, EquivConstPrefix, NotMuteGroupPrefix,
          QStringLiteral("__Imply__"), QStringLiteral("__Exclu__")})
        if (name.startsWith(prefix))
            return false;
    // Automatic constraint names are the engine's: it renumbers them when
    // constraints are deleted.
    if (isAutomaticConstName(name.toUtf8().constData()))
        return false;
    return true;
}

KObjFile::EConst KObjFile::getConstraintType(const QString& name) const
{
    // The name tests run before the kind switch, so a reserved name wins over its kind. A rule
    // group with one son has bounds 0..1 but is still reported as ConstRuleGroup, not ConstExclu.
    KElt* element = constraint(name);
    if (!element)
        return NotAConst;
    if (name == ImportAudioGrpName)
        return ConstImportGroup;
    if (name.startsWith(RuleGroupPrefix))
        return ConstRuleGroup;
    if (name.startsWith(NotMuteGroupPrefix))
        return ConstNotMute;
    auto* chunk = static_cast<KConstChunk*>(element->chunk);
    switch (chunk->kind) {
    case QLX_CONST_IMPL:
        return ConstImply;
    case QLX_CONST_EQUIV:
        return ConstEquiv;
    case QLX_CONST_GRP: {
        // A visible group is a structure group. A hidden group counts as an exclusion only when
        // its bounds are exactly 0..1.
        if (element->visible == 1)
            return ConstGroup;
        const int* bounds = static_cast<int*>(chunk->params);
        return bounds && bounds[0] == 0 && bounds[1] == 1 ? ConstExclu : ConstOther;
    }
    default:
        return ConstOther;
    }
}

QStringList KObjFile::getElementNames() const
{
    // Library tracks are included here, although isStructureElt() leaves them out.
    return namesByNumber([](const KObjFile* self, KElt* e) {
        return e->kind == QLX_ELT_TRACK || self->getConstraintType(nameOf(e)) == ConstGroup;
    });
}

QStringList KObjFile::getTrackNames() const
{
    return namesByNumber([](const KObjFile*, KElt* e) { return e->kind == QLX_ELT_TRACK; });
}

QStringList KObjFile::getGroupNames() const
{
    return namesByNumber([](const KObjFile* self, KElt* e) {
        return self->getConstraintType(nameOf(e)) == ConstGroup;
    });
}

QStringList KObjFile::contraintNames() const
{
    // Every constraint is listed, hidden ones included: rules, equivalences, not-mute groups and
    // implications.
    return namesByNumber([](const KObjFile*, KElt* e) { return e->kind == QLX_ELT_CONST; });
}

QStringList KObjFile::getConstNames() const
{
    return contraintNames();
}

QStringList KObjFile::rulesNames() const
{
    return namesByNumber([](const KObjFile* self, KElt* e) {
        return self->getConstraintType(nameOf(e)) == ConstRuleGroup;
    });
}

// --- Structure ------------------------------------------------------------------

QString KObjFile::getParent(const QString& name) const
{
    KElt* element = elt(name);
    // Gives an empty string for top-level elements and for unknown names.
    return element ? nameOf(getVisibleFather(element)) : QString();
}

bool KObjFile::isParent(const QString& ancestor, const QString& name) const
{
    KElt* above = elt(ancestor);
    KElt* element = elt(name);
    if (!above || !element)
        return false;
    // The walk stops after 4096 fathers, so a cycle in the visible fathers ends with false instead
    // of looping.
    for (int budget = 4096; budget > 0; --budget) {
        element = getVisibleFather(element);
        if (!element)
            return false;
        if (element == above)
            return true;
    }
    return false;
}

QStringList KObjFile::getSubElt(const QString& name) const
{
    QStringList names;
    KConstChunk* chunk = constChunkOf(elt(name));
    // Every son is listed, including members of rules whose visible father lies elsewhere. A track
    // or an unknown name gives an empty list.
    for (GSList* s = chunk ? chunk->sons : nullptr; s; s = s->next)
        names.append(nameOf(static_cast<KElt*>(s->data)));
    return names;
}

QStringList KObjFile::getTopElement() const
{
    return getEltsInNthDepth(0);
}

int KObjFile::getEltDepth(const QString& name) const
{
    KElt* element = elt(name);
    // Library tracks and non-structure constraints give -1. A top-level element gives 0, and the
    // count stops at 4096.
    if (!isStructureElt(element))
        return -1;
    int depth = 0;
    for (KElt* father = getVisibleFather(element); father && depth < 4096;
         father = getVisibleFather(father))
        ++depth;
    return depth;
}

int KObjFile::getTreeDepth() const
{
    // The result is the number of levels, not the deepest index: a group at depth 0 holding a
    // track at depth 1 gives 2. An empty structure gives 0.
    int depths = 0;
    for (int i = 0; m_file && i < m_file->eltCount; ++i)
        if (KElt* element = m_file->eltArray[i]; isStructureElt(element))
            depths = std::max(depths, getEltDepth(nameOf(element)) + 1);
    return depths;
}

QStringList KObjFile::getEltsInNthDepth(int depth) const
{
    QStringList names;
    if (depth < 0)
        return names;
    for (int i = 0; m_file && i < m_file->eltCount; ++i) {
        KElt* element = m_file->eltArray[i];
        if (isStructureElt(element) && getEltDepth(nameOf(element)) == depth)
            names.append(nameOf(element));
    }
    return names;
}

int KObjFile::getGroupMinPlay(const QString& group) const
{
    // Both bound getters give -1 for names that are not groups or that have no bounds.
    const int* bounds = isGroup(group) ? boundsOf(elt(group)) : nullptr;
    return bounds ? bounds[0] : -1;
}

int KObjFile::getGroupMaxPlay(const QString& group) const
{
    const int* bounds = isGroup(group) ? boundsOf(elt(group)) : nullptr;
    return bounds ? bounds[1] : -1;
}

int KObjFile::getGroupEltCount(const QString& name) const
{
    KConstChunk* chunk = constChunkOf(elt(name));
    // sonCount is returned for any constraint, hidden ones included. Tracks and unknown names give
    // -1.
    return chunk ? chunk->sonCount : -1;
}

QColor KObjFile::getEltColor(const QString& name) const
{
    KElt* element = elt(name);
    // A negative stored colour means none, and it returns an invalid QColor. Otherwise only the
    // red, green and blue bytes are used, and any alpha is dropped.
    if (!element || element->color < 0)
        return QColor();
    const QRgb rgb = static_cast<QRgb>(element->color);
    return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

bool KObjFile::setEltRgb(const QString& name, int rgb, bool wholeSubtree)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Couleur de « %1 »").arg(name));
    KElt* element = elt(name);
    if (!element)
        return false;
    ::setEltColor(element, rgb);
    // The recursion follows only sons whose visible parent is this element, so members of rules
    // keep their colour. Each recursive call opens its own nested step.
    if (wholeSubtree)
        for (const QString& son : getSubElt(name))
            if (getParent(son) == name)
                setEltRgb(son, rgb, true);
    return true;
}

// --- Tracks ---------------------------------------------------------------------

QString KObjFile::getTrackPath(const QString& track) const
{
    // Gives an empty string for a non-track or a track without a path.
    const char* path =
        isTrack(track) ? getTrackAudioPath(m_file, track.toUtf8().constData()) : nullptr;
    return path ? QString::fromUtf8(path) : QString();
}

bool KObjFile::setTrackPath(const QString& track, const QString& path)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Relocaliser « %1 »").arg(track));
    // The error is cleared first, so it is empty after a success. A non-track or an empty path
    // fails without setting a message.
    m_lastError.clear();
    if (!isTrack(track) || path.isEmpty())
        return false;
    if (!safeText(path)) {
        m_lastError =
            QCoreApplication::translate(
                "KObjFile", "Le chemin %1 contient « < » ou « > », interdits dans un projet.")
                .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // A path that is not a regular file is given QLX_ERR_FORMAT without calling the engine.
    // audioRefusal() still explains it, for example as missing or as not a file.
    const int result =
        isRegularFilePath(path.toUtf8().constData())
            ? attachAudioFile(m_file, track.toUtf8().constData(), path.toUtf8().constData())
            : QLX_ERR_FORMAT;
    if (result != QLX_OK)
        m_lastError = audioRefusal(path, result, nullptr);
    return result == QLX_OK;
}

QString KObjFile::getTrackAudioFormat(const QString& track) const
{
    KTrackChunk* chunk = trackChunkOf(elt(track));
    if (!chunk)
        return QString();
    const int code = getTrackFormatCode(m_file, chunk);
    // A format code of 0 gives an empty name.
    return code ? QString::fromUtf8(formatLongName(code)) : QString();
}

int KObjFile::getTrackSize(const QString& track) const
{
    KTrackChunk* chunk = trackChunkOf(elt(track));
    // The stored size is narrowed to int, and non-tracks give 0.
    return chunk ? static_cast<int>(chunk->size) : 0;
}

int KObjFile::getTrackChannels(const QString& track) const
{
    KTrackChunk* chunk = trackChunkOf(elt(track));
    return chunk ? ::getTrackChannels(m_file, chunk) : -1;
}

int KObjFile::getTrackBPS(const QString& track) const
{
    KTrackChunk* chunk = trackChunkOf(elt(track));
    if (!chunk)
        return -1;
    const int major = getTrackFormatCode(m_file, chunk) & QLX_FMT_MAJOR_MASK;
    // Ogg Vorbis and MPEG give -1 because they have no fixed bits per sample. Only the major part
    // of the format code is compared.
    if (major == QLX_FMT_OGG || major == QLX_FMT_MPEG)
        return -1;
    return getTrackBits(m_file, chunk);
}

QString KObjFile::getTrackMpgKBPS(const QString& track) const
{
    if (!isTrack(track))
        return QString();
    const int rate = getTrackBitrate(m_file, track.toUtf8().constData());
    // A bit rate of 0 or less gives an empty string.
    return rate > 0 ? QString::number(rate) : QString();
}

double KObjFile::getTrackRate(const QString& track) const
{
    KTrackChunk* chunk = trackChunkOf(elt(track));
    return chunk ? ::getTrackRate(m_file, chunk) : -1.0;
}

double KObjFile::getTrackLength(const QString& track) const
{
    return isTrack(track) ? getTrackDuration(m_file, track.toUtf8().constData()) : 0.0;
}

QList<double> KObjFile::getTracksRates() const
{
    // The library's tracks never play: their rates do not count.
    QList<double> rates;
    for (int i = 0; m_file && i < m_file->eltCount; ++i) {
        KElt* element = m_file->eltArray[i];
        KTrackChunk* chunk = isStructureElt(element) ? trackChunkOf(element) : nullptr;
        const double rate = chunk ? ::getTrackRate(m_file, chunk) : -1.0;
        // Each distinct positive rate appears once, compared as an exact double. The list is
        // sorted ascending, and tracks with a rate of 0 or less are skipped.
        if (rate > 0.0 && !rates.contains(rate))
            rates.append(rate);
    }
    std::sort(rates.begin(), rates.end());
    return rates;
}

// --- Rules ------------------------------------------------------------------------

QString KObjFile::createRuleGroup(const QString& name, const QStringList& elements,
                                  const QString& description)
{
    EditStep step(
        this,
        QCoreApplication::translate("KObjFile", "Créer la règle « %1 »").arg(displayName(name)));
    // The prefix is added when missing: "Drums" becomes "__UnusefullGrp__Drums". The name must
    // keep a non-empty part after the prefix.
    const QString group = name.startsWith(RuleGroupPrefix) ? name : RuleGroupPrefix + name;
    const QString rule = group.mid(RuleGroupPrefix.size());
    if (rule.isEmpty() || !safeText(group) || isElement(group) || !safeText(description))
        return QString();
    // Every member is checked before anything is created, so one bad member leaves the document
    // unchanged.
    for (const QString& member : elements)
        if (!isStructureElt(elt(member)))
            return QString();
    int* bounds = static_cast<int*>(qlx_malloc(2 * sizeof(int)));
    if (!bounds)
        return QString();
    const QByteArray key = group.toUtf8();
    // The bounds belong to the constraint once createConst succeeds, and they are freed here only
    // when it fails.
    if (createConst(m_file, QLX_CONST_GRP, key.constData(), bounds) != QLX_OK) {
        qlx_free(bounds);
        return QString();
    }
    hideElt(m_file, key.constData());
    if (!description.isEmpty())
        setEltComment(m_file, key.constData(), description.toUtf8().constData());
    // A member that fails to join does not undo the rule or change the returned name.
    for (const QString& member : elements)
        addToRuleGroup(member, group);
    return group;
}

bool KObjFile::addToRuleGroup(const QString& element, const QString& rule)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Ajouter « %1 » à la règle « %2 »")
                            .arg(element, displayName(rule)));
    KElt* group = constraint(rule);
    KElt* member = elt(element);
    if (getConstraintType(rule) != ConstRuleGroup || !isStructureElt(member))
        return false;
    // An element that is already a member returns true without any change.
    if (g_slist_find(member->fathers, group))
        return true;
    if (addSon(m_file, group->name, member->name) != QLX_OK)
        return false;
    // The bounds are reset to [0, sons] after each change, so any number of members may play: a
    // rule with 3 members gets 0..3.
    int* bounds = boundsOf(group);
    bounds[0] = 0;
    bounds[1] = constChunkOf(group)->sonCount;
    return true;
}

bool KObjFile::removeFromRuleGroup(const QString& element, const QString& rule)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Retirer « %1 » de la règle « %2 »")
                            .arg(element, displayName(rule)));
    KElt* group = constraint(rule);
    KElt* member = elt(element);
    if (getConstraintType(rule) != ConstRuleGroup || !member ||
        detachSon(m_file, group->name, member->name) != QLX_OK)
        return false;
    // Removal recounts the bounds just as addition does: leaving 2 members gives 0..2.
    int* bounds = boundsOf(group);
    bounds[0] = 0;
    bounds[1] = constChunkOf(group)->sonCount;
    return true;
}

QString KObjFile::equivNameOf(const QString& rule)
{
    // "Drums" and "__UnusefullGrp__Drums" both give "__EquivConst__Drums", so a rule and its
    // equivalence are paired by name.
    const QString bare = rule.startsWith(RuleGroupPrefix) ? rule.mid(RuleGroupPrefix.size()) : rule;
    return EquivConstPrefix + bare;
}

QString KObjFile::createEquivConst(const QString& rule)
{
    EditStep step(
        this,
        QCoreApplication::translate("KObjFile", "Modifier la règle « %1 »").arg(displayName(rule)));
    const QString name = equivNameOf(rule);
    // A name equal to the bare prefix means the rule part was empty. The equivalence is hidden and
    // carries no parameters.
    if (name == EquivConstPrefix || !safeText(name) || isElement(name))
        return QString();
    const QByteArray key = name.toUtf8();
    if (createConst(m_file, QLX_CONST_EQUIV, key.constData(), nullptr) != QLX_OK)
        return QString();
    hideElt(m_file, key.constData());
    return name;
}

bool KObjFile::removeEquivConst(const QString& rule)
{
    EditStep step(
        this,
        QCoreApplication::translate("KObjFile", "Modifier la règle « %1 »").arg(displayName(rule)));
    const QString name = equivNameOf(rule);
    // Only a constraint that classifies as an equivalence is deleted, so other records with that
    // name are left alone.
    if (getConstraintType(name) != ConstEquiv)
        return false;
    return deleteElt(m_file, name.toUtf8().constData()) == QLX_OK;
}

bool KObjFile::addToEquivConst(const QString& element, const QString& rule)
{
    EditStep step(
        this,
        QCoreApplication::translate("KObjFile", "Modifier la règle « %1 »").arg(displayName(rule)));
    KElt* equiv = constraint(equivNameOf(rule));
    KElt* member = elt(element);
    if (!equiv || getConstraintType(nameOf(equiv)) != ConstEquiv || !isStructureElt(member))
        return false;
    // Joining twice returns true without any change. Only structure elements may join.
    if (g_slist_find(member->fathers, equiv))
        return true;
    return addSon(m_file, equiv->name, member->name) == QLX_OK;
}

bool KObjFile::removeFromEquivConst(const QString& element, const QString& rule)
{
    EditStep step(
        this,
        QCoreApplication::translate("KObjFile", "Modifier la règle « %1 »").arg(displayName(rule)));
    KElt* equiv = constraint(equivNameOf(rule));
    KElt* member = elt(element);
    if (!equiv || !member)
        return false;
    return detachSon(m_file, equiv->name, member->name) == QLX_OK;
}

bool KObjFile::isUnderEquivConst(const QString& element, const QString& rule) const
{
    KElt* member = elt(element);
    if (!member)
        return false;
    for (GSList* f = member->fathers; f; f = f->next) {
        const QString father = nameOf(static_cast<KElt*>(f->data));
        if (getConstraintType(father) != ConstEquiv)
            continue;
        // An empty rule matches any equivalence the element belongs to.
        if (rule.isEmpty() || father == equivNameOf(rule))
            return true;
    }
    return false;
}

QString KObjFile::getImplying(const QString& name) const
{
    KConstChunk* chunk = constChunkOf(elt(name));
    // An implication keeps its implying element's name as a C string in params. Any other
    // constraint gives an empty string.
    if (!chunk || chunk->kind != QLX_CONST_IMPL || !chunk->params)
        return QString();
    return QString::fromUtf8(static_cast<const char*>(chunk->params));
}

QString KObjFile::getEltDesc(const QString& name) const
{
    KElt* element = elt(name);
    return element && element->comment ? QString::fromUtf8(element->comment) : QString();
}

bool KObjFile::setEltDesc(const QString& name, const QString& description)
{
    // The merge key is specific to the element and the property, as in the other level, pan and
    // range setters.
    EditStep step(this, QCoreApplication::translate("KObjFile", "Description de « %1 »").arg(name),
                  QStringLiteral("desc:") + name);
    if (!isElement(name) || !safeText(description))
        return false;
    return setEltComment(m_file, name.toUtf8().constData(), description.toUtf8().constData()) ==
           QLX_OK;
}

bool KObjFile::setMixLaw(const QString& name, int law, double coefficient)
{
    EditStep step(
        this,
        QCoreApplication::translate("KObjFile", "Loi de mixage de « %1 »").arg(displayName(name)),
        QStringLiteral("law:") + name);
    if (!constraint(name))
        return false;
    // QLX_LAW_TRACK and unknown codes are refused, and only constraints take a law.
    if (law != QLX_LAW_NONE && law != QLX_LAW_BALANCE && law != QLX_LAW_EQUIV &&
        law != QLX_LAW_UPPER)
        return false;
    double* data = nullptr;
    if (law == QLX_LAW_UPPER) {
        // The negated test also refuses NaN. The coefficient is stored only for QLX_LAW_UPPER, and
        // other laws pass null data.
        if (!(coefficient > 0.0))
            return false;
        data = static_cast<double*>(qlx_malloc(sizeof(double)));
        if (!data)
            return false;
        *data = coefficient;
    }
    // The engine keeps the coefficient once it accepts the law. A result other than 1 frees it
    // here.
    if (::setMixLaw(m_file, name.toUtf8().constData(), law, data) != 1) {
        qlx_free(data);
        return false;
    }
    return true;
}

int KObjFile::getMixLaw(const QString& name) const
{
    KElt* element = constraint(name);
    return element ? element->mixLaw : QLX_LAW_NONE;
}

double KObjFile::getMixLawCoefficient(const QString& name) const
{
    KElt* element = constraint(name);
    // Laws other than QLX_LAW_UPPER, or a missing coefficient, give 0.0.
    return element && element->mixLaw == QLX_LAW_UPPER && element->mixLawData ? *element->mixLawData
                                                                              : 0.0;
}

// --- Levels -----------------------------------------------------------------------

int KObjFile::getElementLevel(const QString& name) const
{
    KElt* element = elt(name);
    // Unknown elements and elements without a level give step 0.
    return element && element->level ? element->level->step : 0;
}

bool KObjFile::setEltLevel(const QString& name, int level)
{
    // The current level is tried, not stored: no edit.
    KElt* element = elt(name);
    if (!element || !element->level)
        return false;
    moveLevel(element, level);
    return true;
}

int KObjFile::getDefEltLevel(const QString& name) const
{
    KElt* element = elt(name);
    return element && element->level ? element->level->defaultStep : 0;
}

bool KObjFile::setDefEltLevel(const QString& name, int level)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Niveau de « %1 »").arg(name),
                  QStringLiteral("level:") + name);
    KElt* element = elt(name);
    if (!element || !element->level)
        return false;
    // The default is clamped to the effective range returned by getMinEltLevel() and
    // getMaxEltLevel().
    setDefaultStep(element, std::clamp(level, getMinEltLevel(name), getMaxEltLevel(name)));
    return true;
}

int KObjFile::getMinEltLevel(const QString& name) const
{
    KElt* element = elt(name);
    // The element's minimum is never reported below the engine minimum. An element without a level
    // reports the engine minimum itself.
    return element && element->level ? std::max<int>(element->level->stepMin, QLX_STEP_MIN)
                                     : QLX_STEP_MIN;
}

int KObjFile::getMaxEltLevel(const QString& name) const
{
    KElt* element = elt(name);
    return element && element->level ? std::min<int>(element->level->stepMax, QLX_STEP_MAX)
                                     : QLX_STEP_MAX;
}

bool KObjFile::setEltMinLevel(const QString& name, int level)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Plage de « %1 »").arg(name),
                  QStringLiteral("range:") + name);
    KElt* element = elt(name);
    // The new minimum must be within the engine limits and no higher than the current maximum.
    if (!element || !element->level || level < QLX_STEP_MIN || level > getMaxEltLevel(name))
        return false;
    if (setLevelRange(m_file, name.toUtf8().constData(), level, getMaxEltLevel(name)) != QLX_OK)
        return false;
    // After the range narrows, the current and default steps are clamped back into it. With range
    // -60..20, step -10 and a new minimum of 0, the step moves to 0.
    moveLevel(element, element->level->step);
    setDefEltLevel(name, element->level->defaultStep);
    return true;
}

bool KObjFile::setEltMaxLevel(const QString& name, int level)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Plage de « %1 »").arg(name),
                  QStringLiteral("range:") + name);
    KElt* element = elt(name);
    // This mirrors setEltMinLevel(): the maximum must stay within the engine limits and at or
    // above the current minimum, and the steps are clamped afterwards.
    if (!element || !element->level || level > QLX_STEP_MAX || level < getMinEltLevel(name))
        return false;
    if (setLevelRange(m_file, name.toUtf8().constData(), getMinEltLevel(name), level) != QLX_OK)
        return false;
    moveLevel(element, element->level->step);
    setDefEltLevel(name, element->level->defaultStep);
    return true;
}

double KObjFile::getPan(const QString& name) const
{
    KElt* element = elt(name);
    return element ? element->pan : 0.0;
}

bool KObjFile::setPan(const QString& name, double pan)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Panoramique de « %1 »").arg(name),
                  QStringLiteral("pan:") + name);
    KElt* element = elt(name);
    if (!element)
        return false;
    // The pan is passed to the engine unclamped, unlike setMixPan().
    setEltPan(element, pan);
    return true;
}

int KObjFile::getMasterLvl() const
{
    // The master level is stored as a linear gain and returned as the nearest step.
    return KMixSolver::stepOfGain(getMasterLevel(m_file));
}

double KObjFile::getMasterPan() const
{
    return ::getMasterPan(m_file);
}

// --- Status, mute and solo --------------------------------------------------------

bool KObjFile::isPlay(const QString& name) const
{
    KElt* element = elt(name);
    return element && element->status > 0;
}

QStringList KObjFile::getPlayedTracks() const
{
    return namesByNumber(
        [](const KObjFile*, KElt* e) { return e->kind == QLX_ELT_TRACK && e->status > 0; });
}

bool KObjFile::getEltMute(const QString& name) const
{
    KElt* element = elt(name);
    return element && element->mute;
}

bool KObjFile::getEltSolo(const QString& name) const
{
    KElt* element = elt(name);
    return element && element->solo;
}

bool KObjFile::isNotMute(const QString& name) const
{
    // A track is not muted when a constraint named with the not-mute prefix and the track's name
    // exists. A group is not muted when it is visible and at least one son must play.
    if (isTrack(name))
        return getConstraintType(NotMuteGroupPrefix + name) == ConstNotMute;
    return getConstraintType(name) == ConstGroup && getGroupMinPlay(name) >= 1;
}

bool KObjFile::isVisibleToExport(const QString& name) const
{
    KElt* element = elt(name);
    return element && element->visible == 1;
}

bool KObjFile::getExportToStereo(const QString& track) const
{
    // Non-tracks report -1 channels and so give false. A mono source is never exported in stereo.
    return getTrackChannels(track) >= 2 && !m_monoExport.contains(track);
}

// --- Mixes ----------------------------------------------------------------------------

QStringList KObjFile::getMixNames() const
{
    QStringList others;
    int count = 0;
    // The array from listMixNames is freed here after copying. The default mix comes first, and
    // the other names follow sorted.
    char** names = listMixNames(m_file, &count);
    for (int i = 0; i < count; ++i)
        others.append(QString::fromUtf8(names[i]));
    qlx_free(names);
    const QString defaultMix = getDefaultMix();
    others.removeAll(defaultMix);
    others.sort();
    if (!defaultMix.isEmpty())
        others.prepend(defaultMix);
    return others;
}

QString KObjFile::getDefaultMix() const
{
    KMix* mix = m_file ? ::getDefaultMix(m_file->mixes) : nullptr;
    return mix && mix->name ? QString::fromUtf8(mix->name) : QString();
}

bool KObjFile::isMix(const QString& name) const
{
    return !name.isEmpty() && m_file && getNamedMix(m_file->mixes, name.toUtf8().constData());
}

namespace
{
KMix* mixOf(KFile* file, const QString& name)
{
    // An empty name selects the current mix. A document without mixes gives null for every name.
    if (!file || !file->mixes)
        return nullptr;
    if (name.isEmpty())
        return file->mixes->current;
    return getNamedMix(file->mixes, name.toUtf8().constData());
}
} // namespace

int KObjFile::getMixLevel(const QString& mix) const
{
    KMix* record = mixOf(m_file, mix);
    // A missing mix gives step 0.
    return record ? KMixSolver::stepOfGain(record->masterLevel) : 0;
}

double KObjFile::getMixPan(const QString& mix) const
{
    KMix* record = mixOf(m_file, mix);
    return record ? record->masterPan : 0.0;
}

bool KObjFile::setMixLevel(const QString& mix, int level)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Niveau général"),
                  QStringLiteral("mixlevel:") + mix);
    KMix* record = mixOf(m_file, mix);
    if (!record)
        return false;
    // The step is clamped to the engine limits and stored as a linear gain, so getMixLevel() reads
    // back the nearest step.
    record->masterLevel = gainOf(std::clamp<int>(level, QLX_STEP_MIN, QLX_STEP_MAX));
    return true;
}

bool KObjFile::setMixPan(const QString& mix, double pan)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Panoramique général"),
                  QStringLiteral("mixpan:") + mix);
    KMix* record = mixOf(m_file, mix);
    if (!record)
        return false;
    record->masterPan = std::clamp(pan, -1.0, 1.0);
    return true;
}

QMap<int, double> KObjFile::getMixMastering(const QString& mix) const
{
    QMap<int, double> values;
    KEqualization* eq = getMixEqualizer(mixOf(m_file, mix));
    for (int i = 0; eq && i < getEqCount(eq); ++i) {
        int hz = 0;
        double dB = 0.0;
        // Only points that masteringPoint() accepts are kept. QMap::insert replaces, so a later
        // point at the same whole frequency overrides an earlier one.
        if (qlisten::masteringPoint(getEqFreq(eq, i), getEqAmpl(eq, i), hz, dB))
            values.insert(hz, dB);
    }
    return values;
}

bool KObjFile::setMixMastering(const QString& mix, const QMap<int, double>& values)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Égalisation"),
                  QStringLiteral("eq:") + mix);
    KMix* record = mixOf(m_file, mix);
    if (!record)
        return false;
    // An empty map removes the equaliser.
    if (values.isEmpty())
        return setMixEqualizer(record, nullptr) == QLX_OK;
    QList<double> freq;
    QList<double> ampl;
    // One negative frequency refuses the whole map before anything is stored. The keys come in
    // ascending order, and each gain in dB is turned into a linear amplitude.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() < 0)
            return false;
        freq.append(it.key());
        ampl.append(qlisten::amplitudeOfDb(it.value()));
    }
    KEqualization* eq =
        newEqualizationFrom(freq.constData(), ampl.constData(), static_cast<int>(freq.size()));
    if (!eq)
        return false;
    const bool stored = setMixEqualizer(record, eq) == QLX_OK;
    // The new equalisation is freed here whether or not it was stored.
    freeEqualization(&eq);
    return stored;
}

void KObjFile::setMixOnPlay(const QString& mix)
{
    // The mix is kept on this object only, and nothing is written to the engine document.
    m_mixOnPlay = mix;
}

QString KObjFile::getMixOnPlay() const
{
    return m_mixOnPlay;
}

// --- Media information ------------------------------------------------------------------

void KObjFile::clearMediaInfo()
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Propriétés du projet"),
                  QStringLiteral("properties"));
    clearSongInfo(m_file);
}

bool KObjFile::setGenMediaInfo(const QString& title, const QString& author,
                               const QString& copyright, const QString& album, const QString& style,
                               int year)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Propriétés du projet"),
                  QStringLiteral("properties"));
    const QString values[] = {title, author, copyright,
                              album, style,  year > 0 ? QString::number(year) : QString()};
    // All six values are checked before any is written. An unsafe value leaves every key
    // unchanged.
    for (const QString& value : values)
        if (!safeText(value))
            return false;
    for (int i = 0; i < 6; ++i) {
        // An empty value removes its key, so a year of 0 or less removes YEAR. An engine failure
        // returns false after the earlier keys have already changed.
        if (values[i].isEmpty())
            removeSongInfo(m_file, GENERAL_KEYS[i]);
        else if (setSongInfo(m_file, GENERAL_KEYS[i], values[i].toUtf8().constData()) != QLX_OK)
            return false;
    }
    return true;
}

bool KObjFile::setMediaInfo(const QString& key, const QString& value)
{
    EditStep step(this, QCoreApplication::translate("KObjFile", "Propriétés du projet"),
                  QStringLiteral("properties"));
    const QByteArray header = key.toUtf8();
    // The key must be a header the description accepts. General keys are refused here and are set
    // through setGenMediaInfo().
    if (!isDescSafeHeader(header.constData()) || !safeText(value))
        return false;
    for (const char* general : GENERAL_KEYS)
        if (key == QLatin1String(general))
            return false;
    return setSongInfo(m_file, header.constData(), value.toUtf8().constData()) == QLX_OK;
}

namespace
{
QString songValue(KFile* file, const char* key)
{
    const char* value = getSongInfo(file, key);
    // A missing key gives an empty string.
    return value ? QString::fromUtf8(value) : QString();
}
} // namespace

QString KObjFile::getTitle() const
{
    return songValue(m_file, "TITLE");
}

QString KObjFile::getAuthor() const
{
    return songValue(m_file, "AUTHOR");
}

QString KObjFile::getAlbum() const
{
    return songValue(m_file, "ALBUM");
}

QString KObjFile::getCopyright() const
{
    return songValue(m_file, "COPYRIGHT");
}

QString KObjFile::getStyle() const
{
    return songValue(m_file, "STYLE");
}

unsigned int KObjFile::getYear() const
{
    // Missing, non-numeric or non-positive years all give 0.
    const int year = songValue(m_file, "YEAR").toInt();
    return year > 0 ? static_cast<unsigned int>(year) : 0u;
}

QString KObjFile::getMediaInfo(const QString& key) const
{
    for (const char* general : GENERAL_KEYS)
        if (key == QLatin1String(general))
            return QString();
    return key.isEmpty() ? QString() : songValue(m_file, key.toUtf8().constData());
}

QStringList KObjFile::getOtherMediaInfos() const
{
    QMap<QString, QString> entries;
    int count = 0;
    char** pairs = getSongInfoList(m_file, &count);
    // The engine list alternates key and value, and an unpaired trailing entry is ignored. The
    // general keys are skipped.
    for (int i = 0; i + 1 < count; i += 2) {
        const QString key = QString::fromUtf8(pairs[i]);
        bool general = false;
        for (const char* name : GENERAL_KEYS)
            general = general || key == QLatin1String(name);
        if (!general)
            entries.insert(key, QString::fromUtf8(pairs[i + 1]));
    }
    qlx_free(pairs);
    QStringList flat;
    // Entries come out sorted by key in a flat list of key, value, key, value. When a key repeats,
    // its last value is kept.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        flat << it.key() << it.value();
    return flat;
}

// --- Document ---------------------------------------------------------------------------

KXml* KObjFile::exportToXmlDesc(bool forExport)
{
    // The walk's repairs (group counts within their members, recounted
    // sons) go into what is written; what it reports does not stop it.
    validityWalk();
    // The invalid list is discarded, so a document with invalid elements is still described.
    return describeDocument(forExport);
}

KXml* KObjFile::describeDocument(bool forExport)
{
    XmlObject* root = buildDescTree(m_file, forExport ? 1 : 0);
    if (!root)
        return nullptr;
    // Mix laws and mono exports, which the engine's description does not
    // carry; its reader skips the node.
    XmlObject* authoring = newXmlObject("AUTHORING", nullptr);
    bool ok = authoring != nullptr;
    // Each constraint with a law other than QLX_LAW_NONE gets a LAW child. COEF is written with 17
    // significant digits so that the double reads back unchanged.
    for (int i = 0; ok && i < m_file->eltCount; ++i) {
        KElt* element = m_file->eltArray[i];
        if (!element || element->kind != QLX_ELT_CONST || element->mixLaw == QLX_LAW_NONE)
            continue;
        XmlObject* law = newXmlObject("LAW", nullptr);
        ok = law && addXmlLeaf(law, "NAME", element->name) == 1 &&
             addXmlLeaf(law, "TYPE", QByteArray::number(element->mixLaw).constData()) == 1 &&
             addXmlLeaf(
                 law, "COEF",
                 QByteArray::number(getMixLawCoefficient(nameOf(element)), 'g', 17).constData()) ==
                 1;
        if (ok)
            ok = addXmlChild(authoring, law) == 1;
        else
            freeXmlObject(law);
    }
    QStringList mono(m_monoExport.cbegin(), m_monoExport.cend());
    mono.sort();
    // Mono tracks are written sorted, and names that are no longer tracks are skipped.
    for (const QString& track : mono)
        if (ok && isTrack(track))
            ok = addXmlLeaf(authoring, "MONO", track.toUtf8().constData()) == 1;
    // authoring is set to null once root owns it, so the free that follows affects it only on
    // failure.
    if (ok && addXmlChild(root, authoring) == 1)
        authoring = nullptr;
    else
        ok = false;
    freeXmlObject(authoring);
    // Any failure frees the whole tree and gives null. On success the new KXml takes the root.
    if (!ok) {
        freeXmlObject(root);
        return nullptr;
    }
    return new KXml(root);
}
