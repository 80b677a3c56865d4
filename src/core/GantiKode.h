#pragma once
// A register row's code is named by rows of other tables (a receipt names
// its contact and cash account, the journal its party). When an edit changes
// the code, those rows follow it in the same transaction, so none is left
// naming a code that no longer exists.
//
// The register dialogs stand below the transaction modules and cannot ask
// them which columns name a code: the program hands the list in once, when
// it starts, from the modules' own descriptions.

#include "platform/Db.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// A column of `tabel` naming a row of the register `induk` by the register's
// key column `kunciInduk` ("PenerimaanKas"."AkunKontakKode" names
// "AkunKontak"."Kode").
struct KolomRujukan {
    QString tabel;
    QString kolom;
    QString induk;
    QString kunciInduk;
};

// Sets where the columns naming a code come from (the program does it once,
// when it starts); an empty function leaves none.
void AturSumberRujukan(std::function<QVector<KolomRujukan>()> sumber);
// The columns naming a row of `induk` by its key column `kunciInduk`, each
// once (table and register names compare without regard to case).
QVector<KolomRujukan> RujukanKe(const QString& induk, const QString& kunciInduk = QStringLiteral("Kode"));

// Inside the caller's transaction, rewrites to `baru` every column naming the
// `induk` row coded `lama` (compared trimmed and without regard to case, as
// the saves look codes up). Nothing happens when the code stays exactly the
// same, nor for a `lama` of blanks only (rows naming no code are no row's); a
// change of capitals alone is a change. A transfer's journal rows name no
// contact and never follow. Answers the tables it may have changed, to
// announce after the commit. A table the database does not hold yet is
// passed over: it names nothing. `jumlahBaris`, when given, hears how many
// rows were rewritten.
QStringList GantiKodeRujukan(const db::Connection& koneksi, const QString& induk, const QString& lama,
                             const QString& baru, int* jumlahBaris = nullptr);

// The party of a transfer's two journal rows, written where another journal
// row names a contact ("MutasiKas", the category beside it the same word).
QString PihakMutasiKas();
// The codes no row of the register `induk` may take, new or renamed to it
// (compared as the register compares its codes): a contact's code
// "MutasiKas" would be taken for the party of every transfer.
QStringList KodeTerlarang(const QString& induk);
// Why a row of the register `induk` may not take the code `kode` (trimmed),
// new or renamed to it: one of KodeTerlarang() in any capitals of A-Z.
// Empty when it may.
QString AlasanKodeTerlarang(const QString& induk, const QString& kode);
