// The password work of one login at the iteration count new hashes use: the
// check of a current hash, and the first login after an upgrade (the check of
// a hash made with 25,000 iterations, then the password stored anew). Both
// must stay well under half a second.
#include "BenchSupport.h"
#include "core/Password.h"

#include <QPasswordDigestor>

namespace {

const QString kSandi = QStringLiteral("Rahasia Bendahara 1");

void LoginCurrentHash(benchmark::State& state)
{
    const QString tersimpan = EnkodePassword(kSandi);
    for (auto _ : state) {
        if (!CocokPassword(kSandi, tersimpan))
            state.SkipWithError("password refused");
    }
    state.counters["iterations"] = IterasiPassword();
}
BENCHMARK(LoginCurrentHash)->Unit(benchmark::kMillisecond);

void FirstLoginAfterUpgrade(benchmark::State& state)
{
    const QByteArray garam(16, '\x05');
    const QString lama = QStringLiteral("pbkdf2-sha256$25000$") + QString::fromLatin1(garam.toBase64()) +
                         QLatin1Char('$') +
                         QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                                                kSandi.toUtf8(), garam, 25000, 32)
                                                 .toBase64());
    for (auto _ : state) {
        if (!CocokPassword(kSandi, lama) || !PerluHashUlang(lama))
            state.SkipWithError("old hash refused");
        benchmark::DoNotOptimize(EnkodePassword(kSandi));
    }
}
BENCHMARK(FirstLoginAfterUpgrade)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv);
}
