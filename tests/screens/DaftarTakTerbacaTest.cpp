// A list that cannot be read says so and keeps the rows and totals it showed,
// on both engines: a refused query, a file damaged under the open list, a
// server stopped, frozen or restarted (on a server of the test's own, bound
// 2 seconds). Once the database answers again the list fills as before.

#include "core/Berkas.h"
#include "core/Global.h"
#include "masterdata/AaAkunKas.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/ServerPribadiTest.h"
#include "support/ServerUji.h"
#include "support/WaktuUji.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <iostream>
#include <memory>

namespace {

using platform::MessageScript;

void terima(const QString& faktur, const QString& jumlah)
{
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, AkunKasKode) VALUES (?, "
                   "'2026-03-01 00:00:00', ?, 'K1')",
                   {faktur, jumlah});
}

CdPenerimaanKas* bukaPenerimaan()
{
    auto* l = new CdPenerimaanKas();
    l->resize(1280, 800);
    return l;
}

// What a person sees of the receipts list once it is whole: its numbers and
// its total.
QString tampilan(const CdPenerimaanKas* l)
{
    if (!tungguDaftarUtuh(l))
        return "(the list is still being read)";
    return kolom(l, 1).join(',') + " = " + l->TotalJumlah->text();
}

// Every message shown, one a line, with its title.
QString semuaPesan()
{
    QStringList teks;
    for (const auto& p : MessageScript::shown())
        teks << p.title + ": " + p.text;
    return teks.join('\n');
}

// The numbers of a register's list once it is whole.
QStringList kodeUtuh(const LayarDaftar* l)
{
    if (!tungguDaftarUtuh(l))
        return {"(the list is still being read)"};
    return kolom(l, 1);
}

class DaftarTakTerbacaTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas', '0'), ('K2', 'Bank', '0')");
        terima("PEN-1", "1000");
        terima("PEN-2", "2500");
    }
};

TEST_P(DaftarTakTerbacaTest, ARefusedQueryIsToldAndTheListKeepsItsRowsAndTotals)
{
    std::unique_ptr<CdPenerimaanKas> penerimaan(bukaPenerimaan());
    std::unique_ptr<AaAkunKas> kas(new AaAkunKas());
    kas->IsiLV1();
    ASSERT_EQ(tampilan(penerimaan.get()), "PEN-1,PEN-2 = 3,500");
    ASSERT_EQ(kodeUtuh(kas.get()), QStringList({"K1", "K2"}));
    // Rows a refill would show.
    terima("PEN-3", "100");
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K3', 'Laci', '0')");

    struct Kasus {
        const char* nama;
        LayarDaftar* layar;
        const char* tabel;
        std::function<QString()> lihat;
    };
    const Kasus kasus[] = {
        {"receipts", penerimaan.get(), "PenerimaanKas", [&] { return tampilan(penerimaan.get()); }},
        {"cash accounts", kas.get(), "AkunKas", [&] { return kodeUtuh(kas.get()).join(','); }},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        const QString sebelum = k.lihat();
        db::Connection::setFailureHook(
            [&](const QString& sql) { return sql.contains(QStringLiteral("FROM %1 ").arg(k.tabel)); });
        for (const auto& [cara, langkah] : std::vector<std::pair<const char*, std::function<void()>>>{
                 {"Refresh", [&] { k.layar->CmdRefresh->click(); }},
                 {"search",
                  [&] {
                      k.layar->TxtCari->setText("PEN");
                      QTest::keyClick(k.layar->TxtCari, Qt::Key_Return);
                  }},
             }) {
            SCOPED_TRACE(cara);
            MessageScript::clear();
            langkah();
            ASSERT_EQ(MessageScript::shown().size(), 1);
            EXPECT_TRUE(pesanTerakhir().startsWith("Database tidak dapat dibaca.\nperintah ditolak: SELECT"))
                << pesanTerakhir().toStdString();
            EXPECT_EQ(k.lihat(), sebelum);
        }
        db::Connection::setFailureHook({});
        MessageScript::clear();
        k.layar->CmdRefresh->click();
        EXPECT_TRUE(tungguDaftarUtuh(k.layar));
        EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
    EXPECT_EQ(tampilan(penerimaan.get()), "PEN-1,PEN-2,PEN-3 = 3,600");
    EXPECT_EQ(kodeUtuh(kas.get()), QStringList({"K1", "K2", "K3"}));
}

// A list whose rows cannot be read as it opens says so once, as a Refresh
// does, shows no rows it did not read, and fills once they can be read.
TEST_P(DaftarTakTerbacaTest, AListWhoseRowsCannotBeReadAsItOpensSaysSoOnce)
{
    struct Kasus {
        const char* nama;
        const char* tabel;
        std::function<std::unique_ptr<LayarDaftar>()> buka;
        QString harap;
    };
    const Kasus kasus[] = {
        {"receipts", "PenerimaanKas", [] { return std::unique_ptr<LayarDaftar>(bukaDiDepan<CdPenerimaanKas>()); },
         "PEN-1,PEN-2"},
        {"cash accounts", "AkunKas", [] { return std::unique_ptr<LayarDaftar>(bukaDiDepan<AaAkunKas>()); },
         "K1,K2"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        db::Connection::setFailureHook(
            [&](const QString& sql) { return sql.contains(QStringLiteral("FROM %1 ").arg(k.tabel)); });
        MessageScript::clear();
        std::unique_ptr<LayarDaftar> l = k.buka();
        db::Connection::setFailureHook({});
        ASSERT_EQ(MessageScript::shown().size(), 1) << pesanTerakhir().toStdString();
        EXPECT_TRUE(pesanTerakhir().startsWith("Database tidak dapat dibaca.\nperintah ditolak: SELECT"))
            << pesanTerakhir().toStdString();
        EXPECT_EQ(kolom(l->LV1, 1).join(QString()), "") << "no row it did not read";

        MessageScript::clear();
        l->CmdRefresh->click();
        EXPECT_EQ(kodeUtuh(l.get()).join(','), k.harap);
        EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Mesin, DaftarTakTerbacaTest, KeduaMesin(), NamaMesin);

class DaftarBerkasRusakTest : public ProgramTest {};

TEST_F(DaftarBerkasRusakTest, AFileDamagedUnderAnOpenListIsToldAndTheRowsStay)
{
    platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
    const QString file = buatDatabase();
    terima("PEN-1", "1000");
    std::unique_ptr<CdPenerimaanKas> l(bukaPenerimaan());
    ASSERT_EQ(tampilan(l.get()), "PEN-1 = 1,000");

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 ukuran = f.size();
    ASSERT_TRUE(f.seek(0));
    f.write(QByteArray(ukuran, 'x'));
    f.close();
    l->CmdRefresh->click();
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_TRUE(pesanTerakhir().startsWith("Database tidak dapat dibaca.\n")) << pesanTerakhir().toStdString();
    EXPECT_EQ(tampilan(l.get()), "PEN-1 = 1,000");
}

class DaftarServerTerputusServerTest : public ServerPribadiTest {
protected:
    void siapkanBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        NamaUser = QStringLiteral("Kasir");
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas', '0')");
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('C1', 'Budi')");
        terima("PEN-1", "1000");
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        server.reset();
    }
    // Refresh, the click timed; answers the message it showed ("" for
    // none) once the list is whole or left as it was: a whole list read
    // behind the first rows tells its failure when it ends.
    static QString segarkan(CdPenerimaanKas* l, qint64* waktu = nullptr)
    {
        MessageScript::clear();
        QElapsedTimer jam;
        jam.start();
        l->CmdRefresh->click();
        if (waktu)
            *waktu = jam.elapsed();
        if (!tungguDaftarUtuh(l))
            return "(the list is still being read)";
        return MessageScript::shown().isEmpty() ? QString() : pesanTerakhir();
    }
};

// A list opened while the server is stopped says so once, as a Refresh
// does, whether it fills as it is made or a moment after it appeared; it
// fills once the server is back.
TEST_F(DaftarServerTerputusServerTest, AListOpenedWhileTheServerIsStoppedSaysSoOnce)
{
    ASSERT_TRUE(server->berhenti()) << server->galat().toStdString();
    for (const auto& [nama, buka] : std::vector<std::pair<const char*, std::function<std::unique_ptr<LayarDaftar>()>>>{
             {"receipts", [] { return std::unique_ptr<LayarDaftar>(bukaDiDepan<CdPenerimaanKas>()); }},
             {"cash accounts", [] { return std::unique_ptr<LayarDaftar>(bukaDiDepan<AaAkunKas>()); }},
         }) {
        SCOPED_TRACE(nama);
        MessageScript::clear();
        std::unique_ptr<LayarDaftar> l = buka();
        ASSERT_EQ(MessageScript::shown().size(), 1) << semuaPesan().toStdString();
        EXPECT_TRUE(pesanTerakhir().startsWith("Database tidak dapat dibaca.\nkoneksi ke server database terputus"))
            << pesanTerakhir().toStdString();
        // And a Refresh once more, while the server is still away: once.
        MessageScript::clear();
        l->CmdRefresh->click();
        EXPECT_TRUE(tungguDaftarUtuh(l.get()));
        EXPECT_EQ(MessageScript::shown().size(), 1) << pesanTerakhir().toStdString();
    }
    ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
    MessageScript::clear();
    std::unique_ptr<CdPenerimaanKas> l = bukaDiDepan<CdPenerimaanKas>();
    EXPECT_EQ(tampilan(l.get()), "PEN-1 = 1,000");
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

TEST_F(DaftarServerTerputusServerTest, AListSaysWhenTheServerIsGoneOrSilentKeepsItsRowsAndRefillsOnceItIsBack)
{
    std::unique_ptr<CdPenerimaanKas> l(bukaPenerimaan());
    ASSERT_EQ(tampilan(l.get()), "PEN-1 = 1,000");

    // Stopped.
    ASSERT_TRUE(server->berhenti()) << server->galat().toStdString();
    const QString pesan = segarkan(l.get());
    EXPECT_TRUE(pesan.startsWith("Database tidak dapat dibaca.\nkoneksi ke server database terputus"))
        << pesan.toStdString();
    EXPECT_EQ(tampilan(l.get()), "PEN-1 = 1,000");
    ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
    terima("PEN-2", "500");
    EXPECT_EQ(segarkan(l.get()), "");
    EXPECT_EQ(tampilan(l.get()), "PEN-1,PEN-2 = 1,500");

    // Restarted: the refresh reconnects by itself, without a word.
    ASSERT_TRUE(server->mulaiUlang()) << server->galat().toStdString();
    EXPECT_EQ(segarkan(l.get()), "");
    EXPECT_EQ(tampilan(l.get()), "PEN-1,PEN-2 = 1,500");

    // Frozen: the refresh and a save give up after the bound.
    CdPenerimaanKasInput d;
    d.AturTambah();
    d.txtKeterangan->setPlainText("Setoran");
    d.txtJumlah->setText("250");
    d.TxtAkunKontakKode->setText("C1");
    d.TxtAkunKasKode->setText("K1");
    ASSERT_TRUE(server->bekukan()) << server->galat().toStdString();
    qint64 segar = 0;
    const QString beku = segarkan(l.get(), &segar);
    MessageScript::clear();
    QElapsedTimer jam;
    jam.start();
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    const qint64 simpan = jam.elapsed();
    std::cout << "frozen server: the refresh took " << segar << " ms, the save " << simpan << " ms\n";
    EXPECT_EQ(beku, "Database tidak dapat dibaca.\nserver database tidak menjawab dalam 2 detik; perintah dihentikan "
                    "dan koneksi ditutup");
    EXPECT_EQ(tampilan(l.get()), "PEN-1,PEN-2 = 1,500");
    EXPECT_GE(segar, kBatasMs - 50);
    EXPECT_LT(segar, kBatasMs + kLonggarMs);
    // Its first statement, asking the user's right, already found no
    // server: the right is refused for what it is, under its own title.
    EXPECT_TRUE(pesanTerakhir().startsWith("Server database tidak dapat dihubungi. Data tidak disimpan. Coba lagi "
                                           "setelah koneksi ke server tersambung kembali.\nkoneksi ke server "
                                           "database terputus dan belum dapat dibuka lagi: "))
        << pesanTerakhir().toStdString();
    ASSERT_FALSE(MessageScript::shown().isEmpty());
    EXPECT_EQ(MessageScript::shown().last().title, "Koneksi Gagal");
    EXPECT_LT(simpan, kBatasMs + 1000 + kLonggarMs);
    EXPECT_TRUE(d.CmdSimpan->isEnabled());

    ASSERT_TRUE(server->cairkan()) << server->galat().toStdString();
    MessageScript::clear();
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_FALSE(d.CmdSimpan->isEnabled());
    EXPECT_EQ(segarkan(l.get()), "");
    EXPECT_EQ(tampilan(l.get()), "PEN-1,PEN-2," + d.txtFaktur->text() + " = 1,750");
}

}  // namespace
