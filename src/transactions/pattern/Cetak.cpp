/*
 * Turns a DataCetak into calls on a platform::Printer. Cetak() picks the layout, and the two
 * receipt layouts share the helpers for font, heading, lines, blocks and footer, each on a printer
 * of its own that endDoc() finishes. Heading and footer texts and the user's name are globals read
 * while the receipt is built or printed. DataKuitansi() fills the fields of both receipts at once,
 * so the layout can be chosen afterwards; amounts stay typed text until a line formats them.
 */
#include "transactions/pattern/Cetak.h"

#include "core/Global.h"
#include "core/Teks.h"
#include "core/Tanggal.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "transactions/pattern/Uang.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

// Blanks instead of an empty text: an empty text takes no line on paper, while this leaves a
// visible gap under the heading.
const QString kLimaSpasi = QStringLiteral("     ");

// The font both receipts start with: the box's size, Arial, bold for the
// first heading line only.
void AturFont(platform::Printer& printer, const QString& fontSize)
{
    printer.setFontSize(Val(fontSize));
    printer.setFontName(QStringLiteral("Arial"));
    // Bold stays on until CetakHeader switches it off after its first line, so this must run
    // before the heading; otherwise the first line loses its bold.
    printer.setBold(true);
}

// Leaves bold off for the rest of the document; nothing after it in the two receipts turns it on
// again.
void CetakHeader(platform::Printer& printer)
{
    printer.printAt(1, HeaderNilai01);
    printer.setBold(false);
    printer.printAt(1, HeaderNilai02);
    printer.printAt(1, HeaderNilai03);
}

void CetakFooter(platform::Printer& printer)
{
    printer.printAt(1, HeaderNilai11);
    printer.printAt(1, HeaderNilai12);
    printer.printAt(1, HeaderNilai13);
}

void CetakBaris(platform::Printer& printer, const BarisCetak& baris, int lebarGaris)
{
    switch (baris.jenis) {
    case BarisCetak::Jenis::Teks:
        printer.printAt(1, baris.teks);
        break;
    case BarisCetak::Jenis::Garis:
        // A separator line carries no length of its own: the layout hands it in, so the same
        // BarisGaris() fits both paper widths.
        printer.printAt(1, QString(lebarGaris, QLatin1Char('-')));
        break;
    case BarisCetak::Jenis::Total:
        printer.printAt(1, baris.teks);
        printer.printAt(20, QStringLiteral(":"));
        printer.printAt(25, AngkaStruk(baris.jumlah));
        break;
    }
}

// A block whose condition holds: its title, its text, and the further line
// given.
void CetakBlok(platform::Printer& printer, const BlokCetak& blok, const QString& lanjutan = {})
{
    // The condition is tested, not the text: for an account left empty BlokAkun still builds the
    // text " - ", which would otherwise be printed under its title.
    if (blok.syarat.trimmed().isEmpty())
        return;
    printer.printAt(1, blok.judul);
    printer.printAt(1, blok.isi);
    if (!lanjutan.isEmpty())
        printer.printAt(1, lanjutan);
}

// The strict conversion of a typed amount to a currency value: the whole
// text (blanks around it allowed) must be a number, "," may group the
// thousands, "." is the decimal point. Every amount a save accepts (below
// 10^15) has its words, also past the old currency type's 922 trillion.
bool BacaMataUang(const QString& teks, double* hasil)
{
    // Commas are accepted anywhere after the first digit, without checking groups of three:
    // "1,250,000.50" and "1250,000.50" both give 1250000.5. A second "." finds no match, so
    // "1.250.000" is refused, while "1.250" is read as 1.25.
    static const QRegularExpression pola(
        QStringLiteral("^\\s*([+-]?)(\\d[\\d,]*)?(\\.\\d*)?([eE][+-]?\\d+)?\\s*$"));
    const QRegularExpressionMatch m = pola.match(teks);
    if (!m.hasMatch())
        return false;
    QString angka = m.captured(2);
    angka.remove(QLatin1Char(','));
    const QString pecahan = m.captured(3);
    // The fraction is captured with its point, so a size below 2 means no digit after it: "." and
    // "" fail here, while ".5" passes and is read as "0.5".
    if (angka.isEmpty() && pecahan.size() < 2)
        return false;  // no digit at all
    bool ok = false;
    double nilai = (m.captured(1) + (angka.isEmpty() ? QStringLiteral("0") : angka) + pecahan + m.captured(4))
                       .toDouble(&ok);
    // The exponent part lets a short text such as "1e20" exceed the limit, so the value is tested
    // and not the text's length. On every refusal *hasil stays as the caller set it.
    if (!ok || !std::isfinite(nilai) || std::fabs(nilai) >= 1e15)
        return false;
    // A currency value keeps four decimals.
    nilai = std::round(nilai * 10000.0) / 10000.0;
    *hasil = nilai;
    return true;
}

}  // namespace

BarisCetak BarisTeks(const QString& teks) { return {BarisCetak::Jenis::Teks, teks, {}}; }

BarisCetak BarisIsian(const QString& nama, const QString& nilai)
{
    return BarisTeks(nama + QStringLiteral(" = ") + nilai);
}

BarisCetak BarisGaris() { return {BarisCetak::Jenis::Garis, {}, {}}; }

BarisCetak BarisTotal(const QString& label, const QString& jumlah)
{
    return {BarisCetak::Jenis::Total, label, jumlah};
}

BlokCetak BlokAkun(const QString& judul, const QString& kode, const QString& nama)
{
    return {judul, kode + QStringLiteral(" - ") + nama, nama};
}

LayoutCetak PilihLayout(const QString& teksCetak)
{
    // Only the case is ignored: " kecil58" or "kecil 58" name no layout.
    const QString nama = teksCetak.toLower();
    if (nama == QLatin1String("kecil58"))
        return LayoutCetak::Kecil58;
    if (nama == QLatin1String("kecil"))
        return LayoutCetak::Kecil;
    if (nama == QLatin1String("suratjalan"))
        return LayoutCetak::SuratJalan;
    if (nama == QLatin1String("faktur"))
        return LayoutCetak::Faktur;
    return LayoutCetak::Kecil;
}

void Cetak(const DataCetak& data)
{
    switch (PilihLayout(data.cetak)) {
    case LayoutCetak::Kecil58:
        CetakKecil58(data);
        break;
    case LayoutCetak::Kecil:
        CetakKecil(data);
        break;
    case LayoutCetak::SuratJalan:
        // Only the font size is handed over; the document's own texts and amounts are not used by
        // this layout.
        CetakSuratJalan(data.fontSize);
        break;
    case LayoutCetak::Faktur:
        CetakFaktur();
        break;
    }
}

// The order of the calls is the order on paper. The blocks come after all of the module's lines,
// so a text that must stand below a block cannot go into data.baris.
void CetakKecil(const DataCetak& data)
{
    constexpr int lebar = 100;
    platform::Printer printer;
    AturFont(printer, data.fontSize);
    CetakHeader(printer);
    if (data.garisJudul)
        CetakBaris(printer, BarisGaris(), lebar);
    printer.printAt(1, data.judul);
    for (const BarisCetak& baris : data.baris)
        CetakBaris(printer, baris, lebar);
    for (const BlokPenuh& blok : data.blokPenuh)
        CetakBlok(printer, blok.blok, blok.lanjutan);
    if (data.garisPenutup)
        CetakBaris(printer, BarisGaris(), lebar);
    if (data.waktuCetak)
        printer.printAt(1, QStringLiteral("Cetak: ") + HariTanggalJam(platform::now()));
    CetakFooter(printer);
    printer.endDoc();
}

// Reads kata, isian, blok and total; judul, baris and the three switches belong to the full
// receipt and have no effect here.
void CetakKecil58(const DataCetak& data)
{
    constexpr int lebar = 15;
    platform::Printer printer;
    AturFont(printer, data.fontSize);
    CetakHeader(printer);
    printer.printAt(1, kLimaSpasi);
    printer.printAt(1, data.kata);
    for (const BarisCetak& baris : data.isian)
        CetakBaris(printer, baris, lebar);
    CetakBaris(printer, BarisGaris(), lebar);
    for (const BlokCetak& blok : data.blok)
        CetakBlok(printer, blok);
    for (const BarisCetak& baris : data.total)
        CetakBaris(printer, baris, lebar);
    CetakFooter(printer);
    printer.endDoc();
}

void CetakSuratJalan(const QString& fontSize)
{
    platform::Printer printer;
    printer.setFontSize(8);
    printer.setFontSize(Val(fontSize));
    printer.setFontName(QStringLiteral("Verdana"));
    printer.setBold(true);
    printer.setUnderline(true);
    // The size is read back from the printer, so the two points are added to the size it really
    // uses: with 10 in the box the title prints at 12, and the same step down returns to 10.
    printer.setFontSize(printer.fontSize() + 2);
    printer.printAt(30, QStringLiteral("SURAT JALAN"));
    printer.setFontSize(printer.fontSize() - 2);
    printer.setUnderline(false);
    printer.setBold(false);
    printer.endDoc();
}

void CetakFaktur() {}

// The labels bring their own colon and blank, so label and value are joined directly; a new label
// must end the same way. An amount that cannot be put into words leaves an empty entry in the
// list, which takes no line.
QVector<BarisCetak> BarisKuitansi(const Kuitansi& k)
{
    return {
        BarisIsian(QStringLiteral("Faktur"), k.faktur),
        BarisTeks(k.labelKontak + k.kontakKode + QStringLiteral("  ") + k.kontakNama),
        BarisTeks(QStringLiteral("Uang sejumlah: Rp. ") + Uang(k.jumlah)),
        BarisTeks(BarisTerbilang(k.jumlah)),
        BarisTeks(k.labelKeterangan + k.keterangan),
        BarisGaris(),
        BarisTeks(k.labelKas + k.kasKode + QStringLiteral(" ") + k.kasNama),
        BarisTeks(HariTanggal(k.tanggal)),
        BarisTeks(QStringLiteral("Operator: ") + NamaUser),
    };
}

// The switches for separators and print time keep their defaults, and blokPenuh stays empty; a
// dialog that differs changes the returned data before printing.
DataCetak DataKuitansi(const Kuitansi& k, const QString& cetak, const QString& fontSize)
{
    DataCetak data;
    data.cetak = cetak;
    data.fontSize = fontSize;
    data.judul = k.judul;
    data.baris = BarisKuitansi(k);
    data.kata = k.kata;
    // DialogBayar removes the operator's line by its beginning "Operator = ", so a change to this
    // label, or to the way BarisIsian joins, would bring that line back on its receipts.
    data.isian = {
        BarisIsian(QStringLiteral("Faktur"), k.faktur),
        BarisIsian(QStringLiteral("Tanggal"), TanggalPendek(k.tanggal)),
        BarisIsian(QStringLiteral("Keterangan"), k.keterangan),
        BarisIsian(QStringLiteral("Jumlah"), k.jumlah),
        BarisIsian(QStringLiteral("Operator"), k.operatorBox),
    };
    // The order matters to callers: DialogBayar inserts its own block at index 1, between the
    // contact and the cash account.
    data.blok = {
        BlokAkun(QStringLiteral("AkunKontak:"), k.kontakKode, k.kontakNama),
        BlokAkun(QStringLiteral("AkunKas:"), k.kasKode, k.kasNama),
    };
    data.total = {BarisTotal(QStringLiteral("TotalJumlah"), k.jumlah)};
    return data;
}

// With "1,500" the words are those of 1500; with "abc" or an empty box the result is empty.
QString BarisTerbilang(const QString& jumlah)
{
    double nilai = 0;
    if (!BacaMataUang(jumlah, &nilai))
        return {};
    return QStringLiteral("Terbilang: ") + Terbilang(nilai) + QStringLiteral(" Rupiah");
}

