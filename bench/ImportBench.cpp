// Importing a sheet of 10,000 cash accounts, each figure paired with its
// bare work: the whole screen path (open the file, preview the sheet,
// confirm, write) against reading the sheet with the bare library of its
// format and inserting its rows with one prepared statement in one
// transaction; the write alone against the inserts alone; an import that
// changes every stored row against the same updates by hand. The screen
// path runs from the .xls file (against the .xls reader's walk of its
// records alone, the cells it gives before any sheet is made of them) and
// from the same rows as .xlsx (against minizip unpacking its parts and expat
// parsing them); the .xlsx read alone is paired with that unpack and parse
// alone.
#include "BenchSupport.h"
#include "core/Excel.h"
#include "masterdata/AaAkunKasImport.h"
#include "screens/ImportData.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Workbook.h"
#include "platform/Xls.h"
#include "platform/XlsBiff.h"

#include <QComboBox>
#include <QPushButton>
#include <expat.h>
#include <unzip.h>

#include <cstring>

namespace {

QString bigSheet() { return QStringLiteral(TULMIRA_FIXTURES "/xls/big.xls"); }

constexpr int kBaris = 10000;

// The rows of big.xls as an .xlsx, made once by the program's own writer:
// codes as text, balances as numbers.
QString bigXlsx()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    const platform::XlsSheet rows = platform::XlsFile(bigSheet()).readSheet(0);
    platform::Workbook book;
    platform::WorkbookSheet& sheet = book.addSheet(rows.name);
    for (int c = 0; c < rows.columns.size(); ++c)
        sheet.setText(1, c + 1, rows.columns[c]);
    for (int r = 0; r < rows.rowCount(); ++r) {
        sheet.setText(r + 2, 1, rows.text(r, 0));
        sheet.setText(r + 2, 2, rows.text(r, 1));
        sheet.setNumber(r + 2, 3, rows.text(r, 2).toDouble());
    }
    const QString target = QDir(folderBench().path()).filePath(QStringLiteral("big.xlsx"));
    if (book.save(target))
        path = target;
    return path;
}

// Reading the sheet alone.
void ReadSheet10000Rows(benchmark::State& state, QString (*file)())
{
    const QString path = file();
    for (auto _ : state) {
        const platform::XlsFile book(path);
        if (book.readSheet(0).rowCount() != 10000)
            state.SkipWithError("the sheet did not read");
    }
}
BENCHMARK_CAPTURE(ReadSheet10000Rows, xls, bigSheet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadSheet10000Rows, xlsx, bigXlsx)->Unit(benchmark::kMillisecond);

void freshDatabase()
{
    static bool made = false;
    if (made)
        return;
    databaseBaru(QStringLiteral("import.accdb"));
    made = true;
}

void emptyAccounts() { KoneksiDB.exec(QStringLiteral("DELETE FROM AkunKas")); }

// The preview rows of the big sheet, as the screen hands them over.
QVector<QStringList> previewRows()
{
    std::unique_ptr<platform::XlsFile> buku;
    if (BukaExcel(bigSheet(), buku) != 0)
        return {};
    db::RecordSet rs = BacaExcel(buku.get(), QStringLiteral("Sheet1"));
    QVector<QStringList> rows;
    for (int r = 0; r < rs.count(); ++r) {
        const QVariantList& rec = rs.row(r);
        rows << QStringList{QString::number(r + 1), rec.value(0).toString(), rec.value(1).toString(),
                            rec.value(2).toString()};
    }
    return rows;
}

// The sheet's cells as UTF-8 texts (the title row left out), as the .xls
// reader's walk of the file's records gives them, put in rows by hand.
QList<QList<QByteArray>> bacaXlsBare()
{
    QFile f(bigSheet());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    const platform::BiffBook book(bytes, bigSheet());
    const platform::SheetCells cells = book.readCells(0);
    QList<QList<QByteArray>> rows;
    for (const platform::SheetCell& c : cells.cells) {
        if (c.row == 0)
            continue;
        while (rows.size() < qsizetype(c.row))
            rows.append(QList<QByteArray>(3));
        if (c.col < 3)
            rows[c.row - 1][c.col] = QByteArray(cells.text.constData() + c.start, c.size);
    }
    return rows;
}

// One part of a zip, unpacked whole by minizip; empty when it cannot be.
QByteArray bagianZip(unzFile zip, const char* nama)
{
    QByteArray data;
    unz_file_info64 info{};
    if (unzLocateFile(zip, nama, 0) != UNZ_OK
        || unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || unzOpenCurrentFile(zip) != UNZ_OK)
        return data;
    data.resize(qsizetype(info.uncompressed_size));
    const int dibaca = unzReadCurrentFile(zip, data.data(), unsigned(data.size()));
    if (unzCloseCurrentFile(zip) != UNZ_OK || dibaca != data.size())
        data.clear();
    return data;
}

// What expat hands the handlers below while it parses the shared strings
// and then the worksheet.
struct XmlBare {
    std::vector<QByteArray> bersama;
    QList<QList<QByteArray>> baris;
    QByteArray teks;          // the text of the <t> runs of an <si>, or of a <v>
    bool ambil = false;       // inside such a text
    int fonetik = 0;          // inside a phonetic hint, whose text is none
    bool selBersama = false;  // the cell holds a shared string's number
    int kolom = 0;            // the cell's column, from 0
};

void XMLCALL mulaiBersama(void* data, const XML_Char* nama, const XML_Char**)
{
    auto* x = static_cast<XmlBare*>(data);
    if (std::strcmp(nama, "si") == 0)
        x->teks.clear();
    else if (std::strcmp(nama, "rPh") == 0)
        ++x->fonetik;
    else if (std::strcmp(nama, "t") == 0)
        x->ambil = x->fonetik == 0;
}

void XMLCALL akhirBersama(void* data, const XML_Char* nama)
{
    auto* x = static_cast<XmlBare*>(data);
    if (std::strcmp(nama, "si") == 0)
        x->bersama.push_back(x->teks);
    else if (std::strcmp(nama, "rPh") == 0)
        --x->fonetik;
    x->ambil = false;
}

void XMLCALL mulaiSheet(void* data, const XML_Char* nama, const XML_Char** atribut)
{
    auto* x = static_cast<XmlBare*>(data);
    if (std::strcmp(nama, "row") == 0) {
        x->baris.append(QList<QByteArray>());
    } else if (std::strcmp(nama, "c") == 0) {
        x->selBersama = false;
        x->kolom = int(x->baris.isEmpty() ? 0 : x->baris.last().size());
        x->teks.clear();
        for (const XML_Char** a = atribut; *a; a += 2) {
            if (std::strcmp(a[0], "t") == 0) {
                x->selBersama = std::strcmp(a[1], "s") == 0;
            } else if (std::strcmp(a[0], "r") == 0) {
                int c = 0;
                for (const char* p = a[1]; *p >= 'A' && *p <= 'Z'; ++p)
                    c = c * 26 + (*p - 'A' + 1);
                x->kolom = c - 1;
            }
        }
    } else if (std::strcmp(nama, "v") == 0) {
        x->ambil = true;
    }
}

void XMLCALL akhirSheet(void* data, const XML_Char* nama)
{
    auto* x = static_cast<XmlBare*>(data);
    x->ambil = false;
    if (std::strcmp(nama, "c") != 0 || x->baris.isEmpty())
        return;
    QList<QByteArray>& sel = x->baris.last();
    while (sel.size() < x->kolom)
        sel << QByteArray();
    if (x->selBersama) {
        const size_t i = size_t(x->teks.toULong());
        sel << (i < x->bersama.size() ? x->bersama[i] : QByteArray());
    } else {
        sel << x->teks;
    }
}

void XMLCALL teksXml(void* data, const XML_Char* s, int n)
{
    auto* x = static_cast<XmlBare*>(data);
    if (x->ambil)
        x->teks.append(s, n);
}

bool parseXml(const QByteArray& bagian, XmlBare& x, XML_StartElementHandler mulai, XML_EndElementHandler akhir)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &x);
    XML_SetElementHandler(parser, mulai, akhir);
    XML_SetCharacterDataHandler(parser, teksXml);
    const bool ok = XML_Parse(parser, bagian.constData(), int(bagian.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

// The same sheet's cells from its .xlsx (the title row left out): its
// shared strings and its worksheet, named as the program's writer names
// them, unpacked by minizip and parsed by expat; a text cell's shared
// string resolved, a number as the file writes it.
QList<QList<QByteArray>> bacaXlsxBare()
{
    XmlBare x;
    unzFile zip = unzOpen64(QFile::encodeName(bigXlsx()).constData());
    if (!zip)
        return {};
    const QByteArray bersama = bagianZip(zip, "xl/sharedStrings.xml");
    const QByteArray sheet = bagianZip(zip, "xl/worksheets/sheet1.xml");
    unzClose(zip);
    if (!parseXml(bersama, x, mulaiBersama, akhirBersama) || !parseXml(sheet, x, mulaiSheet, akhirSheet))
        return {};
    if (!x.baris.isEmpty())
        x.baris.removeFirst();
    return x.baris;
}

// Whether the bare .xlsx read gives the cells the bare .xls read gives: the
// same texts, the same numbers.
bool bareXlsxSamaDenganXls()
{
    const QList<QList<QByteArray>> xlsx = bacaXlsxBare();
    const QList<QList<QByteArray>> xls = bacaXlsBare();
    if (xlsx.size() != xls.size())
        return false;
    for (qsizetype r = 0; r < xls.size(); ++r) {
        if (xlsx[r].size() != xls[r].size() || xlsx[r][0] != xls[r][0] || xlsx[r][1] != xls[r][1]
            || xlsx[r][2].toDouble() != xls[r][2].toDouble())
            return false;
    }
    return true;
}

// The .xlsx read alone against its bare unpack and parse.
void ReadXlsxAgainstBare10000Rows(benchmark::State& state)
{
    const QString path = bigXlsx();
    if (!bareXlsxSamaDenganXls()) {
        state.SkipWithError("the bare .xlsx read does not give the sheet's cells");
        return;
    }
    ukurBerpasangan(
        state,
        [] {
            if (bacaXlsxBare().size() != kBaris)
                qFatal("minizip and expat did not read the sheet");
        },
        [&] {
            const platform::XlsFile book(path);
            if (book.readSheet(0).rowCount() != kBaris)
                qFatal("the sheet did not read");
        });
}
BENCHMARK(ReadXlsxAgainstBare10000Rows)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The rows stepped through one prepared statement in one transaction; an
// update names its row by the last value (?3 = Kode).
void tulisBare(const char* sql, const QList<QList<QByteArray>>& rows)
{
    sqlite3* db = KoneksiDB.raw();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const QList<QByteArray>& sel : rows) {
        for (int c = 0; c < sel.size(); ++c)
            sqlite3_bind_text(st, c + 1, sel[c].constData(), int(sel[c].size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
}

// The whole screen path from `file` against `baca` (the bare read of the
// same file) and the bare inserts.
void ImportScreen10000Rows(benchmark::State& state, QString (*file)(), QList<QList<QByteArray>> (*baca)())
{
    freshDatabase();
    platform::MessageScript::enable();
    platform::FileDialogScript::enable();
    const auto siapkan = [] {
        emptyAccounts();
        platform::MessageScript::clear();
    };
    const auto bare = [baca] {
        const QList<QList<QByteArray>> rows = baca();
        tulisBare("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, ?)", rows);
        if (rows.size() != kBaris)
            qFatal("the bare read did not read the sheet");
    };
    const QString path = file();
    const auto kerja = [&] {
        AaAkunKasImport screen;
        screen.resize(1200, 800);
        screen.show();
        platform::FileDialogScript::answer(path);
        screen.findChild<QPushButton*>(QStringLiteral("CmdCari"))->click();
        screen.findChild<QComboBox*>(QStringLiteral("cmbSheets"))->setCurrentIndex(0);
        platform::MessageScript::answer(platform::MsgAnswer::Yes);
        screen.findChild<QPushButton*>(QStringLiteral("CmdProses"))->click();
    };
    ukurBerpasangan(state, bare, kerja, {}, siapkan);
    if (KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM AkunKas")).toInt() != kBaris)
        state.SkipWithError("the screen did not store every row");
}
BENCHMARK_CAPTURE(ImportScreen10000Rows, xls, bigSheet, bacaXlsBare)
    ->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportScreen10000Rows, xlsx, bigXlsx, bacaXlsxBare)
    ->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// The preview rows written into emptied accounts, paired with `bare` over
// the same rows as the bare .xls read gives them.
void ukurTulis(benchmark::State& state, const std::function<void(const QList<QList<QByteArray>>&)>& bare)
{
    freshDatabase();
    const QVector<QStringList> rows = previewRows();
    const QList<QList<QByteArray>> mentah = bacaXlsBare();
    if (rows.size() != kBaris || mentah.size() != kBaris) {
        state.SkipWithError("big.xls did not read");
        return;
    }
    ukurBerpasangan(
        state, [&] { bare(mentah); },
        [&] {
            const HasilImport h =
                SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, QStringLiteral("NORMAL"), rows);
            if (h.gagal() || h.ditambah != kBaris)
                qFatal("import failed");
        },
        {}, emptyAccounts);
}

void ImportWrite10000Rows(benchmark::State& state)
{
    ukurTulis(state, [](const QList<QList<QByteArray>>& mentah) {
        tulisBare("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, ?)", mentah);
    });
}
BENCHMARK(ImportWrite10000Rows)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// The rows stepped as above, each first looked up by its key with a second
// prepared statement, as an import must do to choose between adding a row
// and changing one.
void tulisBareDenganCari(const QList<QList<QByteArray>>& rows)
{
    sqlite3* db = KoneksiDB.raw();
    sqlite3_stmt* cari = nullptr;
    sqlite3_stmt* tambah = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, Kode FROM AkunKas WHERE Kode = ? ORDER BY rowid LIMIT 1", -1, &cari,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, ?)", -1, &tambah, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const QList<QByteArray>& sel : rows) {
        sqlite3_bind_text(cari, 1, sel[0].constData(), int(sel[0].size()), SQLITE_TRANSIENT);
        const bool ada = sqlite3_step(cari) == SQLITE_ROW;
        sqlite3_reset(cari);
        if (ada)
            qFatal("the accounts were not emptied");
        for (int c = 0; c < sel.size(); ++c)
            sqlite3_bind_text(tambah, c + 1, sel[c].constData(), int(sel[c].size()), SQLITE_TRANSIENT);
        sqlite3_step(tambah);
        sqlite3_reset(tambah);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(cari);
    sqlite3_finalize(tambah);
}

// The write alone against inserts that each look their key up first: the
// import's own overhead beyond the lookup every row needs.
void ImportWriteWithLookup10000Rows(benchmark::State& state)
{
    ukurTulis(state, tulisBareDenganCari);
    if (KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM AkunKas")).toInt() != kBaris)
        state.SkipWithError("not every row was stored");
}
BENCHMARK(ImportWriteWithLookup10000Rows)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// The same rows when every one of them changes a stored row.
void ImportUpdate10000Rows(benchmark::State& state)
{
    freshDatabase();
    const QVector<QStringList> rows = previewRows();
    const QList<QList<QByteArray>> mentah = bacaXlsBare();
    emptyAccounts();
    SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, QStringLiteral("NORMAL"), rows);
    ukurBerpasangan(
        state, [&] { tulisBare("UPDATE AkunKas SET Nama = ?2, Saldo = ?3 WHERE Kode = ?1", mentah); },
        [&] {
            const HasilImport h = SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::UpdateKolom1,
                                               QStringLiteral("UPDATE COLOM 1 BASED"), rows);
            if (h.gagal() || h.diubah != kBaris)
                qFatal("update failed");
        });
}
BENCHMARK(ImportUpdate10000Rows)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv);
}
