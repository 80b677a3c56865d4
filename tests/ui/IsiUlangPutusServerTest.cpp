// Two computers on a server of the test's own: when this program's listening
// connection breaks (the server restarted, its session ended by the server,
// the server stopped for a while) every open list is taken as changed, so a
// list that comes to the front shows what the other computer saved
// meanwhile, although this program, idle, ran no statement of its own since
// the break; and once the list's refill has opened the connection again the
// program hears the other computer again.

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/Perubahan.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "support/LayarUji.h"
#include "support/Pekerja.h"
#include "support/ServerPribadiTest.h"
#include "ui/UtamaDuaDaftar.h"

#include <QDate>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <ostream>

namespace {

// The other computer: opens the books its folder's database.ini names and
// writes one receipt.
int tulisPenerimaan(const QStringList& argumen)
{
    if (argumen.size() != 2)
        return 2;
    if (!BukaBukuPekerja(argumen[0]))
        return 3;
    try {
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, AkunKasKode) VALUES (?, ?, '10', 'K1')",
                       {argumen[1], QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

const bool terdaftar = DaftarPekerja("tulis-penerimaan", tulisPenerimaan);

enum class Putus { Restart, SessionEnded, StoppedAWhile };

struct KasusPutus {
    const char* nama;
    Putus cara;
};

void PrintTo(const KasusPutus& k, std::ostream* os) { *os << k.nama; }

class DuaKomputerServerPribadi : public ServerPribadiTest, protected UtamaDuaDaftar {
protected:
    void siapkanBuku() override
    {
        ASSERT_TRUE(terdaftar);
        platform::setRegistryFileForTesting(path("registry.ini"));
        platform::setUserCountryForTesting(QStringLiteral("Indonesia"));
        platform::MessageScript::enable();
        IsiVariabelGlobal();
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas', '0')");
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, AkunKasKode) VALUES ('PEN-A', ?, '10', "
                       "'K1')",
                       {QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
        ASSERT_NO_FATAL_FAILURE(bukaUtama());
        ASSERT_EQ(kolom(terima, 1), QStringList{"PEN-A"});
    }

    void TearDown() override
    {
        platform::setUserCountryForTesting(std::nullopt);
        platform::setRegistryFileForTesting(QString());
        ProgramTest::TearDown();
        server.reset();
    }

    void diKomputerLain(const QString& faktur)
    {
        QProcess lain;
        lain.start(QCoreApplication::applicationFilePath(),
                   ArgumenPekerja("tulis-penerimaan", {folder.path(), faktur}));
        ASSERT_TRUE(lain.waitForFinished(60000)) << faktur.toStdString();
        ASSERT_EQ(lain.exitCode(), 0) << lain.readAllStandardError().toStdString();
    }

    // Breaks this program's connection the case's way, with no statement of
    // this program's own; the event loop runs meanwhile, as when idle.
    void putuskan(Putus cara)
    {
        switch (cara) {
        case Putus::Restart:
            ASSERT_TRUE(server->mulaiUlang()) << server->galat().toStdString();
            break;
        case Putus::SessionEnded: {
            // Another session ends this one's, as a server's administrator
            // or its idle timeout does.
            const db::Connection lain = db::Connection::connect(LokasiDB, QString());
            ASSERT_EQ(lain.scalar("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = "
                                  "current_database() AND pid <> pg_backend_pid()")
                          .toInt(),
                      1);
            break;
        }
        case Putus::StoppedAWhile:
            ASSERT_TRUE(server->berhenti()) << server->galat().toStdString();
            QTest::qWait(300);
            ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
            break;
        }
        QTest::qWait(300);
    }
};

class IsiUlangPutusServerTest : public DuaKomputerServerPribadi, public ::testing::WithParamInterface<KasusPutus> {};
class IsiUlangMatiServerTest : public DuaKomputerServerPribadi {};

TEST_P(IsiUlangPutusServerTest, AfterTheListeningConnectionBrokeAListComingToTheFrontShowsTheOtherComputersSaves)
{
    keDepan(kas);
    putuskan(GetParam().cara);
    diKomputerLain("PEN-B");
    QTest::qWait(300);

    keDepan(terima);
    EXPECT_EQ(kolom(terima, 1), (QStringList{"PEN-A", "PEN-B"}));
    EXPECT_FALSE(terima->perluIsiUlang());
    EXPECT_EQ(platform::MessageScript::lastText(), "") << "the refill opened the connection again without a word";

    // Listening again: the next save is heard while the program waits, and
    // marks only the list it concerns.
    keDepan(kas);
    ASSERT_FALSE(kas->perluIsiUlang());
    diKomputerLain("PEN-C");
    EXPECT_TRUE(QTest::qWaitFor([&] { return terima->perluIsiUlang(); }, 30000)) << "not heard again";
    EXPECT_FALSE(kas->perluIsiUlang());
    keDepan(terima);
    EXPECT_EQ(kolom(terima, 1), (QStringList{"PEN-A", "PEN-B", "PEN-C"}));
}

// While the server is still down the list that comes to the front says it
// cannot be read and keeps its rows; it is still owed its refill, which it
// gets when it next comes to the front with the server back.
TEST_F(IsiUlangMatiServerTest, AListThatCouldNotRefillWhileTheServerWasDownRefillsOnceItIsBack)
{
    keDepan(kas);
    ASSERT_TRUE(server->berhenti()) << server->galat().toStdString();
    QTest::qWait(300);

    platform::MessageScript::clear();
    keDepan(terima);
    EXPECT_TRUE(platform::MessageScript::lastText().startsWith("Database tidak dapat dibaca.\n"))
        << platform::MessageScript::lastText().toStdString();
    EXPECT_EQ(kolom(terima, 1), QStringList{"PEN-A"});

    ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
    diKomputerLain("PEN-B");
    platform::MessageScript::clear();
    keDepan(kas);
    keDepan(terima);
    EXPECT_EQ(kolom(terima, 1), (QStringList{"PEN-A", "PEN-B"}));
    EXPECT_EQ(platform::MessageScript::lastText(), "");
}

INSTANTIATE_TEST_SUITE_P(Cara, IsiUlangPutusServerTest,
                         ::testing::Values(KasusPutus{"Restart", Putus::Restart},
                                           KasusPutus{"SessionEnded", Putus::SessionEnded},
                                           KasusPutus{"StoppedAWhile", Putus::StoppedAWhile}),
                         [](const ::testing::TestParamInfo<KasusPutus>& info) { return std::string(info.param.nama); });

}  // namespace
