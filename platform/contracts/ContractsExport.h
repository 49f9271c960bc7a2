/*
 * Exports the contracts' classes when building their library and imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ORVEL_CONTRACTS_LIBRARY)
#define ORVEL_CONTRACTS_EXPORT Q_DECL_EXPORT
#else
#define ORVEL_CONTRACTS_EXPORT Q_DECL_IMPORT
#endif
