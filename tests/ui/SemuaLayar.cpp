/*
 * Builds the list of screens the UI tests go through and seeds the database those screens read. An
 * entry pairs a name and a kind with a function that makes the widget and the name of the box
 * expected to have focus. Entries derived from the registered modules come first, then the
 * handwritten ones, which construct no widget until their function runs. Those functions rely on
 * SetUp() having run: the edit entries ask for KAS-0001, KON-0001 and PEN-1, which it inserts.
 */
#include "SemuaLayar.h"

#include "core/Koneksi.h"
#include "core/Password.h"
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontakImport.h"
#include "masterdata/AbAkunKontakInput.h"
#include "screens/DaftarKategori.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "shell/AaUserInput.h"
#include "shell/FfDbHapus.h"
#include "shell/FfPengaturan.h"
#include "shell/FfPengaturanHeader.h"
#include "shell/FfRubahPassword.h"
#include "shell/FrmLokasiDatabase.h"
#include "shell/frmLogin.h"
#include "support/ModulTerdaftar.h"
#include "transactions/pattern/DialogTransaksi.h"
#include "transactions/pattern/FrameAkun.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QHash>
#include <QToolButton>

namespace {

// T needs a default constructor and must derive from QWidget. A call of the stored function makes
// a fresh widget with no parent passed.
template <class T>
Layar penuh(const QString& nama, const QString& fokus)
{
    return {nama, JenisLayar::Penuh, [] { return static_cast<QWidget*>(new T()); }, fokus};
}

// A transaction dialog in add mode, or in edit mode on a stored number.
template <class T>
Layar transaksi(const QString& nama, const QString& fokus, const QString& faktur = {})
{
    // faktur is captured by value because the function runs long after this call has returned; a
    // reference would dangle.
    return {nama, JenisLayar::Dialog,
            [faktur] {
                auto* d = new T();
                if (faktur.isEmpty())
                    d->AturTambah();
                else
                    d->AturEdit(faktur);
                return static_cast<QWidget*>(d);
            },
            fokus};
}

// Unlike transaksi(), the mode is fixed in the constructor. With "KAS-0001" the dialog is built as
// T(nullptr, true) and then filled by IsiData("KAS-0001"); with no kode the flag is false and
// nothing is loaded.
template <class T>
Layar master(const QString& nama, const QString& fokus, const QString& kode = {})
{
    return {nama, JenisLayar::Dialog,
            [kode] {
                auto* d = new T(nullptr, !kode.isEmpty());
                if (!kode.isEmpty())
                    d->IsiData(kode);
                return static_cast<QWidget*>(d);
            },
            fokus};
}

// The box each module's entry dialog opens on, in add mode: what a person
// types first.
const QHash<QString, QString> kFokusDialog = {
    {"AaAkunKasInput", "TxtKode"},
    {"AbAkunKontakInput", "TxtKode"},
    {"CdPenerimaanKasInput", "TxtAkunKontakKode"},
    {"CePengeluaranKasInput", "TxtAkunKontakKode"},
    {"CcMutasiKasInput", "TxtAkunKasAsalKode"},
    {"CfHutangInput", "TxtAkunKontakKode"},
    {"CgPiutangInput", "TxtAkunKontakKode"},
    {"ChBayarHutangInput", "TxtHutangFaktur"},
    {"ChBayarPiutangInput", "TxtPiutangFaktur"},
    {"DdCashFlowInput", "txtKeterangan"},
};

// Every registered module's list screen and its entry dialog in add mode.
std::vector<Layar> layarModul()
{
    std::vector<Layar> hasil;
    for (const ModulShell& m : modulTerdaftar()) {
        hasil.push_back({namaKelas(m.layar), JenisLayar::Penuh, m.layar.buat, "LV1"});
        if (!m.dialog)
            continue;
        const QString kelas = namaKelas(m.dialog);
        // A class absent from kFokusDialog gets a text that names it, so the gap can be traced to
        // its dialog.
        const QString fokus = kFokusDialog.value(kelas, "(no first box stated for " + kelas + ")");
        // A module without a transaction description uses its factory as it is. The others need
        // AturTambah() called on the new dialog first.
        if (!deskripsiTransaksi(m.nama)) {
            hasil.push_back({kelas, JenisLayar::Dialog, m.dialog.buat, fokus});
            continue;
        }
        // m is copied into the function, module name and factory included, so the entry does not
        // depend on the loop's reference.
        hasil.push_back({kelas, JenisLayar::Dialog,
                         [m] {
                             auto* d = buatSebagai<DialogTransaksi>(m.dialog, m.nama);
                             d->AturTambah();
                             return static_cast<QWidget*>(d);
                         },
                         fokus});
    }
    return hasil;
}

}  // namespace

// The list is built once, on the first call; later calls return the same object, so references to
// its entries stay valid until the program exits.
const std::vector<Layar>& semuaLayar()
{
    static const std::vector<Layar> daftar = [] {
        std::vector<Layar> semua = layarModul();
        // The " edit" suffix keeps these names apart from the bare class names that layarModul()
        // uses for add mode.
        const std::vector<Layar> lain = {
            penuh<AaAkunKasImport>("AaAkunKasImport", "CmdTemplate"),
            penuh<AbAkunKontakImport>("AbAkunKontakImport", "CmdTemplate"),
            penuh<FfPengaturan>("FfPengaturan", "LV1"),
            penuh<FfRubahPassword>("FfRubahPassword", "TxtPasswordLama"),
            master<AaAkunKasInput>("AaAkunKasInput edit", "TxtKode", "KAS-0001"),
            master<AbAkunKontakInput>("AbAkunKontakInput edit", "TxtKode", "KON-0001"),
            transaksi<CdPenerimaanKasInput>("CdPenerimaanKasInput edit", "TxtAkunKontakKode", "PEN-1"),
            {"PickerTransaksi", JenisLayar::Dialog,
             [] {
                 // The picker is reached through a host dialog, which has to be set up and shown
                 // before its search button is clicked. What is returned is the picker, not the
                 // host.
                 auto* d = new CdPenerimaanKasInput();
                 d->AturTambah();
                 d->show();
                 // The frame is found by object name, so a rename in the dialog has to be repeated
                 // here.
                 d->findChild<FrameAkun*>("FrameAkunKontak")->CmdCari->click();
                 return static_cast<QWidget*>(d->picker());
             },
             "TxtCari"},
            {"DaftarKategori", JenisLayar::Dialog,
             [] {
                 // Same route as the picker: the list editor is fetched from the host after the
                 // click on CmdOperator.
                 auto* d = new CdPenerimaanKasInput();
                 d->AturTambah();
                 d->show();
                 d->CmdOperator->click();
                 return static_cast<QWidget*>(d->editorDaftar());
             },
             "TxtKode"},
            {"AaUserInput", JenisLayar::Dialog, [] { return static_cast<QWidget*>(new AaUserInput(false)); },
             "TxtNama"},
            {"FfPengaturanHeader", JenisLayar::Dialog,
             [] { return static_cast<QWidget*>(new FfPengaturanHeader()); }, "TxtHeader01"},
            {"FfDbHapus", JenisLayar::Dialog, [] { return static_cast<QWidget*>(new FfDbHapus()); }, "CmdAkunKas"},
            {"FrmLokasiDatabase", JenisLayar::Dialog,
             [] { return static_cast<QWidget*>(FrmLokasiDatabase::Tampilkan()); }, "TxtLokasi"},
            {"frmLogin", JenisLayar::Dialog, [] { return static_cast<QWidget*>(frmLogin::Tampilkan()); },
             "TxtPassword"},
        };
        semua.insert(semua.end(), lain.begin(), lain.end());
        return semua;
    }();
    return daftar;
}

void LayarUiTest::SetUp()
{
    ProgramTest::SetUp();
    // The platform overrides go in before IsiVariabelGlobal() and the database setup, so those
    // already run against the test's registry file and country.
    platform::setRegistryFileForTesting(path(QStringLiteral("registry.ini")));
    platform::setUserCountryForTesting(QStringLiteral("Indonesia"));
    platform::FileDialogScript::enable();
    IsiVariabelGlobal();
    // An empty function replaces the callback, so a screen that invokes it does not end the test
    // process.
    LayarStartup().akhiriProgram = [] {};
    buatDatabase();
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS-0001', 'Kas Besar', '1500000'), "
                   "('KAS-0002', 'Bank', '200')");
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori) VALUES "
                   "('KON-0001', 'Budi', 'Jl. Mawar 1', '0812', 'Anggota'), ('KON-0002', 'Ani', 'Jl. Melati', '0813', 'Umum')");
    // PEN-1 points at KON-0001 and KAS-0001, both inserted above.
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Keterangan, Jumlah, AkunKontakKode, AkunKasKode) "
                   "VALUES ('PEN-1', '2026-03-01 00:00:00', 'Iuran', '1000', 'KON-0001', 'KAS-0001')");
    // The row must exist before the rights loop below, whose UPDATE has no WHERE and changes only
    // rows already present.
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, Password) VALUES ('budi', 'Budi', ?)", {EnkodePassword("pw")});
    // Every right: the commands that rights hide stand in the layouts too.
    for (const QString& hak : AaUserInput::KolomHak())
        KoneksiDB.exec(QStringLiteral("UPDATE MasterUser SET %1 = 1").arg(hak));
    // Stands in for a login, naming the user inserted above.
    KodeUser = QStringLiteral("budi");
    NamaUser = QStringLiteral("Budi");
}

// Undoes the platform overrides in reverse order, before the base teardown, so they do not carry
// over into the next test.
void LayarUiTest::TearDown()
{
    platform::FileDialogScript::disable();
    platform::setUserCountryForTesting(std::nullopt);
    platform::setRegistryFileForTesting(QString());
    ProgramTest::TearDown();
}
