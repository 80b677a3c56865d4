#pragma once
// One entry of a zip file unpacked, for the .xlsx reader and whoever reads
// back a workbook: within limits, since a part of a damaged or hostile file
// may claim any size and unpack to any size.
//
// A part of the zip may unpack to at most ZipPartLimit bytes, and beyond
// ZipPartFree bytes to at most ZipPartRatio times the packed bytes it
// really takes (whatever sizes the file states): a
// workbook of a million rows of the program's own export passes, a file
// made to unpack to gigabytes is too large.

#include <QByteArray>
#include <QString>

namespace platform {

constexpr qint64 ZipPartLimit = qint64(1536) << 20;
constexpr qint64 ZipPartFree = qint64(32) << 20;
constexpr qint64 ZipPartRatio = 100;

// The bytes of one entry of a zip file (its name matched without regard to
// case). False, with *why, when the file is no zip, the entry is missing,
// encrypted, damaged, or would unpack to more than the limits above.
enum class ZipFailure { None, NotAZip, Missing, Encrypted, Damaged, TooBig };
bool readZipEntry(const QString& zipPath, const QString& entry, QByteArray* data, ZipFailure* why = nullptr);

}  // namespace platform
