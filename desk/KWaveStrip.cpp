/*
 * Keeps a list of placed files. At each paint it turns those whose overview the store already
 * holds into layers for paintWave. A store signal for any listed path triggers a repaint, so the
 * strip fills in as overviews arrive. Until at least one overview is ready, nothing is painted.
 */
#include "KWaveStrip.h"

#include "KOverviewStore.h"

#include <QPainter>

KWaveStrip::KWaveStrip(QWidget* parent) : QWidget(parent)
{
    // Clicks go to whatever lies beneath the strip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(KOverviewStore::instance(), &KOverviewStore::overviewReady, this,
            [this](const QString& path) {
                if (m_paths.contains(path))
                    update();
            });
}

void KWaveStrip::setFile(const QString& path)
{
    if (path.isEmpty())
        setFiles({});
    else
        setFiles({Placed{path, 0.0, 1.0}});
}

void KWaveStrip::setFiles(const QList<Placed>& files, double lengthSeconds)
{
    m_files = files;
    m_length = lengthSeconds;
    m_paths.clear();
    for (const Placed& placed : files)
        m_paths << placed.path;
    update();
}

void KWaveStrip::setColour(const QColor& colour)
{
    m_colour = colour;
    update();
}

QList<KWaveLayer> KWaveStrip::layers() const
{
    QList<KWaveLayer> layers;
    KOverviewStore* store = KOverviewStore::instance();
    for (const Placed& placed : m_files) {
        const KOverview overview = store->overview(placed.path);
        if (!overview.isNull())
            layers.append({overview, placed.startSeconds, placed.gain});
    }
    return layers;
}

double KWaveStrip::lengthSeconds() const
{
    if (m_length > 0.0)
        return m_length;
    double end = 0.0;
    for (const KWaveLayer& layer : layers())
        end = std::max(end, layer.startSeconds + layer.overview.seconds());
    return end;
}

void KWaveStrip::paintEvent(QPaintEvent*)
{
    const QList<KWaveLayer> shown = layers();
    if (shown.isEmpty())
        return;
    QPainter painter(this);
    paintWave(&painter, rect(), shown, lengthSeconds(), m_colour);
}
