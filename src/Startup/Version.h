/*
 * Holds the application's version string as one shared inline constant.
 */
#pragma once
#include <QString>

inline const QString Version = QStringLiteral("2.1");
