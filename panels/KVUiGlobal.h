/*
 * KVUI_EXPORT exports symbols when KVUI_LIBRARY is defined at build time, and imports them
 * otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(KVUI_LIBRARY)
#define KVUI_EXPORT Q_DECL_EXPORT
#else
#define KVUI_EXPORT Q_DECL_IMPORT
#endif
