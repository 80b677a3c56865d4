// The settings screen's location command leads to a new database.ini: like
// every other command of the screen it works only for a user holding the
// settings right, asked when it is pressed (the location dialog itself also
// serves the start of the program, before anyone logged in).
#include "ShellFixture.h"

#include "core/Global.h"
#include "platform/MessageBox.h"
#include "shell/FfPengaturan.h"
#include "shell/FrmLokasiDatabase.h"
#include "support/HakUji.h"

#include <QPushButton>
#include <QTest>

namespace {

class FfPengaturanHakTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        buatDatabase();
        MasukDenganHak(QStringLiteral("uji"), {});
    }
};

TEST_F(FfPengaturanHakTest, TheLocationDialogOpensOnlyWithTheSettingsRight)
{
    for (const bool boleh : {false, true}) {
        SCOPED_TRACE(boleh ? "with the right" : "without it");
        AturHakUser(QStringLiteral("uji"), boleh ? SemuaHak() : SemuaHakKecuali({QStringLiteral("Pengaturan")}));
        platform::MessageScript::clear();
        auto* layar = new FfPengaturan();
        layar->show();
        QTest::mouseClick(layar->findChild<QPushButton*>("CmdLD"), Qt::LeftButton);
        EXPECT_EQ(FrmLokasiDatabase::terbuka() != nullptr, boleh);
        EXPECT_EQ(platform::MessageScript::shown().isEmpty(), boleh);
        if (!boleh) {
            EXPECT_EQ(platform::MessageScript::lastText(), "Anda tidak memiliki hak Pengaturan. Data tidak disimpan.");
        }
        hapusSemuaJendela();
    }
}

}  // namespace
