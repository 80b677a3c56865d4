// What a failed change tells a person: "not stored" only when nothing was;
// a change whose outcome could not be learnt says so, and a save names what
// to look for before it is typed again.
#include "core/PesanDatabase.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

namespace {

using Kind = db::Error::Kind;

TEST(PesanDatabaseTest, OnlyAChangeOfUnknownOutcomeDropsTheWordsNotStored)
{
    struct Case {
        Kind kind;
        const char* hapus;   // a deletion's message
        const char* simpan;  // a receipt's save
    };
    const Case cases[] = {
        {Kind::Refused, "Database tidak dapat ditulis. Data tidak dihapus.\nkata server",
         "Database tidak dapat ditulis. Data tidak disimpan.\nkata server"},
        {Kind::ConnectionLost, "Database tidak dapat ditulis. Data tidak dihapus.\nkata server",
         "Database tidak dapat ditulis. Data tidak disimpan.\nkata server"},
        {Kind::TimedOut, "Database tidak dapat ditulis. Data tidak dihapus.\nkata server",
         "Database tidak dapat ditulis. Data tidak disimpan.\nkata server"},
        {Kind::OutcomeUnknown,
         "Koneksi ke server terputus saat perubahan disimpan. Belum dapat dipastikan apakah perubahan sudah "
         "tersimpan: periksa datanya sebelum mengulang.\nkata server",
         "Koneksi ke server terputus saat data disimpan. Belum dapat dipastikan apakah data sudah tersimpan: cari "
         "Faktur PEN-1 di daftar sebelum menyimpan lagi.\nkata server"},
        // Held by the server for its standby's copy: neither lost nor
        // stored yet, and no broken connection.
        {Kind::AwaitingStandby,
         "Server database menahan perubahan ini sampai server cadangannya mengonfirmasi salinannya. Belum dapat "
         "dipastikan apakah perubahan sudah tersimpan: periksa datanya setelah server cadangan menjawab, sebelum "
         "mengulang.\nkata server",
         "Server database menahan penyimpanan ini sampai server cadangannya mengonfirmasi salinannya. Belum dapat "
         "dipastikan apakah data sudah tersimpan: cari Faktur PEN-1 di daftar setelah server cadangan menjawab, "
         "sebelum menyimpan lagi.\nkata server"},
    };
    for (const Case& c : cases) {
        const db::Error e(QStringLiteral("kata server"), c.kind);
        EXPECT_EQ(PesanDatabase(kDataTidakDihapus, e), QString::fromUtf8(c.hapus));
        EXPECT_EQ(PesanSimpanGagal(e, QStringLiteral(" Faktur PEN-1 ")), QString::fromUtf8(c.simpan));
    }
    // Nothing named to look for: the general words.
    for (const Kind kind : {Kind::OutcomeUnknown, Kind::AwaitingStandby}) {
        EXPECT_EQ(PesanSimpanGagal(db::Error(QStringLiteral("x"), kind), QString()),
                  PesanDatabase(kDataTidakDisimpan, db::Error(QStringLiteral("x"), kind)));
    }
}

}  // namespace
