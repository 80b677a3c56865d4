/*
 * Stops with exit code 1 when no display is configured; otherwise creates the QApplication first,
 * as widgets need one, registers the modules, then runs the event loop until it ends.
 */
#include "app/DaftarSemuaModul.h"
#include "shell/Aaaa.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Without any display Qt would abort with a long plugin message.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Tulmira memerlukan layar grafis: DISPLAY atau WAYLAND_DISPLAY tidak diisi.\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    PasangLayarStartup();
    DaftarSemuaModul();
    Aaaa::Tampilkan();
    return app.exec();
}
