/*
 * Builds the master strip at fixed pixel positions: a pan slider with its text, a level fader in
 * centibels with its text, two meters, mute and clear buttons, and three loudness lines fed by the
 * strip's own audio file player. Each slider and its text stay in step. Moving a slider rewrites
 * the text and emits. A finished edit parses the text, moves the slider with its signals blocked,
 * then emits once through the same path. The desk reaches the buttons, meters and player through
 * the accessors.
 */
#include "KMasterMix.h"

#include "KAudioFilePlayer.h"
#include "KButton.h"
#include "KCtrlFile.h"
#include "KMixSolver.h"
#include "KSharedStyle.h"
#include "KStripParts.h"
#include "KSlider.h"
#include "KStyleJaugeStereo.h"
#include "KStyleLitGroove.h"
#include "KStylePano.h"
#include "KTextBox.h"
#include "KValidator.h"

#include <QDoubleValidator>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace
{

constexpr int stripWidth = 90;
constexpr int faderTop = 66;
constexpr int faderHeight = 200;
// This comes to 314 px: the loudness rows start 48 px below the fader, and three rows of 13 px fit
// inside the 354 px minimum height.
constexpr int loudnessTop = faderTop + faderHeight + 48;

// A figure with one decimal; "-∞" for silence.
QString figureText(double value)
{
    // Any non-finite value, including -HUGE_VAL and NaN, shows as minus infinity; -23.46 shows as
    // -23.5.
    return std::isfinite(value) ? QString::number(value, 'f', 1) : QStringLiteral("-\u221e");
}

// The strip is narrow and a figure can grow ("TP +12.5 dBTP", a wider
// fallback font): the line gets smaller type rather than running out of
// its box.
void fitLine(QLabel* line)
{
    QFont font(QStringLiteral("Tahoma"), 7);
    // Shrinks in 0.5 pt steps from 7 pt down to 5 pt at most, so a text still too wide at 5 pt
    // stays wider than the line.
    while (QFontMetrics(font).horizontalAdvance(line->text()) > line->width() &&
           font.pointSizeF() > 5.0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    line->setFont(font);
}

} // namespace

KMasterMix::KMasterMix(KCtrlFile* document, QWidget* parent)
    : QWidget(parent), m_doc(document), m_player(new KAudioFilePlayer(document, this))
{
    setMinimumSize(stripWidth, loudnessTop + 40);

    m_title = new KTextBox(80, QStringLiteral("MASTER"), this);
    m_title->setFont(QFont(QStringLiteral("Tahoma"), 8, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("QLabel { background : #202020}"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setGeometry(5, 4, 80, 18);

    m_pan = new KSlider(Qt::Horizontal, this);
    m_pan->setObjectName(QStringLiteral("masterPanSlider"));
    m_pan->setStyle(sharedStyle<KStylePano>());
    m_pan->setRange(-100, 100);
    m_pan->setPageStep(1);
    m_pan->setGeometry(5, 26, 80, 19);
    m_panText = KStripParts::valueEdit(this, "masterPanText", "#ffffff");
    m_panText->setValidator(new KValidator(m_panText));
    m_panText->setText(QStringLiteral("C"));
    m_panText->setGeometry(25, 47, 40, 14);

    m_level = new KSlider(Qt::Vertical, this);
    m_level->setObjectName(QStringLiteral("masterLevelSlider"));
    m_level->setStyle(sharedStyle<KStyleSlider>());
    // In centibels, -240 ... 60 is -24 ... +6 dB, matching MinLevelDB and MaxLevelDB.
    m_level->setRange(-240, 60);
    m_level->setPageStep(1);
    m_level->setValue(0);
    m_level->setGeometry(14, faderTop, 30, faderHeight);

    m_jaugeLeft = new QSlider(Qt::Vertical, this);
    m_jaugeRight = new QSlider(Qt::Vertical, this);
    m_jaugeLeft->setObjectName(QStringLiteral("masterJaugeLeft"));
    m_jaugeRight->setObjectName(QStringLiteral("masterJaugeRight"));
    KStripParts::setupMeters(m_jaugeLeft, m_jaugeRight, 52, faderTop, faderHeight);

    m_levelText = KStripParts::valueEdit(this, "masterLevelText", "#ff9900");
    m_levelText->setValidator(new QDoubleValidator(m_levelText));
    m_levelText->setText(QStringLiteral("0"));
    m_levelText->setGeometry(18, faderTop + faderHeight + 6, 40, 14);

    m_mute = new KButton(this, false);
    m_mute->setObjectName(QStringLiteral("masterMuteButton"));
    m_mute->setCheckable(true);
    m_mute->setIcons(KStripParts::picture("MuteOff"), KStripParts::picture("MuteOver"),
                     KStripParts::picture("MuteOn"));
    m_mute->setToolTip(tr("Mute"));
    m_mute->setGeometry(14, faderTop + faderHeight + 26, 24, 16);
    m_clear = new KButton(this, false);
    m_clear->setObjectName(QStringLiteral("masterClearButton"));
    // Unlike mute, this button has no pressed icon and is not checkable.
    m_clear->setIcons(KStripParts::picture("ClearOff"), KStripParts::picture("ClearOver"), QIcon());
    m_clear->setToolTip(tr("Réinitialiser"));
    m_clear->setGeometry(54, faderTop + faderHeight + 26, 16, 16);
    m_equal = new KButton(this, false);
    m_equal->setToolTip(tr("Égalisation"));
    m_equal->hide();

    const auto loudnessLine = [this](const char* name, const QString& tip, int row) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setToolTip(tip);
        label->setFont(QFont(QStringLiteral("Tahoma"), 7));
        label->setStyleSheet(QStringLiteral("QLabel { color : #ff9900 }"));
        label->setGeometry(5, loudnessTop + 13 * row, 80, 13);
        return label;
    };
    m_momentary = loudnessLine("masterMomentaryText", tr("Sonie momentanée (400 ms), en LUFS"), 0);
    m_shortTerm = loudnessLine("masterShortTermText", tr("Sonie à court terme (3 s), en LUFS"), 1);
    m_truePeak =
        loudnessLine("masterTruePeakText",
                     tr("Crête vraie la plus haute depuis le début de la lecture, en dBTP"), 2);
    // Fills the lines with minus infinity before any playback and gives the true peak its normal
    // colour.
    showLoudness(-HUGE_VAL, -HUGE_VAL, -HUGE_VAL);

    for (QWidget* control : {static_cast<QWidget*>(m_pan), static_cast<QWidget*>(m_level),
                             static_cast<QWidget*>(m_mute), static_cast<QWidget*>(m_clear)})
        control->setCursor(Qt::PointingHandCursor);

    // The player starts at the gain of step 0, the fader's starting value, so sound and fader
    // agree before the first move.
    m_player->setVolume(KMixSolver::gainOfStep(0));
    connect(m_player, &KAudioFilePlayer::newLoudness, this, &KMasterMix::showLoudness);
    connect(m_player, &KAudioFilePlayer::stopped, this, &KMasterMix::clearLoudness);

    connect(m_level, &QSlider::valueChanged, this, &KMasterMix::newUserVolume);
    connect(m_pan, &QSlider::valueChanged, this, &KMasterMix::newUserPano);
    connect(m_panText, &QLineEdit::editingFinished, this, &KMasterMix::setPano);
    connect(m_levelText, &QLineEdit::editingFinished, this, &KMasterMix::setLabel);
}

void KMasterMix::setKCtrlFile(KCtrlFile* document)
{
    // The player is pointed at the new document first, then m_doc follows.
    m_player->setKFile(document);
    m_doc = document;
}

void KMasterMix::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Both pictures are loaded from the resources on every paint; the background is stretched over
    // the whole widget.
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/Img/MasterBG")));
    painter.drawPixmap(QRect(3, 2, stripWidth - 6, 22), QPixmap(QStringLiteral(":/Img/LabelBG")));
}

void KMasterMix::newUserVolume(int value)
{
    m_levelText->setText(KValidator::levelText(value));
    Q_EMIT masterValueChanged(value);
}

void KMasterMix::newUserPano(int value)
{
    m_panText->setText(KValidator::panText(value));
    // The slider's -100 ... 100 is reported as -1 ... 1, so 50 gives 0.5.
    Q_EMIT panoValueChanged(value / 100.0);
}

void KMasterMix::setLabel()
{
    const int value = KValidator::levelFromText(m_levelText->text());
    {
        // Blocked so the slider's valueChanged does not also call newUserVolume; the call below
        // then emits exactly once.
        const QSignalBlocker block(m_level);
        m_level->setValue(value);
    }
    newUserVolume(value);
}

void KMasterMix::setPano()
{
    const int value = KValidator::panFromText(m_panText->text());
    {
        // Blocked for the same reason as in setLabel, for the pan.
        const QSignalBlocker block(m_pan);
        m_pan->setValue(value);
    }
    newUserPano(value);
}

void KMasterMix::applyMasterValues(double pan, int level_cB)
{
    // newUserVolume and newUserPano write the texts and emit. setLabel and setPano then read those
    // texts back to move the sliders, emitting each signal a second time.
    newUserVolume(level_cB);
    newUserPano(KValidator::panPosition(pan));
    setLabel();
    setPano();
}

void KMasterMix::showLoudness(double momentaryLufs, double shortTermLufs, double truePeakDbtp)
{
    m_momentary->setText(tr("M %1 LUFS").arg(figureText(momentaryLufs)));
    m_shortTerm->setText(tr("S %1 LUFS").arg(figureText(shortTermLufs)));
    m_truePeak->setText(tr("TP %1 dBTP").arg(figureText(truePeakDbtp)));
    // Fitted after the text is set, because fitLine measures the current text.
    for (QLabel* line : {m_momentary, m_shortTerm, m_truePeak})
        fitLine(line);
    // A true peak above 0 dBTP clips on the way out: shown in red.
    m_truePeak->setStyleSheet(truePeakDbtp > 0.0 ? QStringLiteral("QLabel { color : #ff3030 }")
                                                 : QStringLiteral("QLabel { color : #ff9900 }"));
}

void KMasterMix::clearLoudness()
{
    // The true-peak line keeps both its text and its colour.
    m_momentary->setText(tr("M %1 LUFS").arg(figureText(-HUGE_VAL)));
    m_shortTerm->setText(tr("S %1 LUFS").arg(figureText(-HUGE_VAL)));
    fitLine(m_momentary);
    fitLine(m_shortTerm);
}
