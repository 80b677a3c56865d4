// The rewrite of a renamed code in the rows that name it, on both engines:
// rows naming the code trimmed or in other capitals follow and are counted;
// an old code of blanks only names no row, so rows without a code keep none.
// Each column is rewritten along its own index, blanks at a stored code's
// ends included, and a transfer's journal rows never follow a contact.
#include "core/GantiKode.h"
#include "core/Global.h"
#include "platform/Db.h"
#include "support/JejakSql.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"

namespace {

class GantiKodeTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, AkunKontakKode, AkunKasKode, Jumlah) VALUES "
                       "('X-1', 'C1', 'K1', '1'), ('X-2', ' c1 ', 'K1', '1'), ('X-3', 'C10', 'K1', '1'), "
                       "('X-4', '', 'K1', '1'), ('X-5', '  ', 'K1', '1'), ('X-6', NULL, 'K1', '1')");
        KoneksiDB.exec("INSERT INTO CashFlow (Faktur, PihakKode, AkunKasKode) VALUES ('X-1', 'C1', 'K1'), "
                       "('X-4', '', 'K1')");
    }
    static QString kontak()
    {
        return gabungKolom("SELECT Faktur || '=[' || coalesce(AkunKontakKode, '<null>') || ']' FROM PenerimaanKas "
                           "ORDER BY Faktur") +
               " | " + gabungKolom("SELECT Faktur || '=[' || PihakKode || ']' FROM CashFlow ORDER BY Faktur");
    }
};

INSTANTIATE_TEST_SUITE_P(Mesin, GantiKodeTest, KeduaMesin(), NamaMesin);

TEST_P(GantiKodeTest, RowsNamingTheCodeFollowAndAreCountedAndAnEmptyCodeNamesNone)
{
    const QString awal = kontak();
    ASSERT_EQ(awal, "X-1=[C1],X-2=[ c1 ],X-3=[C10],X-4=[],X-5=[  ],X-6=[<null>] | X-1=[C1],X-4=[]");
    const struct {
        const char* lama;
        const char* baru;
        const char* sesudah;
        int baris;
        bool ditulis;
    } kasus[] = {
        {"", "C7", "X-1=[C1],X-2=[ c1 ],X-3=[C10],X-4=[],X-5=[  ],X-6=[<null>] | X-1=[C1],X-4=[]", 0, false},
        {"  ", "C7", "X-1=[C1],X-2=[ c1 ],X-3=[C10],X-4=[],X-5=[  ],X-6=[<null>] | X-1=[C1],X-4=[]", 0, false},
        {"C1", "C1", "X-1=[C1],X-2=[ c1 ],X-3=[C10],X-4=[],X-5=[  ],X-6=[<null>] | X-1=[C1],X-4=[]", 0, false},
        {"C1", "C9", "X-1=[C9],X-2=[C9],X-3=[C10],X-4=[],X-5=[  ],X-6=[<null>] | X-1=[C9],X-4=[]", 3, true},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(std::string(k.lama) + " -> " + k.baru);
        int baris = -1;
        {
            // Left without its commit: each case starts from the same rows.
            db::Transaction t(KoneksiDB);
            const QStringList tabel = GantiKodeRujukan(KoneksiDB, "AkunKontak", k.lama, k.baru, &baris);
            EXPECT_EQ(kontak(), k.sesudah);
            EXPECT_EQ(baris, k.baris);
            EXPECT_EQ(tabel.contains("PenerimaanKas"), k.ditulis);
            EXPECT_EQ(tabel.contains("CashFlow"), k.ditulis);
        }
        EXPECT_EQ(kontak(), awal);
    }
}

// A code stored with blanks at either end (by an older version, or typed so
// in the journal's free fields) follows; a code that only begins alike, or
// begins with a blank and goes on, stays.
TEST_P(GantiKodeTest, CodesStoredWithBlanksAtEitherEndFollowAndLookalikesStay)
{
    const struct {
        const char* kode;
        const char* sesudah;
    } kasus[] = {{" C1", "C9"},    {"C1   ", "C9"},  {"  c1  ", "C9"}, {"C1 X", "C1 X"}, {" C1X", " C1X"},
                 {"C1!", "C1!"},   {" C10 ", " C10 "}, {"C1\t", "C1\t"}, {"B1 ", "B1 "},   {" ", " "}};
    for (int i = 0; i < int(std::size(kasus)); ++i) {
        KoneksiDB.exec("INSERT INTO CashFlow (Faktur, PihakKode, AkunKasKode) VALUES (?, ?, 'K1')",
                       {QStringLiteral("B-%1").arg(i), QString::fromLatin1(kasus[i].kode)});
    }
    int baris = -1;
    GantiKodeRujukan(KoneksiDB, "AkunKontak", "C1", "C9", &baris);
    for (int i = 0; i < int(std::size(kasus)); ++i) {
        SCOPED_TRACE(kasus[i].kode);
        EXPECT_EQ(KoneksiDB.scalar("SELECT PihakKode FROM CashFlow WHERE Faktur = ?", {QStringLiteral("B-%1").arg(i)})
                      .toString(),
                  kasus[i].sesudah);
    }
    // Three above, X-1 and X-2 of the receipts, X-1 of the journal.
    EXPECT_EQ(baris, 6);
}

// Each rewrite finds its rows along the column's own index: no statement of
// a contact's or a cash account's rename reads a whole table (on the server,
// with whole-table reads priced out, the plan still has none).
TEST_P(GantiKodeTest, EachColumnIsRewrittenAlongItsIndex)
{
    for (const char* induk : {"AkunKontak", "AkunKas"}) {
        SCOPED_TRACE(induk);
        db::Transaction t(KoneksiDB);
        if (mesin == db::Engine::Server)
            KoneksiDB.execScript("SET LOCAL enable_seqscan = off");
        JejakSql jejak;
        GantiKodeRujukan(KoneksiDB, induk, "C1", "C9");
        const QStringList ubah = jejak.diawali("UPDATE");
        EXPECT_EQ(ubah.size(), RujukanKe(induk).size());
        for (const QString& sql : ubah) {
            SCOPED_TRACE(sql.toStdString());
            // The values as the rewrite binds them, as many as it takes.
            const QVariantList nilai = QVariantList{"C9", "C1", "C1", "C1!", "C1", "C1"}.mid(0, sql.count('?'));
            QStringList rencana;
            if (mesin == db::Engine::Server) {
                KoneksiDB.forEach("EXPLAIN " + sql, nilai,
                                  [&](const QVariantList& r) { rencana << r.value(0).toString(); });
                EXPECT_FALSE(rencana.join('\n').contains("Seq Scan")) << rencana.join('\n').toStdString();
            } else {
                KoneksiDB.forEach("EXPLAIN QUERY PLAN " + sql, nilai,
                                  [&](const QVariantList& r) { rencana << r.value(3).toString(); });
                EXPECT_TRUE(rencana.filter(QRegularExpression("^SCAN ")).isEmpty()) << rencana.join('\n').toStdString();
            }
            EXPECT_FALSE(rencana.isEmpty());
        }
    }
}

// A contact coded as the transfers' journal party (any capitals) takes its
// own rows and its own journal rows; the transfer's two journal rows keep
// their party. Such a code is refused to any contact, in any capitals of
// A-Z, and to no cash account.
TEST_P(GantiKodeTest, AContactCodedAsTheTransfersPartyNeverTakesTheTransfersJournalRows)
{
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, AkunKontakKode, AkunKasKode, Jumlah) VALUES "
                   "('M-1', 'mutasikas', 'K1', '1')");
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, PihakKode, PihakNama, Kategori, AkunKasKode) VALUES "
                   "('MUT-1-kas-asal', 'MutasiKas', 'MutasiKas', 'MutasiKas', 'K1'), "
                   "('MUT-1-kas-tujuan', 'MutasiKas', 'MutasiKas', 'MutasiKas', 'K2'), "
                   "('M-1', 'mutasikas', 'Toko', 'Penerimaan Kas', 'K1'), "
                   "('CAS-5', 'MUTASIKAS', 'Toko', NULL, 'K1')");
    int baris = -1;
    const QStringList tabel = GantiKodeRujukan(KoneksiDB, "AkunKontak", "MutasiKas", "C7", &baris);
    EXPECT_EQ(gabungKolom("SELECT Faktur || '=' || PihakKode FROM CashFlow WHERE Faktur NOT LIKE 'X-%' "
                          "ORDER BY Faktur"),
              "CAS-5=C7,M-1=C7,MUT-1-kas-asal=MutasiKas,MUT-1-kas-tujuan=MutasiKas");
    EXPECT_EQ(KoneksiDB.scalar("SELECT AkunKontakKode FROM PenerimaanKas WHERE Faktur = 'M-1'").toString(), "C7");
    EXPECT_EQ(baris, 3);
    EXPECT_TRUE(tabel.contains("CashFlow"));

    EXPECT_EQ(PihakMutasiKas(), "MutasiKas");
    const struct {
        const char* induk;
        const char* kode;
        bool ditolak;
    } kasus[] = {{"AkunKontak", "MutasiKas", true}, {"AkunKontak", "  MUTASIKAS ", true},
                 {"akunkontak", "mutasikas", true}, {"AkunKontak", "MutasiKas2", false},
                 {"AkunKontak", "Mutasi Kas", false}, {"AkunKontak", "Mutaſikas", false},
                 {"AkunKas", "MutasiKas", false}};
    for (const auto& k : kasus) {
        SCOPED_TRACE(std::string(k.induk) + " " + k.kode);
        const QString alasan = AlasanKodeTerlarang(k.induk, QString::fromUtf8(k.kode));
        EXPECT_EQ(!alasan.isEmpty(), k.ditolak);
        if (k.ditolak) {
            EXPECT_EQ(alasan, QStringLiteral("Kode \"%1\" tidak dapat dipakai untuk kontak: \"MutasiKas\" adalah "
                                             "pihak pada jurnal setiap Mutasi Kas, bukan kontak")
                                  .arg(QString::fromUtf8(k.kode).trimmed()));
        }
    }
}

}  // namespace
