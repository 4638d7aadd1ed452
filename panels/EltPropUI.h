#pragma once

#include "KVUiGlobal.h"

#include <QPointer>
#include <QStackedWidget>
#include <QStringList>

#include <functional>

class KCtrlFile;
class TrackPropUI;

// The track property panel: a TrackPropUI filled from the document, whose
// edits go straight to the document (renaming, visibility), with the file
// chooser, the mono conversion and the "always on" flow with its minimum
// level.
class KVUI_EXPORT EltPropUI : public QStackedWidget
{
    Q_OBJECT

public:
    // Converts a track's file to mono (the main program's conversion);
    // true when the track now uses the converted file.
    using MonoConverter = std::function<bool(const QString& track)>;

    EltPropUI(KCtrlFile* document, QWidget* parent = nullptr);
    ~EltPropUI() override;

    void setMonoConverter(MonoConverter converter) { m_monoConverter = std::move(converter); }
    TrackPropUI* trackPropUI() const { return m_trackProp; }
    // The name shown.
    QString shownName() const;

Q_SIGNALS:
    void changeTrackPathWaiting(const QString& track);

public Q_SLOTS:
    void setKFile(KCtrlFile* kFile);
    // Fills the panel when the list names exactly one existing track.
    void setElement(const QStringList& list);
    void stop();

private Q_SLOTS:
    void renamedElement(const QString& oldName, const QString& newName);
    void removedElement(const QString& eName);
    void modifiedElement(const QString& eName);
    void pathButtonTrackClicked();
    void isStereo(bool stereo);
    void trkChecked(const QString& track, bool checked);
    void filePathChanged_slot(const QString& track);

private:
    void fillFrom(const QString& track);

    QPointer<KCtrlFile> m_document;
    TrackPropUI* m_trackProp;
    MonoConverter m_monoConverter;
};
