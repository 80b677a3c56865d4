// Test programs run without a display, with a real QApplication so screens
// can be built and driven through their widgets.
#include "app/DaftarSemuaModul.h"
#include "platform/MessageBox.h"
#include "support/Pekerja.h"
#include "support/ServerUji.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

bool tanpaServer() { return MesinUji() == db::Engine::Server && AlamatServerUji().isEmpty(); }

// A run on the server without a server skips every test, and says why.
class LingkunganServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (tanpaServer())
            GTEST_SKIP() << AlasanTanpaServer().toStdString();
    }
};

// What CTest counts as skipped (SKIP_RETURN_CODE of the server's runs).
constexpr int kDilewati = 77;

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The modules stand in the shell's registry as in the program, in a
    // worker process too.
    DaftarSemuaModul();
    if (int hasil = 0; JalankanPekerja(QCoreApplication::arguments(), &hasil))
        return hasil;
    ::testing::InitGoogleTest(&argc, argv);
    // A box shown while this program holds a write transaction keeps every
    // other program from saving as long as it stays up: it fails the test
    // that showed it (the box is still shown, or answered by its script).
    platform::setTransactionHeldWatcher([](const QString& apa) {
        ADD_FAILURE() << "a box is shown while a write transaction is held: " << apa.toStdString();
    });
    ::testing::AddGlobalTestEnvironment(new LingkunganServer);
    const int hasil = RUN_ALL_TESTS();
    return hasil == 0 && tanpaServer() ? kDilewati : hasil;
}
