/*
 * Exports the library's classes when building it, imports them otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(KVUIPRO_LIBRARY)
#define KVUIPRO_EXPORT Q_DECL_EXPORT
#else
#define KVUIPRO_EXPORT Q_DECL_IMPORT
#endif
