/*
 * Runs start-up from a window that is never shown. PasangLayarStartup must come before
 * Aaaa::Tampilkan, so that start-up has the two screens to open.
 */
#include "shell/Aaaa.h"

#include "core/Koneksi.h"
#include "shell/FrmLokasiDatabase.h"
#include "shell/frmLogin.h"

Aaaa::Aaaa()
{
    setObjectName(QStringLiteral("Aaaa"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Never shown: closing it must not count as the program's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void Aaaa::Form_Load()
{
    MulaiProgram();
    close();
}

// No pointer is kept: the close at the end of Form_Load has the window deleted through
// WA_DeleteOnClose.
void Aaaa::Tampilkan()
{
    (new Aaaa())->Form_Load();
}

void PasangLayarStartup()
{
    LayarStartup().tampilkanLogin = [] { frmLogin::Tampilkan(); };
    LayarStartup().tampilkanLokasiDatabase = [] { FrmLokasiDatabase::Tampilkan(); };
}
