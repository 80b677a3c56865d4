#pragma once
// The window colour of every screen (`WarnaForm`) as a colour, and filling a
// widget's background with it.

#include <QColor>

class QWidget;

// `WarnaForm`, or its start-up value while it is not set yet.
QColor WarnaLayar();
// Fills the widget's background with the colour. What the style cached
// for the widget's drawing goes when the widget does.
void PasangLatar(QWidget* widget, const QColor& warna = WarnaLayar());
