#pragma once
// The printed layouts of every transaction dialog, written once. A dialog
// fills a DataCetak from its boxes at the moment of printing and calls
// Cetak(); the layout box's text chooses the layout:
//
//   "kecil58"     CetakKecil58     narrow receipt: "Label = value" lines, blocks, totals
//   "kecil"       CetakKecil       full receipt: title, the module's lines, print time
//   "suratjalan"  CetakSuratJalan  the title "SURAT JALAN" alone
//   "faktur"      CetakFaktur      nothing
//   anything else CetakKecil
//
// compared after lower-casing the whole text, blanks kept. Every layout starts
// with the heading lines (the first in bold) and ends with the footer lines of
// the settings table; an empty heading or footer line takes no line on paper.
// Plain receipt families fill everything with DataKuitansi(); the others
// start from it or fill the fields themselves.

#include <QDateTime>
#include <QString>
#include <QVector>

// One line of a layout: a text at column 1, a separator (100 dashes in the
// full layout, 15 in the narrow one), or a total line: the label at column 1,
// ":" at column 20 and the amount by AngkaStruk at column 25.
struct BarisCetak {
    enum class Jenis { Teks, Garis, Total };
    Jenis jenis = Jenis::Teks;
    QString teks;    // the text; a total line's label
    QString jumlah;  // a total line's amount, as typed
};

BarisCetak BarisTeks(const QString& teks);
// "nama = nilai", the narrow receipt's way of showing a field.
BarisCetak BarisIsian(const QString& nama, const QString& nilai);
BarisCetak BarisGaris();
BarisCetak BarisTotal(const QString& label, const QString& jumlah);

// A block of the narrow receipt: its title line, then its text, printed only
// when `syarat` holds more than blanks.
struct BlokCetak {
    QString judul;   // "AkunKontak:"
    QString isi;     // "K0001 - Budi"
    QString syarat;  // usually the name
};

// A block of the full layout: a block as above, and a further line printed
// after its text (a transfer's balances); empty: none.
struct BlokPenuh {
    BlokCetak blok;
    QString lanjutan;
};

// The block of a contact or an account: judul, then kode + " - " + nama,
// printed when the name is not blank.
BlokCetak BlokAkun(const QString& judul, const QString& kode, const QString& nama);

struct DataCetak {
    // The dialog's two boxes: the layout name and the font size (read with
    // the lenient parse; a size that is not above 0 prints at 10).
    QString cetak;
    QString fontSize;

    // Full layout: heading lines, a separator, the title, the module's lines,
    // a separator, "Cetak: " with the time of printing, footer lines. A module
    // whose layout has no separator above the title, or none / no print time
    // at the end, switches them off.
    QString judul;
    QVector<BarisCetak> baris;
    // Blocks after the module's lines, each printed only when its condition
    // holds (a transfer's two accounts).
    QVector<BlokPenuh> blokPenuh;
    bool garisJudul = true;
    bool garisPenutup = true;
    bool waktuCetak = true;

    // Narrow layout: heading lines, five blanks, the module word, the field
    // lines, a separator, the blocks whose condition holds, the total lines,
    // footer lines.
    QString kata;
    QVector<BarisCetak> isian;
    QVector<BlokCetak> blok;
    QVector<BarisCetak> total;
};

enum class LayoutCetak { Kecil58, Kecil, SuratJalan, Faktur };

// The layout a layout box's text names.
LayoutCetak PilihLayout(const QString& teksCetak);

// Prints one document in the layout the data name (none for "faktur").
void Cetak(const DataCetak& data);

void CetakKecil(const DataCetak& data);
void CetakKecil58(const DataCetak& data);
// The title "SURAT JALAN" at column 30, Verdana bold underlined, two points
// above the given size.
void CetakSuratJalan(const QString& fontSize);
// The invoice layout has no content: no document is started.
void CetakFaktur();

// The receipt of a plain cash movement, as its dialog's boxes hold it.
struct Kuitansi {
    QString judul;  // "KUITANSI PENERIMAAN KAS", "TANDA BAYAR"
    QString kata;   // "PenerimaanKas", "PengeluaranKas"
    QString faktur;
    QDateTime tanggal;
    QString keterangan;
    QString jumlah;       // as typed
    QString operatorBox;  // the narrow receipt's "Operator = "
    QString labelKontak = QStringLiteral("Terima dari: ");
    QString kontakKode;
    QString kontakNama;
    QString labelKeterangan = QStringLiteral("Untuk: ");
    QString labelKas = QStringLiteral("Dibayar ke: ");
    QString kasKode;
    QString kasNama;
};

// The full layout's lines of a receipt: "Faktur = ", the contact (two blanks
// between code and name), "Uang sejumlah: Rp. ", "Terbilang: ", the
// description, a separator, the cash account (one blank), the date by
// HariTanggal and "Operator: " with the logged-in user.
QVector<BarisCetak> BarisKuitansi(const Kuitansi& k);

// Everything both receipts of a plain cash movement print: the lines above,
// and the narrow receipt's Faktur, Tanggal, Keterangan, Jumlah and Operator
// fields, the "AkunKontak:" and "AkunKas:" blocks and "TotalJumlah" with the
// transaction's amount.
DataCetak DataKuitansi(const Kuitansi& k, const QString& cetak, const QString& fontSize);

// "Terbilang: " + the amount in words + " Rupiah"; the empty text (which
// takes no line) when the amount text is not a number as a whole or not
// below 10^15. Thousands may be grouped by ",", "." is the decimal point.
QString BarisTerbilang(const QString& jumlah);

