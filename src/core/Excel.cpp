#include "core/Excel.h"

#include <QRegularExpression>

#include <new>

QString FileExcel;
std::shared_ptr<platform::XlsFile> KoneksiExcel;

int BukaExcel(const QString& path)
{
    KoneksiExcel.reset();
    try {
        KoneksiExcel = std::make_shared<platform::XlsFile>(path);
        return 0;
    } catch (const platform::XlsError& e) {
        return e.code();
    } catch (const std::bad_alloc&) {
        // Whatever the file asked for is let go with the failed opening.
        return platform::XlsError::OutOfMemory;
    }
}

namespace {

// "Select * From [name]" names the sheet between the brackets.
bool sheetOfQuery(const QString& sql, QString* name)
{
    static const QRegularExpression query(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+\[([^\[\]]*)\]\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = query.match(sql);
    if (m.hasMatch())
        *name = m.captured(1);
    return m.hasMatch();
}

bool looksLikeQuery(const QString& sql)
{
    static const QRegularExpression anyQuery(QStringLiteral(R"(^\s*select\s)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Sheet names cannot hold brackets.
    return anyQuery.match(sql).hasMatch() || sql.contains(QLatin1Char('['))
           || sql.contains(QLatin1Char(']'));
}

}  // namespace

platform::XlsSheet BacaSheetExcel(const QString& sql)
{
    QString name;
    const bool bareName = !sheetOfQuery(sql, &name);
    if (bareName)
        name = sql;
    if (!KoneksiExcel)
        throw platform::XlsError(platform::XlsError::NoWorkbookOpen,
                                 QStringLiteral("No workbook is open to read \"%1\"").arg(name));
    // Any other query is never run: at most it fails to name a sheet.
    if (bareName && KoneksiExcel->sheetIndex(name) < 0 && looksLikeQuery(sql))
        throw platform::XlsError(platform::XlsError::NotASheetQuery,
                                 QStringLiteral("Only a whole sheet can be read, not \"%1\"").arg(sql));
    return KoneksiExcel->readSheet(name);
}

db::RecordSet BacaExcel(const QString& sql)
{
    const platform::XlsSheet sheet = BacaSheetExcel(sql);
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
