// Small things a person trips over: a wrong password is selected so typing
// replaces it, and a button without a caption of its own says in its tip
// what it opens.
#include "SemuaLayar.h"

#include "core/Global.h"
#include "core/HapusBaris.h"
#include "platform/Db.h"
#include "platform/MessageBox.h"
#include "shell/frmLogin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST_F(LayarUiTest, AfterAWrongPasswordTypingReplacesIt)
{
    NamaUser.clear();
    frmLogin* login = frmLogin::Tampilkan();
    ASSERT_TRUE(login);
    login->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(login));
    auto* password = login->findChild<QLineEdit*>("TxtPassword");
    ASSERT_EQ(QApplication::focusWidget(), password);
    QTest::keyClicks(password, "salah");
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), password);
    EXPECT_EQ(password->selectedText(), "salah");

    QTest::keyClicks(password, "pw");
    EXPECT_EQ(password->text(), "pw");
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(NamaUser, "Budi");
}

// "..." says no more than an empty face.
bool tanpaTeks(const QAbstractButton* b)
{
    const QString teks = b->text().remove('&').trimmed();
    return teks.isEmpty() || teks == "...";
}

TEST_F(LayarUiTest, ButtonsWithoutACaptionSayWhatTheyOpen)
{
    int dilihat = 0;
    QStringList tip;
    for (const Layar& l : semuaLayar()) {
        QWidget* w = l.buat();
        ASSERT_TRUE(w);
        w->show();
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            // The combos' own arrows are not buttons of the screen.
            if (!b->isVisible() || !tanpaTeks(b) || qobject_cast<QComboBox*>(b->parentWidget()))
                continue;
            ++dilihat;
            EXPECT_FALSE(b->toolTip().isEmpty()) << l.nama.toStdString() << ": " << b->objectName().toStdString();
            tip << b->objectName() + "=" + b->toolTip();
        }
        delete w;
    }
    EXPECT_GT(dilihat, 20);
    // Each tip names the key that presses the button from its box.
    for (const char* harap : {"CmdOperator=Buka daftar Operator (F2)", "CmdStatus=Buka daftar Status (F2)",
                                 "CmdArah=Buka daftar Arah (F2)", "CmdKategori=Buka daftar Kategori (F2)",
                                 "CmdAkunKontakCari=Cari AkunKontak (F4)", "CmdAkunKasAsalCari=Cari AkunKasAsal (F4)"})
        EXPECT_TRUE(tip.contains(QString::fromUtf8(harap))) << harap;
}

// A deletion the database refuses after the person said Yes is told, in the
// program's words and then the database's own on a second line.
TEST_F(LayarUiTest, ADeletionTheDatabaseRefusesIsTold)
{
    db::Connection::setFailureHook([](const QString& sql) { return sql.startsWith("DELETE"); });
    platform::MessageScript::answer(platform::MsgAnswer::Yes);
    EXPECT_FALSE(HapusBaris("AkunKas", "KAS-0002", 3));
    db::Connection::setFailureHook({});
    ASSERT_EQ(platform::MessageScript::shown().size(), 2);
    const QString pesan = platform::MessageScript::lastText();
    EXPECT_EQ(pesan.section('\n', 0, 0), "Database tidak dapat ditulis. Data tidak dihapus.");
    EXPECT_TRUE(pesan.section('\n', 1).contains("DELETE FROM AkunKas")) << pesan.toStdString();
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKas").toInt(), 2);
}

}  // namespace
