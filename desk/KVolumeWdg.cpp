/*
 * Builds and drives one channel strip. The constructor lays the children out at fixed pixel
 * positions and wires their signals to private slots, and each slot turns a user action into a
 * call on the owning row. Values from the document come in through setVolume, setMuteUI/setSoloUI
 * and the meter setters. The flags m_levelSetByProgram, m_panSetByProgram and m_levelHeld keep a
 * shown value from being sent back to the row. Rules-desk members stay null on the mix desk, so
 * code that touches them checks for null first.
 */
#include "KVolumeWdg.h"

#include "KButton.h"
#include "KSharedStyle.h"
#include "KStripParts.h"
#include "KSlider.h"
#include "KSliderMax.h"
#include "KSliderMin.h"
#include "KSliderVol.h"
#include "KStyleHandlePicture.h"
#include "KStyleJaugeStereo.h"
#include "KStyleLitGroove.h"
#include "KStylePano.h"
#include "KTextBox.h"
#include "KValidator.h"
#include "KVolumeUI.h"
#include "KEltNamesMime.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace
{

// Top of the pan row: anything above it belongs to the name box, so a double click above this line
// zooms, and the pan background is drawn from here.
constexpr int panTop = 20;
// Top of the range sliders, the level fader and the meters; the value row and buttons below are
// placed from this plus the fader height.
constexpr int faderTop = 60;

// Moves a range slider with its signals blocked, so nothing listening to the slider reacts to a
// value the program set.
void setRangeSlider(QSlider* slider, int value)
{
    const QSignalBlocker block(slider);
    slider->setValue(value);
}

} // namespace

// m_min and m_max are seeded from the record before any slider exists; stripHeight only sets the
// fader height in buildControls.
KVolumeWdg::KVolumeWdg(const QString& elt, const KStructVol& record, int stripHeight,
                       VolUIMode mode, KVolumeUI* parent)
    : QWidget(parent), m_row(parent), m_elt(elt), m_mode(mode), m_min(record.minLevel),
      m_max(record.maxLevel)
{
    setFixedSize(Width, Height);
    buildControls(record, stripHeight);
}

void KVolumeWdg::buildControls(const KStructVol& record, int stripHeight)
{
    const bool rules = m_mode == KVirtualUI::RulesMode;
    // The rules desk narrows the name box from 80 to 66 pixels, ending at x 71, just clear of the
    // remove button at x 72.
    m_name = new KTextBox(rules ? 66 : 80, m_elt, this);
    m_name->setObjectName(QStringLiteral("nameBox"));
    m_name->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_name->setGeometry(5, 2, rules ? 66 : 80, 16);

    m_pan = new KSlider(Qt::Horizontal, this);
    m_pan->setObjectName(QStringLiteral("panSlider"));
    m_pan->setStyle(sharedStyle<KStylePano>());
    m_pan->setRange(-100, 100);
    m_pan->setPageStep(1);
    m_pan->setCursor(Qt::PointingHandCursor);
    m_pan->setGeometry(5, panTop, 80, 19);
    m_panText = KStripParts::valueEdit(this, "panText", "#ffffff");
    m_panText->setValidator(new KValidator(m_panText));
    m_panText->setGeometry(25, panTop + 21, 40, 14);

    // Faders are at least 40 pixels tall (a stripHeight of 10 still gives 40); paintEvent needs
    // the height again to place the value background, so it is kept.
    const int faderHeight = std::max(stripHeight, 40);
    m_faderHeight = faderHeight;
    m_maxSlider = new KSliderMax(Qt::Vertical, this);
    m_maxSlider->setObjectName(QStringLiteral("maxSlider"));
    m_maxSlider->setStyle(sharedStyle<KStyleMax>());
    m_maxSlider->setValue(record.maxLevel);
    m_maxSlider->setGeometry(4, faderTop, 9, faderHeight);
    m_minSlider = new KSliderMin(Qt::Vertical, this);
    m_minSlider->setObjectName(QStringLiteral("minSlider"));
    m_minSlider->setStyle(sharedStyle<KStyleMin>());
    m_minSlider->setValue(record.minLevel);
    m_minSlider->setGeometry(13, faderTop, 9, faderHeight);

    m_level = new KSliderVol(Qt::Vertical, this);
    m_level->setObjectName(QStringLiteral("levelSlider"));
    m_level->setStyle(sharedStyle<KStyleVol>());
    m_level->setRange(MinLevelCB, MaxLevelCB);
    m_level->setPageStep(1);
    m_level->setValue(record.level);
    m_level->setCursor(Qt::PointingHandCursor);
    m_level->setGeometry(23, faderTop, 26, faderHeight);
    // The filter lets eventFilter see presses and releases on the fader and track m_levelHeld.
    m_level->installEventFilter(this);

    m_jaugeLeft = new QSlider(Qt::Vertical, this);
    m_jaugeRight = new QSlider(Qt::Vertical, this);
    m_jaugeLeft->setObjectName(QStringLiteral("jaugeLeft"));
    m_jaugeRight->setObjectName(QStringLiteral("jaugeRight"));
    KStripParts::setupMeters(m_jaugeLeft, m_jaugeRight, 56, faderTop, faderHeight);

    // The value row sits 4 pixels under the faders; mute and solo go 18 pixels below it and the
    // rules controls 36.
    const int below = faderTop + faderHeight + 4;
    m_levelText = KStripParts::valueEdit(this, "levelText", "#ff9900");
    m_levelText->setValidator(new QDoubleValidator(m_levelText));
    m_levelText->setText(KValidator::levelText(record.level));
    m_levelText->setGeometry(18, below, 40, 14);
    auto* unit = new QLabel(QStringLiteral("dB"), this);
    unit->setFont(QFont(QStringLiteral("Tahoma"), 7));
    unit->setStyleSheet(QStringLiteral("QLabel {color : #ff9900;}"));
    unit->setGeometry(60, below, 16, 14);

    m_mute = new KButton(this, false);
    m_mute->setObjectName(QStringLiteral("muteButton"));
    m_mute->setCheckable(true);
    m_mute->setIcons(KStripParts::picture("MuteOff"), KStripParts::picture("MuteOver"),
                     KStripParts::picture("MuteOn"));
    m_mute->setToolTip(tr("Mute"));
    m_mute->setGeometry(14, below + 18, 24, 16);
    m_solo = new KButton(this, false);
    m_solo->setObjectName(QStringLiteral("soloButton"));
    m_solo->setCheckable(true);
    m_solo->setIcons(KStripParts::picture("SoloOff"), KStripParts::picture("SoloOver"),
                     KStripParts::picture("SoloOn"));
    m_solo->setToolTip(tr("Solo"));
    m_solo->setGeometry(50, below + 18, 24, 16);
    // These only show the record's mute and solo; the row is not told.
    setMuteUI(record.mute);
    setSoloUI(record.solo);

    // The equalisation button and the lock checkbox start hidden, though the checkbox is still
    // wired to fixVisible below.
    m_equal = new KButton(this, false);
    m_equal->setToolTip(tr("Égalisation"));
    m_equal->hide();
    m_pin = new QCheckBox(QStringLiteral("Lock"), this);
    m_pin->hide();

    if (rules)
        buildRulesControls(record, below + 36);
    else {
        // Hidden on the mix desk, the range sliders still bound the level, because changeVolume
        // clamps to their values.
        m_maxSlider->hide();
        m_minSlider->hide();
    }

    // The pan starts as the program's: this first run only writes its text.
    {
        const QSignalBlocker block(m_pan);
        m_pan->setValue(KValidator::panPosition(record.pan));
    }
    // m_panSetByProgram starts true and this call consumes it; every later pan move reports to the
    // row.
    newUserPano(m_pan->value());

    // A direct connection runs changeVolume inside setValue, so the m_levelSetByProgram guard that
    // setVolume sets around setValue is still in force.
    connect(m_level, &QSlider::valueChanged, this, &KVolumeWdg::changeVolume, Qt::DirectConnection);
    connect(m_pan, &QSlider::valueChanged, this, &KVolumeWdg::newUserPano, Qt::DirectConnection);
    connect(m_panText, &QLineEdit::editingFinished, this, &KVolumeWdg::setPano);
    connect(m_levelText, &QLineEdit::editingFinished, this, &KVolumeWdg::setLabel);
    connect(m_mute, &QPushButton::clicked, this, &KVolumeWdg::changeMute);
    connect(m_solo, &QPushButton::clicked, this, &KVolumeWdg::changeSolo);
    connect(m_pin, &QCheckBox::toggled, this, &KVolumeWdg::fixVisible);
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QSlider*>(w) || qobject_cast<QAbstractButton*>(w))
            w->setCursor(Qt::PointingHandCursor);
}

// The fix buttons and range labels are created hidden; applyMin, applyMax, setMin and setMax still
// keep the labels' text current.
void KVolumeWdg::buildRulesControls(const KStructVol& record, int top)
{
    m_fixMax = new QPushButton(QStringLiteral("Max>"), this);
    m_fixMax->setToolTip(tr("Fixer max"));
    m_fixMin = new QPushButton(QStringLiteral("Min>"), this);
    m_fixMin->setToolTip(tr("Fixer min"));
    m_maxLabel = new QLabel(KValidator::levelText(record.maxLevel), this);
    m_minLabel = new QLabel(KValidator::levelText(record.minLevel), this);
    for (QWidget* hidden : {static_cast<QWidget*>(m_fixMax), static_cast<QWidget*>(m_fixMin),
                            static_cast<QWidget*>(m_maxLabel), static_cast<QWidget*>(m_minLabel)})
        hidden->hide();

    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);
    m_free = new QRadioButton(tr("Libre"), this);
    m_linked = new QRadioButton(tr("Liée"), this);
    m_locked = new QRadioButton(tr("Verrouillée"), this);
    m_free->setObjectName(QStringLiteral("freeButton"));
    m_linked->setObjectName(QStringLiteral("linkButton"));
    m_locked->setObjectName(QStringLiteral("lockButton"));
    // The button ids are the level modes, so checkedId gives radioButtCheck the mode to report.
    m_modes->addButton(m_free, KVirtualUI::LevelFree);
    m_modes->addButton(m_linked, KVirtualUI::LevelLinked);
    m_modes->addButton(m_locked, KVirtualUI::LevelLocked);
    int y = top;
    for (QRadioButton* radio : {m_free, m_linked, m_locked}) {
        radio->setFont(QFont(QStringLiteral("Tahoma"), 7));
        // Rows are 12 pixels apart: the circles are drawn smaller than that,
        // so that each stands clear of the next.
        radio->setStyleSheet(QStringLiteral("QRadioButton {color : #c0c0c0;} "
                                            "QRadioButton::indicator {width : 9px; height : 9px;}"));
        radio->setGeometry(8, y, 80, 12);
        y += 12;
        connect(radio, &QRadioButton::clicked, this, &KVolumeWdg::radioButtCheck);
    }
    // A record mode that matches no id leaves every radio unchecked.
    if (QAbstractButton* current = m_modes->button(record.mode))
        current->setChecked(true);

    m_remove = new KButton(this, false);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    m_remove->setIcons(KStripParts::picture("CloseOff"), KStripParts::picture("CloseOver"),
                       QIcon());
    m_remove->setToolTip(tr("Supprimer l'élément"));
    m_remove->setGeometry(72, 2, 16, 16);

    // A range end is taken when the slider is released, not while it is dragged.
    connect(m_maxSlider, &QSlider::sliderReleased, this, &KVolumeWdg::setMax);
    connect(m_minSlider, &QSlider::sliderReleased, this, &KVolumeWdg::setMin);
    connect(m_remove, &KButton::isClicked, this, &KVolumeWdg::closeWdg);
}

double KVolumeWdg::getVolume() const
{
    return m_level->value();
}

// In locked mode the range follows the level: a level of -60 makes both ends -60, and both are
// reported to the row.
void KVolumeWdg::setVolume(int cB)
{
    if (cB < MinLevelCB || cB > MaxLevelCB || m_levelHeld)
        return;
    // The level comes from the document: showing it must not write it back.
    m_levelSetByProgram = true;
    m_level->setValue(cB);
    m_levelSetByProgram = false;
    m_levelText->setText(KValidator::levelText(cB));
    if (m_locked && m_locked->isChecked()) {
        applyMin(cB);
        applyMax(cB);
    }
}

// Used where the range is forced (locked mode, reopening); the slider moves silently so it does
// not trigger another report.
void KVolumeWdg::applyMin(int cB)
{
    m_min = cB;
    m_row->changeMin(m_elt, cB);
    if (m_minLabel)
        m_minLabel->setText(KValidator::levelText(cB));
    setRangeSlider(m_minSlider, cB);
}

void KVolumeWdg::applyMax(int cB)
{
    m_max = cB;
    m_row->changeMax(m_elt, cB);
    if (m_maxLabel)
        m_maxLabel->setText(KValidator::levelText(cB));
    setRangeSlider(m_maxSlider, cB);
}

// User and rules-slider moves arrive here. The level is clamped between the two range sliders:
// with min -100 and max 20, a drag to 40 puts the fader back to 20 silently, and 20 is reported.
void KVolumeWdg::changeVolume(int value)
{
    if (m_levelSetByProgram)
        return;
    const int limited = std::min(std::max(value, m_minSlider->value()), m_maxSlider->value());
    if (limited != value) {
        const QSignalBlocker block(m_level);
        m_level->setValue(limited);
    }
    m_levelText->setText(KValidator::levelText(limited));
    m_row->changeVolume(m_elt, limited);
    // Held, the fader follows the pointer; it shows the answer on release.
    if (!m_levelHeld)
        showStoredLevel();
}

// Does nothing without a document or when the stored level is outside the fader range; moving the
// fader silently keeps the stored value from being reported again.
void KVolumeWdg::showStoredLevel()
{
    int stored = 0;
    if (!m_row->storedLevel(m_elt, &stored) || stored < MinLevelCB || stored > MaxLevelCB)
        return;
    if (m_level->value() != stored) {
        const QSignalBlocker block(m_level);
        m_level->setValue(stored);
    }
    m_levelText->setText(KValidator::levelText(stored));
}

// Moving the slider silently first means changeVolume makes the single report, after clamping the
// typed value.
void KVolumeWdg::setLabel()
{
    const int value = KValidator::levelFromText(m_levelText->text());
    {
        const QSignalBlocker block(m_level);
        m_level->setValue(value);
    }
    changeVolume(value);
}

// If the new max falls below min, the min slider is pulled down to it first. For example, with min
// -30 and a max dragged to -50, setMin stores -50 and reports it, and it does not recurse because
// min no longer exceeds max.
void KVolumeWdg::setMax()
{
    m_max = m_maxSlider->value();
    if (m_maxLabel)
        m_maxLabel->setText(KValidator::levelText(m_maxSlider->value()));
    if (m_max < m_min) {
        setRangeSlider(m_minSlider, m_maxSlider->value());
        setMin();
    }
    // This setValue is not blocked, so changeVolume runs and reports the clamped level before the
    // max is reported.
    if (m_level->value() > m_max)
        m_level->setValue(static_cast<int>(m_max));
    m_row->changeMax(m_elt, static_cast<int>(m_max));
}

// Mirror of setMax: a min raised above max drags the max up with it before the level is clamped
// and the min reported.
void KVolumeWdg::setMin()
{
    m_min = m_minSlider->value();
    if (m_minLabel)
        m_minLabel->setText(KValidator::levelText(m_minSlider->value()));
    if (m_min > m_max) {
        setRangeSlider(m_maxSlider, m_minSlider->value());
        setMax();
    }
    if (m_level->value() < m_min)
        m_level->setValue(static_cast<int>(m_min));
    m_row->changeMin(m_elt, static_cast<int>(m_min));
}

// Reports the chosen mode with the current level. Locked pins both ends to the level. Any other
// mode with a collapsed range (say both at -60) reopens it to -240 ... 60.
void KVolumeWdg::radioButtCheck()
{
    const int id = m_modes->checkedId();
    m_row->changeStatus(m_elt, id, m_level->value());
    if (id == KVirtualUI::LevelLocked) {
        applyMin(m_level->value());
        applyMax(m_level->value());
    } else if (m_min == m_max) {
        applyMin(MinLevelCB);
        applyMax(MaxLevelCB);
    }
}

// Mute and solo exclude each other on a strip. The clicked button has already toggled itself, so
// only solo is turned off and shown.
void KVolumeWdg::changeMute(bool mute)
{
    m_row->changeMute(m_elt, mute);
    if (mute) {
        m_row->changeSolo(m_elt, false);
        setSoloUI(false);
    }
}

void KVolumeWdg::changeSolo(bool solo)
{
    m_row->changeSolo(m_elt, solo);
    if (solo) {
        m_row->changeMute(m_elt, false);
        setMuteUI(false);
    }
}

// Used by the program, for example resetWdg: the state is reported and then shown, since no click
// toggled the button.
void KVolumeWdg::setMute(bool mute)
{
    m_row->changeMute(m_elt, mute);
    setMuteUI(mute);
}

void KVolumeWdg::setSolo(bool solo)
{
    m_row->changeSolo(m_elt, solo);
    setSoloUI(solo);
}

void KVolumeWdg::setMuteUI(bool mute)
{
    m_mute->setState(mute);
}

void KVolumeWdg::setSoloUI(bool solo)
{
    m_solo->setState(solo);
}

bool KVolumeWdg::isEltMute() const
{
    return m_mute->isChecked();
}

bool KVolumeWdg::isEltSolo() const
{
    return m_solo->isChecked();
}

// The slider's -100 ... 100 is reported as -1.0 ... 1.0, so 50 becomes 0.5; a pending program flag
// absorbs exactly one call.
void KVolumeWdg::newUserPano(int value)
{
    m_panText->setText(KValidator::panText(value));
    if (m_panSetByProgram)
        m_panSetByProgram = false;
    else
        m_row->setPano(m_elt, value / 100.0);
}

// The typed pan is parsed and the slider moved silently, so newUserPano makes the only report.
void KVolumeWdg::setPano()
{
    const int value = KValidator::panFromText(m_panText->text());
    {
        const QSignalBlocker block(m_pan);
        m_pan->setValue(value);
    }
    newUserPano(value);
}

// Later reports to the row go under the new name.
void KVolumeWdg::changeName(const QString& name)
{
    m_elt = name;
    m_name->setText(name);
}

// The centibel value is truncated toward zero for the meter: -12.7 shows as -12.
void KVolumeWdg::setJaugeLeft(double cB)
{
    m_jaugeLeft->setValue(static_cast<int>(cB));
}

void KVolumeWdg::setJaugeRight(double cB)
{
    m_jaugeRight->setValue(static_cast<int>(cB));
}

// Asks the row to take this element's strip off.
void KVolumeWdg::closeWdg()
{
    m_row->resetWidgets(m_elt);
}

void KVolumeWdg::zoom()
{
    m_row->zoom(m_elt);
}

void KVolumeWdg::fixVisible(bool visible)
{
    m_row->changeVisible(m_elt, visible);
}

// On the rules desk, checking Free and running radioButtCheck reports the mode and reopens a
// collapsed range.
void KVolumeWdg::resetWdg()
{
    if (m_free) {
        m_free->setChecked(true);
        radioButtCheck();
    }
    setMute(false);
    setSolo(false);
    // setValue(0) emits nothing when the level is already 0, so changeVolume is called directly to
    // report 0 anyway.
    if (m_level->value() == 0)
        changeVolume(0);
    else
        m_level->setValue(0);
}

bool KVolumeWdg::eventFilter(QObject* watched, QEvent* event)
{
    // While the user holds the fader, levels coming back from the document
    // must not move it under the pointer.
    if (watched == m_level) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_levelHeld = true;
        } else if (event->type() == QEvent::MouseButtonRelease && m_levelHeld) {
            // The fader takes its last position first; then it shows what
            // the document kept, even when that last position moved nothing.
            m_levelHeld = false;
            // The release goes to the fader itself first, so its own release handling runs before
            // the stored level is shown; returning true stops a second delivery.
            m_level->event(event);
            showStoredLevel();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KVolumeWdg::mousePressEvent(QMouseEvent* event)
{
    // A press with any other button stores (-1, -1), which keeps mouseMoveEvent from starting a
    // drag.
    m_pressPos = event->button() == Qt::LeftButton ? event->position().toPoint() : QPoint(-1, -1);
    QWidget::mousePressEvent(event);
}

void KVolumeWdg::mouseMoveEvent(QMouseEvent* event)
{
    // A strip of the rules desk is dragged once the pointer leaves the
    // press point, so that a double click on the name can still zoom.
    if (m_mode == KVirtualUI::RulesMode && (event->buttons() & Qt::LeftButton) &&
        m_pressPos.x() >= 0 &&
        (event->position().toPoint() - m_pressPos).manhattanLength() >=
            QApplication::startDragDistance()) {
        const QPoint hotSpot = m_pressPos;
        // Clearing the press point means one press starts at most one drag.
        m_pressPos = QPoint(-1, -1);
        startDrag(hotSpot);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void KVolumeWdg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The backgrounds are loaded from resources on every paint; the value background follows
    // m_faderHeight.
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/Img/VolumeBG")));
    painter.drawPixmap(QRect(2, panTop - 1, Width - 4, 36),
                       QPixmap(QStringLiteral(":/Img/PanoBG")));
    painter.drawPixmap(QRect(14, faderTop + m_faderHeight + 2, 64, 18),
                       QPixmap(QStringLiteral(":/Img/ValueBG")));
}

void KVolumeWdg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a double click on the name row, above the pan, zooms the row on this element.
    if (event->position().y() < panTop)
        zoom();
    else
        QWidget::mouseDoubleClickEvent(event);
}

// The snapshot is grabbed before the strip hides. A move, the default, closes the strip; a copy or
// a cancelled drag shows it again. In every case the row is told through endDrop.
void KVolumeWdg::startDrag(const QPoint& hotSpot)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(KEltNamesMime::create({m_elt}, KEltNamesMime::stripFormat));
    drag->setPixmap(grab());
    drag->setHotSpot(hotSpot);
    hide();
    const Qt::DropAction action = drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    if (action == Qt::MoveAction)
        close();
    else
        show();
    m_row->endDrop();
}
