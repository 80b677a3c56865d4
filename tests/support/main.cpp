// Test programs run without a display, with a real QApplication so screens
// can be built and driven through their widgets.
#include "support/ServerUji.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A run on the server without a server skips every test, and says why.
class LingkunganServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (MesinUji() == db::Engine::Server && AlamatServerUji().isEmpty())
            GTEST_SKIP() << AlasanTanpaServer().toStdString();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new LingkunganServer);
    return RUN_ALL_TESTS();
}
