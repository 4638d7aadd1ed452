#pragma once

#include "KEditHistory.h"
#include "KMixSolver.h"
#include "KObjFile.h"
#include "QuelmOLibGlobal.h"

#include <QObject>

#include <atomic>

// The open document with its editing operations. Every operation that
// changes what other views show emits the signals below, after the change
// is complete; an operation that is refused changes nothing (unless told)
// and emits nothing. The main window owns the one open document.
//
// Threads: as KObjFile. A worker may call addTrack while the GUI waits for
// it; the signals then reach the GUI's objects queued.
class QUELMOLIB_EXPORT KCtrlFile : public QObject, public KObjFile
{
    Q_OBJECT

public:
    explicit KCtrlFile(QObject* parent = nullptr);
    ~KCtrlFile() override;

    // --- Structure ----------------------------------------------------------

    // Imports an audio file as a track of the library (the import group,
    // made when missing). An empty name gives the file's base name, made
    // unique by " (2)", " (3)" ... ("<" and ">" become "_"). With `wanted`
    // the file must match its rate, channel count and format where they are
    // set. The new name, or "" when the name is refused or the file does
    // not open (libsndfile, libmpg123 or libvorbisfile). Emits
    // addedTrack(name).
    QString addTrack(const QString& path, const QString& name = QString(),
                     const KStreamFormat* wanted = nullptr);
    // A new structure group at the top holding the elements, each taken out
    // of where it was first (its group, or the library). The elements must
    // be tracks or structure groups; play counts are clamped to
    // 0 <= min <= max <= number of elements. Emits removedEltFromGroup for
    // each element taken out of a group other than the import group, then
    // addedGroup(name).
    bool createGroupWithRemovingElements(const QString& name, const QStringList& elements,
                                         int minPlay, int maxPlay);
    // Puts the element into the group, taking it out of its present group
    // first. Into the import group only tracks go, and they leave every rule
    // (rules left with too few members are removed: removedElement for
    // each). Refused for rules, the import group itself, and a group that
    // would end up inside itself. Adding an element to the group it is in
    // already succeeds without change. Emits removedEltFromGroup(element)
    // when it left a group, then modifiedElement(group).
    bool addEltInGroup(const QString& group, const QString& element);
    // Takes the element out of the group. A track goes back to the library
    // (and leaves every rule as above); a group moves to the top. Taking a
    // track out of the import group leaves it without a group (for a caller
    // about to place it). Emits removedElement for removed rules, then
    // removedEltFromGroup(element).
    bool removeEltFromGroup(const QString& group, const QString& element);
    // Sets a structure group's play counts, 0 <= min <= max. A max above the
    // member count lets every member play (the group dialog sets the counts
    // before it adds the members). Emits modifiedElement(group).
    bool setGroupMinMaxPlay(const QString& group, int minPlay, int maxPlay);
    // Removes an element:
    // - a track: from the document, its mixes and its rules (rules left with
    //   too few members, and implications it implied from, go too);
    // - a structure group: with the groups below it; the tracks below go
    //   back to the library;
    // - a rule (implication, exclusion, rule group, equivalence).
    // The import group cannot be removed. Emits removedElement for every
    // element removed (the named one last), and renamedElement when the
    // engine renamed an automatic "Const_" constraint to keep those names
    // dense.
    bool removeElement(const QString& name);

    // --- Rules --------------------------------------------------------------

    // An implication: when `implying` plays, the implied elements play.
    // Elements must be structure elements, "always on" tracks are refused,
    // and the implying element cannot be implied. The new name
    // ("__Imply__" + n), "" when refused.
    QString createImply(const QString& implying, const QStringList& implied,
                        const QString& description);
    // An exclusion between at least two distinct structure elements (not
    // "always on" tracks): at most one plays. The new name ("__Exclu__" + n),
    // "" when refused.
    QString createExclu(const QStringList& elements, const QString& description);
    // Removes a constraint that is not the import group (a structure group
    // as removeElement does). Emits removedElement(name).
    bool removeConstraint(const QString& name);

    // --- Levels and status -----------------------------------------------------

    // Moves the element's level through the solver (KMixSolver.h); with
    // setAsDefault every level moved also becomes the element's default
    // level (the mix-rules desk edits default levels). Emits
    // levelChanged(names moved, the element first) when something moved.
    // False for an unknown element.
    bool setElementLevel(const QString& name, int level, TypeMixSolver solver, bool setAsDefault);
    // Mute and solo flags (soloing unmutes, muting unsoloes). False for an
    // unknown element. No signal: the caller refreshes its strips.
    bool setEltMute(const QString& name, bool mute);
    bool setEltSolo(const QString& name, bool solo);
    // Every element unmuted and unsoloed.
    void resetSoloMute();
    // "Always on". A track gets or loses its "always on" group (refused
    // while the track is named in an implication or exclusion, or is in the
    // library); a group gets min play 1 (and max 1 when it was 0; refused
    // for an empty group) or min 0. Emits modifiedElement(name).
    bool setEltNotMute(const QString& name, bool notMute);
    // Whether a stereo track is exported in stereo; false exports it mixed
    // down to mono (the mean of its channels). Emits modifiedElement(track).
    bool setExportToStereo(const QString& track, bool stereo);
    // Makes an element play or stop. A track plays or stops; a group starts
    // by playing its first track (first member, depth first) and stops all
    // the tracks below it. With useConstraints a track that starts also
    // starts what it implies (implications of it and of its groups),
    // stops the other members of its exclusions, and, in a group whose max
    // play count is exceeded, stops the group's other playing members in
    // member order. The current selection follows. Emits
    // eltStatusChanged(tracks and structure groups whose status changed).
    bool setEltStatus(const QString& name, bool play, bool useConstraints);
    // setEltStatus on every structure track.
    void setEltsStatus(bool play, bool useConstraints);
    // Nothing plays; the selection is empty; levels return to their default.
    // Emits eltStatusChanged with what stopped.
    void resetEltsStatus();
    void resetElementsStatus() { resetEltsStatus(); }

    // --- Mixes --------------------------------------------------------------

    // Stores what plays now, with the levels, master level and pan, as the
    // named mix (a mix of that name is replaced and keeps its default rank
    // and its equalisation). The first mix becomes the default. Refused for
    // an empty name or one holding "<" or ">". Emits mixAdded(name) for a
    // new mix (then newDefaultMix(name) when it became the default), or
    // mixChanged() for a replaced one.
    bool saveCurrentMix(const QString& name);
    // Removes a named mix; when it was the default the first remaining one
    // (by name) becomes the default. Emits mixRemoved(name), then
    // newDefaultMix(new default) when the default changed.
    bool removeMix(const QString& name);
    // Renames a named mix; refused for an existing, empty or unsafe name.
    // Emits renamedMix(old, new).
    bool renameMix(const QString& oldName, const QString& newName);

    // --- Document -----------------------------------------------------------

    // Replaces the document by the description (root "QUELM-2.0", or the
    // older "QUELM" / "YVRA"). Afterwards nothing plays and every level is
    // its default. On failure the document is unchanged. Emits reloaded().
    // The tracks named in withoutAudio (their file is missing) are kept
    // silent, still linked to their file.
    bool loadFromXmlObj(KXml* description, const QSet<QString>& withoutAudio = {});
    // Takes a snapshot of the document (a deep copy).
    bool ActiveBackup();
    // Returns the document to the last snapshot (which stays available);
    // false when there is none. Emits reloaded().
    bool RestoreBackup();
    // Exports the interactive file: the structure tracks (not the library's)
    // with their rules and mixes, launched as defMix says (EDefMix), in the
    // export format (libsndfile layout code with 0x510000 Ogg Vorbis, rate,
    // channels 0 = each track keeps its own). The progress record (may be
    // null) gets the fraction done and the state (running, then finished or
    // failed); its message is left to the caller. Runs the engine's validity
    // walk and export on a copy: the document is left unchanged. Blocks
    // until the file is written; KObjProgress::requestCancel stops it (every
    // track writer ends at its next block, nothing is left at the path).
    // False when there is no structure track, a cancelled export,
    // for DefaultMix without a default mix, or when the engine fails (an
    // earlier file at the path is then left intact).
    bool exportToQuelmFile(const QString& path, const KStreamFormat* format, KObjProgress* progress,
                           EDefMix defMix);
    // Why an export to path ended with the engine's result, in words for
    // the author: cancelled, a structure track's audio unreadable, the file
    // not creatable, or writing failed (full disk, refused write).
    QString exportFailureReason(const QString& path, int result, bool cancelled) const;

    // --- History ------------------------------------------------------------

    // Every edit of the stored document is one step of the history
    // (KObjFile::EditStep), labelled for the author ("Renommer « Pad »").
    // A step that changed nothing (the description written for the project
    // and the mute and solo flags are as before) is dropped. What plays
    // now and the levels being tried are no edit. Undo and redo put back
    // the whole document as it was and emit reloaded(), then
    // historyChanged(); they are refused while a step is open. Bounds:
    // KEditHistory. Loading a description empties the history.
    bool undo();
    bool redo();
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    // The label of the step undo (redo) would take back; "" when none.
    QString undoText() const { return m_history.undoLabel(); }
    QString redoText() const { return m_history.redoLabel(); }
    // Opens and closes a step by hand (EditStep does it for a scope).
    void beginEdit(const QString& label, const QString& mergeKey = QString());
    void endEdit();
    // Ends the gesture under way (mouse released, editing finished): the
    // next step starts a new step even with the same merge key; a gesture
    // that changed nothing leaves no step.
    void endGesture();
    // Empties the history; the present state becomes the saved one.
    void clearHistory();
    // The present state is the one in the project file / no state of the
    // history is (the file differs from every one of them).
    void markSaved();
    void forgetSavedPoint();
    bool isAtSavedPoint() const { return m_history.atSavedPoint(); }
    // Steps that can be undone and redone, and the memory their snapshots
    // take (with the copy of the present state kept for the next step).
    int undoCount() const { return m_history.undoCount(); }
    int redoCount() const { return m_history.redoCount(); }
    qint64 historyBytes() const { return m_history.bytes() + m_present.bytes; }

public slots:
    // Renames an element (its mixes, rules and "always on" group follow). A
    // rule group keeps the prefix RuleGroupPrefix and its equivalence
    // follows; the import group, equivalences and "always on" groups are
    // not renamed directly. Emits renamedElement(old, new).
    bool renameElt(const QString& oldName, const QString& newName);
    // Shows or hides a track to the listener. Emits modifiedElement(track).
    bool setVisibleToExport(const QString& track, bool visible);
    // Master level (steps) and pan of the document.
    void setMasterLvl(int level);
    void setMasterPan(double pan);
    // Applies a named mix: its tracks play, the others stop, its levels and
    // master are taken. Emits eltStatusChanged, levelChanged and mixChanged().
    bool setCurrentMix(const QString& mix);
    // Emits newDefaultMix(mix).
    bool setMixAsDefault(const QString& mix);

signals:
    void reloaded();
    void renamedElement(const QString& oldName, const QString& newName);
    void removedElement(const QString& name);
    void modifiedElement(const QString& name);
    void removedEltFromGroup(const QString& name);
    void addedGroup(const QString& name);
    void addedTrack(const QString& name);
    void eltStatusChanged(const QStringList& names);
    void levelChanged(const QStringList& names);
    void mixAdded(const QString& name);
    void mixRemoved(const QString& name);
    void renamedMix(const QString& oldName, const QString& newName);
    void mixChanged();
    void newDefaultMix(const QString& name);
    // The history changed: a step was added or dropped, undone or redone,
    // or the history was emptied.
    void historyChanged();

protected:
    void openEditStep(const QString& label, const QString& mergeKey) override;
    void closeEditStep() override;

private:
    // Hash of the stored document with its mute and solo flags.
    quint64 stateHash();
    KEditHistory::Snapshot takeSnapshot(quint64 hash);
    // The copy of the present state a step starts from, made when missing.
    void keepPresent();
    void dropPresent();
    // Judges the step of the gesture under way (see endGesture).
    void settleGesture();
    // Puts a snapshot's state in place (a copy: the snapshot stays).
    void restoreSnapshot(const KEditHistory::Snapshot& snapshot);
    // Status change with the constraints (see setEltStatus).
    void applyStatus(KElt* element, bool play, bool useConstraints, QStringList& changed,
                     QSet<KElt*>& visited);
    // Deletes an engine element, reporting the engine's renaming of an
    // automatic constraint name.
    bool deleteEngineElt(const QString& name);
    // The track leaves every rule; rules left too small are removed.
    void leaveRules(KElt* track, QStringList& removed);
    // The import group, made when missing.
    KElt* importGroup();
    QString freeRuleName(const QString& prefix) const;
    void emitRemoved(const QStringList& names);
    // Replaces the engine document (and the façade state that goes with it).
    void replaceDocument(KFile* file, const QSet<QString>& mono);

    KFile* m_backup = nullptr;
    QSet<QString> m_backupMono;

    KEditHistory m_history;
    // The present state (null until a step needs it).
    KEditHistory::Snapshot m_present;
    // Open edit steps. An import worker opens and closes steps of its own
    // while the GUI thread waits inside an outer step and may look at the
    // depth (endGesture), hence atomic.
    std::atomic<int> m_editDepth = 0;
    QString m_editLabel;
    QString m_editKey;
    // The open step adds to the gesture's step already on the stack.
    bool m_editMerging = false;
    // The last step is a gesture still under way, not judged yet.
    bool m_gestureOpen = false;
    // Where the history stood at the last backup; counts undo, redo and
    // emptying, which make that position meaningless.
    qint64 m_backupPosition = -1;
    quint64 m_backupEpoch = 0;
    quint64 m_historyEpoch = 0;
};
