#pragma once

#include "KVUiProGlobal.h"
#include "KWavePaint.h"

#include <QStringList>
#include <QWidget>

// A strip that shows the peak overview of one file, or the summed
// overviews of the tracks a mix plays, from the overview store; it fills
// in as the store makes them. Players lay their position bar over it.
class KVUIPRO_EXPORT KWaveStrip : public QWidget
{
    Q_OBJECT

public:
    explicit KWaveStrip(QWidget* parent = nullptr);

    // One file, over its whole length ("" shows nothing).
    void setFile(const QString& path);
    // Files on a timeline of lengthSeconds (the longest end when 0).
    struct Placed {
        QString path;
        double startSeconds = 0.0;
        double gain = 1.0;
    };
    void setFiles(const QList<Placed>& files, double lengthSeconds = 0.0);
    void setColour(const QColor& colour);

    // The layers drawn now (those whose overview is ready).
    QList<KWaveLayer> layers() const;
    // Length of the timeline drawn, in seconds.
    double lengthSeconds() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Placed> m_files;
    QStringList m_paths;
    double m_length = 0.0;
    QColor m_colour{110, 190, 255, 170};
};
