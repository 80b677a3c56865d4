#include "core/Excel.h"

#include <new>

int BukaExcel(const QString& path, std::unique_ptr<platform::XlsFile>& buku)
{
    // What the workbook before took is let go before the next one is read.
    buku.reset();
    try {
        buku = std::make_unique<platform::XlsFile>(path);
        return 0;
    } catch (const platform::XlsError& e) {
        return e.code();
    } catch (const std::bad_alloc&) {
        // Whatever the file asked for is let go with the failed opening.
        return platform::XlsError::OutOfMemory;
    }
}

platform::XlsSheet BacaSheetExcel(const platform::XlsFile* buku, const QString& nama)
{
    if (!buku)
        throw platform::XlsError(platform::XlsError::NoWorkbookOpen,
                                 QStringLiteral("No workbook is open to read \"%1\"").arg(nama));
    return buku->readSheet(nama);
}

db::RecordSet BacaExcel(const platform::XlsFile* buku, const QString& nama)
{
    const platform::XlsSheet sheet = BacaSheetExcel(buku, nama);
    QVector<QVariantList> rows;
    rows.reserve(sheet.rowCount());
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QVariantList row;
        row.reserve(sheet.columns.size());
        for (int c = 0; c < sheet.columns.size(); ++c) {
            const QString cell = sheet.text(r, c);
            row << (cell.isEmpty() ? QVariant() : QVariant(cell));
        }
        rows << std::move(row);
    }
    return db::RecordSet(sheet.columns, std::move(rows));
}
