// Qt headers that nearly every Qt source file of the program includes,
// compiled once for the whole build (see QuelmBuild.cmake).
#pragma once
#ifdef __cplusplus
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#endif
