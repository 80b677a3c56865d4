#pragma once
// How screens reach the main window: full-window screens become maximised
// child windows of it, dialogs are window-modal over it, and its "enabled"
// state stays observable to the code (Qt's own disabling would disable the
// dialogs above it too). Without a main window (a screen tested on its own)
// screens are shown as windows of their own.

#include <QMetaObject>

#include <functional>

class QDialog;
class QMainWindow;
class QMdiArea;
class QWidget;

namespace jendela {

// The main window registers itself with its child-window area and the way
// to bring the home screen to the front.
void daftarUtama(QMainWindow* utama, QMdiArea* area, void (*fokusMuka)());
void lepasUtama(QMainWindow* utama);
QMainWindow* utama();

// Shows a full-window screen as a maximised child window at the front.
void tampilkanLayar(QWidget* layar);
// The open screen of that class, or nullptr.
QWidget* cariLayar(const QMetaObject& kelas);
// Brings an open screen of class `kelas` to the front unchanged, or makes
// one with `buat` and shows it.
QWidget* bukaLayar(const QMetaObject& kelas, const std::function<QWidget*()>& buat);
// The same for the screen class T.
template <class T>
T* bukaLayar()
{
    return static_cast<T*>(bukaLayar(T::staticMetaObject, [] { return static_cast<QWidget*>(new T()); }));
}
// The closing button of a full-window screen: the home screen gets the
// focus and the screen closes.
void tutupLayar(QWidget* layar);
void fokusMuka();

// Shows a dialog window-modal over the main window (or over `pemilik`),
// deleted when it closes.
void tampilkanDialog(QDialog* dialog, QWidget* pemilik = nullptr);

// The main window's "Enabled" as the screens set it.
void setUtamaEnabled(bool enabled);
bool utamaEnabled();

}  // namespace jendela
