#pragma once
// The database schema of every main table and the tools that create and
// repair it. The schema only grows: tables and columns are added, never
// dropped or altered.

#include <QString>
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
// The eleven tables "Repair Table" makes, in its order.
const QStringList& TabelRepair();

// Makes sure a table and one column of it exist; with the key flag, a new
// column becomes the table's key. Answers the empty text.
QString BuatKolomTabel(const QString& tabel, const QString& kolom, bool kunci = false,
                       const QString& kataTipe = QString());

void RepairSemuaTabel();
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
// "Repair Table": all of the above in one transaction. Answers false when
// nothing could be written (no connection, a refused statement).
bool RepairTable();
void RutinKosong();
