#pragma once
// The ribbon's module registry: each ribbon button id names the opener of its
// module's screen. The program registers the openers when it starts; a
// button whose module has no opener does nothing.

#include <QString>

#include <functional>

// Registers (or replaces) the opener of a ribbon button; an empty function
// removes it.
void DaftarLayarModul(const QString& idTombol, std::function<void()> buka);
// True when the button has an opener. Ids are compared exactly, letter case
// included.
bool AdaLayarModul(const QString& idTombol);
// Runs the button's opener; false (and nothing happens) when it has none.
bool BukaLayarModul(const QString& idTombol);
