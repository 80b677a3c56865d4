#include "SemuaLayar.h"

#include "core/Koneksi.h"
#include "core/Password.h"
#include "masterdata/AaAkunKas.h"
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontak.h"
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
#include "transactions/cashflow/DdCashFlow.h"
#include "transactions/cashflow/DdCashFlowInput.h"
#include "transactions/disbursements/CePengeluaranKas.h"
#include "transactions/disbursements/CePengeluaranKasInput.h"
#include "transactions/pattern/FrameAkun.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/payablepayments/ChBayarHutang.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/payables/CfHutangInput.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receivablecollections/ChBayarPiutang.h"
#include "transactions/receivablecollections/ChBayarPiutangInput.h"
#include "transactions/receivables/CgPiutang.h"
#include "transactions/receivables/CgPiutangInput.h"
#include "transactions/transfers/CcMutasiKas.h"
#include "transactions/transfers/CcMutasiKasInput.h"

#include <QToolButton>

namespace {

template <class T>
Layar penuh(const QString& nama, const QString& fokus)
{
    return {nama, JenisLayar::Penuh, [] { return static_cast<QWidget*>(new T()); }, fokus};
}

// A transaction dialog in add mode, or in edit mode on a stored number.
template <class T>
Layar transaksi(const QString& nama, const QString& fokus, const QString& faktur = {})
{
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

}  // namespace

const std::vector<Layar>& semuaLayar()
{
    static const std::vector<Layar> daftar = {
        penuh<AaAkunKas>("AaAkunKas", "LV1"),
        penuh<AbAkunKontak>("AbAkunKontak", "LV1"),
        penuh<CdPenerimaanKas>("CdPenerimaanKas", "LV1"),
        penuh<CePengeluaranKas>("CePengeluaranKas", "LV1"),
        penuh<CcMutasiKas>("CcMutasiKas", "LV1"),
        penuh<CfHutang>("CfHutang", "LV1"),
        penuh<CgPiutang>("CgPiutang", "LV1"),
        penuh<ChBayarHutang>("ChBayarHutang", "LV1"),
        penuh<ChBayarPiutang>("ChBayarPiutang", "LV1"),
        penuh<DdCashFlow>("DdCashFlow", "LV1"),
        penuh<AaAkunKasImport>("AaAkunKasImport", "CmdTemplate"),
        penuh<AbAkunKontakImport>("AbAkunKontakImport", "CmdTemplate"),
        penuh<FfPengaturan>("FfPengaturan", "LV1"),
        penuh<FfRubahPassword>("FfRubahPassword", "TxtPasswordLama"),
        master<AaAkunKasInput>("AaAkunKasInput", "TxtKode"),
        master<AaAkunKasInput>("AaAkunKasInput edit", "TxtKode", "KAS-0001"),
        master<AbAkunKontakInput>("AbAkunKontakInput", "TxtKode"),
        master<AbAkunKontakInput>("AbAkunKontakInput edit", "TxtKode", "KON-0001"),
        transaksi<CdPenerimaanKasInput>("CdPenerimaanKasInput", "TxtAkunKontakKode"),
        transaksi<CdPenerimaanKasInput>("CdPenerimaanKasInput edit", "TxtAkunKontakKode", "PEN-1"),
        transaksi<CePengeluaranKasInput>("CePengeluaranKasInput", "TxtAkunKontakKode"),
        transaksi<CcMutasiKasInput>("CcMutasiKasInput", "TxtAkunKasAsalKode"),
        transaksi<CfHutangInput>("CfHutangInput", "TxtAkunKontakKode"),
        transaksi<CgPiutangInput>("CgPiutangInput", "TxtAkunKontakKode"),
        transaksi<ChBayarHutangInput>("ChBayarHutangInput", "TxtHutangFaktur"),
        transaksi<ChBayarPiutangInput>("ChBayarPiutangInput", "TxtPiutangFaktur"),
        transaksi<DdCashFlowInput>("DdCashFlowInput", "txtKeterangan"),
        {"PickerTransaksi", JenisLayar::Dialog,
         [] {
             auto* d = new CdPenerimaanKasInput();
             d->AturTambah();
             d->show();
             d->findChild<FrameAkun*>("FrameAkunKontak")->CmdCari->click();
             return static_cast<QWidget*>(d->picker());
         },
         "TxtCari"},
        {"DaftarKategori", JenisLayar::Dialog,
         [] {
             auto* d = new CdPenerimaanKasInput();
             d->AturTambah();
             d->show();
             d->CmdOperator->click();
             return static_cast<QWidget*>(d->editorDaftar());
         },
         "TxtKode"},
        {"AaUserInput", JenisLayar::Dialog, [] { return static_cast<QWidget*>(new AaUserInput(false)); }, "TxtNama"},
        {"FfPengaturanHeader", JenisLayar::Dialog, [] { return static_cast<QWidget*>(new FfPengaturanHeader()); },
         "TxtHeader01"},
        {"FfDbHapus", JenisLayar::Dialog, [] { return static_cast<QWidget*>(new FfDbHapus()); }, "CmdAkunKas"},
        {"FrmLokasiDatabase", JenisLayar::Dialog, [] { return static_cast<QWidget*>(FrmLokasiDatabase::Tampilkan()); },
         "TxtLokasi"},
        {"frmLogin", JenisLayar::Dialog, [] { return static_cast<QWidget*>(frmLogin::Tampilkan()); }, "TxtPassword"},
    };
    return daftar;
}

void LayarUiTest::SetUp()
{
    ProgramTest::SetUp();
    platform::setRegistryFileForTesting(path(QStringLiteral("registry.ini")));
    platform::setUserCountryForTesting(QStringLiteral("Indonesia"));
    platform::FileDialogScript::enable();
    IsiVariabelGlobal();
    LayarStartup().akhiriProgram = [] {};
    buatDatabase();
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS-0001', 'Kas Besar', '1500000'), "
                   "('KAS-0002', 'Bank', '200')");
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori) VALUES "
                   "('KON-0001', 'Budi', 'Jl. Mawar 1', '0812', 'Anggota'), ('KON-0002', 'Ani', 'Jl. Melati', '0813', 'Umum')");
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Keterangan, Jumlah, AkunKontakKode, AkunKasKode) "
                   "VALUES ('PEN-1', '2026-03-01 00:00:00', 'Iuran', '1000', 'KON-0001', 'KAS-0001')");
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, Password) VALUES ('budi', 'Budi', ?)", {EnkodePassword("pw")});
    // Every right: the commands that rights hide stand in the layouts too.
    for (const QString& hak : AaUserInput::KolomHak())
        KoneksiDB.exec(QStringLiteral("UPDATE MasterUser SET %1 = 1").arg(hak));
    KodeUser = QStringLiteral("budi");
    NamaUser = QStringLiteral("Budi");
}

void LayarUiTest::TearDown()
{
    platform::FileDialogScript::disable();
    platform::setUserCountryForTesting(std::nullopt);
    platform::setRegistryFileForTesting(QString());
    ProgramTest::TearDown();
}
