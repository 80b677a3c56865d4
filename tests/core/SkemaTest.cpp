/*
 * Exercises the schema repair against real databases: SQLite files, and a server database where
 * one is configured. The repair procedures take no connection, so the fixtures and tests first
 * point the globals LokasiDB and KoneksiDB at a fresh database, and the repair works on whatever
 * stands there. The outcome is read back from the database's own catalog and compared with literal
 * column lists or with the schema's lists from TabelRepair, KolomTabel and KolomFilter. Repairs
 * are also run twice, run on partly built books and made to fail midway, to show that they add
 * only what is missing and leave nothing half done.
 */
#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/KunciDatabase.h"
#include "core/Skema.h"
#include "shell/TataLetakTetap.h"
#include "support/JejakSql.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"

namespace {

class SkemaTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        LokasiDB = path("kosong.accdb");
        // The database starts without a single table. The rollback test relies on this when it
        // expects sqlite_master to count 0 afterwards.
        KoneksiDB = db::Connection::create(LokasiDB, KataSandiDatabase(2));
    }
    // name, declared type, key flag of each column
    QStringList info(const QString& table)
    {
        QStringList out;
        // In a table_info row, field 1 is the name, 2 the declared type and 5 the column's place
        // in the primary key, 0 when it is not part of it. A column that is unique only through an
        // index therefore shows no " key".
        KoneksiDB.forEach(QString("PRAGMA table_info(%1)").arg(table), {}, [&](const QVariantList& r) {
            out << QString("%1 %2%3").arg(r[1].toString(), r[2].toString(), r[5].toInt() ? " key" : "");
        });
        return out;
    }
    QString schemaText()
    {
        // Indexes SQLite makes by itself for a key have a null sql, which group_concat skips. The
        // joined text serves only to compare the schema before and after a repair.
        return KoneksiDB.scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString();
    }
};

TEST_F(SkemaTest, RepairMakesEveryTableWithItsColumnsOrderAndKeys)
{
    ASSERT_TRUE(RepairTable());
    EXPECT_EQ(info("AkunKas"), QStringList({"Kode Text(250) key", "Nama Text(250)", "Saldo Text(250)"}));
    EXPECT_EQ(info("MasterUser").size(), tata_letak::jumlahKolomMasterUser());
    EXPECT_EQ(info("MasterUser")[3], "Pengaturan YesNo");
    // Positions count from 0, so this is the 44th column. Inserting a column earlier in the schema
    // shifts it and breaks this line.
    EXPECT_EQ(info("MasterUser")[43], "BayarHutangC YesNo");
    EXPECT_EQ(info("AkunKontak")[3], "Alamat Memo Text");
    EXPECT_EQ(info("PenerimaanKas").size(), 13);
    EXPECT_EQ(info("PenerimaanKas")[8], "Faktur Text(250) key");
    EXPECT_EQ(info("PenerimaanKas")[9], "Tanggal DateTime");
    EXPECT_EQ(info("MutasiKas").size(), 11);
    EXPECT_EQ(info("Hutang")[4], "AkunKontakSaldoHutang Text(250)");
    EXPECT_EQ(info("Piutang")[4], "AkunKontakSaldoPiutang Text(250)");
    EXPECT_EQ(info("Piutang").size(), 16);
    EXPECT_EQ(info("BayarHutang")[3], "HutangFaktur Text(250)");
    EXPECT_EQ(info("BayarPiutang").size(), 14);
    EXPECT_EQ(info("CashFlow")[0], "Faktur Text(250) key");
    EXPECT_EQ(info("CashFlow").size(), 12);
    EXPECT_EQ(info("Pengaturan").size(), 16);
    // Only tables are counted here; the filter indexes the repair also makes are rows of
    // sqlite_master too.
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt(),
              tata_letak::jumlahTabelBuku());

    // Text compares without regard to case, as the original database did:
    // a key differing only in case is refused.
    KoneksiDB.exec("INSERT INTO AkunKas (Kode) VALUES ('kas-01')");
    EXPECT_THROW(KoneksiDB.exec("INSERT INTO AkunKas (Kode) VALUES ('KAS-01')"), db::Error);
    // A description that looks like a number stays the text typed.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, Keterangan) VALUES ('X', '007')");
    EXPECT_EQ(KoneksiDB.scalar("SELECT Keterangan FROM CashFlow").toString(), "007");

    // A second repair must find everything in place: even the stored CREATE statements stay the
    // same, letter for letter.
    const QString before = schemaText();
    ASSERT_TRUE(RepairTable());
    EXPECT_EQ(schemaText(), before);
}

TEST_F(SkemaTest, RepairCompletesATableAndKeepsItsRowsAndTypes)
{
    // This table differs from the schema in three ways: Kode is no key, Saldo is Integer instead
    // of Text(250), and Nama is missing. The repair mends only the last, adding Nama at the end,
    // so the existing columns keep their types and the row reads null in the new one.
    KoneksiDB.exec("CREATE TABLE AkunKas (Kode Text(250), Saldo Integer)");
    KoneksiDB.exec("INSERT INTO AkunKas VALUES ('K1', 500)");
    ASSERT_TRUE(RepairTable());
    EXPECT_EQ(info("AkunKas"), QStringList({"Kode Text(250)", "Saldo Integer", "Nama Text(250)"}));
    const db::RecordSet rs = KoneksiDB.query("SELECT * FROM AkunKas");
    EXPECT_EQ(rs.text("Kode"), "K1");
    EXPECT_EQ(rs.text("Saldo"), "500");
    EXPECT_TRUE(rs.value("Nama").isNull());
}

TEST_F(SkemaTest, BuatKolomTabelTypeWordsAndKeys)
{
    struct Case {
        const char* column;
        bool key;
        const char* word;
        const char* declared;
    };
    // Uang is a word with no type of its own and falls back to Text(250). Memo is declared as
    // "Memo Text" because of how SQLite reads types: one containing TEXT keeps values as text,
    // while Memo alone would count as numeric and turn '007' into 7.
    const Case cases[] = {
        {"A", false, "", "A Text(250)"},        {"B", false, "TEXT", "B Text(250)"},
        {"C", false, "Uang", "C Text(250)"},    {"D", false, "BOOLEAN", "D YesNo"},
        {"E", false, "DateTime", "E DateTime"}, {"F", false, "Memo", "F Memo Text"},
    };
    // The first call makes the table together with its column; the calls in the loop each add one
    // column to it.
    BuatKolomTabel("Lookup", "Kode");
    for (const Case& c : cases)
        BuatKolomTabel("Lookup", c.column, c.key, c.word);
    QStringList expected = {"Kode Text(250)"};
    for (const Case& c : cases)
        expected << c.declared;
    EXPECT_EQ(info("Lookup"), expected);

    // The key flag on an existing column adds no key; on a new column of an
    // existing table a unique index stands in for it.
    BuatKolomTabel("Lookup", "Kode", true);
    KoneksiDB.exec("INSERT INTO Lookup (Kode) VALUES ('x'), ('x')");
    // SQLite cannot add a key column to an existing table, hence the index. The two rows already
    // there get a null Nomor, and a unique index accepts repeated nulls, so it can be built.
    BuatKolomTabel("Lookup", "Nomor", true);
    KoneksiDB.exec("INSERT INTO Lookup (Nomor) VALUES ('1')");
    EXPECT_THROW(KoneksiDB.exec("INSERT INTO Lookup (Nomor) VALUES ('1')"), db::Error);

    // Names that are not plain identifiers never reach a statement.
    BuatKolomTabel("x; DROP TABLE Lookup", "Kode");
    BuatKolomTabel("Lookup", "Kode2", false, "Text); DROP TABLE Lookup; --");
    EXPECT_TRUE(KoneksiDB.tableExists("Lookup"));
    // The list expected holds 7 columns, Kode and A to F, and Nomor makes 8. Kode2 is not among
    // them: a type word that is no plain identifier drops the whole call, unlike an unknown plain
    // word, which becomes Text(250).
    EXPECT_EQ(info("Lookup").size(), expected.size() + 1);
}

QStringList tabelDibuat()
{
    QStringList dibuat;
    // Rows of sqlite_master are added as tables are made, so in a fresh database rowid order is
    // the order of creation.
    KoneksiDB.forEach("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", {},
                      [&](const QVariantList& r) { dibuat << r[0].toString(); });
    return dibuat;
}

// The whole repair walks the schema's entries: every table they mark is
// made, in their order, and nothing else.
TEST_F(SkemaTest, TheWholeRepairMakesEveryTableOfTheSchema)
{
    RepairSemuaTabel();
    EXPECT_EQ(tabelDibuat(), TabelRepair());
    // RepairTable leaves one table more than this procedure does, since it makes Pengaturan as
    // well.
    EXPECT_EQ(TabelRepair().size(), tata_letak::jumlahTabelBuku() - 1) << "all but Pengaturan";
}

// A screen that repairs one table by its own procedure gets that table alone,
// whole.
TEST_F(SkemaTest, EachTablesOwnRepairMakesThatTableAlone)
{
    const std::pair<void (*)(), const char*> kasus[] = {
        {RepairMasterUser, "MasterUser"},       {RepairAkunKas, "AkunKas"},
        {RepairAkunKontak, "AkunKontak"},       {RepairBayarPiutang, "BayarPiutang"},
        {RepairCashFlow, "CashFlow"},           {RepairMutasiKas, "MutasiKas"},
        {RepairPenerimaanKas, "PenerimaanKas"}, {RepairPengeluaranKas, "PengeluaranKas"},
        {RepairHutang, "Hutang"},               {RepairPiutang, "Piutang"},
        {RepairBayarHutang, "BayarHutang"},
    };
    for (const auto& [perbaiki, tabel] : kasus) {
        SCOPED_TRACE(tabel);
        // Each procedure gets a file of its own, because tabelDibuat lists the whole database and
        // would otherwise show the tables of earlier cases too.
        KoneksiDB = db::Connection::create(path(QStringLiteral("satu-%1.accdb").arg(tabel)), KataSandiDatabase(2));
        perbaiki();
        EXPECT_EQ(tabelDibuat(), QStringList{tabel});
        EXPECT_EQ(info(tabel).size(), KolomTabel(tabel).size());
    }
}

TEST_F(SkemaTest, WithoutADatabaseRepairChangesNothingAndSaysSo)
{
    // The location names a file that does not exist and the connection is closed. The repair must
    // answer false without creating that file.
    LokasiDB = path("missing.accdb");
    KoneksiDB = db::Connection();
    EXPECT_FALSE(RepairTable());
    EXPECT_FALSE(QFile::exists(LokasiDB));
}

TEST_F(SkemaTest, ARefusedStatementRollsTheWholeRepairBack)
{
    // The hook sees each statement's text and answers true for the one to refuse, here a table in
    // the middle of the repair's work.
    db::Connection::setFailureHook([](const QString& sql) { return sql.contains("CREATE TABLE CashFlow"); });
    EXPECT_FALSE(RepairTable());
    // The hook belongs to the class, not to one connection, so left in place it would reach later
    // tests. The check before it is an EXPECT, which does not end the test, so this line is still
    // reached when it fails.
    db::Connection::setFailureHook({});
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM sqlite_master").toInt(), 0);
}

TEST_F(SkemaTest, RepairIndexesEveryFilteredColumnAndTheValuesReadTheSameEitherWay)
{
    ASSERT_TRUE(RepairTable());
    int indeks = 0;
    for (const QString& tabel : TabelRepair()) {
        // Counting the expected indexes while checking them lets the next query prove the reverse
        // as well: with equal totals, no index is left over. The underscore is escaped there
        // because LIKE takes a bare one for any single character.
        for (const QString& kolom : KolomFilter(tabel)) {
            EXPECT_TRUE(AdaIndeksFilter(tabel, kolom)) << tabel.toStdString() << "." << kolom.toStdString();
            ++indeks;
        }
    }
    // No other filter index stands in the book.
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix\\_%' ESCAPE '\\'")
                  .toInt(),
              indeks);
    // The table name is given in lower case on purpose: the lookup ignores case.
    EXPECT_EQ(KolomFilter("penerimaankas"), QStringList({"AkunKontakKode", "AkunKasKode", "Operator"}));
    EXPECT_TRUE(KolomFilter("AkunKas").isEmpty());

    // Stored values of every kind: repeated, empty, null, quoted, numbers as
    // text, wildcards.
    const QVariantList nilai{QString("kasir1"), QVariant(),        QString("O'Neil"), QString(""),
                             QString("kasir1"), QString("a%b_c"),  QVariant(),        QString("123"),
                             QString("admin"),  QString("kasir1"), QString("Zaenal"), QString("")};
    for (int i = 0; i < nilai.size(); ++i)
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Operator) VALUES (?, ?)", {QString("P%1").arg(i), nilai[i]});
    // Twelve rows give seven values: the two nulls vanish, the three kasir1 and the two empty
    // texts become one each, and the empty text itself is kept. Compared byte by byte, O'Neil and
    // Zaenal would come before a%b_c.
    const QStringList harapan{"", "123", "a%b_c", "admin", "kasir1", "O'Neil", "Zaenal"};

    JejakSql jejak;
    const QStringList lewatIndeks = NilaiKolom("PenerimaanKas", "Operator");
    ASSERT_EQ(jejak.perintah().size(), 1) << jejak.perintah().join('\n').toStdString();
    // The opening words tell which route was taken: a recursive query when the index exists, the
    // statement of SqlNilaiBerbeda when it does not.
    EXPECT_TRUE(jejak.perintah().first().startsWith("WITH RECURSIVE")) << jejak.perintah().first().toStdString();
    EXPECT_EQ(lewatIndeks, harapan) << "in the index's order, case aside";

    KoneksiDB.exec("DROP INDEX ix_PenerimaanKas_Operator");
    EXPECT_FALSE(AdaIndeksFilter("PenerimaanKas", "Operator"));
    // Clears the trace so that the DROP INDEX and the index lookup above do not count among the
    // statements of the next read.
    jejak.kosongkan();
    const QStringList lewatTabel = NilaiKolom("PenerimaanKas", "Operator");
    EXPECT_EQ(jejak.perintah(), QStringList{SqlNilaiBerbeda("PenerimaanKas", "Operator")});
    // Without the index: in the order the values were first stored.
    EXPECT_EQ(lewatTabel, (QStringList{"kasir1", "O'Neil", "", "a%b_c", "123", "admin", "Zaenal"}));

    // Only nulls, and no rows at all: nothing to list.
    EXPECT_TRUE(NilaiKolom("PenerimaanKas", "AkunKasKode").isEmpty());
    EXPECT_TRUE(NilaiKolom("MutasiKas", "Operator").isEmpty());
    // A plain name that does not exist reaches the database, and its error is passed on; a name
    // that is no identifier, as in the next line, gives an empty list instead.
    EXPECT_THROW(NilaiKolom("TidakAda", "Operator"), db::Error);
    EXPECT_TRUE(NilaiKolom("PenerimaanKas", "Operator; DROP TABLE x").isEmpty());

    // An older book gets the indexes from the next repair, its rows kept.
    ASSERT_TRUE(RepairTable());
    EXPECT_TRUE(AdaIndeksFilter("PenerimaanKas", "Operator"));
    EXPECT_EQ(NilaiKolom("PenerimaanKas", "Operator"), harapan);
}

// The same repair on a server database, where a refused statement would end
// the transaction the whole repair runs in: what exists is looked up first.
class SkemaServerTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Without a configured server the test is skipped, but TearDown still runs; alamat is then
        // empty, which tells it there is no database to drop.
        if (AlamatServerUji().isEmpty())
            GTEST_SKIP() << AlasanTanpaServer().toStdString();
        alamat = BuatDatabaseServerUji(false);
        // Koneksi opens what LokasiDB names, so the address must be set before the call.
        LokasiDB = alamat;
        ASSERT_TRUE(Koneksi()) << PesanServerGagal().toStdString();
    }
    void TearDown() override
    {
        // The connection is closed first because PostgreSQL refuses to drop a database that still
        // has sessions on it.
        KoneksiDB = db::Connection();
        if (!alamat.isEmpty())
            HapusDatabaseServerUji(alamat);
        ProgramTest::TearDown();
    }
    static QStringList spek(const QString& tabel)
    {
        QStringList out;
        for (const db::ColumnSpec& c : KoneksiDB.columnSpecs(tabel))
            out << c.name + (c.key ? " key" : "");
        return out;
    }

    QString alamat;
};

TEST_F(SkemaServerTest, RepairCompletesAnOlderBookInOneTransactionAndKeysIgnoreCase)
{
    // An older book: one table lacking a column, rows in it, a lookup list.
    KoneksiDB.createTable("AkunKas", {{"Kode", "Text(250)", true}, {"Saldo", "Text(250)", false}});
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Saldo) VALUES ('K1', '500')");
    BuatKolomTabel("AkunKontakKategori", "Kode");
    ASSERT_TRUE(RepairTable());
    EXPECT_EQ(spek("AkunKas"), QStringList({"Kode key", "Saldo", "Nama"}));
    // Joining a null with || makes the whole result null, so coalesce puts a visible word in place
    // of the new column's null.
    EXPECT_EQ(KoneksiDB.scalar("SELECT Kode || '=' || Saldo || '=' || coalesce(Nama, '<null>') FROM AkunKas").toString(),
              "K1=500=<null>");
    QStringList tabel = KoneksiDB.tables();
    tabel.sort(Qt::CaseInsensitive);
    QStringList harapan = TabelRepair();
    harapan << "Pengaturan" << "AkunKontakKategori";
    // PostgreSQL folds unquoted names to lower case, so the schema's names are lowered before they
    // are compared with the server's.
    for (QString& t : harapan)
        t = t.toLower();
    harapan.sort(Qt::CaseInsensitive);
    EXPECT_EQ(tabel, harapan);
    for (const QString& t : TabelRepair()) {
        QStringList nama;
        for (const KolomSkema& k : KolomTabel(t))
            nama << k.nama + (k.kunci ? " key" : "");
        // AkunKas is left out because its Nama was added after Saldo, while the schema puts it
        // between Kode and Saldo; its own order is checked above.
        if (t != "AkunKas") {
            EXPECT_EQ(spek(t), nama) << t.toStdString();
        }
    }

    // Keys compare without regard to case; filtered values read in the
    // file's order, case aside.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur) VALUES ('kas-01')");
    EXPECT_THROW(KoneksiDB.exec("INSERT INTO CashFlow (Faktur) VALUES ('KAS-01')"), db::Error);
    int i = 0;
    // Eight rows give seven values: kasir1 and KASIR1 count as one, shown in the spelling stored
    // first.
    for (const char* op : {"kasir1", "Zaenal", "", "a%b_c", "admin", "O'Neil", "123", "KASIR1"})
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Operator) VALUES (?, ?)",
                       {QString("P%1").arg(++i), QString::fromUtf8(op)});
    ASSERT_TRUE(AdaIndeksFilter("PenerimaanKas", "Operator"));
    EXPECT_EQ(NilaiKolom("PenerimaanKas", "Operator"),
              QStringList({"", "123", "a%b_c", "admin", "kasir1", "O'Neil", "Zaenal"}));

    // Again: nothing changes, nothing fails.
    ASSERT_TRUE(RepairTable());
    EXPECT_EQ(spek("AkunKas"), QStringList({"Kode key", "Saldo", "Nama"}));
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas").toInt(), 8);
}

TEST_F(SkemaServerTest, ARefusedStatementRollsTheWholeRepairBack)
{
    db::Connection::setFailureHook([](const QString& sql) { return sql.contains("CREATE TABLE CashFlow"); });
    EXPECT_FALSE(RepairTable());
    db::Connection::setFailureHook({});
    // After a failed statement PostgreSQL refuses all further work until the transaction is rolled
    // back. The repair must therefore end it itself, and the second repair below succeeds on this
    // same connection.
    EXPECT_FALSE(KoneksiDB.inTransaction());
    EXPECT_EQ(KoneksiDB.tables(), QStringList());
    ASSERT_TRUE(RepairTable());
    EXPECT_EQ(KoneksiDB.tables().size(), tata_letak::jumlahTabelBuku());
}

}  // namespace
