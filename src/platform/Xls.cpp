#include "platform/Xls.h"

#include "platform/Xlsx.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <freexl.h>

#include <algorithm>
#include <cmath>

namespace platform {

XlsError::XlsError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code)
{
}

QString plainDecimal(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral("0");  // also for -0
    // Round to what a spreadsheet shows first, so 0.1 + 0.2 reads "0.3",
    // then write the shortest decimal of that without an exponent.
    const double shown = QString::number(value, 'g', 15).toDouble();
    return QString::number(shown, 'f', QLocale::FloatingPointShortest);
}

int XlsSheet::indexOf(const QString& column) const
{
    const QString wanted = column.trimmed();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString XlsSheet::field(int row, const QString& column) const
{
    const int col = indexOf(column);
    if (row < 0 || row >= rows.size() || col < 0)
        return {};
    return rows[row].value(col);
}

namespace {

QString freexlMessage(int rc)
{
    switch (rc) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("file tidak dapat dibuka");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("memori tidak cukup");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return QStringLiteral("bukan workbook .xls");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("file tidak berisi workbook .xls");
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("workbook rusak berat");
    default:
        return QStringLiteral("workbook rusak atau bukan workbook .xls");
    }
}

[[noreturn]] void fail(int code, const QString& path, const QString& why)
{
    throw XlsError(code, QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(path, why));
}

QString cellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return plainDecimal(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:  // FREEXL_CELL_NULL and anything FreeXL may add
        return {};
    }
}

bool filled(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
    case FREEXL_CELL_DOUBLE:
        return true;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value && *cell.value.text_value;
    default:
        return false;
    }
}

// A workbook saved with a password is an OLE file holding the encrypted
// package instead of a workbook stream; FreeXL only sees no workbook.
bool encryptedPackage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (f.read(8) != signature)
        return false;
    const QString name = QStringLiteral("EncryptedPackage");
    const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    // The directory sits anywhere in the file; an encrypted workbook is
    // small enough to look through whole.
    constexpr qint64 limit = 64 << 20;
    return f.size() <= limit && f.readAll().contains(utf16);
}

// The used range of a sheet's filled cells: its first row names the
// columns, the rows under it are the data rows, all as wide as the header.
XlsSheet sheetFromCells(const QString& name, std::vector<SheetCell> cells)
{
    XlsSheet sheet;
    sheet.name = name;
    if (cells.empty())
        return sheet;
    unsigned firstRow = cells.front().row, lastRow = firstRow;
    unsigned firstCol = cells.front().col, lastCol = firstCol;
    for (const SheetCell& cell : cells) {
        firstRow = std::min(firstRow, cell.row);
        lastRow = std::max(lastRow, cell.row);
        firstCol = std::min(firstCol, cell.col);
        lastCol = std::max(lastCol, cell.col);
    }
    const qsizetype width = qsizetype(lastCol - firstCol) + 1;
    QVector<QStringList> grid(qsizetype(lastRow - firstRow) + 1, QStringList(width));
    for (SheetCell& cell : cells)
        grid[cell.row - firstRow][cell.col - firstCol] = std::move(cell.text);
    for (qsizetype c = 0; c < width; ++c) {
        const QString header = grid.first().at(c).trimmed();
        sheet.columns << (header.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : header);
    }
    grid.removeFirst();
    sheet.rows = std::move(grid);
    return sheet;
}

}  // namespace

XlsFile::XlsFile(const QString& path) : path_(path)
{
    const QFileInfo info(path);
    // FreeXL would happily fopen a folder; say what is wrong instead.
    if (path.isEmpty() || !info.exists())
        fail(XlsError::NotAFile, path, QStringLiteral("file tidak ada"));
    if (!info.isFile())
        fail(XlsError::NotAFile, path, QStringLiteral("bukan file"));

    // A zip is an .xlsx workbook (or nothing readable), whatever its name.
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("PK\x03\x04", 4)) {
            xlsx_ = std::make_unique<XlsxBook>(path);
            sheetNames_ = xlsx_->sheetNames();
            return;
        }
    }

    const QByteArray encoded = QFile::encodeName(path);
    const void* handle = nullptr;
    const int rc = freexl_open(encoded.constData(), &handle);
    if (rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);  // FreeXL wants a close even after a failed open
        if (encryptedPackage(path))
            fail(XlsError::PasswordProtected, path, QStringLiteral("workbook dilindungi password"));
        fail(rc, path, freexlMessage(rc));
    }
    // FreeXL answers OK without a handle for an encrypted workbook.
    if (!handle)
        fail(XlsError::PasswordProtected, path, QStringLiteral("workbook dilindungi password"));
    handle_ = handle;

    try {
        unsigned int protection = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK
            && protection == FREEXL_BIFF_OBFUSCATED)
            fail(XlsError::PasswordProtected, path, QStringLiteral("workbook dilindungi password"));

        unsigned int count = 0;
        int r = freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count);
        if (r != FREEXL_OK)
            fail(r, path, freexlMessage(r));
        for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
            const char* name = nullptr;
            r = freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name);
            if (r != FREEXL_OK)
                fail(r, path, freexlMessage(r));
            sheetNames_ << (name ? QString::fromUtf8(name) : QString());
        }
    } catch (...) {
        freexl_close(handle_);
        handle_ = nullptr;
        throw;
    }
}

XlsFile::~XlsFile()
{
    if (handle_)
        freexl_close(handle_);
}

int XlsFile::sheetIndex(const QString& name) const
{
    int i = static_cast<int>(sheetNames_.indexOf(name));
    if (i >= 0)
        return i;
    for (i = 0; i < sheetNames_.size(); ++i) {
        if (sheetNames_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    // The spreadsheet driver names a sheet's table "Name$", quoted when the
    // name holds blanks: accept those forms of a name we have.
    QString bare = name;
    if (bare.size() >= 2 && bare.startsWith(QLatin1Char('\'')) && bare.endsWith(QLatin1Char('\'')))
        bare = bare.mid(1, bare.size() - 2);
    if (!bare.endsWith(QLatin1Char('$')))
        return -1;
    bare.chop(1);
    for (i = 0; i < sheetNames_.size(); ++i) {
        if (sheetNames_[i].compare(bare, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

XlsSheet XlsFile::readSheet(const QString& name) const
{
    const int index = sheetIndex(name);
    if (index < 0)
        throw XlsError(XlsError::SheetNotFound,
                       QStringLiteral("The workbook \"%1\" has no sheet \"%2\"").arg(path_, name));
    return readSheet(index);
}

XlsSheet XlsFile::readSheet(int index) const
{
    if (index < 0 || index >= sheetNames_.size())
        throw XlsError(XlsError::SheetNotFound,
                       QStringLiteral("The workbook \"%1\" has no sheet number %2").arg(path_).arg(index + 1));

    if (xlsx_)
        return sheetFromCells(sheetNames_[index], xlsx_->readCells(index));

    // One FreeXL handle reads one worksheet at a time.
    int rc = freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index));
    unsigned int rowCount = 0;
    unsigned short colCount = 0;
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(handle_, &rowCount, &colCount);
    if (rc != FREEXL_OK)
        fail(rc, path_, freexlMessage(rc));

    // FreeXL gives the dimensions as counts (one past the last row and
    // column), which may cover far more than the filled cells: only the
    // filled ones are kept.
    std::vector<SheetCell> cells;
    for (unsigned int r = 0; r < rowCount; ++r) {
        for (unsigned short c = 0; c < colCount; ++c) {
            FreeXL_CellValue cell;
            cell.type = FREEXL_CELL_NULL;
            const int got = freexl_get_cell_value(handle_, r, c, &cell);
            if (got != FREEXL_OK)
                fail(got, path_, freexlMessage(got));
            if (filled(cell))
                cells.push_back({r, c, cellText(cell)});
        }
    }
    return sheetFromCells(sheetNames_[index], std::move(cells));
}

}  // namespace platform
