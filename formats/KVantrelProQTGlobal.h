/*
 * Marks the library's classes exported when building it and imported when using it.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(KVANTRELPROQT_LIBRARY)
#define KVANTRELPROQT_EXPORT Q_DECL_EXPORT
#else
#define KVANTRELPROQT_EXPORT Q_DECL_IMPORT
#endif
