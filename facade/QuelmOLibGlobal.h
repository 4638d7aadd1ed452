/*
 * Exports the library's symbols when building it and imports them elsewhere.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(QUELMOLIB_LIBRARY)
#define QUELMOLIB_EXPORT Q_DECL_EXPORT
#else
#define QUELMOLIB_EXPORT Q_DECL_IMPORT
#endif
