// The rewrite of a renamed code in the rows that name it, on both engines:
// rows naming the code trimmed or in other capitals follow and are counted;
// an old code of blanks only names no row, so rows without a code keep none.
#include "core/GantiKode.h"
#include "core/Global.h"
#include "platform/Db.h"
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

}  // namespace
