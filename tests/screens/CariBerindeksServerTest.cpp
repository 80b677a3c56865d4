// A search on a server book reads the rows that hold its text along a
// search index, not the whole table: every list's and every picker's search
// is one the schema keeps an index of. A book copied to the server gets
// them once its rows are in, "Repair Table" makes a missing one, and a
// server where they cannot be made still repairs and searches.

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/SalinBuku.h"
#include "core/Skema.h"
#include "support/BukuKeServerTest.h"
#include "support/JejakSql.h"
#include "support/LayarUji.h"
#include "support/ModulTerdaftar.h"
#include "support/ServerPribadiTest.h"
#include "support/ServerUji.h"
#include "platform/Clock.h"
#include "platform/ui/CandyButton.h"
#include "support/BukuContoh.h"
#include "core/Berkas.h"
#include "support/ProgramTest.h"
#include "transactions/pattern/DialogTransaksi.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QMap>
#include <QRegularExpression>

#include <atomic>
#include <thread>

namespace {

// The search statements run since `jejak` began (a list's first rows and
// its whole read, a picker's), once each.
QStringList pencarian(const JejakSql& jejak)
{
    QStringList hasil;
    for (const QString& sql : jejak.perintah()) {
        if (sql.contains(QLatin1String(" ILIKE ")) && !hasil.contains(sql))
            hasil << sql;
    }
    return hasil;
}

// The table a statement searches and the text it looks in (TeksCari), as
// "table|text"; empty when the statement holds no search.
QString cariDalam(const QString& sql)
{
    static const QRegularExpression pola(
        QStringLiteral("\\bFROM (\\w+)\\b.*?((?:coalesce\\(\\w+,''\\)(?: \\|\\| )?)+) ILIKE "));
    const QRegularExpressionMatch m = pola.match(sql);
    return m.hasMatch() ? m.captured(1).toLower() + QLatin1Char('|') + m.captured(2) : QString();
}

// The server's plan of that search with its text, where nothing but an
// index that leads to the text may read the table: a plan without a
// "Bitmap Index Scan on cari_..." reads the whole table.
QString rencanaCari(const db::Connection& c, const QString& cari, const QString& teks)
{
    c.execScript(
        QStringLiteral("SET enable_seqscan = off; SET enable_indexscan = off; SET enable_indexonlyscan = off"));
    QStringList baris;
    c.forEach(QStringLiteral("EXPLAIN SELECT * FROM %1 WHERE %2")
                  .arg(cari.section('|', 0, 0), c.containsValue(cari.section('|', 1))),
              {teks}, [&](const QVariantList& r) { baris << r.value(0).toString(); });
    return baris.join(QLatin1Char('\n'));
}

// Whether a plan reads the rows along one of the schema's search indexes.
bool lewatIndeksCari(const QString& rencana)
{
    static const QRegularExpression pola(QStringLiteral("Bitmap Index Scan on cari_"));
    return pola.match(rencana).hasMatch();
}

// A server book with two cash accounts and three contacts.
class CariBerindeksServerTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (AlamatServerUji().isEmpty())
            GTEST_SKIP() << AlasanTanpaServer().toStdString();
        mesin = db::Engine::Server;
        buatDatabase();
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
        NamaUser = QStringLiteral("Kasir");
        isiDuaKas();
        isiTigaKontak();
    }
};

// Each registered list and each picker of each entry dialog, searched as a
// person searches: every statement it sends is led by a search index (but
// for the cash accounts, which keep none), and
// none is kept prepared on the connection (a plan made once for every text
// would take the index for a text of one letter too, which reads the table
// faster).
TEST_F(CariBerindeksServerTest, EveryListAndPickerSearchIsLedByASearchIndex)
{
    const db::Connection lain = koneksiLain();
    const QString teks = QStringLiteral("Kas Besar 1");
    // Each search the program made, by the list or picker that made it.
    QMap<QString, QString> dicari;
    const auto periksa = [&](const QString& dari, const JejakSql& jejak) {
        const QStringList sql = pencarian(jejak);
        EXPECT_FALSE(sql.isEmpty()) << dari.toStdString() << ": no search was sent";
        for (const QString& s : sql) {
            const QString cari = cariDalam(s);
            ASSERT_FALSE(cari.isEmpty()) << s.toStdString();
            dicari.insert(cari, dari);
            // A table the schema keeps no search index of is read whole.
            if (KolomCari(cari.section('|', 0, 0)).isEmpty())
                continue;
            const QString rencana = rencanaCari(lain, cari, teks);
            EXPECT_TRUE(lewatIndeksCari(rencana)) << dari.toStdString() << "\n"
                                                  << s.toStdString() << "\n"
                                                  << rencana.toStdString();
        }
    };
    for (const ModulShell& m : modulTerdaftar()) {
        SCOPED_TRACE(m.nama.toStdString());
        std::unique_ptr<QWidget> w(m.layar.buat());
        auto* l = qobject_cast<LayarDaftar*>(w.get());
        ASSERT_NE(l, nullptr);
        l->resize(1280, 800);
        l->show();
        ASSERT_TRUE(tungguDaftarUtuh(l));
        {
            JejakSql jejak;
            ketikCari(l->TxtCari, teks);
            ASSERT_TRUE(tungguDaftarUtuh(l));
            periksa(m.nama + QStringLiteral(" list"), jejak);
        }
        w.reset();
        if (!m.dialog)
            continue;
        std::unique_ptr<QWidget> dw(m.dialog.buat());
        auto* d = qobject_cast<DialogTransaksi*>(dw.get());
        if (!d)
            continue;
        d->AturTambah();
        d->show();
        for (platform::CandyButton* b : d->findChildren<platform::CandyButton*>()) {
            if (!b->objectName().endsWith(QLatin1String("Cari")) || !b->isVisibleTo(d))
                continue;
            QTest::mouseClick(b, Qt::LeftButton);
            PickerTransaksi* p = d->picker();
            ASSERT_NE(p, nullptr) << b->objectName().toStdString();
            ASSERT_TRUE(tungguPickerUtuh(p));
            JejakSql jejak;
            ketikCari(p->TxtCari, teks);
            ASSERT_TRUE(tungguPickerUtuh(p));
            periksa(m.nama + QStringLiteral(" picker ") + p->windowTitle(), jejak);
            p->close();
        }
    }
    // And the schema keeps no index that no search uses.
    QStringList takDipakai;
    for (const QString& t : TabelRepair()) {
        for (const QStringList& k : KolomCari(t)) {
            if (!dicari.contains(t.toLower() + QLatin1Char('|') + TeksCari(k)))
                takDipakai << t + QLatin1Char(':') + k.join(QLatin1Char(','));
        }
    }
    EXPECT_TRUE(takDipakai.isEmpty()) << takDipakai.join(' ').toStdString();
    EXPECT_GE(dicari.size(), 14);
    // Searched as typed, none of them prepared.
    QStringList disiapkan;
    KoneksiDB.forEach(QStringLiteral("SELECT statement FROM pg_prepared_statements"), {},
                      [&](const QVariantList& r) { disiapkan << r.value(0).toString(); });
    EXPECT_TRUE(disiapkan.filter(QStringLiteral("ILIKE")).isEmpty()) << disiapkan.join('\n').toStdString();
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

class SalinCariServerTest : public BukuKeServerTest {
protected:
    // Every search index the schema names, with whether the database has it.
    static QStringList indeksCari(bool ada)
    {
        QStringList hasil;
        for (const QString& t : TabelRepair()) {
            for (const QStringList& k : KolomCari(t)) {
                if (AdaIndeksCari(t, k) == ada)
                    hasil << t + QLatin1Char(':') + k.join(QLatin1Char(','));
            }
        }
        return hasil;
    }
};

// A book copied to the server has every search index, made once its rows
// were in, and finds its rows along them; "Repair Table" makes one that a
// book lacks (a book copied by an older version), and keeps the rows.
TEST_F(SalinCariServerTest, ACopiedBookHasItsSearchIndexesAndARepairMakesAMissingOne)
{
    db::Transaction t(KoneksiDB);
    for (int i = 0; i < 300; ++i)
        KoneksiDB.exec(
            "INSERT INTO PenerimaanKas (Faktur, Tanggal, Keterangan, Jumlah, Operator) VALUES (?, ?, ?, ?, ?)",
            {QStringLiteral("PEN-%1").arg(i, 4, 10, QLatin1Char('0')), "2026-03-05 10:00:00",
             i == 123 ? QStringLiteral("Iuran bulan Maret") : QStringLiteral("Sumbangan"), "250", "Kasir"});
    t.commit();
    serverKosong();
    const HasilSalin h = SalinBuku(buku);
    ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    EXPECT_TRUE(indeksCari(false).isEmpty()) << indeksCari(false).join(' ').toStdString();
    EXPECT_FALSE(indeksCari(true).isEmpty());

    // Found along the index, the text running across the description and
    // the amount.
    const QString cari = TeksCari(KolomCari("PenerimaanKas").first());
    const QString sql = QStringLiteral("SELECT Faktur FROM PenerimaanKas WHERE ") + KoneksiDB.containsValue(cari);
    const db::Connection lain = db::Connection::connect(LokasiDB, QString());
    const QString rencana = rencanaCari(lain, cariDalam(sql), "maret250");
    EXPECT_TRUE(lewatIndeksCari(rencana)) << rencana.toStdString();
    EXPECT_EQ(KoneksiDB.scalar(sql, {"maret250"}).toString(), "PEN-0123");

    const QString indeks =
        KoneksiDB.scalar("SELECT indexname FROM pg_indexes WHERE indexname LIKE 'cari_penerimaankas_%'").toString();
    ASSERT_FALSE(indeks.isEmpty());
    KoneksiDB.execScript("DROP INDEX " + indeks);
    EXPECT_EQ(indeksCari(false), QStringList{"PenerimaanKas:Faktur,Keterangan,Jumlah,Operator"});
    ASSERT_TRUE(RepairTable());
    EXPECT_TRUE(indeksCari(false).isEmpty()) << indeksCari(false).join(' ').toStdString();
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas").toInt(), 300);
    EXPECT_EQ(KoneksiDB.scalar(sql, {"maret250"}).toString(), "PEN-0123");
}

// A copy whose search indexes cannot be made (the server gone meanwhile)
// stands, and says so; the next "Repair Table" makes them.
TEST_F(SalinCariServerTest, ACopyWhoseSearchIndexesFailStandsAndTheRepairMakesThem)
{
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Keterangan) VALUES ('PEN-1', 'Iuran')");
    serverKosong();
    db::Connection::setFailureHook([](const QString& sql) { return sql.contains("USING gin"); });
    const HasilSalin h = SalinBuku(buku);
    db::Connection::setFailureHook({});
    ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    EXPECT_TRUE(h.pesan.startsWith("Buku disalin ke server:")) << h.pesan.toStdString();
    EXPECT_TRUE(h.pesan.contains("Indeks pencarian tidak dapat dibuat")) << h.pesan.toStdString();
    EXPECT_EQ(KoneksiDB.scalar("SELECT Keterangan FROM PenerimaanKas").toString(), "Iuran");
    EXPECT_FALSE(indeksCari(false).isEmpty());

    QString alasan = "-";
    ASSERT_TRUE(RepairTable(&alasan));
    EXPECT_EQ(alasan, "");
    EXPECT_TRUE(indeksCari(false).isEmpty()) << indeksCari(false).join(' ').toStdString();
}

// A user the server lets make tables but no extension, on a database
// without the trigram one: "Repair Table" makes the book all the same,
// without search indexes, and a list's search still finds its rows.
TEST_F(SalinCariServerTest, AServerThatCannotKeepSearchIndexesStillRepairsAndSearches)
{
    const QString alamat = BuatDatabaseServerUji(false);
    server << alamat;
    const QString peran = QStringLiteral("kasir_%1").arg(QCoreApplication::applicationPid());
    PerintahServerUji(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'sandi-kasir'").arg(peran));
    const auto bersih = qScopeGuard([&] {
        KoneksiDB = db::Connection();
        HapusDatabaseServerUji(alamat);
        server.removeAll(alamat);
        PerintahServerUji(QStringLiteral("DROP ROLE IF EXISTS %1").arg(peran));
    });
    {
        // What an administrator set up: the extension the columns need,
        // the right to make tables, not that to make extensions.
        const db::Connection admin = db::Connection::connect(alamat, QString());
        admin.execScript(QStringLiteral("CREATE EXTENSION citext; GRANT CREATE ON SCHEMA public TO %1; "
                                        "REVOKE CREATE ON DATABASE %2 FROM PUBLIC")
                             .arg(peran, alamat.section('/', -1).section('?', 0, 0)));
    }
    QString alamatPeran = alamat;
    alamatPeran.replace(QRegularExpression(QStringLiteral("://[^@/]*@")), QStringLiteral("://%1@").arg(peran));
    ASSERT_NE(alamatPeran, alamat);
    ASSERT_TRUE(TulisFile(path("kunci.ini"), "[Database]\nPasswordServer=sandi-kasir\n"));
    LokasiDB = alamatPeran;
    ASSERT_TRUE(Koneksi()) << PesanServerGagal().toStdString();
    ASSERT_EQ(KoneksiDB.scalar("SELECT current_user").toString(), peran);

    QString alasan;
    ASSERT_TRUE(RepairTable(&alasan)) << alasan.toStdString();
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM pg_extension WHERE extname = 'pg_trgm'").toInt(), 0);
    EXPECT_TRUE(indeksCari(true).isEmpty()) << indeksCari(true).join(' ').toStdString();
    EXPECT_TRUE(KoneksiDB.tableExists("PenerimaanKas"));

    KoneksiDB.exec(
        "INSERT INTO PenerimaanKas (Faktur, Tanggal, Keterangan, Jumlah) VALUES "
        "('PEN-1', '2026-03-05 10:00:00', 'Iuran Maret', '250'), "
        "('PEN-2', '2026-03-05 11:00:00', 'Sumbangan', '100')");
    platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
    std::unique_ptr<CdPenerimaanKas> l = bukaDiDepan<CdPenerimaanKas>();
    ASSERT_EQ(l->LV1->rowCount(), 2);
    ketikCari(l->TxtCari, QStringLiteral("an m"));
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), QStringList{"PEN-1"});
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

// A server of the test's own that hangs or stops under the search indexes'
// part of "Repair Table": a book that has them all is told within the
// connection's bound, as any statement is, not after the indexes' own long
// bound; a book that lacks one says why, and has it made once the server is
// back.
class IndeksCariPutusServerTest : public ServerPribadiTest {};

TEST_F(IndeksCariPutusServerTest, AServerAwayIsToldWithinTheConnectionsBoundAndTheIndexIsMadeOnceBack)
{
    const QStringList receipts = KolomCari("PenerimaanKas").first();
    ASSERT_TRUE(AdaIndeksCari("PenerimaanKas", receipts));
    const QString awal = QStringLiteral("Indeks pencarian tidak dapat dibuat");

    ASSERT_TRUE(server->bekukan()) << server->galat().toStdString();
    const QString beku = BuatIndeksCari();
    ASSERT_TRUE(server->cairkan()) << server->galat().toStdString();
    EXPECT_TRUE(beku.startsWith(awal)) << beku.toStdString();

    const QString indeks =
        KoneksiDB.scalar("SELECT indexname FROM pg_indexes WHERE indexname LIKE 'cari_penerimaankas_%'").toString();
    ASSERT_FALSE(indeks.isEmpty());
    KoneksiDB.execScript("DROP INDEX " + indeks);
    ASSERT_TRUE(server->berhenti()) << server->galat().toStdString();
    const QString berhenti = BuatIndeksCari();
    ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
    EXPECT_TRUE(berhenti.startsWith(awal)) << berhenti.toStdString();
    EXPECT_FALSE(AdaIndeksCari("PenerimaanKas", receipts));

    EXPECT_EQ(BuatIndeksCari(), "");
    EXPECT_TRUE(AdaIndeksCari("PenerimaanKas", receipts));
}

// The builds of the indexes this book lacks on the server now; those that
// wait for a lock alone when `menungguKunci`.
int pembangunan(const db::Connection& c, bool menungguKunci = false)
{
    return c.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE query LIKE 'CREATE INDEX%'") +
                    (menungguKunci ? QStringLiteral(" AND wait_event_type = 'Lock'") : QString()))
        .toInt();
}

// A server that hangs or stops while an index is being built is told
// within the program's own bound, not the build's ten minutes; the build is
// given up and rolled back, and the next repair makes the index.
TEST_F(IndeksCariPutusServerTest, AServerThatHangsOrStopsMidBuildIsToldWithinTheConnectionsBound)
{
    const QStringList receipts = KolomCari("PenerimaanKas").first();
    const QString awal = QStringLiteral("Indeks pencarian tidak dapat dibuat; pencarian membaca seluruh tabel sampai "
                                        "\"Repair Table\" berhasil membuatnya.\n");
    struct Cara {
        const char* nama;
        std::function<bool()> pergi;
        std::function<bool()> kembali;
        // The cause told, where it is the program's own words.
        QString sebab;
    };
    const Cara semua[] = {
        {"frozen", [&] { return server->bekukan(); }, [&] { return server->cairkan(); },
         QStringLiteral("server database tidak menjawab dalam 2 detik; perintah dihentikan dan koneksi ditutup")},
        {"stopped", [&] { return server->berhenti(); }, [&] { return server->mulaiLagi(); }, QString()},
    };
    for (const Cara& cara : semua) {
        SCOPED_TRACE(cara.nama);
        const QString indeks =
            KoneksiDB.scalar("SELECT indexname FROM pg_indexes WHERE indexname LIKE 'cari_penerimaankas_%'").toString();
        ASSERT_FALSE(indeks.isEmpty());
        KoneksiDB.execScript("DROP INDEX " + indeks);

        // Another computer's writer holds the table: the build waits for
        // it, as a long build would take its time.
        const db::Connection penulis =
            db::Connection::connect(KoneksiDB.path(), KoneksiDB.key(), kBatasIndeksCariMs);
        auto tahan = std::make_unique<db::Transaction>(penulis);
        penulis.execScript("LOCK TABLE PenerimaanKas IN ROW EXCLUSIVE MODE");

        // Once the build waits, the server goes.
        std::atomic<bool> pergi = false;
        std::thread pemutus([&] {
            const db::Connection lihat = db::Connection::connect(KoneksiDB.path(), KoneksiDB.key());
            QElapsedTimer jam;
            jam.start();
            while (jam.elapsed() < 60000) {
                if (pembangunan(lihat, true) > 0) {
                    pergi = cara.pergi();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        const QString pesan = BuatIndeksCari();
        pemutus.join();
        ASSERT_TRUE(pergi) << server->galat().toStdString();
        ASSERT_TRUE(cara.kembali()) << server->galat().toStdString();
        if (cara.sebab.isEmpty())
            EXPECT_TRUE(pesan.startsWith(awal)) << pesan.toStdString();
        else
            EXPECT_EQ(pesan, awal + cara.sebab);

        // The build given up ends on the server while the writer still
        // holds the table: nothing of it stays.
        ASSERT_TRUE(QTest::qWaitFor([] { return pembangunan(KoneksiDB) == 0; }, 30000));
        tahan.reset();
        EXPECT_FALSE(AdaIndeksCari("PenerimaanKas", receipts));
        EXPECT_EQ(BuatIndeksCari(), "");
        EXPECT_TRUE(AdaIndeksCari("PenerimaanKas", receipts));
    }
}

}  // namespace
