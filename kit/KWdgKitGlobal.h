/*
 * Exports the kit's classes when building the library and imports them otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(KWDGKIT_LIBRARY)
#define KWDGKIT_EXPORT Q_DECL_EXPORT
#else
#define KWDGKIT_EXPORT Q_DECL_IMPORT
#endif
