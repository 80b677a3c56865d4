/*
 * Keeps one record of the registered main window and routes screens and dialogs through it. A
 * screen is wrapped in a frame inside the child-window area, found again there by its class and
 * closed through that frame; a dialog takes the main window as owner when none is given. While the
 * record is empty, screens and dialogs open as separate windows.
 */
#include "shell/Jendela.h"

#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace jendela {

namespace {
struct Utama {
    // Guarded pointers turn null when Qt destroys the window or the area, so a late call takes the
    // path without a main window.
    QPointer<QMainWindow> window;
    QPointer<QMdiArea> area;
    void (*fokusMuka)() = nullptr;
    bool enabled = true;
};

Utama& state()
{
    static Utama s;
    return s;
}

QMdiSubWindow* subWindowOf(QWidget* layar)
{
    return layar ? qobject_cast<QMdiSubWindow*>(layar->parentWidget()) : nullptr;
}
}  // namespace

void daftarUtama(QMainWindow* utama, QMdiArea* area, void (*fokusMuka)())
{
    state().window = utama;
    state().area = area;
    state().fokusMuka = fokusMuka;
    state().enabled = true;
}

void lepasUtama(QMainWindow* utama)
{
    // A window that has already been replaced must not wipe its successor's record. The reset also
    // puts enabled back to true.
    if (state().window == utama)
        state() = Utama{};
}

QMainWindow* utama() { return state().window; }

void tampilkanLayar(QWidget* layar)
{
    if (!layar)
        return;
    QMdiArea* area = state().area;
    if (!area) {
        layar->setAttribute(Qt::WA_DeleteOnClose);
        layar->show();
        layar->raise();
        layar->activateWindow();
        return;
    }
    QMdiSubWindow* sub = subWindowOf(layar);
    if (!sub) {
        layar->setAttribute(Qt::WA_DeleteOnClose);
        // Full-window screens have no control box: only their own "Tutup"
        // closes them.
        sub = area->addSubWindow(layar, Qt::SubWindow | Qt::FramelessWindowHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(layar->windowTitle());
    }
    sub->showMaximized();
    area->setActiveSubWindow(sub);
}

QWidget* cariLayar(const QMetaObject& kelas)
{
    QMdiArea* area = state().area;
    // Without an area no search is possible, so bukaLayar then makes a new screen at each call.
    if (!area)
        return nullptr;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        QWidget* w = sub->widget();
        if (w && w->metaObject()->className() == kelas.className())
            return w;
    }
    return nullptr;
}

QWidget* bukaLayar(const QMetaObject& kelas, const std::function<QWidget*()>& buat)
{
    QWidget* layar = cariLayar(kelas);
    if (!layar)
        layar = buat();
    tampilkanLayar(layar);
    return layar;
}

void tutupLayar(QWidget* layar)
{
    fokusMuka();
    if (QMdiSubWindow* sub = subWindowOf(layar))
        sub->close();
    else if (layar)
        layar->close();
}

void fokusMuka()
{
    if (state().fokusMuka)
        state().fokusMuka();
}

void tampilkanDialog(QDialog* dialog, QWidget* pemilik)
{
    QWidget* owner = pemilik ? pemilik : static_cast<QWidget*>(state().window.data());
    // setParent with flags keeps the dialog a window; the form without flags would embed it in the
    // owner. It also hides the dialog, hence the show below.
    if (owner)
        dialog->setParent(owner, dialog->windowFlags() | Qt::Dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void setUtamaEnabled(bool enabled) { state().enabled = enabled; }
bool utamaEnabled() { return state().enabled; }

}  // namespace jendela
