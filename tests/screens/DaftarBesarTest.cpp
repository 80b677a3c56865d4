// A long list answers at once, on both engines: a fill lists the rows in
// sight first, the same rows in the same order the whole list starts with
// (keys of mixed case, stored out of order), while the whole list is read
// behind them; the total says it is still being counted meanwhile, a row
// selected meanwhile stays selected, and what needs every row (deleting,
// the HTML page) waits for it. A whole list that cannot be read leaves the
// list as it was; a refill or a closed screen drops a read under way.

#include "core/Global.h"
#include "platform/Db.h"
#include "platform/Clock.h"
#include "platform/ListReader.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "screens/IsiBertahap.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

constexpr int kBaris = 3000;

// Receipt i: its key alternates the case of its prefix, its amount is i.
QString faktur(int i) { return QStringLiteral("%1-%2").arg(i % 2 ? "PEN" : "pen").arg(i, 5, 10, QLatin1Char('0')); }

// Holds the whole lists' statements of the receipts on the reader's thread
// (the trace hook sees them there) until lepas(), keeping their texts: the
// window goes on meanwhile.
class TahanBacaan {
public:
    TahanBacaan() : keadaan_(std::make_shared<Keadaan>())
    {
        keadaan_->dilepas = keadaan_->lepas.get_future().share();
        db::Connection::setTraceHook([k = keadaan_, utama = std::this_thread::get_id()](const QString& sql) {
            if (std::this_thread::get_id() == utama || !sql.contains(QLatin1String("FROM PenerimaanKas")) ||
                sql.contains(QLatin1String("LIMIT")))
                return;
            {
                std::lock_guard<std::mutex> kunci(k->kunci);
                k->dikirim << sql;
            }
            k->dilepas.wait();
        });
    }
    ~TahanBacaan()
    {
        lepas();
        db::Connection::setTraceHook({});
    }
    TahanBacaan(const TahanBacaan&) = delete;
    TahanBacaan& operator=(const TahanBacaan&) = delete;

    void lepas()
    {
        if (!keadaan_->sudahLepas)
            keadaan_->lepas.set_value();
        keadaan_->sudahLepas = true;
    }
    // The statements sent so far.
    QStringList dikirim() const
    {
        std::lock_guard<std::mutex> kunci(keadaan_->kunci);
        return keadaan_->dikirim;
    }

private:
    struct Keadaan {
        std::mutex kunci;
        QStringList dikirim;
        std::promise<void> lepas;
        std::shared_future<void> dilepas;
        bool sudahLepas = false;
    };
    std::shared_ptr<Keadaan> keadaan_;
};

// Whether the list reader has answered a read since this was made: a walk
// held in the trace hook waits on it until the whole read beside it is in.
class JawabanPembaca {
public:
    JawabanPembaca()
    {
        platform::ListReader::setWatchForTesting({{}, {}, [k = keadaan_] {
                                                      {
                                                          std::lock_guard<std::mutex> g(k->kunci);
                                                          k->ada = true;
                                                      }
                                                      k->datang.notify_all();
                                                  }});
    }
    ~JawabanPembaca() { platform::ListReader::setWatchForTesting({}); }
    JawabanPembaca(const JawabanPembaca&) = delete;
    JawabanPembaca& operator=(const JawabanPembaca&) = delete;

    // The answers so far are forgotten: tunggu() waits for the next.
    void lupakan()
    {
        std::lock_guard<std::mutex> g(keadaan_->kunci);
        keadaan_->ada = false;
    }
    // Waits for that answer, a minute at most: false when none came.
    bool tunggu() const
    {
        std::unique_lock<std::mutex> g(keadaan_->kunci);
        return keadaan_->datang.wait_for(g, std::chrono::seconds(60), [this] { return keadaan_->ada; });
    }

private:
    struct Keadaan {
        std::mutex kunci;
        std::condition_variable datang;
        bool ada = false;
    };
    std::shared_ptr<Keadaan> keadaan_ = std::make_shared<Keadaan>();
};

// The first rows a click lists are read right after it here, so their
// walk is never cut by its bound, however busy the machine: a cut walk's
// fill is DaftarTerpotongServerTest's. A search walks at once, as on the
// file: whether its whole read came within a wait would depend on the
// machine (that wait is JalanAwalServerTest's).
class DaftarBesarTest : public BukuMesinTest {
protected:
    void SetUp() override
    {
        IsiBertahap::setBatasAwalForTesting(10 * 60 * 1000);
        IsiBertahap::setTundaCariForTesting(0);
        BukuMesinTest::SetUp();
    }
    void TearDown() override
    {
        BukuMesinTest::TearDown();
        IsiBertahap::setTundaCariForTesting(-1);
        IsiBertahap::setBatasAwalForTesting(0);
    }

    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        // Stored in a scrambled order, so no engine lists them by the order
        // they were written in.
        std::vector<int> urut(kBaris);
        for (int i = 0; i < kBaris; ++i)
            urut[i] = (i * 1237) % kBaris + 1;
        db::Transaction t(KoneksiDB);
        db::BulkInsert tulis(KoneksiDB, "PenerimaanKas", {"Faktur", "Tanggal", "Jumlah", "AkunKasKode", "Operator"});
        for (const int i : urut) {
            tulis.value(faktur(i));
            tulis.value(QStringLiteral("2026-03-0%1 08:00:00").arg(i % 9 + 1));
            tulis.value(QString::number(i));
            tulis.value(QStringLiteral("K1"));
            tulis.value(i % 3 ? QStringLiteral("kasir1") : QStringLiteral("kasir2"));
            tulis.endRow();
        }
        tulis.finish();
        t.commit();
    }

    std::unique_ptr<CdPenerimaanKas> buka()
    {
        auto l = std::make_unique<CdPenerimaanKas>();
        l->resize(1280, 800);
        l->show();
        // Its first fill ran when it was made; this one is watched.
        EXPECT_TRUE(tungguDaftarUtuh(l.get()));
        return l;
    }

    // The list filtered to the receipts of kasir2 (every third), whole.
    std::unique_ptr<CdPenerimaanKas> bukaKasir2()
    {
        std::unique_ptr<CdPenerimaanKas> l = buka();
        pilih(l->TxtOperator, "kasir2");
        EXPECT_TRUE(tungguDaftarUtuh(l.get()));
        EXPECT_EQ(l->LV1->rowCount(), kBaris / 3);
        EXPECT_EQ(l->TotalJumlah->text(), "1,501,500");
        return l;
    }

    // A fill that could not be read ended once, told once, and left the
    // kasir2 list `sebelum` and its totals shown.
    static void harapKasir2Kembali(CdPenerimaanKas* l, const QSignalSpy& selesai, const QStringList& sebelum)
    {
        ASSERT_EQ(selesai.count(), 1);
        EXPECT_FALSE(selesai.at(0).at(0).toBool());
        ASSERT_EQ(MessageScript::shown().size(), 1);
        EXPECT_TRUE(pesanTerakhir().startsWith("Database tidak dapat dibaca.")) << pesanTerakhir().toStdString();
        EXPECT_EQ(kolom(l, 1), sebelum);
        EXPECT_EQ(l->TotalJumlah->text(), "1,501,500");
    }
};

TEST_P(DaftarBesarTest, TheRowsInSightComeFirstAndTheWholeListFollowsInTheSameOrder)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    const QStringList utuhSebelum = kolom(l.get(), 1);

    QSignalSpy selesai(l.get(), &LayarDaftar::isiSelesai);
    QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
    ASSERT_TRUE(l->sedangMengisi());
    const int awal = l->LV1->rowCount();
    const int tampak = l->LV1->viewport()->height() / l->LV1->lineHeight();
    EXPECT_GE(awal, tampak);
    EXPECT_LT(awal, 1000);
    EXPECT_EQ(l->TotalJumlah->text(), "masih dihitung...");
    const QStringList pertama = kolom(l.get(), 1);
    // A person selects a row of those shown while the rest is read.
    l->LV1->setCurrentRow(7);
    const QString dipilih = l->LV1->selectedText(1);
    EXPECT_EQ(dipilih, faktur(8));

    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    ASSERT_EQ(selesai.count(), 1);
    EXPECT_TRUE(selesai.at(0).at(0).toBool());
    ASSERT_EQ(l->LV1->rowCount(), kBaris);
    const QStringList utuh = kolom(l.get(), 1);
    EXPECT_EQ(utuh, utuhSebelum);
    EXPECT_EQ(utuh.mid(0, awal), pertama);
    // Key order with case aside, whatever the order the rows were stored in.
    QStringList harap;
    for (int i = 1; i <= kBaris; ++i)
        harap << faktur(i);
    EXPECT_EQ(utuh, harap);
    EXPECT_EQ(kolom(l.get(), 0).last(), QString::number(kBaris));
    EXPECT_EQ(l->LV1->selectedText(1), dipilih);
    EXPECT_EQ(l->TotalJumlah->text(), "4,501,500");
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

// A search or a filter reads its whole list beside its first rows: when
// that read ended by the time the first rows are read (here the first rows'
// walk waits for it), the list shows the whole at once, never its first
// rows in part. A fill under way it replaced ends then, told once.
TEST_P(DaftarBesarTest, AWholeReadThatEndedWithTheFirstRowsIsShownAtOnce)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    QSignalSpy selesai(l.get(), &LayarDaftar::isiSelesai);
    JawabanPembaca jawaban;
    // The first rows' walks, and those that waited in vain.
    std::atomic<int> jalanAwal{0}, sia{0};
    db::Connection::setTraceHook([&jawaban, &jalanAwal, &sia, utama = std::this_thread::get_id()](const QString& sql) {
        if (std::this_thread::get_id() != utama || !sql.startsWith(QLatin1String("SELECT Faktur")) ||
            !sql.contains(QLatin1String(" LIMIT ")))
            return;
        ++jalanAwal;
        if (!jawaban.tunggu())
            ++sia;
    });
    const auto bersih = qScopeGuard([] { db::Connection::setTraceHook({}); });
    struct Kasus {
        const char* nama;
        std::function<void()> lakukan;
        int pertama;
        int langkah;
        const char* total;
        // Whether a Refresh's fill is under way as it starts.
        bool gantikan;
    };
    const Kasus kasus[] = {
        {"search", [&] { ketikCari(l->TxtCari, "N-01"); }, 1000, 1, "4,501,500", false},
        {"filter", [&] { pilih(l->TxtOperator, "kasir2"); }, 3, 3, "1,501,500", true},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        selesai.clear();
        if (k.gantikan) {
            QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
            ASSERT_TRUE(l->sedangMengisi());
        }
        jawaban.lupakan();
        jalanAwal = 0;
        k.lakukan();
        EXPECT_GT(jalanAwal.load(), 0);
        EXPECT_EQ(sia.load(), 0);
        EXPECT_FALSE(l->sedangMengisi());
        ASSERT_EQ(selesai.count(), k.gantikan ? 1 : 0);
        if (k.gantikan) {
            EXPECT_TRUE(selesai.at(0).at(0).toBool());
        }
        ASSERT_EQ(l->LV1->rowCount(), 1000);
        QStringList nomor, kunci;
        for (int i = 0; i < 1000; ++i) {
            nomor << QString::number(i + 1);
            kunci << faktur(k.pertama + i * k.langkah);
        }
        EXPECT_EQ(kolom(l.get(), 0), nomor);
        EXPECT_EQ(kolom(l.get(), 1), kunci);
        EXPECT_EQ(l->TotalJumlah->text(), k.total);
    }
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

TEST_P(DaftarBesarTest, AFilterChangedWhileTheListIsReadShowsOnlyTheNewFill)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    QSignalSpy selesai(l.get(), &LayarDaftar::isiSelesai);
    l->CmdRefresh->click();
    ASSERT_TRUE(l->sedangMengisi());
    // Before the whole list came: the operator filter, then a search.
    pilih(l->TxtOperator, "kasir2");
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(selesai.count(), 1);
    EXPECT_EQ(l->LV1->rowCount(), kBaris / 3);
    EXPECT_EQ(l->TotalJumlah->text(), "1,501,500");

    l->TxtCari->setText("-025");
    QTest::keyClick(l->TxtCari, Qt::Key_Return);
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(l->LV1->rowCount(), 100);
    // A search leaves the totals of the fill.
    EXPECT_EQ(l->TotalJumlah->text(), "1,501,500");
}

TEST_P(DaftarBesarTest, DeletingAndThePageWaitForTheWholeList)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    {
        // The whole list is held back while a row of the first ones is
        // picked, and let go once the deletion waits for it.
        TahanBacaan tahan;
        l->CmdRefresh->click();
        ASSERT_TRUE(l->sedangMengisi());
        l->LV1->setCurrentRow(4);
        ASSERT_EQ(l->LV1->selectedText(1), faktur(5));
        bool menunggu = false;
        QTimer::singleShot(0, l.get(), [&] {
            menunggu = l->sedangMengisi();
            tahan.lepas();
        });
        MessageScript::answer(MsgAnswer::Yes);
        QTest::mouseClick(l->CmdHapus, Qt::LeftButton);
        EXPECT_TRUE(menunggu) << "the deletion did not wait for the whole list";
    }
    EXPECT_FALSE(l->sedangMengisi());
    ASSERT_EQ(l->LV1->rowCount(), kBaris - 1);
    EXPECT_EQ(l->LV1->text(4, 1), faktur(6));
    EXPECT_EQ(l->LV1->text(kBaris - 2, 0), QString::number(kBaris - 1));
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas").toInt(), kBaris - 1);

    l->CmdRefresh->click();
    ASSERT_TRUE(l->sedangMengisi());
    l->CmdEksportHTML->click();
    QFile halaman(l->pathHTML());
    ASSERT_TRUE(halaman.open(QIODevice::ReadOnly));
    const QByteArray isi = halaman.readAll();
    EXPECT_TRUE(isi.contains(faktur(kBaris).toUtf8()));
    EXPECT_TRUE(isi.contains("4,501,495"));
    EXPECT_FALSE(isi.contains("masih dihitung"));
}

TEST_P(DaftarBesarTest, AWholeListThatCannotBeReadLeavesTheListAsItWas)
{
    std::unique_ptr<CdPenerimaanKas> l = bukaKasir2();
    const QStringList sebelum = kolom(l.get(), 1);

    // The rows in sight are read; the whole list is refused.
    db::Connection::setFailureHook([](const QString& sql) {
        return sql.contains(QLatin1String("FROM PenerimaanKas")) && !sql.contains(QLatin1String("LIMIT"));
    });
    MessageScript::clear();
    QSignalSpy selesai(l.get(), &LayarDaftar::isiSelesai);
    pilih(l->TxtOperator, "SEMUA");
    ASSERT_TRUE(l->sedangMengisi());
    // The list's first rows.
    const QStringList awal = kolom(l.get(), 1);
    EXPECT_GT(awal.size(), 0);
    for (int i = 0; i < awal.size(); ++i)
        EXPECT_EQ(awal[i], faktur(i + 1)) << i;
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    db::Connection::setFailureHook({});
    harapKasir2Kembali(l.get(), selesai, sebelum);
}

TEST_P(DaftarBesarTest, TheNoticeShowsWhileTheWholeListIsReadAndAFillGivenUpSendsNoStatement)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    // The whole list's statements reach the reader's thread and wait there.
    TahanBacaan tahan;

    // Two fills before the window went on: the first is given up before
    // its whole read was sent.
    l->CmdRefresh->click();
    l->CmdRefresh->click();
    ASSERT_TRUE(l->sedangMengisi());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tahan.dikirim().isEmpty() && l->TxtInformasi->isVisible(); }, 30000));
    EXPECT_EQ(l->TxtInformasi->text(), "Daftar sedang dibaca...");
    QTest::qWait(100);
    EXPECT_EQ(tahan.dikirim().size(), 1);
    EXPECT_TRUE(l->sedangMengisi());
    tahan.lepas();
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(l->LV1->rowCount(), kBaris);
    EXPECT_TRUE(l->TxtInformasi->isHidden());

    // A message shown as a fill starts (a save's) stays for its time.
    l->CmdRefresh->click();
    l->TampilkanInformasi(QStringLiteral("Sukses tambah data"));
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(l->TxtInformasi->text(), "Sukses tambah data");
    EXPECT_TRUE(l->TxtInformasi->isVisible());
    EXPECT_EQ(tahan.dikirim().size(), 2);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

// A search typed while a fill's whole list is still being read lists what
// it finds, and the totals end as the fill's, its read going on to its end
// for them: whether the search found a few rows (listed at once) or many
// (read behind their first ones, after the fill's).
TEST_P(DaftarBesarTest, ASearchTypedWhileTheListIsReadKeepsTheTotalsOfTheFill)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    struct Kasus {
        const char* cari;
        int baris;
        int pertama;
    };
    for (const Kasus& k : {Kasus{"N-0025", 10, 250}, Kasus{"N-01", 1000, 1000}}) {
        SCOPED_TRACE(k.cari);
        TahanBacaan tahan;
        QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tahan.dikirim().isEmpty(); }, 20000));
        EXPECT_EQ(l->TotalJumlah->text(), "masih dihitung...");
        ketikCari(l->TxtCari, k.cari);
        // Its first rows.
        ASSERT_GT(l->LV1->rowCount(), 0);
        EXPECT_EQ(l->LV1->text(0, 1), faktur(k.pertama));
        // Never a sum of the rows found shown as the total.
        EXPECT_EQ(l->TotalJumlah->text(), "masih dihitung...");
        EXPECT_TRUE(l->sedangMengisi());
        tahan.lepas();
        ASSERT_TRUE(tungguDaftarUtuh(l.get()));
        EXPECT_EQ(l->LV1->rowCount(), k.baris);
        EXPECT_EQ(l->LV1->text(0, 1), faktur(k.pertama));
        EXPECT_EQ(l->LV1->text(k.baris - 1, 1), faktur(k.pertama + k.baris - 1));
        EXPECT_EQ(l->TotalJumlah->text(), "4,501,500");
        // The fill's read went on, once: what the search found was read
        // behind it, if at all.
        const QStringList dikirim = tahan.dikirim();
        ASSERT_FALSE(dikirim.isEmpty());
        EXPECT_TRUE(dikirim.first().contains("Faktur <> ''")) << dikirim.first().toStdString();
        for (const QString& sql : dikirim.mid(1))
            EXPECT_FALSE(sql.contains("Faktur <> ''")) << sql.toStdString();
    }
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

// The fill a search replaced could not be read to its end: the list and the
// totals shown before that fill come back, and the failure is told once.
TEST_P(DaftarBesarTest, AFillThatCannotBeReadAfterASearchBringsBackTheListAndTotalsShownBefore)
{
    std::unique_ptr<CdPenerimaanKas> l = bukaKasir2();
    const QStringList sebelum = kolom(l.get(), 1);

    TahanBacaan tahan;
    QSignalSpy selesai(l.get(), &LayarDaftar::isiSelesai);
    pilih(l->TxtOperator, "SEMUA");
    // Its first rows were read; its whole list is refused as it is read (the
    // search's is not).
    db::Connection::setFailureHook([](const QString& sql) {
        return sql.contains(QLatin1String("FROM PenerimaanKas")) && sql.contains(QLatin1String("Faktur <> ''")) &&
               !sql.contains(QLatin1String("LIMIT"));
    });
    const auto bersih = qScopeGuard([] { db::Connection::setFailureHook({}); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tahan.dikirim().isEmpty(); }, 20000));
    ketikCari(l->TxtCari, "N-01");
    ASSERT_TRUE(l->sedangMengisi());
    // The search's first rows.
    ASSERT_GT(l->LV1->rowCount(), 0);
    EXPECT_EQ(l->LV1->text(0, 1), faktur(1000));
    MessageScript::clear();
    tahan.lepas();
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    harapKasir2Kembali(l.get(), selesai, sebelum);
}

TEST_P(DaftarBesarTest, AScreenClosedWhileItsListIsReadLetsTheReadGo)
{
    {
        std::unique_ptr<CdPenerimaanKas> l = buka();
        l->CmdRefresh->click();
        ASSERT_TRUE(l->sedangMengisi());
    }
    // The read that was under way ends on its own thread; the next list
    // reads the same books as before.
    std::unique_ptr<CdPenerimaanKas> lagi = buka();
    EXPECT_EQ(lagi->LV1->rowCount(), kBaris);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mesin, DaftarBesarTest, KeduaMesin(), NamaMesin);

// A long list read while the program saves: on the file, whose saves would
// wait for the read, the read gives way to each save and goes on after it
// from where it was; on the server the saves land beside it. Either way the
// list becomes whole with every row once, in key order, and its total is its
// rows'. The saves land where the test says: the reader stops at chosen rows
// until a save has taken the books' lock, so how quick the machine is
// changes nothing of what happens. How long the read takes meanwhile is the
// benchmarks' (WholeRefreshSavingEachSecond).
class DaftarSimpanTest : public BukuMesinTest {
protected:
    static constexpr int kBanyak = 200000;

    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas', '0')");
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('C1', 'Budi')");
        db::Transaction t(KoneksiDB);
        db::BulkInsert tulis(KoneksiDB, "PenerimaanKas", {"Faktur", "Tanggal", "Jumlah", "AkunKasKode"});
        for (int i = 1; i <= kBanyak; ++i) {
            tulis.value(faktur(i));
            tulis.value(QStringLiteral("2026-03-10 08:00:00"));
            tulis.value(QStringLiteral("1"));
            tulis.value(QStringLiteral("K1"));
            tulis.endRow();
        }
        tulis.finish();
        t.commit();
    }
    void TearDown() override
    {
        platform::ListReader::setWatchForTesting({});
        db::Connection::setTraceHook({});
        BukuMesinTest::TearDown();
    }

    // A receipt of 1 saved as its dialog saves it: row, journal, balance.
    static bool simpan(int nomor)
    {
        const QVariantMap baris{{"Faktur", QStringLiteral("SIMPAN-%1").arg(nomor, 5, 10, QLatin1Char('0'))},
                                {"Tanggal", platform::today()},
                                {"Keterangan", "Setoran"},
                                {"Jumlah", "1"},
                                {"AkunKontakKode", "C1"},
                                {"AkunKontakNama", "Budi"},
                                {"AkunKasKode", "K1"},
                                {"AkunKasNama", "Kas"}};
        const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), baris);
        EXPECT_TRUE(h.berhasil) << h.pesan.toStdString();
        return h.berhasil;
    }
};

// Where the reader stands: the stop it waits at (-1: none), how far the
// test let it go, and the rows it had read each time it gave way to a save.
struct PerhentianBaca {
    std::mutex kunci;
    std::condition_variable jalan;
    std::vector<int> titik;
    int menunggu = -1;
    int dilepas = 0;
    std::vector<int> mengalah;

    void lepas(int sampai)
    {
        {
            std::lock_guard<std::mutex> k(kunci);
            dilepas = std::max(dilepas, sampai);
        }
        jalan.notify_all();
    }
    int tunggu()
    {
        std::lock_guard<std::mutex> k(kunci);
        return menunggu;
    }
};

TEST_P(DaftarSimpanTest, AListReadWhileTheProgramSavesGivesWayToEachSaveAndBecomesWholeWithEveryRowOnce)
{
    auto l = std::make_unique<CdPenerimaanKas>();
    l->resize(1280, 800);
    l->show();
    ASSERT_TRUE(tungguDaftarUtuh(l.get(), 120000));
    ASSERT_EQ(l->LV1->rowCount(), kBanyak);

    // The reader stops at a quarter, half and three quarters of the rows.
    auto henti = std::make_shared<PerhentianBaca>();
    henti->titik = {kBanyak / 4, kBanyak / 2, 3 * kBanyak / 4};
    platform::ListReader::Watch awas;
    awas.row = [henti](int baris) {
        std::unique_lock<std::mutex> k(henti->kunci);
        const auto i = std::find(henti->titik.begin(), henti->titik.end(), baris);
        if (i == henti->titik.end())
            return;
        const int ke = int(i - henti->titik.begin());
        henti->menunggu = ke;
        // A ceiling for a test that failed on the window's side only.
        henti->jalan.wait_for(k, std::chrono::minutes(2), [&] { return henti->dilepas > ke; });
        henti->menunggu = -1;
    };
    awas.gaveWay = [henti](int baris) {
        std::lock_guard<std::mutex> k(henti->kunci);
        henti->mengalah.push_back(baris);
    };
    platform::ListReader::setWatchForTesting(awas);
    // The reader goes on once the save holds the books' lock: its first
    // statement after the lock, on the window's thread (the file counts a
    // save from before its lock on, the server needs nothing).
    const std::thread::id utama = std::this_thread::get_id();
    std::atomic<int> menyimpanKe{-1};
    const bool berkas = KoneksiDB.engine() == db::Engine::File;
    db::Connection::setTraceHook([&, utama, berkas](const QString&) {
        if (std::this_thread::get_id() != utama || menyimpanKe < 0 || (berkas && !db::fileWriterOpen()))
            return;
        henti->lepas(menyimpanKe + 1);
    });
    // A test that fails on the way lets the reader go and watches no more.
    const auto bersih = qScopeGuard([henti] {
        db::Connection::setTraceHook({});
        platform::ListReader::setWatchForTesting({});
        henti->lepas(std::numeric_limits<int>::max());
    });

    QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
    const int kSimpan = int(henti->titik.size());
    for (int ke = 0; ke < kSimpan; ++ke) {
        SCOPED_TRACE(ke);
        ASSERT_TRUE(QTest::qWaitFor([&] { return henti->tunggu() == ke; }, 120000));
        EXPECT_TRUE(l->sedangMengisi());
        menyimpanKe = ke;
        const bool tersimpan = simpan(ke + 1);
        menyimpanKe = -1;
        // A save that took no lock let nobody go: the read goes on anyway.
        henti->lepas(ke + 1);
        ASSERT_TRUE(tersimpan);
    }
    ASSERT_TRUE(tungguDaftarUtuh(l.get(), 120000));

    // On the file the read gave way once to each save, after the rows it
    // had stopped at, and went on; on the server it never needs to.
    std::vector<int> mengalah;
    {
        std::lock_guard<std::mutex> k(henti->kunci);
        mengalah = henti->mengalah;
    }
    if (berkas) {
        ASSERT_EQ(int(mengalah.size()), kSimpan);
        for (int ke = 0; ke < kSimpan; ++ke) {
            EXPECT_GE(mengalah[ke], henti->titik[ke]) << ke;
            if (ke + 1 < kSimpan) {
                EXPECT_LT(mengalah[ke], henti->titik[ke + 1]) << ke;
            }
        }
    } else {
        EXPECT_TRUE(mengalah.empty());
    }
    // Every row once, in key order: each receipt of the book, and the ones
    // saved meanwhile as the read found them (on the file, reading on after
    // the last row it had, it finds them all).
    const QStringList kunci = kolom(l.get(), 1);
    for (int i = 1; i < kunci.size(); ++i)
        ASSERT_LT(kunci.at(i - 1).compare(kunci.at(i), Qt::CaseInsensitive), 0) << i;
    const int disimpan = int(kunci.filter(QRegularExpression("^SIMPAN-")).size());
    EXPECT_EQ(kunci.size() - disimpan, kBanyak);
    if (berkas)
        EXPECT_EQ(disimpan, kSimpan);
    else
        EXPECT_LE(disimpan, kSimpan);
    EXPECT_EQ(kolom(l.get(), 0).last(), QString::number(kunci.size()));
    EXPECT_EQ(l->TotalJumlah->text(), AngkaRibuan(kunci.size()));

    QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
    ASSERT_TRUE(tungguDaftarUtuh(l.get(), 120000));
    EXPECT_EQ(l->LV1->rowCount(), kBanyak + kSimpan);
    EXPECT_EQ(l->TotalJumlah->text(), AngkaRibuan(kBanyak + kSimpan));
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mesin, DaftarSimpanTest, KeduaMesin(), NamaMesin);

// A filter few rows pass: the walk along the key's index crosses most of a
// long table before it finds them and is given up (at its moment, or once
// the whole read beside it, which the filter's index leads, came first);
// the walk along the filter's own index finds them at once, and is the one
// tried first when the same filter is set again. On the file that walk
// reads every row the filter passes, more than a screenful, and the list is
// whole at once.
class JalanFilterTest : public BukuMesinTest {
protected:
    static constexpr int kBanyak = 300000;
    static constexpr int kJarang = 150;

    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        db::Transaction t(KoneksiDB);
        db::BulkInsert tulis(KoneksiDB, "PenerimaanKas", {"Faktur", "Tanggal", "Jumlah", "AkunKontakKode"});
        for (int i = 1; i <= kBanyak; ++i) {
            // The rare contact's receipts come last in key order, stored in
            // the reverse of it: a walk along their own index finds them so.
            const bool jarang = i > kBanyak - kJarang;
            const int nomor = jarang ? 2 * kBanyak - kJarang + 1 - i : i;
            tulis.value(QStringLiteral("PEN-%1").arg(nomor, 6, 10, QLatin1Char('0')));
            tulis.value(QStringLiteral("2026-03-10 08:00:00"));
            tulis.value(QStringLiteral("1"));
            tulis.value(jarang ? QStringLiteral("K9") : QStringLiteral("K1"));
            tulis.endRow();
        }
        tulis.finish();
        t.commit();
    }
};

TEST_P(JalanFilterTest, AFilterFewRowsPassWalksItsOwnIndexFirstWhenSetAgain)
{
    auto l = std::make_unique<CdPenerimaanKas>();
    l->resize(1280, 800);
    l->show();
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    ASSERT_EQ(l->LV1->rowCount(), kBanyak);

    // The first rows' statements the window runs.
    QStringList awal;
    const std::thread::id utama = std::this_thread::get_id();
    db::Connection::setTraceHook([&awal, utama](const QString& sql) {
        if (std::this_thread::get_id() == utama && sql.startsWith(QLatin1String("SELECT Faktur")))
            awal << sql;
    });
    const auto bersih = qScopeGuard([] { db::Connection::setTraceHook({}); });
    QStringList harap;
    QStringList nomorBaris;
    for (int i = kBanyak - kJarang + 1; i <= kBanyak; ++i) {
        harap << QStringLiteral("PEN-%1").arg(i);
        nomorBaris << QString::number(nomorBaris.size() + 1);
    }

    pilih(l->Filter.at(0), "K9");
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), harap);
    // The key's walk is given up: the whole read beside it came first, or
    // the filter's own walk found them. The server's planner may take the
    // filter's index for the key's walk already, as its statistics stand:
    // it then ends, and is sent again until the whole read beside it ends
    // first.
    ASSERT_GE(awal.size(), 1);
    ASSERT_LE(awal.size(), 2) << awal.join('\n').toStdString();
    EXPECT_TRUE(awal.first().contains(QLatin1String(" LIMIT "))) << awal.first().toStdString();
    const auto jalanSendiri = [](const QString& sql) {
        return !sql.contains(QLatin1String(" LIMIT ")) && sql.contains(QLatin1String(" AkunKontakKode = "));
    };
    bool sudahSendiri = awal.size() == 2;

    for (int kali = 0; kali < 2; ++kali) {
        awal.clear();
        QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
        // On the file that walk reads them all: the list is whole at once.
        // The server's walk reads the first rows; its whole read beside
        // them may or may not have ended by then.
        if (KoneksiDB.engine() == db::Engine::File) {
            EXPECT_FALSE(l->sedangMengisi());
        }
        ASSERT_TRUE(tungguDaftarUtuh(l.get()));
        EXPECT_EQ(kolom(l.get(), 1), harap);
        EXPECT_EQ(kolom(l.get(), 0), nomorBaris);
        EXPECT_EQ(l->TotalJumlah->text(), QString::number(kJarang));
        // One walk: the filter's own, which reads every row it passes, once
        // it was taken; on the file always.
        ASSERT_EQ(awal.size(), 1) << awal.join('\n').toStdString();
        if (sudahSendiri || KoneksiDB.engine() == db::Engine::File) {
            EXPECT_TRUE(jalanSendiri(awal.first())) << awal.first().toStdString();
        }
        sudahSendiri = jalanSendiri(awal.first());
    }
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

// The whole read beside the key's walk has its rows before that walk is
// sent: the walk gives way to it, no second walk is tried, and the next
// fill of the filter walks the filter's own index alone. No walk is cut by
// its bound here: only the whole read ends one.
TEST_P(JalanFilterTest, AKeysWalkTheWholeReadOvertookGivesWayAndTheNextFillWalksTheFiltersOwnIndex)
{
    IsiBertahap::setBatasAwalForTesting(10 * 60 * 1000);
    const auto batas = qScopeGuard([] { IsiBertahap::setBatasAwalForTesting(0); });
    auto l = std::make_unique<CdPenerimaanKas>();
    l->resize(1280, 800);
    l->show();
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    ASSERT_EQ(l->LV1->rowCount(), kBanyak);

    const JawabanPembaca jawaban;
    // The window's first rows' statements; the first walk with a limit
    // waits until the whole read has answered.
    QStringList awal;
    bool ditahan = false, sia = false;
    db::Connection::setTraceHook([&, utama = std::this_thread::get_id()](const QString& sql) {
        if (std::this_thread::get_id() != utama || !sql.startsWith(QLatin1String("SELECT Faktur")))
            return;
        awal << sql;
        if (ditahan || !sql.contains(QLatin1String(" LIMIT ")))
            return;
        ditahan = true;
        sia = !jawaban.tunggu();
    });
    const auto bersih = qScopeGuard([] { db::Connection::setTraceHook({}); });
    QStringList harap;
    for (int i = kBanyak - kJarang + 1; i <= kBanyak; ++i)
        harap << QStringLiteral("PEN-%1").arg(i);

    pilih(l->Filter.at(0), "K9");
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), harap);
    ASSERT_TRUE(ditahan);
    EXPECT_FALSE(sia) << "the whole read never answered";
    ASSERT_EQ(awal.size(), 1) << awal.join('\n').toStdString();
    EXPECT_TRUE(awal.first().contains(QLatin1String(" LIMIT "))) << awal.first().toStdString();

    awal.clear();
    QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), harap);
    EXPECT_EQ(l->TotalJumlah->text(), QString::number(kJarang));
    ASSERT_EQ(awal.size(), 1) << awal.join('\n').toStdString();
    EXPECT_FALSE(awal.first().contains(QLatin1String(" LIMIT "))) << awal.first().toStdString();
    EXPECT_TRUE(awal.first().contains(QLatin1String(" AkunKontakKode = "))) << awal.first().toStdString();
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mesin, JalanFilterTest, KeduaMesin(), NamaMesin);

}  // namespace
