#pragma once
// The database schema of every main table and the tools that create and
// repair it. The schema only grows: tables and columns are added, never
// dropped or altered.

#include <QString>
#include <QStringList>
#include <QVector>

struct KolomSkema {
    QString nama;
    // The type word as the schema tools take it: "" (text), "Uang" (an
    // amount, stored as text), "Memo", "DateTime" or "boolean".
    QString tipe;
    bool kunci = false;
};

// Columns of a main table in order; empty for a table the schema does not know.
const QVector<KolomSkema>& KolomTabel(const QString& tabel);
// What a column holds, for files that show values by their kind: amounts
// become numbers, dates dates, everything else (codes, phone numbers) stays
// text. A column the schema does not know is text.
enum class JenisKolom { Teks, Uang, Tanggal };
JenisKolom JenisKolomTabel(const QString& tabel, const QString& kolom);
// The tables "Repair Table" makes (every main table but "Pengaturan"), in
// its order.
const QStringList& TabelRepair();

// The columns of a main table that the list screens filter by. The schema
// tools give each an index (ix_<table>_<column>, on the server
// ix_<table>_<column>_rowid), so the filter's drop-down reads its values in
// a few lookups instead of a pass over the table.
QStringList KolomFilter(const QString& tabel);
bool AdaIndeksFilter(const QString& tabel, const QString& kolom);
// The text a list's or a picker's search looks in: the columns joined end
// to end, a column without a value joining as empty text (a search text
// may run across two of them).
QString TeksCari(const QStringList& kolom);
// The column sets the lists and pickers of a table search, each given a
// search index (cari_<table>_<hash of the set>) where the engine keeps one:
// on the server, a search then reads the rows that hold its text instead of
// the whole table. A set not named here is still searched, by reading the
// table; a test holds every list and picker to this table.
const QVector<QStringList>& KolomCari(const QString& tabel);
// Makes the search indexes a server book lacks (the server's trigram
// extension with them, when the user may make it; without it, none),
// outside any transaction. What is missing is looked up within the
// connection's own bound; the missing ones are built on a connection of
// their own with a bound of kBatasIndeksCariMs: at a million rows one
// takes tens of seconds, during which other computers cannot save to that
// table. Meanwhile the server is asked, within the connection's own bound,
// whether it still answers: one that does not is told then, and the build
// given up. Each table given one is analysed again. Nothing on the file.
// Answers why they could not all be made (Indonesian), empty when they were
// or cannot be kept.
constexpr int kBatasIndeksCariMs = 10 * 60 * 1000;
QString BuatIndeksCari();
bool AdaIndeksCari(const QString& tabel, const QStringList& kolom);
// Whether a table or column name is a plain identifier: only such names
// reach SQL text; anything else is refused.
bool NamaSah(const QString& nama);
// The distinct values stored in a column, nulls left out: what a filter
// drop-down lists. Read along the column's index when it has one (in the
// index's order, each value spelled as its first stored row), else as
// SqlNilaiBerbeda lists them. The statement run is left in strSQL. Throws db::Error when the table cannot be read.
QStringList NilaiKolom(const QString& tabel, const QString& kolom);
// The query of a column's distinct values, nulls left out, in the order
// they were first stored and each spelled as first stored (values that
// differ only in case are one): the same list on the file and the server,
// whose own DISTINCT keeps no order. For the program's own names only.
QString SqlNilaiBerbeda(const QString& tabel, const QString& kolom);

// Makes sure a table and one column of it exist; with the key flag, a new
// column becomes the table's key. Answers the empty text.
QString BuatKolomTabel(const QString& tabel, const QString& kolom, bool kunci = false,
                       const QString& kataTipe = QString());

// Every table of TabelRepair(), in order, as its entry in the schema says.
void RepairSemuaTabel();
// One table each, for a screen that repairs only its own.
void RepairMasterUser();
void RepairAkunKas();
void RepairAkunKontak();
void RepairBayarPiutang();
void RepairCashFlow();
void RepairMutasiKas();
void RepairPenerimaanKas();
void RepairPengeluaranKas();
void RepairHutang();
void RepairPiutang();
void RepairBayarHutang();
// `Pengaturan` and its 16 columns; four columns of `MasterUser`.
void BuatKolum();
// Whether the database KoneksiDB is on compares codes as the file does,
// folding the case of A-Z alone: a server database folds by its own locale,
// and only the "C" (or "POSIX") character type of the libc provider folds no
// letter beyond A-Z. Answers why a server database is refused (Indonesian,
// the command that makes a right one on its second line), empty when it
// may hold a book. Reads only. Throws db::Error when the server cannot answer.
QString TolakanLipatanHuruf();
// "Repair Table": all of the above in one transaction, then the server's
// search indexes (BuatIndeksCari). Answers false when nothing could be
// written (no connection, a refused statement, a server database
// TolakanLipatanHuruf refuses: then `alasan`, when given, receives its
// message); true when the tables stand, with `alasan` saying why the search
// indexes could not be made, or empty.
bool RepairTable(QString* alasan = nullptr);
void RutinKosong();
