/*
 * Shows one row of channel strips in a horizontal scroll area, or a hint label while the row is
 * empty. The strip list m_strips is kept in the same order as the strip layout. Strip reports go
 * up unchanged through m_up, which is the desk or, for a zoomed group, the parent row. Display
 * updates such as levels, meters, names, mutes and solos are applied to the row's own strips and
 * then passed down to the nested group row. When a group is zoomed, the nested row is built from
 * the records the up link returns, and it replaces the scroll area until it is closed. Whether
 * elements play is set through the document in rules mode, and in mix mode the document's play
 * state decides which strips stay.
 */
#include "KVolumeUI.h"

#include "KCtrlFile.h"
#include "KResourceIcon.h"
#include "KSuperUI.h"
#include "KVolumeWdg.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

// Casting the parent here makes the desk the up link of a top-level row.
KVolumeUI::KVolumeUI(const QMap<QString, KStructVol>& elts, bool nested, int stripHeight,
                     VolUIMode mode, KSuperUI* parent)
    : KVolumeUI(elts, nested, stripHeight, mode, static_cast<KVirtualUI*>(parent), parent)
{
}

// In a nested row, the parent row is the up link, so reports climb through it to the desk.
KVolumeUI::KVolumeUI(const QMap<QString, KStructVol>& elts, bool nested, int stripHeight,
                     VolUIMode mode, KVolumeUI* parent)
    : KVolumeUI(elts, nested, stripHeight, mode, static_cast<KVirtualUI*>(parent), parent)
{
}

KVolumeUI::KVolumeUI(const QMap<QString, KStructVol>& elts, bool nested, int stripHeight,
                     VolUIMode mode, KVirtualUI* up, QWidget* parent)
    : QWidget(parent), m_up(up), m_names(elts.keys()), m_records(elts.values()), m_mode(mode),
      m_stripHeight(stripHeight), m_isNested(nested)
{
    m_outer = new QHBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The container is not resized by the scroll area; resizeContainer sets its size from the
    // strip count.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_container = new QWidget;
    m_container->setAutoFillBackground(false);
    m_stripLayout = new QHBoxLayout(m_container);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);
    m_stripLayout->setSpacing(0);
    m_stripLayout->setSizeConstraint(QLayout::SetNoConstraint);
    m_scroll->setWidget(m_container);
    m_scroll->setMinimumHeight(RowHeight);
    m_outer->addWidget(m_scroll, 1);

    m_empty = new QLabel(mode == KVirtualUI::RulesMode ? tr(" Glissez / Déposez vos pistes ici ")
                                                       : tr(" Cliquez sur un niveau "),
                         this);
    m_empty->setObjectName(QStringLiteral("emptyDeskLabel"));
    m_empty->setStyleSheet(QStringLiteral("QLabel { color : #808080; }"));
    m_empty->setFont(QFont(QStringLiteral("Tahoma"), 10));
    m_outer->addWidget(m_empty);

    m_reset = new QPushButton(tr("Réinitialiser"), this);
    m_reset->hide();
    connect(m_reset, &QPushButton::clicked, this, &KVolumeUI::resetKVolUI);

    // Only a nested row has a close button, and clicking it makes the parent row delete this row
    // and show its own strips again.
    if (nested) {
        m_close = new QPushButton(this);
        m_close->setObjectName(QStringLiteral("closeGroupButton"));
        m_close->setIcon(KResourceIcon::icon(QStringLiteral(":/Img/CloseGroup")));
        m_close->setFlat(true);
        m_close->setCursor(Qt::PointingHandCursor);
        m_outer->addWidget(m_close, 0, Qt::AlignTop);
        if (auto* parentRow = qobject_cast<KVolumeUI*>(parent))
            connect(m_close, &QPushButton::clicked, parentRow, &KVolumeUI::closeMePlease);
    }

    for (qsizetype i = 0; i < m_names.size(); ++i) {
        // Each strip is built with the row passed in and then moved into the container, which puts
        // it in the scrolled layout.
        auto* strip = new KVolumeWdg(m_names[i], m_records[i], m_stripHeight, m_mode, this);
        strip->setParent(m_container);
        m_stripLayout->addWidget(strip);
        m_strips.append(strip);
    }
    m_empty->setVisible(m_strips.isEmpty());
    resizeContainer();
}

void KVolumeUI::setKCtrlFile(KCtrlFile* document)
{
    m_doc = document;
    if (m_nested)
        m_nested->setKCtrlFile(document);
}

void KVolumeUI::setPixmapPath(const QString& suffix)
{
    m_pixmapSuffix = suffix;
    update();
}

void KVolumeUI::paintEvent(QPaintEvent*)
{
    const QString base = m_mode == KVirtualUI::RulesMode ? QStringLiteral(":/Img/VolumeBGOut")
                                                         : QStringLiteral(":/Img/VolumeMixOut");
    // The image with the suffix is tried first, then the plain one; if both are missing, nothing
    // is painted.
    QPixmap picture(base + m_pixmapSuffix);
    if (picture.isNull())
        picture = QPixmap(base);
    if (picture.isNull())
        return;
    // One row of strip backgrounds: below the strips the page stays plain.
    QPainter painter(this);
    painter.drawTiledPixmap(QRect(0, 0, width(), std::min(height(), RowHeight)), picture);
}

QStringList KVolumeUI::getListElt() const
{
    QStringList names;
    names.reserve(m_strips.size());
    for (const KVolumeWdg* strip : m_strips)
        names.append(strip->getElt());
    return names;
}

int KVolumeUI::getEltVolume(const QString& elt) const
{
    return m_doc ? m_doc->getElementLevel(elt) : 0;
}

// Returns false and leaves *level unchanged when there is no document or elt is not one of its
// elements.
bool KVolumeUI::storedLevel(const QString& elt, int* level) const
{
    if (!m_doc || !m_doc->isElement(elt))
        return false;
    *level = m_doc->getElementLevel(elt);
    return true;
}

// An empty row counts as all muted.
bool KVolumeUI::isAllMute() const
{
    for (const KVolumeWdg* strip : m_strips)
        if (!strip->isEltMute())
            return false;
    return true;
}

void KVolumeUI::updateMuteSolo()
{
    if (!m_doc)
        return;
    for (KVolumeWdg* strip : m_strips) {
        strip->setMuteUI(m_doc->getEltMute(strip->getElt()));
        strip->setSoloUI(m_doc->getEltSolo(strip->getElt()));
    }
    if (m_nested)
        m_nested->updateMuteSolo();
}

void KVolumeUI::setAllMute(bool mute)
{
    // The loop runs over a copy, so it is not disturbed if m_strips changes during the strips'
    // calls.
    const QList<KVolumeWdg*> strips = m_strips;
    for (KVolumeWdg* strip : strips)
        strip->setMute(mute);
}

void KVolumeUI::clearAll()
{
    const QList<KVolumeWdg*> strips = m_strips;
    for (KVolumeWdg* strip : strips) {
        strip->setMute(false);
        strip->setSolo(false);
    }
}

KVolumeWdg* KVolumeUI::strip(const QString& elt) const
{
    for (KVolumeWdg* strip : m_strips)
        if (strip->getElt() == elt)
            return strip;
    return nullptr;
}

int KVolumeUI::scrollValue() const
{
    return m_scroll->horizontalScrollBar()->value();
}

// Even an empty row keeps one column of width, so three strips give 3 * ColumnWidth and none gives
// ColumnWidth.
void KVolumeUI::resizeContainer()
{
    const int count = static_cast<int>(m_strips.size());
    m_container->setMinimumSize(ColumnWidth, RowHeight);
    m_container->setMaximumSize(std::max(count, 1) * ColumnWidth, RowHeight);
    m_container->resize(std::max(count, 1) * ColumnWidth, RowHeight);
}

void KVolumeUI::takeStrip(KVolumeWdg* strip)
{
    // The strip leaves the list and the layout at once, but its deletion is deferred until control
    // returns to the event loop.
    strip->close();
    m_stripLayout->removeWidget(strip);
    m_strips.removeOne(strip);
    strip->deleteLater();
    resizeContainer();
    m_empty->setVisible(m_strips.isEmpty());
}

// The caller must first move the strip in m_strips; this only puts the layout in the same order.
void KVolumeUI::placeStrip(KVolumeWdg* strip, int column)
{
    m_stripLayout->removeWidget(strip);
    m_stripLayout->insertWidget(column, strip);
    strip->show();
}

void KVolumeUI::startPlaying(const QString& elt)
{
    // Only the rules desk marks elements as playing; for a group, its first member is also set
    // playing.
    if (!m_doc || m_mode != KVirtualUI::RulesMode)
        return;
    m_doc->setEltStatus(elt, true, false);
    if (m_doc->isGroup(elt)) {
        const QStringList members = m_doc->getSubElt(elt);
        if (!members.isEmpty())
            m_doc->setEltStatus(members.first(), true, false);
    }
}

void KVolumeUI::addStrip(int column, const QString& elt, const KStructVol& record)
{
    m_empty->hide();
    const int count = static_cast<int>(m_strips.size());
    m_container->setMinimumWidth((count + 1) * ColumnWidth);
    m_container->setMaximumWidth((count + 2) * ColumnWidth);
    auto* strip = new KVolumeWdg(elt, record, m_stripHeight, m_mode, this);
    strip->setParent(m_container);
    // The strip goes in at the same index in the list and in the layout, which keeps the two in
    // the same order.
    m_strips.insert(column, strip);
    m_stripLayout->insertWidget(column, strip);
    strip->show();
    strip->update();
    resizeContainer();
}

void KVolumeUI::switchWidgets(const QMap<QString, KStructVol>& elts, bool fromDrop, int startX,
                              int dropX)
{
    const int scroll = scrollValue();
    // The drop column counts scrolled columns and is clamped to 0 ... strip count; with scroll 0
    // and dropX at 2.5 columns it is 2.
    int drop = std::min((scroll + dropX) / ColumnWidth, getNbElt());
    drop = std::max(drop, 0);
    for (auto it = elts.constBegin(); it != elts.constEnd(); ++it) {
        const QString& elt = it.key();
        KVolumeWdg* existing = strip(elt);
        if (existing && fromDrop) {
            const int from = static_cast<int>(m_strips.indexOf(existing));
            // A negative startX moves the strip straight to the drop column, capped at the last
            // index.
            if (startX < 0) {
                m_strips.move(from, std::min(drop, getNbElt() - 1));
            } else if (from < drop) {
                m_strips.insert(std::min(drop + 1, getNbElt()), existing);
                m_strips.removeAt(from);
            } else {
                m_strips.insert(drop, existing);
                m_strips.removeAt(from + 1);
            }
            placeStrip(existing, static_cast<int>(m_strips.indexOf(existing)));
        } else if (existing) {
            // The mix desk mirrors what plays: a strip whose element stopped goes.
            if (m_doc && m_doc->isPlay(elt))
                continue;
            takeStrip(existing);
            continue;
        } else {
            // The mix desk adds only the elements that are playing, and nothing when there is no
            // document.
            if (m_mode == KVirtualUI::MixMode && (!m_doc || !m_doc->isPlay(elt)))
                continue;
            addStrip(std::min(drop, getNbElt()), elt, it.value());
            startPlaying(elt);
            if (fromDrop)
                Q_EMIT addedElementWidget(elt);
        }
        // Each placed element moves the drop column one step, so several dropped elements land
        // next to each other; skipped elements leave it where it is.
        drop = std::min(drop + 1, getNbElt());
    }
}

void KVolumeUI::resetWidgets(const QString& elt)
{
    // An empty name stops and removes every strip, without emitting removedElementWidget.
    if (elt.isEmpty()) {
        const QList<KVolumeWdg*> strips = m_strips;
        for (KVolumeWdg* strip : strips) {
            if (m_doc)
                m_doc->setEltStatus(strip->getElt(), false, false);
            takeStrip(strip);
        }
        return;
    }
    KVolumeWdg* target = strip(elt);
    if (!target)
        return;
    if (m_doc)
        m_doc->setEltStatus(elt, false, false);
    // The count sent is the number of strips that will be left once this one is taken.
    Q_EMIT removedElementWidget(elt, getNbElt() - 1);
    takeStrip(target);
}

void KVolumeUI::menu()
{
    // exec blocks until the menu closes, so the menu on the stack lives long enough.
    QMenu popup(this);
    popup.addAction(tr("Réinitialiser"), this, &KVolumeUI::resetKVolUI);
    popup.exec(QCursor::pos());
}

// Does nothing to the nested row when none is open; either way the row's own strips become
// visible.
void KVolumeUI::closeMePlease()
{
    if (m_nested) {
        m_nested->close();
        m_nested->deleteLater();
        m_nested = nullptr;
    }
    m_scroll->show();
}

void KVolumeUI::resetKVolUI()
{
    const QList<KVolumeWdg*> strips = m_strips;
    for (KVolumeWdg* strip : strips)
        strip->resetWdg();
}

void KVolumeUI::setJauge(const QMap<QString, QList<double>>& levels)
{
    for (auto it = levels.constBegin(); it != levels.constEnd(); ++it) {
        // An entry with fewer than two values is skipped; the first value feeds the left meter and
        // the second the right one.
        if (it.value().size() < 2)
            continue;
        for (KVolumeWdg* strip : m_strips) {
            if (strip->getElt() == it.key()) {
                strip->setJaugeLeft(it.value()[0]);
                strip->setJaugeRight(it.value()[1]);
            }
        }
    }
    if (m_nested)
        m_nested->setJauge(levels);
}

void KVolumeUI::clearJauges()
{
    for (KVolumeWdg* strip : std::as_const(m_strips)) {
        strip->setJaugeLeft(KVolumeWdg::MinLevelCB);
        strip->setJaugeRight(KVolumeWdg::MinLevelCB);
    }
    if (m_nested)
        m_nested->clearJauges();
}

void KVolumeUI::zoom(const QString& group)
{
    // Without a document, any non-empty name is zoomed into.
    if (group.isEmpty() || (m_doc && !m_doc->isGroup(group)))
        return;
    // Any open group row is closed first, so at most one nested row exists at a time.
    closeMePlease();
    // The records come up the chain from the desk, which fills them from the document.
    m_nested = new KVolumeUI(m_up->getGroupInfos(group), true, m_stripHeight, m_mode, this);
    m_nested->setKCtrlFile(m_doc);
    m_nested->setPixmapPath(m_pixmapSuffix);
    // The nested row is placed before the hidden scroll area and takes its place in the row.
    m_outer->insertWidget(0, m_nested);
    m_nested->show();
    m_scroll->hide();
}

// Reports from the strips, like this one, go to the up link with no local change; the desk writes
// the document.
void KVolumeUI::changeVolume(const QString& elt, int cB)
{
    m_up->changeVolume(elt, cB);
}

// Display updates go down instead, to this row's strip and then to the nested row, without
// touching the document.
void KVolumeUI::setVolume(const QString& elt, int cB)
{
    if (KVolumeWdg* target = strip(elt))
        target->setVolume(cB);
    if (m_nested)
        m_nested->setVolume(elt, cB);
}

QMap<QString, KStructVol> KVolumeUI::getGroupInfos(const QString& group)
{
    return m_up->getGroupInfos(group);
}

void KVolumeUI::changeStatus(const QString& elt, int id, double dB)
{
    m_up->changeStatus(elt, id, dB);
}

void KVolumeUI::changeMin(const QString& elt, int cB)
{
    m_up->changeMin(elt, cB);
}

void KVolumeUI::changeMax(const QString& elt, int cB)
{
    m_up->changeMax(elt, cB);
}

void KVolumeUI::changeMute(const QString& elt, bool mute)
{
    m_up->changeMute(elt, mute);
}

void KVolumeUI::changeSolo(const QString& elt, bool solo)
{
    m_up->changeSolo(elt, solo);
}

void KVolumeUI::changeVisible(const QString& elt, bool visible)
{
    m_up->changeVisible(elt, visible);
}

void KVolumeUI::changeName(const QString& oldName, const QString& newName)
{
    if (KVolumeWdg* target = strip(oldName))
        target->changeName(newName);
    if (m_nested)
        m_nested->changeName(oldName, newName);
}

void KVolumeUI::setPano(const QString& elt, double pan)
{
    m_up->setPano(elt, pan);
}

void KVolumeUI::endDrop()
{
    m_up->endDrop();
}
