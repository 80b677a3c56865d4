#include "core/Pbkdf2.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TULMIRA_SHA_X86 1
#endif

namespace {

using Keadaan = std::array<uint32_t, 8>;
// One 64-byte block as sixteen big-endian words already read.
using Blok = std::array<uint32_t, 16>;

constexpr Keadaan kAwal = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

alignas(16) constexpr uint32_t kK[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

inline uint32_t putar(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void kompresPolos(Keadaan& s, const Blok& blok)
{
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = blok[i];
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = putar(w[i - 15], 7) ^ putar(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = putar(w[i - 2], 17) ^ putar(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = s[0], b = s[1], c = s[2], d = s[3], e = s[4], f = s[5], g = s[6], h = s[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (putar(e, 6) ^ putar(e, 11) ^ putar(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i];
        const uint32_t t2 = (putar(a, 2) ^ putar(a, 13) ^ putar(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    s[0] += a;
    s[1] += b;
    s[2] += c;
    s[3] += d;
    s[4] += e;
    s[5] += f;
    s[6] += g;
    s[7] += h;
}

#ifdef TULMIRA_SHA_X86
__attribute__((target("sha,sse4.1"))) void kompresInstruksi(Keadaan& s, const Blok& blok)
{
    // The instructions work on the state as ABEF and CDGH.
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&s[0])), 0xB1);
    __m128i state1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&s[4])), 0x1B);
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);
    const __m128i simpan0 = state0;
    const __m128i simpan1 = state1;

    __m128i w[4];
    for (int i = 0; i < 16; ++i) {
        __m128i& wi = w[i % 4];
        if (i < 4) {
            wi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&blok[4 * i]));
        } else {
            // W[t] = s1(W[t-2]) + W[t-7] + s0(W[t-15]) + W[t-16], four at a time.
            __m128i x = _mm_sha256msg1_epu32(w[i % 4], w[(i + 1) % 4]);
            x = _mm_add_epi32(x, _mm_alignr_epi8(w[(i + 3) % 4], w[(i + 2) % 4], 4));
            wi = _mm_sha256msg2_epu32(x, w[(i + 3) % 4]);
        }
        __m128i msg = _mm_add_epi32(wi, _mm_load_si128(reinterpret_cast<const __m128i*>(&kK[4 * i])));
        state1 = _mm_sha256rnds2_epu32(state1, state0, msg);
        msg = _mm_shuffle_epi32(msg, 0x0E);
        state0 = _mm_sha256rnds2_epu32(state0, state1, msg);
    }

    state0 = _mm_add_epi32(state0, simpan0);
    state1 = _mm_add_epi32(state1, simpan1);
    tmp = _mm_shuffle_epi32(state0, 0x1B);
    state1 = _mm_shuffle_epi32(state1, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&s[0]), _mm_blend_epi16(tmp, state1, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&s[4]), _mm_alignr_epi8(state1, tmp, 8));
}

bool adaInstruksi()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1");
}
#else
bool adaInstruksi() { return false; }
#endif

std::atomic<bool>& bolehInstruksi()
{
    static std::atomic<bool> boleh{true};
    return boleh;
}

using Kompres = void (*)(Keadaan&, const Blok&);

Kompres pilihKompres()
{
#ifdef TULMIRA_SHA_X86
    static const bool ada = adaInstruksi();
    if (ada && bolehInstruksi().load())
        return kompresInstruksi;
#endif
    return kompresPolos;
}

// SHA-256 over whole data, from a state that may already hold earlier blocks
// (`sudah` bytes of them).
Keadaan hash(Kompres kompres, Keadaan s, const QByteArray& data, quint64 sudah = 0)
{
    QByteArray isi = data;
    const quint64 bit = (sudah + quint64(data.size())) * 8;
    isi.append(char(0x80));
    while (isi.size() % 64 != 56)
        isi.append(char(0));
    for (int i = 7; i >= 0; --i)
        isi.append(char((bit >> (8 * i)) & 0xff));
    for (qsizetype awal = 0; awal < isi.size(); awal += 64) {
        Blok blok;
        for (int i = 0; i < 16; ++i) {
            const auto* p = reinterpret_cast<const unsigned char*>(isi.constData() + awal + 4 * i);
            blok[i] = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
        }
        kompres(s, blok);
    }
    return s;
}

QByteArray bita(const Keadaan& s)
{
    QByteArray hasil(32, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i) {
        hasil[4 * i] = char(s[i] >> 24);
        hasil[4 * i + 1] = char(s[i] >> 16);
        hasil[4 * i + 2] = char(s[i] >> 8);
        hasil[4 * i + 3] = char(s[i]);
    }
    return hasil;
}

}  // namespace

bool Sha256Instruksi()
{
    return pilihKompres() != kompresPolos;
}

void setSha256InstructionsForTesting(bool boleh) { bolehInstruksi().store(boleh); }

QByteArray Pbkdf2Sha256(const QByteArray& sandi, const QByteArray& garam, int iterasi, int panjang)
{
    const Kompres kompres = pilihKompres();
    QByteArray kunci = sandi.size() > 64 ? bita(hash(kompres, kAwal, sandi)) : sandi;
    kunci.resize(64, char(0));
    // The HMAC's key blocks, hashed once for every iteration.
    Blok dalam;
    Blok luar;
    for (int i = 0; i < 16; ++i) {
        uint32_t k = 0;
        for (int j = 0; j < 4; ++j)
            k = (k << 8) | uint8_t(kunci[4 * i + j]);
        dalam[i] = k ^ 0x36363636u;
        luar[i] = k ^ 0x5c5c5c5cu;
    }
    Keadaan awalDalam = kAwal;
    Keadaan awalLuar = kAwal;
    kompres(awalDalam, dalam);
    kompres(awalLuar, luar);

    // The outer hash of a 32-byte inner digest, and every later inner hash of
    // a 32-byte value, fill one block: the value, 0x80, zeros and the length
    // of 64 + 32 bytes in bits.
    auto blokDigest = [](const Keadaan& u) {
        Blok b{};
        for (int i = 0; i < 8; ++i)
            b[i] = u[i];
        b[8] = 0x80000000u;
        b[15] = (64 + 32) * 8;
        return b;
    };

    QByteArray hasil;
    for (uint32_t nomor = 1; hasil.size() < panjang; ++nomor) {
        QByteArray pesan = garam;
        pesan.append(char(nomor >> 24)).append(char(nomor >> 16)).append(char(nomor >> 8)).append(char(nomor));
        Keadaan u = hash(kompres, awalDalam, pesan, 64);
        Keadaan s = awalLuar;
        kompres(s, blokDigest(u));
        u = s;
        Keadaan t = u;
        for (int i = 1; i < iterasi; ++i) {
            Keadaan d = awalDalam;
            kompres(d, blokDigest(u));
            Keadaan l = awalLuar;
            kompres(l, blokDigest(d));
            u = l;
            for (int j = 0; j < 8; ++j)
                t[j] ^= u[j];
        }
        hasil += bita(t);
    }
    hasil.truncate(panjang);
    return hasil;
}
