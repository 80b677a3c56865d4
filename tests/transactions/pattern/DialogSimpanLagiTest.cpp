// A save whose COMMIT failed leaves its dialog as it was before the press:
// the same Simpan pressed again stores the row, once. The COMMIT fails for
// real: on the file another program reading the books holds the lock the
// COMMIT must wait for; on a server the connection is cut as the COMMIT
// leaves, and on a server of the test's own the server is stopped with it
// and started again before the second press. Registers (a name and a code
// changed), a new receipt, and the Update of a receipt, a payable and its
// payment.

#include "core/Global.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "support/BukuContoh.h"
#include "support/LayarUji.h"
#include "support/PotongCommit.h"
#include "support/PrintTo.h"
#include "support/ProgramTest.h"
#include "support/ServerPribadiTest.h"
#include "support/ServerUji.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payablepayments/ModulBayarHutang.h"
#include "transactions/payables/CfHutangInput.h"
#include "transactions/payables/ModulHutang.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

#include <sqlcipher/sqlite3.h>

namespace {

using platform::MessageScript;

// K1 "Kas Besar", K2 "Bank" holding 50, contacts C1-C3; receipt PEN-1 of 10
// from C1 into K1, payable HUT-1 of 450 owed to C1 (into K1) and its payment
// BAY-1 of 10 from K1, which then holds 1450.
void isiBukuSimpanLagi()
{
    platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
    NamaUser = QStringLiteral("Kasir");
    isiDuaKas();
    isiTigaKontak();
    KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '0', SaldoPiutang = '0'");
    const auto simpan = [](const ModulTransaksi& modul, const char* faktur, const char* jumlah, QVariantMap lain) {
        QVariantMap baris = barisC1K1(faktur, QDateTime(QDate(2026, 3, 5), QTime(9, 0)), "Awal", jumlah);
        baris.insert(lain);
        const HasilSimpan h = SimpanBaru(modul, baris);
        ASSERT_TRUE(h.berhasil) << faktur << " " << h.pesan.toStdString();
    };
    simpan(ModulPenerimaanKas(), "PEN-1", "10", {});
    simpan(ModulHutang(), "HUT-1", "450", {});
    simpan(ModulBayarHutang(), "BAY-1", "10", {{"HutangFaktur", "HUT-1"}});
}

void ketik(QWidget* kotak, const QString& teks)
{
    kotak->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(kotak))
        e->selectAll();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(kotak))
        p->selectAll();
    QTest::keyClicks(kotak, teks);
}

// The dialogs as their list screens open them: a register's row, a stored
// transaction for "Update", a new transaction.
template <class T>
std::function<QDialog*()> register_(const char* kode)
{
    return [kode] {
        auto* d = new T(nullptr, true);
        EXPECT_TRUE(d->IsiData(kode));
        return static_cast<QDialog*>(d);
    };
}

template <class T>
std::function<QDialog*()> update(const char* faktur)
{
    return [faktur] {
        auto* d = new T();
        EXPECT_TRUE(d->AturEdit(faktur));
        return static_cast<QDialog*>(d);
    };
}

template <class T>
std::function<QDialog*()> tambah()
{
    return [] {
        auto* d = new T();
        d->AturTambah();
        return static_cast<QDialog*>(d);
    };
}

struct KasusSimpanLagi {
    const char* nama;
    std::function<QDialog*()> buka;
    // What is typed, box by box (by name), over what the box holds.
    std::vector<std::pair<const char*, const char*>> ketikan;
    const char* tombol;
    // What the save stores, read back: one text per query, joined.
    std::vector<const char*> sql;
    const char* sesudah;
};

const char* const kKas = "SELECT Kode || '/' || Nama || '/' || Saldo FROM AkunKas ORDER BY Kode";
const char* const kKontak = "SELECT Kode || '/' || Nama || '/' || SaldoHutang FROM AkunKontak ORDER BY Kode";

const KasusSimpanLagi kKasus[] = {
    {"cash account renamed",
     register_<AaAkunKasInput>("K1"),
     {{"TxtNama", "Kas Utama"}},
     "CmdSimpanEdit",
     {kKas},
     "K1/Kas Utama/1450,K2/Bank/50"},
    {"cash account's code changed",
     register_<AaAkunKasInput>("K1"),
     {{"TxtKode", "K9"}},
     "CmdSimpanEdit",
     {kKas, "SELECT Faktur || ':' || AkunKasKode FROM PenerimaanKas ORDER BY Faktur",
      "SELECT Faktur || ':' || AkunKasKode FROM BayarHutang ORDER BY Faktur",
      "SELECT Faktur || ':' || AkunKasKode FROM CashFlow ORDER BY Faktur"},
     "K2/Bank/50,K9/Kas Besar/1450 | PEN-1:K9 | BAY-1:K9 | BAY-1:K9,HUT-1:K9,PEN-1:K9"},
    {"contact renamed",
     register_<AbAkunKontakInput>("C1"),
     {{"TxtNama", "Budi Santoso"}},
     "CmdSimpanEdit",
     {kKontak},
     "C1/Budi Santoso/440,C2/Ani/0,C3/O'Neil & <Co>/0"},
    {"contact's code changed",
     register_<AbAkunKontakInput>("C1"),
     {{"TxtKode", "C9"}},
     "CmdSimpanEdit",
     {kKontak, "SELECT Faktur || ':' || AkunKontakKode FROM PenerimaanKas ORDER BY Faktur",
      "SELECT Faktur || ':' || AkunKontakKode FROM Hutang ORDER BY Faktur",
      "SELECT Faktur || ':' || AkunKontakKode FROM BayarHutang ORDER BY Faktur"},
     "C2/Ani/0,C3/O'Neil & <Co>/0,C9/Budi/440 | PEN-1:C9 | HUT-1:C9 | BAY-1:C9"},
    {"new receipt",
     tambah<CdPenerimaanKasInput>(),
     {{"TxtAkunKontakKode", "C2"}, {"TxtAkunKasKode", "K2"}, {"txtKeterangan", "Setoran"}, {"txtJumlah", "40"}},
     "CmdSimpan",
     {"SELECT Keterangan || '/' || Jumlah || '/' || AkunKontakKode FROM PenerimaanKas ORDER BY Faktur",
      "SELECT Keterangan || '/' || KasMasuk FROM CashFlow WHERE Keterangan = 'Setoran'",
      "SELECT Saldo FROM AkunKas WHERE Kode = 'K2'"},
     "Awal/10/C1,Setoran/40/C2 | Setoran/40 | 90"},
    {"receipt updated",
     update<CdPenerimaanKasInput>("PEN-1"),
     {{"txtJumlah", "25"}},
     "CmdSimpanEdit",
     {"SELECT Faktur || '/' || Jumlah FROM PenerimaanKas", "SELECT KasMasuk FROM CashFlow WHERE Faktur = 'PEN-1'",
      "SELECT Saldo FROM AkunKas WHERE Kode = 'K1'"},
     "PEN-1/25 | 25 | 1465"},
    {"payable updated",
     update<CfHutangInput>("HUT-1"),
     {{"txtKeterangan", "Beli beras"}},
     "CmdSimpanEdit",
     {"SELECT Faktur || '/' || Keterangan || '/' || Jumlah || '/' || Sisa FROM Hutang",
      "SELECT Keterangan FROM CashFlow WHERE Faktur = 'HUT-1'"},
     "HUT-1/Beli beras/450/440 | Beli beras"},
    {"payment updated",
     update<ChBayarHutangInput>("BAY-1"),
     {{"txtJumlah", "30"}},
     "CmdSimpanEdit",
     {"SELECT Faktur || '/' || Jumlah FROM BayarHutang", "SELECT Dibayar || '/' || Sisa FROM Hutang",
      "SELECT SaldoHutang FROM AkunKontak WHERE Kode = 'C1'", "SELECT Saldo FROM AkunKas WHERE Kode = 'K1'"},
     "BAY-1/30 | 30/420 | 420 | 1430"},
};

// The fixtures' row reader, for the functions both fixtures share.
struct Baca : ProgramTest {
    using ProgramTest::gabungKolom;
};

QString tampak(const KasusSimpanLagi& k)
{
    QStringList s;
    for (const char* sql : k.sql)
        s << Baca::gabungKolom(QString::fromLatin1(sql));
    return s.join(" | ");
}

// Presses the case's save button twice: the first press meets the failure
// `gagalkan` arms (and `pulihkan`, when given, mends what it broke), the
// second stores the row.
void ujiSimpanLagi(const KasusSimpanLagi& k, const std::function<void()>& gagalkan,
                   const std::function<void()>& pulihkan)
{
    SCOPED_TRACE(k.nama);
    MessageScript::clear();
    const QString sebelum = tampak(k);
    QPointer<QDialog> d = k.buka();
    ASSERT_TRUE(d);
    d->show();
    for (const auto& [nama, teks] : k.ketikan) {
        QWidget* kotak = d->findChild<QWidget*>(QLatin1String(nama));
        ASSERT_TRUE(kotak) << nama;
        ketik(kotak, QString::fromUtf8(teks));
    }
    ASSERT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    auto* tombol = d->findChild<QAbstractButton*>(QLatin1String(k.tombol));
    ASSERT_TRUE(tombol && tombol->isVisible() && tombol->isEnabled()) << k.tombol;

    gagalkan();
    QTest::mouseClick(tombol, Qt::LeftButton);
    LepasPotongCommit();
    ASSERT_EQ(MessageScript::shown().size(), 1) << "the failed COMMIT is told";
    const QString pesan = MessageScript::lastText();
    EXPECT_FALSE(pesan.contains("sudah diubah")) << pesan.toStdString();
    if (pulihkan)
        pulihkan();
    EXPECT_EQ(tampak(k), sebelum) << "nothing of the failed save stays";
    ASSERT_TRUE(d && d->isVisible());
    ASSERT_TRUE(tombol->isEnabled());

    // The same press again: stored, once.
    MessageScript::clear();
    QTest::mouseClick(tombol, Qt::LeftButton);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    EXPECT_EQ(tampak(k), QString::fromUtf8(k.sesudah));
    delete d.data();
}

class DialogSimpanLagiTest : public BukuMesinTest {
protected:
    void isiBuku() override { isiBukuSimpanLagi(); }
    void TearDown() override
    {
        lepasPembaca();
        LepasPotongCommit();
        BukuMesinTest::TearDown();
    }

    // The next COMMIT fails: on the file, another program reads the books
    // and holds its lock while the COMMIT waits (shortened here from the
    // program's five seconds); on the server the connection breaks as the
    // COMMIT leaves, and the server, asked again, says nothing was stored.
    void gagalkanCommit()
    {
        if (mesin == db::Engine::File) {
            sqlite3_busy_timeout(KoneksiDB.raw(), 200);
            pembaca_ = koneksiLain();
            pembaca_->execScript("BEGIN");
            ASSERT_EQ(pembaca_->scalar("SELECT count(*) FROM AkunKas").toInt(), 2);
        } else {
            PotongCommitBerikut(PotongCommit::SebelumDikirim);
        }
    }
    void lepasPembaca()
    {
        if (pembaca_) {
            pembaca_->execScript("COMMIT");
            pembaca_.reset();
        }
    }

    std::optional<db::Connection> pembaca_;
};

INSTANTIATE_TEST_SUITE_P(Mesin, DialogSimpanLagiTest, KeduaMesin(), NamaMesin);

TEST_P(DialogSimpanLagiTest, AfterAFailedCommitTheSameSaveStoresTheRowOnce)
{
    int nomor = 0;
    for (const KasusSimpanLagi& k : kKasus) {
        // Each case on books of its own, as they start.
        if (nomor++ > 0) {
            buatDatabase(QStringLiteral("Buku%1.accdb").arg(nomor));
            isiBukuSimpanLagi();
        }
        ujiSimpanLagi(
            k, [this] { gagalkanCommit(); }, [this] { lepasPembaca(); });
        if (HasFatalFailure())
            return;
    }
}

// On a server of the test's own: the server stops as the COMMIT leaves, so
// the program cannot learn whether it was stored; once the server is back
// the same press stores the row once.
class DialogSimpanLagiServerTest : public ServerPribadiTest {
protected:
    void siapkanBuku() override { isiBukuSimpanLagi(); }
    void TearDown() override
    {
        LepasPotongCommit();
        ProgramTest::TearDown();
        server.reset();
    }
};

TEST_F(DialogSimpanLagiServerTest, AfterTheServerStoppedUnderTheCommitTheSameSaveStoresTheRowOnceItIsBack)
{
    int nomor = 0;
    for (const KasusSimpanLagi& k : kKasus) {
        if (nomor++ > 0) {
            ASSERT_FALSE(server->buatBuku(QStringLiteral("buku%1").arg(nomor)).isEmpty())
                << server->galat().toStdString();
            isiBukuSimpanLagi();
        }
        ujiSimpanLagi(
            k, [this] { PotongCommitBerikut(PotongCommit::SebelumDikirim, server.get()); },
            [this] { ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString(); });
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
