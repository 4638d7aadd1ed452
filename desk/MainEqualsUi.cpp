/*
 * Builds an equaliser panel: a background label with an overlay label stacked in the same grid
 * cell, and a row of band widgets under them. Loading replaces or reuses the bands and sets them
 * with signals blocked. A band's change runs userAction, which collects every band into m_values,
 * emits equalValuesChanged() and redraws. Each redraw paints the response curve from m_values into
 * the background at m_viewOffset and writes the axis captions over it.
 */
#include "MainEqualsUi.h"

#include "EqualisationUi.h"
#include "KEqView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

MainEqualsUi::MainEqualsUi(int nbRangeFreq, const int* rangeFreq, int stepAmp,
                           const int* ampMinMax, int nbButtons, QWidget* parent)
    : QWidget(parent), m_nbRange(nbRangeFreq), m_stepAmp(stepAmp), m_nbButtons(nbButtons)
{
    setObjectName(QStringLiteral("MainEqualsUi"));
    // The loop runs nbRangeFreq + 1 times, so rangeFreq must hold that many bounds.
    for (int k = 0; k <= nbRangeFreq; ++k)
        m_range.append(rangeFreq[k]);
    m_amp[0] = ampMinMax[0];
    m_amp[1] = ampMinMax[1];

    const QPixmap background(QStringLiteral(":/Equal/EqualBG"));
    m_view = new QLabel(this);
    m_view->setObjectName(QStringLiteral("eqView"));
    m_view->setPixmap(background);
    // Without the background image the view falls back to 506 x 238.
    m_view->setFixedSize(background.isNull() ? QSize(506, 238) : background.size());
    m_overlay = new QLabel(this);
    m_overlay->setPixmap(QPixmap(QStringLiteral(":/Equal/EqualBGOver")));
    m_overlay->setFixedSize(m_view->size());
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_bandLayout = new QHBoxLayout;
    m_bandLayout->setSpacing(0);
    m_bandLayout->setContentsMargins(0, 0, 0, 0);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_view, 0, 0, Qt::AlignHCenter);
    // Added after the view in the same cell, the overlay is stacked above it; letting mouse events
    // through keeps it from catching clicks.
    grid->addWidget(m_overlay, 0, 0, Qt::AlignHCenter);
    grid->addLayout(m_bandLayout, 1, 0, Qt::AlignHCenter);
    grid->setRowStretch(2, 1);
    // The empty view gets its axes written too.
    updateEqView(QPixmap());
}

QFont MainEqualsUi::axisFont() const
{
    return QFont(QStringLiteral("Tahoma"), 7);
}

QList<MainEqualsUi::AxisLabel> MainEqualsUi::axisLabels() const
{
    // Written inside the curve, on the lines the curve draws: gains at the
    // left under their line (the lowest above it), frequencies along the top
    // right of their line, so that no caption leaves the view or meets another.
    const QFontMetrics metrics(axisFont());
    const int w = m_viewSize.width();
    const int h = m_viewSize.height();
    const int lineHeight = metrics.height();
    QList<AxisLabel> labels;
    // Steps of 6 dB from the top gain down; the row is clamped so that a gain landing outside the
    // view still gets its caption on an edge row.
    for (int dB = KEqView::MaxdB; dB >= KEqView::MindB; dB -= 6) {
        const QString text = (dB > 0 ? QStringLiteral("+%1 dB") : QStringLiteral("%1 dB")).arg(dB);
        const int row = std::clamp(KEqView::gainRow(dB, h), 0, h - 1);
        // The lowest gain's caption goes above its line, since below it would leave the view.
        const int top = dB == KEqView::MindB ? row - lineHeight - 1 : row + 1;
        labels.append({text, QRect(m_viewOffset.x() + 3, m_viewOffset.y() + top,
                                   metrics.horizontalAdvance(text) + 2, lineHeight)});
    }
    for (int hertz : {50, 100, 200, 500, 1000, 2000, 5000, 10000}) {
        // E.g. 5000 gives "5k" and 500 stays "500".
        const QString text =
            hertz >= 1000 ? QStringLiteral("%1k").arg(hertz / 1000) : QString::number(hertz);
        const int column = KEqView::frequencyColumn(hertz, w, 20.0, 20000.0);
        labels.append({text, QRect(m_viewOffset.x() + column + 3, m_viewOffset.y() + 2,
                                   metrics.horizontalAdvance(text) + 2, lineHeight)});
    }
    return labels;
}

EqualisationUi* MainEqualsUi::newBand(int id)
{
    auto* band = new EqualisationUi(m_nbRange, m_range.constData(), m_stepAmp, m_amp, this);
    band->setIdButtons(id);
    connect(band, &EqualisationUi::valuesButtonsChanged, this, &MainEqualsUi::userAction);
    return band;
}

void MainEqualsUi::deleteLastBand()
{
    EqualisationUi* band = m_bands.takeLast();
    m_bandLayout->removeWidget(band);
    delete band;
    --m_nbButtons;
}

void MainEqualsUi::openEqualisationButtons(const QMap<int, double>& values)
{
    // Bands are rebuilt only when their count differs; otherwise the existing widgets are reset in
    // place. New ids run from 1.
    if (m_bands.size() != values.size()) {
        while (!m_bands.isEmpty())
            deleteLastBand();
        for (int i = 0; i < values.size(); ++i) {
            EqualisationUi* band = newBand(i + 1);
            m_bands.append(band);
            m_bandLayout->addWidget(band);
        }
    }
    if (values.isEmpty())
        return;
    int i = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++i) {
        // Blocking keeps setInitialisation from reaching userAction, so loading emits no
        // equalValuesChanged(); the QMap order gives the bands ascending frequencies.
        const QSignalBlocker blocker(m_bands[i]);
        m_bands[i]->setInitialisation(it.key(), it.value());
    }
    m_nbButtons = values.size();
    m_values = values;
    redraw();
}

void MainEqualsUi::sendEqualValues()
{
    QMap<int, double> values;
    for (EqualisationUi* band : std::as_const(m_bands))
        values.insert(band->getFrequency(), double(band->getAmplitude()));
    m_values = values;
    Q_EMIT equalValuesChanged();
}

void MainEqualsUi::closeEqualisationButtons()
{
    close();
}

void MainEqualsUi::userAction()
{
    sendEqualValues();
    redraw();
}

void MainEqualsUi::addEqualisationButtons()
{
    // At the limit no band is added, but the values are still sent.
    if (m_bands.size() >= MaxBands) {
        sendEqualValues();
        return;
    }
    EqualisationUi* band = nullptr;
    if (m_bands.isEmpty()) {
        band = newBand(m_nbButtons);
    } else {
        // A later band copies the range and gain settings of the last one.
        const EqualisationUi* last = m_bands.last();
        band = new EqualisationUi(last->getNbRangeFreq(), last->getRangeFreq(), last->getStepAmp(),
                                  last->getAmpMinMax(), this);
        band->setIdButtons(m_nbButtons);
        connect(band, &EqualisationUi::valuesButtonsChanged, this, &MainEqualsUi::userAction);
    }
    // E.g. with m_nbButtons at 4 the new band starts at (4 - 3) * 2000 + 12000 = 14000 Hz with 0
    // dB; at 3 it starts at 12000 Hz.
    band->setInitialisation((m_nbButtons - 3) * 2000 + m_defaultFreq[3], 0.0);
    int at = m_bands.size();
    // Walks back past bands of higher frequency so the row stays in ascending frequency order.
    while (at > 0 && band->getFrequency() < m_bands[at - 1]->getFrequency())
        --at;
    m_bands.insert(at, band);
    m_bandLayout->insertWidget(at, band);
    ++m_nbButtons;
    sendEqualValues();
}

void MainEqualsUi::removeEqualisationButtons()
{
    if (!m_bands.isEmpty())
        deleteLastBand();
    sendEqualValues();
}

void MainEqualsUi::redraw()
{
    updateEqView(KEqView::getPixmapView(m_values, m_viewSize, 20.0, 20000.0));
}

void MainEqualsUi::updateEqView(const QPixmap& curve)
{
    // The background is reloaded on every call so that captions from an earlier draw never pile
    // up.
    QPixmap view(QStringLiteral(":/Equal/EqualBG"));
    if (view.isNull()) {
        view = QPixmap(m_view->size());
        view.fill(Qt::black);
    }
    {
        // The painter is scoped so it ends on the pixmap before the pixmap is handed to the label.
        QPainter painter(&view);
        if (curve.isNull())
            painter.fillRect(QRect(m_viewOffset, m_viewSize), KEqView::BgColor);
        else
            painter.drawPixmap(m_viewOffset, curve);
        painter.setFont(axisFont());
        painter.setPen(QColor(0xB0, 0xB0, 0xB0));
        for (const AxisLabel& label : axisLabels())
            painter.drawText(label.box, Qt::AlignLeft | Qt::AlignVCenter, label.text);
    }
    m_view->setPixmap(view);
    m_view->update();
    m_overlay->update();
}
