/*
 * Defers reading an icon file until Qt first asks to draw or measure it. Every engine call goes
 * through loaded(), which builds the real QIcon once and forwards to it. A clone copies the loaded
 * state, so a copy made after loading does not read the file again.
 */
#include "KResourceIcon.h"

#include <QFile>

KResourceIcon::KResourceIcon(const QString& path) : m_path(path) {}

QIcon KResourceIcon::icon(const QString& path)
{
    if (path.isEmpty())
        return QIcon();
    // QIcon takes ownership of the engine; an empty path gives a null icon with no engine at all.
    return QIcon(new KResourceIcon(path));
}

QIcon& KResourceIcon::loaded()
{
    if (!m_loaded) {
        // The flag is set whether or not reading succeeds, so a file that fails to load is not
        // tried again on each call.
        m_loaded = true;
        m_icon = QIcon(m_path);
    }
    return m_icon;
}

void KResourceIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state)
{
    loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize KResourceIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return loaded().actualSize(size, mode, state);
}

QPixmap KResourceIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // A device pixel ratio of 1.0 serves the plain pixmap request, while scaledPixmap passes the
    // caller's scale.
    return loaded().pixmap(size, 1.0, mode, state);
}

QPixmap KResourceIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                    qreal scale)
{
    return loaded().pixmap(size, scale, mode, state);
}

void KResourceIcon::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
    loaded().addPixmap(pixmap, mode, state);
}

void KResourceIcon::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                            QIcon::State state)
{
    loaded().addFile(fileName, size, mode, state);
}

QList<QSize> KResourceIcon::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return loaded().availableSizes(mode, state);
}

bool KResourceIcon::isNull()
{
    // Whether the file is there says it without reading the picture, which
    // buttons ask about as they are made; a file that is there but holds
    // no picture shows as null once it has been read.
    if (!m_loaded)
        return !QFile::exists(m_path);
    return m_icon.isNull();
}

QString KResourceIcon::key() const
{
    return QStringLiteral("KResourceIcon");
}

QIconEngine* KResourceIcon::clone() const
{
    auto* copy = new KResourceIcon(m_path);
    copy->m_icon = m_icon;
    copy->m_loaded = m_loaded;
    return copy;
}
