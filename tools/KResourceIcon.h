#pragma once

#include "KAuxQTGlobal.h"

#include <QIcon>
#include <QIconEngine>

// An icon read from a file (usually a resource) the first time it is drawn
// or measured rather than when it is made. A window builds far more icons
// than it shows (menus, pages behind tabs, players not yet open), and
// reading one means finding its image format, which for resource names
// without a suffix means sniffing the file's contents. Once read, the icon
// behaves exactly like QIcon(path).
class KAUXQT_EXPORT KResourceIcon : public QIconEngine
{
public:
    explicit KResourceIcon(const QString& path);

    // The icon of the file at path, read on first use.
    static QIcon icon(const QString& path);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    QIcon& loaded();

    QString m_path;
    QIcon m_icon;
    bool m_loaded = false;
};
