#pragma once
// The program's dialogs and their controls are known by their resource ids:
// each carries the object name "id<N>", by which tests find it. UI thread only.

// Qt
#include <QString>

inline QString controlName(int id) { return QStringLiteral("id%1").arg(id); }
