/*
 * Describes the cash accounts list to LayarDaftar and supplies the windows it opens.
 * aturanAkunKas() gives the base class the table, columns and HTML names, and the constructor then
 * calls Muat(). BuatInput() makes the dialog for adding or editing, and DaftarModulAkunKas()
 * enters both the list and that dialog with the shell.
 */
#include "masterdata/AaAkunKas.h"

#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AaAkunKasInput.h"
#include "shell/Jendela.h"
#include "shell/DaftarModul.h"

namespace {
AturanDaftar aturanAkunKas()
{
    AturanDaftar a;
    a.tabel = QStringLiteral("AkunKas");
    a.modul = QStringLiteral("AkunKas");
    a.judul = QStringLiteral("Akun Kas");
    a.kolom = QStringList{QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Saldo")};
    a.lebar = {800, 2111, 2111, 2111};
    a.judulHTML = QStringLiteral("AKUNKAS");
    a.berkasHTML = QStringLiteral("AkunKas.htm");
    return a;
}
}  // namespace

AaAkunKas::AaAkunKas(QWidget* parent) : LayarDaftar(aturanAkunKas(), parent) { Muat(); }

// An empty code gives an adding dialog; any other code sets edit mode and loads that account. When
// the load fails the new dialog is deleted here, since the caller gets only nullptr.
QDialog* AaAkunKas::BuatInput(const QString& kode)
{
    auto* dialog = new AaAkunKasInput(this, !kode.isEmpty());
    if (!kode.isEmpty() && !dialog->IsiData(kode)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

void AaAkunKas::bukaImport() { jendela::bukaLayar<AaAkunKasImport>(); }

void DaftarModulAkunKas()
{
    // Its place on the ribbon and on the rights screen, fixed for the forms.
    DaftarModul({.nama = QStringLiteral("AkunKas"),
                 .pita = ModulShell::Pita{QStringLiteral("1"), 40, 10},
                 .hak = ModulShell::Hak{0, 10},
                 .layar = Pembuat<AaAkunKas>(),
                 // A register's dialog adds when made without a list.
                 .dialog = {&AaAkunKasInput::staticMetaObject,
                            [] { return static_cast<QWidget*>(new AaAkunKasInput(nullptr)); }}});
}
