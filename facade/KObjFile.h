#pragma once

#include "QuelmOLibGlobal.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cmath>

class KObjProgress;
class KXml;
struct KElt;
struct KFile;
struct KStreamFormat;

// Loudness of a rendered mix: integrated loudness (LUFS), loudness range
// (LU) and true peak (dBTP), after ITU-R BS.1770 / EBU R128. Loudness and
// peak are -infinity for silence.
struct KMixLoudness {
    double integratedLufs = -HUGE_VAL;
    double loudnessRangeLu = 0.0;
    double truePeakDbtp = -HUGE_VAL;
};

// Loudness normalisation of a rendered mix and the figures it gives back.
struct KRenderLoudness {
    bool normalize = false;
    double targetLufs = -14.0; // integrated loudness aimed at
    double ceilingDbtp = -1.0; // true peak not to pass
    // Filled by the render.
    KMixLoudness before;   // the mix as it stands (when normalising)
    double gainDb = 0.0;   // gain applied
    bool measured = false; // written holds the written file's figures
    KMixLoudness written;

    // The true-peak ceiling, not the target, set the gain: the mix stays
    // quieter than the target asked.
    bool heldByCeiling() const
    {
        // Below a twentieth of a dB the shortfall does not show in the figures.
        return normalize && std::isfinite(before.integratedLufs) &&
               gainDb < targetLufs - before.integratedLufs - 0.05;
    }
};

// One document of the engine, seen by names: queries and plain setters.
// Editing operations that other views must hear about live in KCtrlFile;
// the setters here emit nothing.
//
// Names. Every element (track, group, rule) has a name unique across all
// kinds, compared exactly. A name given for a new element or a renaming is
// refused when it is empty, already used, holds "<" or ">" (descriptions
// cannot carry them), starts with one of the reserved prefixes below, or
// is an automatic constraint name ("Const_" and a number, the engine's).
// Failures are reported by the result (false, an empty name, an empty
// list), never by an exception.
//
// The piece is organised as:
// - the import group ImportAudioGrpName, a group holding the tracks that
//   were imported but are not placed in the structure yet (the library);
// - the structure: groups (visible constraints of kind 10 with play counts
//   {min, max}) arranged in a tree, holding tracks and other groups. Each
//   element has at most one parent group. Groups may stand at the top;
//   tracks are either in a structure group or in the import group;
// - rules, hidden constraints over structure elements: implications
//   (EConst ConstImply), exclusions (ConstExclu, at most one member plays),
//   mix-rule groups (ConstRuleGroup, "__UnusefullGrp__" + rule name) with
//   their equivalences (ConstEquiv, "__EquivConst__" + rule name), and the
//   "always on" groups of tracks (ConstNotMute, "__NotMuteGrp__" + track,
//   a hidden group {1, 1} so that a player keeps the track on).
// A track that goes back to the import group leaves every rule.
//
// Levels are integer steps from -240 (silence) to 60: the gain is
// 2^(level/30); the user interface shows a level / 10 as dB. Every element
// has a current level, a default level (the one an interactive file starts
// with) and a range [min, max] within [-240, 60]. Pans go from -1.0 (left)
// to 1.0 (right).
//
// Threads: the engine is not thread-safe. A document is used from one
// thread at a time (the GUI thread, or a worker while the GUI waits for it).
class QUELMOLIB_EXPORT KObjFile
{
public:
    // Kind of a constraint, as getConstraintType gives it.
    enum EConst {
        NotAConst = -1,       // a track, or no such element
        ConstImply = 0,       // implication: when the implying element plays, its members play
        ConstExclu = 1,       // exclusion: at most one member plays
        ConstGroup = 2,       // group of the structure
        ConstRuleGroup = 3,   // mix-rule group
        ConstEquiv = 4,       // equivalence: the members' levels move together
        ConstNotMute = 5,     // "always on" group of a track
        ConstImportGroup = 6, // the import group
        ConstOther = 7,       // any other hidden constraint (older documents)
    };

    // Which mix a player starts an interactive file with
    // (KCtrlFile::exportToQuelmFile). The exported description carries it
    // in its song information under LaunchInfoKey:
    // - AllTracksMix (0): value "ALL". A named mix AllTracksMixName holding
    //   every exported track at its default level is added and made the
    //   default mix, so that even a player that ignores the key starts with
    //   every track on.
    // - RandomMix (1): value "RANDOM". The player draws a selection that
    //   honours the constraints at each launch; the named mixes are written
    //   as they are, for the listener to choose.
    // - DefaultMix (2): value "DEFAULT". The document's default named mix is
    //   the default mix of the file; refused when the document has none.
    enum EDefMix {
        AllTracksMix = 0,
        RandomMix = 1,
        DefaultMix = 2,
    };

    static const QString ImportAudioGrpName; // "__ImportAudioGrp__"
    static const QString RuleGroupPrefix;    // "__UnusefullGrp__"
    static const QString EquivConstPrefix;   // "__EquivConst__"
    static const QString NotMuteGroupPrefix; // "__NotMuteGrp__"
    static const QString LaunchInfoKey;      // "QUELM_LAUNCH"
    static const QString AllTracksMixName;   // "__AllTracksMix__"

    // An empty document (description version 2.0).
    KObjFile();
    // An empty engine document as the facade makes them: named, so that the
    // engine's validity walk (which passes over unnamed documents) runs on
    // it before an export and before a description is written.
    static KFile* newEngineDocument();
    // True when the engine takes the file as a track's audio: its checks
    // pass against `wanted` (null: any format) and, without a wanted format,
    // the file really opens, since the name alone says nothing about the
    // content.
    static bool isUsableAudio(const QString& path, const KStreamFormat* wanted);
    virtual ~KObjFile();
    KObjFile(const KObjFile&) = delete;
    KObjFile& operator=(const KObjFile&) = delete;

    // Why the last failed operation among those that say so failed, in
    // words for the author, naming the file concerned: addTrack,
    // setTrackPath, loadFromXmlObj, exportToQuelmFile and
    // exportQlmixToAudioFile. Empty after their success.
    QString lastError() const { return m_lastError; }

    // --- Names and kinds ----------------------------------------------------

    // True when an element of that name exists (any kind, rules included).
    bool isElement(const QString& name) const;
    bool isTrack(const QString& name) const;
    // True for a group of the structure and for the import group.
    bool isGroup(const QString& name) const;
    // True when the name could be given to a new element (see Names).
    bool isNameFree(const QString& name) const;
    // The constraint's kind; NotAConst for a track or an unknown name.
    EConst getConstraintType(const QString& name) const;
    // Tracks and structure groups (neither the import group nor rules), in
    // element-number order.
    QStringList getElementNames() const;
    // Every track, in element-number order.
    QStringList getTrackNames() const;
    // Structure groups (not the import group), in element-number order.
    QStringList getGroupNames() const;
    // Every constraint of any kind (structure groups, import group, rules),
    // in element-number order. getConstNames is the same list.
    QStringList contraintNames() const;
    QStringList getConstNames() const;
    // Mix-rule group names ("__UnusefullGrp__" + rule), in element-number order.
    QStringList rulesNames() const;

    // --- Structure ----------------------------------------------------------

    // The parent group ("" at the top or for an unknown name); for a track
    // of the library, the import group.
    QString getParent(const QString& name) const;
    // True when `ancestor` is a parent, grand-parent ... of `name` (never
    // for the element itself).
    bool isParent(const QString& ancestor, const QString& name) const;
    // The members of a constraint in the order they joined (for an
    // implication, the implied elements); empty for a track.
    QStringList getSubElt(const QString& name) const;
    // Elements at the top of the structure (no parent group), element-number
    // order; the import group and the library are not part of the structure.
    QStringList getTopElement() const;
    // Depth of an element in the structure: 0 at the top; -1 for an unknown
    // element, a rule, the import group and the library's tracks.
    int getEltDepth(const QString& name) const;
    // Number of depths of the structure (0 when it is empty).
    int getTreeDepth() const;
    // Structure elements of depth d (0 = the top), element-number order.
    QStringList getEltsInNthDepth(int depth) const;
    // Play counts of a group: between min and max members play.
    int getGroupMinPlay(const QString& group) const; // -1 when not a group
    int getGroupMaxPlay(const QString& group) const; // -1 when not a group
    // Number of members of a constraint; -1 when not a constraint.
    int getGroupEltCount(const QString& name) const;
    // Colour of an element; invalid when none.
    QColor getEltColor(const QString& name) const;
    // Gives the element the colour (an invalid colour removes it); with
    // wholeSubtree every element below it takes the colour too. False for
    // an unknown element. The colour is read here, in the caller, so that
    // the document needs nothing of Qt's graphics library.
    bool setEltColor(const QString& name, const QColor& color, bool wholeSubtree)
    {
        return setEltRgb(name, color.isValid() ? static_cast<int>(color.rgb() & 0xFFFFFF) : -1,
                         wholeSubtree);
    }
    // The same with the colour as 0xRRGGBB, or -1 for none.
    bool setEltRgb(const QString& name, int rgb, bool wholeSubtree);

    // --- Tracks -------------------------------------------------------------

    QString getTrackPath(const QString& track) const;
    // Points the track at another audio file, whose format and length it
    // takes. False (the track unchanged) for an unreadable file, a path with
    // "<" or ">", or a name that is no track.
    bool setTrackPath(const QString& track, const QString& path);
    // Long name of the track's audio format ("" when unknown).
    QString getTrackAudioFormat(const QString& track) const;
    int getTrackSize(const QString& track) const;     // frames; 0 when unknown
    int getTrackChannels(const QString& track) const; // -1 when unknown
    // Bits per sample; -1 for compressed formats (Ogg Vorbis, MPEG) and when
    // unknown.
    int getTrackBPS(const QString& track) const;
    // Bit rate in kbit/s as text; "" when unknown (Ogg Vorbis).
    QString getTrackMpgKBPS(const QString& track) const;
    double getTrackRate(const QString& track) const;   // Hz; -1.0 when unknown
    double getTrackLength(const QString& track) const; // seconds; 0.0 when unknown
    // The distinct sample rates of the tracks that can play (those of the
    // structure, with their audio file), ascending; the library's are left
    // out.
    QList<double> getTracksRates() const;

    // --- Rules (plain setters of the mix-rules desk) -------------------------

    // Creates a mix-rule group holding the elements (tracks or structure
    // groups), with the description. `name` is the rule's group name; the
    // prefix RuleGroupPrefix is added when missing. The result is the group
    // name, "" when refused (taken or invalid name, unknown or unfit element).
    QString createRuleGroup(const QString& name, const QStringList& elements,
                            const QString& description);
    bool addToRuleGroup(const QString& element, const QString& rule);
    bool removeFromRuleGroup(const QString& element, const QString& rule);
    // The equivalence of a rule: EquivConstPrefix + the rule's name (the
    // rule group's name without RuleGroupPrefix). createEquivConst gives
    // its name, "" when refused (already there).
    static QString equivNameOf(const QString& rule);
    QString createEquivConst(const QString& rule);
    bool removeEquivConst(const QString& rule);
    bool addToEquivConst(const QString& element, const QString& rule);
    bool removeFromEquivConst(const QString& element, const QString& rule);
    // True when the element is a member of the rule's equivalence; with an
    // empty rule, of any equivalence.
    bool isUnderEquivConst(const QString& element, const QString& rule) const;
    // The rules that cannot all be honoured together (KSelectionSolver):
    // a smallest set of groups, "always on" tracks, implications and
    // exclusions that no selection satisfies; empty when some selection
    // honours every rule.
    QStringList conflictingRules() const;
    // The implying element of an implication ("" otherwise).
    QString getImplying(const QString& name) const;
    // Description (comment) of an element; "" when none.
    QString getEltDesc(const QString& name) const;
    // False for an unknown element or a text holding "<" or ">".
    bool setEltDesc(const QString& name, const QString& description);
    // Mix law of a constraint (0 none, 21 BALANCE, 22 EQUIV, 23 UPPER with
    // its coefficient; see KMixSolver.h). setMixLaw follows the engine's
    // rules: law 0 always; a group takes any law when its max play count is
    // at least 2; an implication or equivalence only law 23. The coefficient
    // counts for law 23 only and must then be above 0.
    bool setMixLaw(const QString& name, int law, double coefficient = 1.0);
    int getMixLaw(const QString& name) const;
    double getMixLawCoefficient(const QString& name) const; // 0.0 without law 23

    // --- Levels (plain setters) ------------------------------------------------

    int getElementLevel(const QString& name) const; // 0 when unknown
    // Sets the current level alone, clamped to the element's range.
    bool setEltLevel(const QString& name, int level);
    int getDefEltLevel(const QString& name) const;
    // Sets the default level, clamped to the element's range.
    bool setDefEltLevel(const QString& name, int level);
    int getMinEltLevel(const QString& name) const; // -240 when unknown
    int getMaxEltLevel(const QString& name) const; // 60 when unknown
    // Sets one end of the range; refused outside [-240, 60] or when the
    // range would be empty (min above max). The current and default levels
    // are moved into the new range.
    bool setEltMinLevel(const QString& name, int level);
    bool setEltMaxLevel(const QString& name, int level);
    double getPan(const QString& name) const;
    // Pan clamped to [-1.0, 1.0]. False for an unknown element.
    bool setPan(const QString& name, double pan);
    // Master level (steps) and pan of the document.
    int getMasterLvl() const;
    double getMasterPan() const;

    // --- Status, mute and solo (queries) ---------------------------------------

    // True while the element plays (a group plays while one of its members
    // does).
    bool isPlay(const QString& name) const;
    // The playing tracks, element-number order.
    QStringList getPlayedTracks() const;
    bool getEltMute(const QString& name) const;
    bool getEltSolo(const QString& name) const;
    // "Always on": a track is always on when it has its "always on" group; a
    // group when its min play count is at least 1.
    bool isNotMute(const QString& name) const;
    // A track the listener sees in the player (the engine's visible flag).
    bool isVisibleToExport(const QString& name) const;
    // Whether a stereo track is exported in stereo (true by default); false
    // for a mono track or a track set to be exported in mono.
    bool getExportToStereo(const QString& track) const;

    // --- Mixes (queries and plain setters) ------------------------------------

    // Named mixes, the default first, then the others by name.
    QStringList getMixNames() const;
    QString getDefaultMix() const;
    bool isMix(const QString& name) const;
    // Master level (steps) and pan stored with a named mix; an empty name
    // means the mix being edited (the current selection). 0 / 0.0 for an
    // unknown mix.
    int getMixLevel(const QString& mix) const;
    double getMixPan(const QString& mix) const;
    bool setMixLevel(const QString& mix, int level);
    bool setMixPan(const QString& mix, double pan);
    // Master equalisation of a mix: frequency (Hz) -> gain (dB, rounded to
    // 0.001). An empty map is the flat equalisation (the mix has no
    // equaliser); an empty mix name means the current selection.
    QMap<int, double> getMixMastering(const QString& mix) const;
    // Stores the equalisation (gains as linear amplitudes 10^(dB/20)); an
    // empty map removes it. False for an unknown mix or a negative frequency.
    bool setMixMastering(const QString& mix, const QMap<int, double>& values);
    // The mix the player previews (stored for the player; "" when none).
    void setMixOnPlay(const QString& mix);
    QString getMixOnPlay() const;

    // --- Media information ------------------------------------------------------

    // Removes every entry.
    void clearMediaInfo();
    // Stores the six general fields (an empty text removes its entry, a
    // year of 0 or less too). False, with nothing stored, when a text holds
    // "<" or ">".
    bool setGenMediaInfo(const QString& title, const QString& author, const QString& copyright,
                         const QString& album, const QString& style, int year);
    // Stores one free entry. Refused: an empty key, a key starting with "/",
    // a key or value holding "<" or ">", and the keys of the general fields
    // (TITLE, AUTHOR, COPYRIGHT, ALBUM, STYLE, YEAR).
    bool setMediaInfo(const QString& key, const QString& value);
    QString getTitle() const;
    QString getAuthor() const;
    QString getAlbum() const;
    QString getCopyright() const;
    QString getStyle() const;
    unsigned int getYear() const; // 0 when absent
    // One free entry; "" when absent.
    QString getMediaInfo(const QString& key) const;
    // Every free entry as key, value, key, value ..., by key.
    QStringList getOtherMediaInfos() const;

    // --- Document ---------------------------------------------------------------

    // The description of the document, root "QUELM-2.0", for a project file
    // (forExport false: the file key is kept, empty constraints are kept) or
    // an export (true: a new file key, empty constraints left out). It also
    // carries an AUTHORING node (mix laws, mono exports) that the engine's
    // reader skips. The caller owns the result; null on failure.
    KXml* exportToXmlDesc(bool forExport);

    // Renders a named mix to an audio file: the mix's tracks with its
    // levels, the pans, its master level and pan and its equalisation,
    // mixed as the preview player mixes them (mute and solo of the desk are
    // not part of a mix and are left out). The format gives the code (see
    // KMixWriter.h: a libsndfile major format with its subtype, Ogg Vorbis
    // with its quality, MPEG with its bit rate in the low 16 bits), the rate
    // (the document's output rate when unset) and the channels (1, or 2
    // when unset). The progress record (may be null) gets the fraction done,
    // a message on failure and the final state; isCancelRequested stops the
    // render. The file is written beside the path and renamed over it when
    // complete, so a failed or cancelled render leaves an earlier file
    // intact. False for an unknown mix, a mix without tracks, a track whose
    // audio cannot be read, a refused format and a failed write.
    //
    // With loudness, the render may be normalised: the mix is measured first
    // (rendered in memory as it will be written: same rate, same channels),
    // then written with the gain min(target - integrated, ceiling - true
    // peak) on its master; a silent mix keeps its level. The written file
    // is measured afterwards (encoder included) into loudness->written.
    bool exportQlmixToAudioFile(const QString& mix, const QString& path,
                                const KStreamFormat* format, KObjProgress* progress,
                                KRenderLoudness* loudness = nullptr);
    // Loudness of a named mix rendered in memory at the rate (the output
    // rate when 0 or less) in 1 or 2 channels; nothing is written. False
    // (lastError says why) for an unknown mix, a mix without tracks, an
    // unreadable track, a cancel.
    bool measureQlmixLoudness(const QString& mix, double rate, int channels, KMixLoudness* figures,
                              KObjProgress* progress);

    // --- Playback ---------------------------------------------------------------

    // Output sample rate of the document (44100 when it has none).
    double getOutputRate() const;
    // Start of the track on the song timeline, in seconds (0.0 when unknown).
    double getTrackStart(const QString& track) const;
    // The linear gains {left, right} at which the track is heard now: its
    // level through its groups, the pan of the track and of its groups, and
    // mute and solo. {0, 0} for a muted track, for a track silenced by
    // another's solo and for a track outside the structure; false for an
    // unknown track.
    bool getTrackOutputGains(const QString& track, double gains[2]) const;
    // Gains {left, right} of a master level (steps) and pan.
    static void masterGains(int level, double pan, double gains[2]);

    // --- Edit steps ---------------------------------------------------------------

    // One user-level edit: every change of the stored document made while it
    // lives belongs to it (the outermost step gives the label; steps nest).
    // Each setter above that changes the stored document opens its own; a
    // caller doing one edit through several calls opens one around them. A
    // non-empty merge key lets consecutive steps of one gesture (a fader
    // drag, a dial turn, typing) become one (KCtrlFile::endGesture). Works
    // with a null document. Here a step records nothing; KCtrlFile keeps the
    // history.
    // An element's name as an edit's label shows it: a rule without its
    // group or equivalence prefix.
    static QString displayName(const QString& name);

    class QUELMOLIB_EXPORT EditStep
    {
    public:
        EditStep(KObjFile* document, const QString& label, const QString& mergeKey = QString());
        ~EditStep();
        EditStep(const EditStep&) = delete;
        EditStep& operator=(const EditStep&) = delete;

    private:
        KObjFile* m_document;
    };

protected:
    // The description as the document stands, without the validity walk:
    // its repairs change the document, which a mere look must not do.
    KXml* describeDocument(bool forExport);
    // Renders the mix in memory with its master raised by gainDb and
    // measures it; progress runs from `from` to `to`.
    bool measureMix(const QString& mix, double rate, int channels, double gainDb,
                    KMixLoudness* figures, KObjProgress* progress, double from, double to,
                    bool& cancelled);
    virtual void openEditStep(const QString& label, const QString& mergeKey);
    virtual void closeEditStep();

    // The check copies the engine record to judge it.
    friend class KDocumentCheck;

    KElt* elt(const QString& name) const;
    KElt* constraint(const QString& name) const;
    // The tracks below an element (the element itself for a track),
    // depth first in member order.
    QList<KElt*> tracksBelow(KElt* element) const;
    // A structure element: a track outside the library or a structure group.
    bool isStructureElt(KElt* element) const;
    bool isInLibrary(KElt* element) const;
    QStringList namesByNumber(bool (*keep)(const KObjFile*, KElt*)) const;
    // Sets the track's status and keeps the current selection in step;
    // elements whose status changed are added to `changed`.
    void setTrackPlaying(KElt* track, bool playing, QStringList& changed);
    // Level moved inside the element's range.
    void moveLevel(KElt* element, int step);
    // The engine's validity walk (KFile.h, eltValidity) over every element
    // but the empty constraints (rules still waiting for members, which
    // exports leave out), with its repairs: the elements it refuses, with
    // their codes, in element-number order.
    QList<QPair<QString, int>> validityWalk();
    // Why an audio file was refused by the engine (code `result`), or could
    // not be used as `wanted` asks, in words naming the file.
    static QString audioRefusal(const QString& path, int result, const KStreamFormat* wanted);
    QString m_lastError;
    KFile* m_file = nullptr;
    // Stereo tracks exported in mono.
    QSet<QString> m_monoExport;
    QString m_mixOnPlay;
};
