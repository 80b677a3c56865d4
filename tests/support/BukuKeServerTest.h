#pragma once
// A book in a file, to be copied to empty databases on the test server; the
// server databases are dropped after the test. Skipped without a test server.

#include "core/Global.h"
#include "core/Koneksi.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"

#include <QMap>
#include <QStringList>

// Every row of the tables, as text ("<null>" for no value), in row order,
// under a first line of the table's column names.
inline QMap<QString, QStringList> isiTabel(const db::Connection& c, const QStringList& tabel)
{
    QMap<QString, QStringList> isi;
    for (const QString& t : tabel) {
        const QStringList kolom = c.columns(t);
        QStringList baris{kolom.join(QLatin1Char('|'))};
        c.forEach(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(kolom.join(", "), t), {},
                  [&](const QVariantList& r) {
                      QStringList sel;
                      for (const QVariant& v : r)
                          sel << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                      baris << sel.join(QLatin1Char('|'));
                  });
        isi.insert(t.toLower(), baris);
    }
    return isi;
}

class BukuKeServerTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (AlamatServerUji().isEmpty())
            GTEST_SKIP() << AlasanTanpaServer().toStdString();
        mesin = db::Engine::File;
        buatDatabase("Buku Kas.accdb");
        buku = KoneksiDB;
    }
    void TearDown() override
    {
        KoneksiDB = db::Connection();
        buku = db::Connection();
        for (const QString& a : server)
            HapusDatabaseServerUji(a);
        ProgramTest::TearDown();
    }
    // An empty database on the server, made KoneksiDB as the tool makes it;
    // its address. A failed connection is a failure of the test.
    QString serverKosong()
    {
        server << BuatDatabaseServerUji(false);
        LokasiDB = server.last();
        EXPECT_TRUE(Koneksi()) << PesanServerGagal().toStdString();
        return server.last();
    }

    db::Connection buku;
    QStringList server;
};
