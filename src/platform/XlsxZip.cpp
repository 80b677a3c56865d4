#include "platform/XlsxZip.h"

#include <QFile>

#include <unzip.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace platform {

namespace {

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

bool readCurrent(unzFile zip, QByteArray* data, ZipFailure* why)
{
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        *why = ZipFailure::Damaged;
        return false;
    }
    // Bit 0: the entry is encrypted with a zip password.
    if (info.flag & 1) {
        *why = ZipFailure::Encrypted;
        return false;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        *why = ZipFailure::Damaged;
        return false;
    }
    // What this entry may unpack to: a part made to unpack to gigabytes
    // stops here, before its bytes are all in memory.
    const qint64 limit = std::min<qint64>(
        ZipPartLimit, std::max<qint64>(ZipPartFree, qint64(std::min<ZPOS64_T>(info.compressed_size, ZipPartLimit))
                                                        * ZipPartRatio));
    if (info.uncompressed_size > ZPOS64_T(limit)) {
        unzCloseCurrentFile(zip);
        *why = ZipFailure::TooBig;
        return false;
    }
    QByteArray bytes;
    // The stated size is only a hint: a damaged entry may lie about it.
    bytes.reserve(static_cast<qsizetype>(std::min<ZPOS64_T>(info.uncompressed_size, 64u << 20)));
    // The stated packed size may lie too: the ratio is held against the
    // packed bytes actually taken from the file so far.
    const ZPOS64_T packedStart = unzGetCurrentFileZStreamPos64(zip);
    char buffer[64 * 1024];
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        const qint64 packed = qint64(unzGetCurrentFileZStreamPos64(zip) - packedStart);
        const qint64 allowed = std::min(limit, std::max(ZipPartFree, packed * ZipPartRatio));
        if (bytes.size() + got > allowed) {
            unzCloseCurrentFile(zip);
            *why = ZipFailure::TooBig;
            return false;
        }
        bytes.append(buffer, got);
    }
    // Closing checks the entry's CRC.
    const int closed = unzCloseCurrentFile(zip);
    if (got < 0 || closed != UNZ_OK) {
        *why = ZipFailure::Damaged;
        return false;
    }
    *data = std::move(bytes);
    return true;
}

// A part's name inside the zip from a relationship's target: relative to
}  // namespace

bool readZipEntry(const QString& zipPath, const QString& entry, QByteArray* data, ZipFailure* why)
{
    ZipFailure ignored = ZipFailure::None;
    if (!why)
        why = &ignored;
    *why = ZipFailure::None;
    const QByteArray file = QFile::encodeName(zipPath);
    std::unique_ptr<void, ZipCloser> zip(unzOpen64(file.constData()));
    if (!zip) {
        *why = ZipFailure::NotAZip;
        return false;
    }
    const QByteArray name = entry.toUtf8();
    // 2: names compare without regard to case, as the package's parts do.
    if (unzLocateFile(zip.get(), name.constData(), 2) != UNZ_OK) {
        *why = ZipFailure::Missing;
        return false;
    }
    return readCurrent(zip.get(), data, why);
}

}  // namespace platform
