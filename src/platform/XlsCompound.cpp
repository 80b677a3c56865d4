#include "platform/XlsCompound.h"

#include "platform/XlsBiffRecords.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

using biff::le16;
using biff::le32;

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 NoEntry = 0xFFFFFFFF;

// The file's sectors, the header taking the place of sector -1.
class Sectors {
public:
    Sectors(const uchar* data, quint64 size, quint32 sector) : d_(data), size_(sector), count_(size / sector - 1) {}

    const uchar* at(quint32 s) const { return s < count_ ? d_ + (quint64(s) + 1) * size_ : nullptr; }
    quint32 size() const { return size_; }
    quint64 count() const { return count_; }

private:
    const uchar* d_;
    quint32 size_;
    quint64 count_;
};

// The sector map, from the sectors the header lists and then those of its
// chain of extension sectors. False when one of them is not in the file.
bool readSectorMap(const uchar* header, const Sectors& sectors, std::vector<quint32>& map)
{
    const quint32 perSector = sectors.size() / 4;
    const quint32 mapSectors = le32(header + 0x2C);
    if (mapSectors > sectors.count())
        return false;
    map.reserve(size_t(mapSectors) * perSector);
    const auto addMapSector = [&](quint32 s) {
        const uchar* p = sectors.at(s);
        if (!p)
            return false;
        for (quint32 i = 0; i < perSector; ++i)
            map.push_back(le32(p + 4 * i));
        return true;
    };
    quint32 listed = 0;
    for (quint32 i = 0; i < 109 && listed < mapSectors; ++i, ++listed) {
        if (!addMapSector(le32(header + 0x4C + 4 * i)))
            return false;
    }
    quint32 extension = le32(header + 0x44);
    for (quint64 steps = 0; listed < mapSectors; ++steps) {
        const uchar* p = sectors.at(extension);
        if (!p || steps > sectors.count())
            return false;
        for (quint32 i = 0; i + 1 < perSector && listed < mapSectors; ++i, ++listed) {
            if (!addMapSector(le32(p + 4 * i)))
                return false;
        }
        extension = le32(p + sectors.size() - 4);
    }
    return true;
}

// The first `size` bytes of the chain from sector `s`, in units of `unit`
// bytes taken by `at`; a chain that leaves the file or comes back to a
// sector it took is damage.
template <class At>
bool readChain(quint32 s, quint64 size, const std::vector<quint32>& next, quint32 unit, At at, QByteArray* out)
{
    out->clear();
    out->reserve(qsizetype(size));
    std::vector<bool> taken(next.size());
    while (quint64(out->size()) < size) {
        const uchar* p = at(s);
        if (!p || s >= next.size() || taken[s])
            return false;
        taken[s] = true;
        out->append(reinterpret_cast<const char*>(p), qsizetype(std::min<quint64>(unit, size - out->size())));
        s = next[s];
    }
    return true;
}

// What the directory says of the streams the reader needs.
struct Directory {
    quint32 workbookStart = 0, miniStart = 0;
    quint64 workbookSize = 0, miniSize = 0;
    int found = 0;  // 2 "Workbook", 1 "Book"
    bool encrypted = false;
    // Each entry's kind (0 unused, 1 a storage, 2 a stream, 5 the root) and
    // the entries it names: its siblings left and right, its first child.
    std::vector<uchar> kinds;
    std::vector<quint32> links;

    // One 128-byte entry, the `e`th; false when its name is longer than
    // the format allows.
    bool read(const uchar* entry, quint64 e)
    {
        // A name holds at most 32 UTF-16 units with its terminator.
        const quint16 nameBytes = le16(entry + 64);
        if (nameBytes > 64)
            return false;
        kinds.push_back(entry[66]);
        for (int i = 0; i < 3; ++i)
            links.push_back(le32(entry + 68 + 4 * i));
        if (e == 0) {  // the root, which holds the mini stream
            miniStart = le32(entry + 116);
            miniSize = le32(entry + 120);
            return true;
        }
        if (entry[66] != 2)  // not a stream
            return true;
        const QString name = nameBytes >= 2
                                 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(entry), nameBytes / 2 - 1)
                                 : QString();
        const int which = name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0 ? 2
                          : name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0   ? 1
                                                                                            : 0;
        if (which > found) {
            workbookStart = le32(entry + 116);
            workbookSize = le32(entry + 120);
            found = which;
        }
        // A workbook saved with a password to open by a later version keeps
        // an encrypted package instead of a workbook stream.
        if (name.compare(QLatin1String("EncryptedPackage"), Qt::CaseInsensitive) == 0)
            encrypted = true;
        return true;
    }

    // Whether the entries hang together: a root first, and each entry an
    // entry names is one in use. A directory whose sectors were zeroed or
    // overwritten does not, and a workbook missing from it is damage, not
    // a file of another kind.
    bool whole() const
    {
        if (kinds.empty() || kinds[0] != 5)
            return false;
        for (size_t e = 0; e < kinds.size(); ++e) {
            if (kinds[e] == 0)
                continue;
            for (size_t i = 0; i < 3; ++i) {
                const quint32 to = links[3 * e + i];
                if (to != NoEntry && (to >= kinds.size() || (kinds[to] != 1 && kinds[to] != 2)))
                    return false;
            }
        }
        return true;
    }
};

// The directory: a chain of sectors of 128-byte entries.
bool readDirectory(const uchar* header, const Sectors& sectors, const std::vector<quint32>& map, Directory& dir)
{
    quint32 s = le32(header + 0x30);
    for (quint64 steps = 0, e = 0; s != EndOfChain; ++steps) {
        const uchar* entries = sectors.at(s);
        if (!entries || steps > sectors.count() || s >= map.size())
            return false;
        for (quint32 i = 0; i < sectors.size() / 128; ++i, ++e) {
            if (!dir.read(entries + 128 * i, e))
                return false;
        }
        s = map[s];
    }
    return true;
}

// A small stream lives in 64-byte pieces of the mini stream, mapped by the
// mini sector map.
bool readMiniStream(const uchar* header, quint64 fileSize, const Sectors& sectors, const std::vector<quint32>& map,
                    const Directory& dir, QByteArray* stream)
{
    const auto sectorAt = [&](quint32 s) { return sectors.at(s); };
    QByteArray mini, miniMapBytes;
    const quint64 miniMapSize = quint64(le32(header + 0x40)) * sectors.size();
    if (miniMapSize > fileSize || !readChain(dir.miniStart, dir.miniSize, map, sectors.size(), sectorAt, &mini)
        || !readChain(le32(header + 0x3C), miniMapSize, map, sectors.size(), sectorAt, &miniMapBytes))
        return false;
    std::vector<quint32> miniMap(size_t(miniMapBytes.size() / 4));
    for (size_t i = 0; i < miniMap.size(); ++i)
        miniMap[i] = le32(reinterpret_cast<const uchar*>(miniMapBytes.constData()) + 4 * i);
    const auto miniAt = [&](quint32 m) -> const uchar* {
        return quint64(m) * 64 + 64 <= quint64(mini.size())
                   ? reinterpret_cast<const uchar*>(mini.constData()) + quint64(m) * 64
                   : nullptr;
    };
    return readChain(dir.workbookStart, dir.workbookSize, miniMap, 64, miniAt, stream);
}

}  // namespace

Container workbookStream(QByteArrayView file, QByteArray* stream)
{
    const auto* d = reinterpret_cast<const uchar*>(file.data());
    const quint64 n = quint64(file.size());
    if (n < 512 || std::memcmp(d, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
        return Container::NotCompound;
    const quint16 shift = le16(d + 0x1E);
    if (shift != 9 && shift != 12)
        return Container::Damaged;
    const quint32 sector = quint32(1) << shift;
    if (n < 2 * quint64(sector))
        return Container::Damaged;
    const Sectors sectors(d, n, sector);
    std::vector<quint32> map;
    Directory dir;
    if (!readSectorMap(d, sectors, map) || !readDirectory(d, sectors, map, dir))
        return Container::Damaged;
    if (!dir.found)
        return dir.encrypted ? Container::Encrypted : dir.whole() ? Container::NoWorkbook : Container::Damaged;
    // A stream is never bigger than its file.
    if (dir.workbookSize > n || dir.miniSize > n)
        return Container::Damaged;
    const bool whole = dir.workbookSize >= le32(d + 0x38)
                           ? readChain(dir.workbookStart, dir.workbookSize, map, sector,
                                       [&](quint32 s) { return sectors.at(s); }, stream)
                           : readMiniStream(d, n, sectors, map, dir, stream);
    return whole ? Container::Ok : Container::Damaged;
}

}  // namespace platform
