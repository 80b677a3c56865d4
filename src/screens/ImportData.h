#pragma once
// Writing previewed sheet rows into a master table: the part of the two
// import screens that touches the database, kept apart from the widgets so
// both screens share it and it can be measured on its own. The rights, the
// modes, a cell's text and the messages are in ImportData.cpp; the writing is
// in PenulisImport.cpp, with what it keeps as it writes in ImportBlok.h.
//
// A preview row holds the row's number in the sheet in cell 0 and the texts
// of the import columns in cells 1..n, in the order of TabelImport::kolom.
// Column 1 is always `Kode`, column 2 `Nama`.

#include "platform/Db.h"
#include "platform/Xls.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// What one import screen brings in: its table, its title and its columns
// (the template's first row, the preview's headers, the sheet's column names
// and the table's columns, all in this order).
struct TabelImport {
    QString tabel;
    QString judul;
    QStringList kolom;
    // The balance columns among them: a cell there must be a plain decimal
    // number (or empty), and is stored as one.
    QStringList kolomJumlah;
    // The module whose rights govern the table: its add right
    // (modul + "A") adds rows, its edit right (modul + "B") changes them.
    QString modul;
};

// The rights of the logged-in user over an import's table, asked when the
// import writes.
struct HakImport {
    bool tambah = false;
    bool ubah = false;
    // The database's words when the rights could not be read (no server
    // answered): refused, but not for the user's rights.
    QString takTerbaca;
    bool ada() const { return tambah || ubah; }
};
HakImport BacaHakImport(const TabelImport& tabel);
// The message that refuses an import to a user with neither right.
QString PesanTanpaHakImport(const TabelImport& tabel);

enum class ModeImport {
    TidakDikenal,
    Normal,        // "NORMAL": rows found by `Kode`
    UpdateKolom1,  // "UPDATE COLOM 1 BASED": the same as NORMAL
    UpdateKolom2,  // "UPDATE COLOM 2 BASED": rows found by `Nama`
};

// The texts of the mode box, in list order.
QStringList TeksModeImport();
// The mode a text names, trimmed and without regard to case.
ModeImport BacaModeImport(const QString& teks);
// Index (0-based, among the import columns) of the column a mode finds rows
// by; -1 for an unknown mode.
int KolomKunciImport(ModeImport mode);

struct BarisTidakDisimpan {
    QString nomor;   // the row's number in the preview
    QString alasan;  // why, in words for the user
};

// A row whose key (its Kode; its Nama in mode 2) repeats an earlier row of
// the same sheet: it found the row that one stored, and replaced it.
struct BarisBerulang {
    QString nomor;      // the row's number in the preview
    QString nomorAwal;  // the earlier row's, the one replaced
    QString kolom;      // the key column
    QString kunci;      // the row's key, trimmed
};

// A row that found a stored row and gave it another Kode (another text, or
// the same in other capitals): the rows of other tables naming the old code
// were rewritten to the new one with it.
struct KodeDiganti {
    QString nomor;      // the row's number in the preview
    QString lama;       // the Kode the row held
    QString baru;       // the sheet's Kode
    int barisLain = 0;  // rows of other tables rewritten
};

struct HasilImport {
    ModeImport mode = ModeImport::TidakDikenal;
    QString teksMode;            // the mode text as typed
    int jumlahBaris = 0;         // preview rows handed in
    int ditambah = 0;            // new table rows
    int diubah = 0;              // rows stored before the import, changed
    // Rows that replaced what an earlier row of the sheet stored, in order.
    QVector<BarisBerulang> berulang;
    // Codes renamed, in order (a row may rename a code an earlier row gave).
    QVector<KodeDiganti> kodeDiganti;
    QVector<BarisTidakDisimpan> ditolak;
    // Set when the user may neither add nor change the table's rows: then
    // nothing was written.
    QString tanpaHak;
    // Set when the database refused the import as a whole: then nothing was
    // stored (the transaction rolled back) and the counts above mean nothing.
    QString galat;
    // The connection to the server broke while the import was committed and
    // the server could not be asked afterwards: it may be stored whole.
    bool tidakPasti = false;

    bool gagal() const { return !galat.isEmpty(); }
    int disimpan() const { return ditambah + diubah + static_cast<int>(berulang.size()); }
    int tidakDisimpan() const { return jumlahBaris - disimpan(); }
};

// The most characters an import cell may hold: a longer one refuses its row
// (the widest text column holds 250, so no such cell is a mistake of
// typing). The preview keeps a longer cell cut to one character more, so
// the row is still refused, and nothing of millions of characters is held,
// painted or quoted.
constexpr int PanjangSelImport = 4000;
// The start of a cell's UTF-8 text that holds the whole of it when it has at
// most PanjangSelImport + 1 characters (UTF-16 units), else just more than
// PanjangSelImport of them; cut between characters.
QByteArrayView PotongSelImport(QByteArrayView utf8);

// The rows an import writes, read cell by cell where they are kept (the
// preview's own buffers), so no copy of every row is made first. Cell 0 is
// the row's number in the preview, cells 1..n the texts of the import
// columns, in the order of TabelImport::kolom; a cell a row does not have
// reads as the empty text.
class BarisImport {
public:
    virtual ~BarisImport() = default;
    virtual int jumlah() const = 0;
    virtual QString sel(int baris, int kolom) const = 0;
    // The same cell's UTF-8 bytes into *utf8, where the rows hold them so
    // (valid while the rows stay as they are); false where they do not.
    virtual bool utf8(int baris, int kolom, QByteArrayView* utf8) const
    {
        Q_UNUSED(baris);
        Q_UNUSED(kolom);
        Q_UNUSED(utf8);
        return false;
    }
};

// Writes the rows in one transaction: each row is looked up by the mode's key
// column (without NULs, trimmed, first 200 characters; an empty key finds
// nothing); a found row takes every non-empty cell (without NULs, trimmed),
// a row not found is added when it has a `Kode`. A found row given another
// `Kode` (by its `Nama` in mode 2, or in other capitals) is renamed as its
// register's dialog renames it: every row of another table naming the old
// code takes the new one, in the same transaction, and the rows are written
// in the sheet's order, so a later row may rename the code an earlier one
// gave or freed. A row that finds a row an earlier row of the sheet stored
// (its key repeats that row's, as the table compares keys) replaces it too,
// and is named among the repeated rows, not counted as changed. The user's
// rights are asked first: a row is added only with the table's add right and
// changed only with its edit right; with neither, nothing is written. A row
// that cannot be stored (blank, a new row without `Kode`, a `Kode` that
// another row has, a balance that is not a number, a cell the sheet holds
// something in that the reader could not read, a cell of more than
// PanjangSelImport characters, a row the user has no right to write) is left
// out and named in the result; the others are committed together, and then
// the lists of every table written (the renamed rows' too) hear of it. Any
// database failure rolls back the whole import. `jenis`, when it holds one
// kind per import column of every row (row by row), tells what each cell was
// in the sheet: a balance from a number cell is taken as the number it is,
// one typed as text is checked as typed; without it every cell counts as
// typed text. `kemajuan`, when given, hears the number of rows done every few
// hundred rows.
HasilImport SimpanImport(const db::Connection& koneksi, const TabelImport& tabel, ModeImport mode,
                         const QString& teksMode, const BarisImport& baris,
                         const std::vector<platform::CellKind>& jenis = {},
                         const std::function<void(int selesai)>& kemajuan = {});
// The same for rows held as lists of texts, one list per row.
HasilImport SimpanImport(const db::Connection& koneksi, const TabelImport& tabel, ModeImport mode,
                         const QString& teksMode, const QVector<QStringList>& baris,
                         const std::vector<platform::CellKind>& jenis = {},
                         const std::function<void(int selesai)>& kemajuan = {});

// The message of an import the database refused as a whole (gagal()).
QString PesanImportGagal(const HasilImport& hasil);

// The closing message of an import that ran: "Import sudah dilakukan    ",
// how many rows were stored, how many were not and which, which rows
// replaced an earlier row of the sheet, and which codes were renamed (at
// most `batasDaftar` named in each list, the rest counted).
QString PesanPenutupImport(const HasilImport& hasil, int batasDaftar = 20);
