#include "core/BarisDimuat.h"
#include "core/Global.h"
#include "core/HapusBaris.h"
#include "platform/MessageBox.h"
#include "support/JejakSql.h"
#include "support/ProgramTest.h"

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

class HapusBarisTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K''1', 'Kas Besar', '5000'), ('K2', 'Bank', NULL)");
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode) VALUES ('K''1')");
    }
    int count(const QString& table) { return KoneksiDB.scalar("SELECT count(*) FROM " + table).toInt(); }
    const QString closing = "\r\n\r\nJika yakin HAPUS silakan klik YES\r\n\r\n";
};

TEST_F(HapusBarisTest, YesDeletesOnlyThatRowAndShowsItsValues)
{
    MessageScript::answer(MsgAnswer::Yes);
    JejakSql jejak;
    EXPECT_TRUE(HapusBaris("AkunKas", "K'1", 15));
    ASSERT_EQ(MessageScript::shown().size(), 1);
    const platform::ShownMessage& box = MessageScript::shown()[0];
    EXPECT_EQ(box.text, "Apakah anda yakin akan menghapus data berikut:\r\n\r\nK'1\r\nKas Besar\r\n5000\r\n" + closing);
    EXPECT_EQ(box.title, "Hapus");
    EXPECT_EQ(box.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(count("AkunKas"), 1);
    EXPECT_EQ(count("AkunKontak"), 1);
    // The row shown is read first, and the one deleted is that row.
    ASSERT_FALSE(jejak.perintah().isEmpty());
    EXPECT_TRUE(jejak.perintah().first().startsWith("SELECT")) << jejak.perintah().join('\n').toStdString();
    EXPECT_EQ(jejak.diawali("DELETE").size(), 1) << jejak.perintah().join('\n').toStdString();
}

TEST_F(HapusBarisTest, NoOrNothingToDeleteAnswersFalse)
{
    MessageScript::answer(MsgAnswer::No);
    EXPECT_FALSE(HapusBaris("AkunKas", "K2", 2));
    EXPECT_EQ(MessageScript::lastText(), "Apakah anda yakin akan menghapus data berikut:\r\n\r\nK2\r\nBank\r\n" + closing);
    EXPECT_EQ(count("AkunKas"), 2);

    // A stale key: only the closing line is shown, and Yes deletes nothing.
    MessageScript::answer(MsgAnswer::Yes);
    EXPECT_FALSE(HapusBaris("AkunKas", "gone", 15));
    EXPECT_EQ(MessageScript::lastText(), closing);
    // No fields asked for shows only the closing line as well.
    MessageScript::answer(MsgAnswer::No);
    EXPECT_FALSE(HapusBaris("AkunKas", "K2", 0));
    EXPECT_EQ(MessageScript::lastText(), closing);
    EXPECT_EQ(count("AkunKas"), 2);
}

TEST_F(HapusBarisTest, KeyColumnDefaultsToKodeAndDuplicatesGoOneAtATime)
{
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama) VALUES ('ani', 'Ani'), ('ani', 'Ani 2')");
    MessageScript::answer(MsgAnswer::Yes);
    EXPECT_TRUE(HapusBaris("MasterUser", "ani", 2, ""));
    EXPECT_EQ(count("MasterUser"), 1);

    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('CAS-1', '10')");
    MessageScript::answer(MsgAnswer::Yes);
    EXPECT_TRUE(HapusBaris("CashFlow", "CAS-1", 8, "Faktur"));
    EXPECT_EQ(count("CashFlow"), 0);
}

TEST_F(HapusBarisTest, AFailedDeletionKeepsTheRowAndAnswersFalse)
{
    db::Connection::setFailureHook([](const QString& sql) { return sql.startsWith("DELETE"); });
    MessageScript::answer(MsgAnswer::Yes);
    EXPECT_FALSE(HapusBaris("AkunKas", "K2", 15));
    EXPECT_EQ(count("AkunKas"), 2);
}

TEST_F(HapusBarisTest, ANoteEndsTheQuestionAndARefusalIsHeardBeforeAndAtTheDeletion)
{
    // Refused at once: no question, nothing deleted.
    MessageScript::answer(MsgAnswer::Yes);
    EXPECT_FALSE(HapusBaris("AkunKas", "K2", 15, "Kode", "Catatan: tetap.", [] { return QStringLiteral("Tidak."); }));
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown()[0].text, "Tidak.");
    EXPECT_EQ(MessageScript::shown()[0].title, "Hapus");
    EXPECT_EQ(count("AkunKas"), 2);

    // Allowed when asked, refused by the time of the deletion (a change made
    // while the question was open): the row stays and the refusal is said.
    MessageScript::clear();
    int ditanya = 0;
    MessageScript::answer(MsgAnswer::Yes);
    EXPECT_FALSE(HapusBaris("AkunKas", "K2", 15, "Kode", "Catatan: tetap.",
                            [&] { return ++ditanya == 1 ? QString() : QStringLiteral("Sudah berubah."); }));
    EXPECT_EQ(ditanya, 2);
    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_EQ(MessageScript::shown()[0].text,
              "Apakah anda yakin akan menghapus data berikut:\r\n\r\nK2\r\nBank\r\n\r\n" + closing + "Catatan: tetap.");
    EXPECT_EQ(MessageScript::shown()[1].text, "Sudah berubah.");
    EXPECT_EQ(count("AkunKas"), 2);

    // Allowed both times: deleted.
    MessageScript::clear();
    MessageScript::answer(MsgAnswer::Yes);
    EXPECT_TRUE(HapusBaris("AkunKas", "K2", 15, "Kode", QString(), [] { return QString(); }));
    EXPECT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(count("AkunKas"), 1);
}

TEST_F(HapusBarisTest, ARowChangedAfterItsPromptWasShownIsNotDeleted)
{
    // The change lands between the prompt and the deletion: the check that
    // runs inside the deletion's transaction makes it, as another window or
    // computer would have. Any column counts, shown in the prompt or not.
    struct Kasus {
        const char* nama;
        const char* ubah;
    };
    const Kasus kasus[] = {
        {"a shown column", "UPDATE AkunKas SET Nama = 'Kas Kecil' WHERE Kode = 'K2'"},
        {"a column past the prompt", "UPDATE AkunKas SET Saldo = '75' WHERE Kode = 'K2'"},
        {"a capital of its code", "UPDATE AkunKas SET Kode = 'k2' WHERE Kode = 'K2'"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        MessageScript::clear();
        MessageScript::answer(MsgAnswer::Yes);
        int panggilan = 0;
        const auto tolak = [&]() -> QString {
            if (++panggilan == 2)
                KoneksiDB.exec(QString::fromLatin1(k.ubah));
            return {};
        };
        EXPECT_FALSE(HapusBaris("AkunKas", "K2", 1, {}, {}, tolak));
        EXPECT_EQ(panggilan, 2);
        EXPECT_EQ(MessageScript::lastText(), PesanBarisBerubah(true));
        // Refused, the transaction with the change in it rolled back: the
        // row is there as it was.
        EXPECT_EQ(count("AkunKas"), 2);
        EXPECT_EQ(KoneksiDB.scalar("SELECT Kode || '/' || Nama || '/' || coalesce(Saldo, '-') FROM AkunKas "
                                   "WHERE Nama IN ('Bank', 'Kas Kecil')")
                      .toString(),
                  "K2/Bank/-");
    }
    // Unchanged, the same deletion goes through.
    MessageScript::clear();
    MessageScript::answer(MsgAnswer::Yes);
    EXPECT_TRUE(HapusBaris("AkunKas", "K2", 1, {}, {}, [] { return QString(); }));
    EXPECT_EQ(count("AkunKas"), 1);
}

}  // namespace
