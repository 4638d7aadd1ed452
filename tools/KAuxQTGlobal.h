/*
 * Marks the library's classes exported when building it, imported otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(KAUXQT_LIBRARY)
#define KAUXQT_EXPORT Q_DECL_EXPORT
#else
#define KAUXQT_EXPORT Q_DECL_IMPORT
#endif
