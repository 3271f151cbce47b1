// ROTAVIEW_PLATFORM_EXPORT: marks the platform layer's public classes and
// functions.
//
// A shared build compiles everything hidden and exports only what carries
// this mark; a static build (ROTAVIEW_STATIC) leaves visibility to the
// program that links the library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(ROTAVIEW_STATIC)
#define ROTAVIEW_PLATFORM_EXPORT
#elif defined(rotaview_platform_EXPORTS)
#define ROTAVIEW_PLATFORM_EXPORT Q_DECL_EXPORT
#else
#define ROTAVIEW_PLATFORM_EXPORT Q_DECL_IMPORT
#endif
