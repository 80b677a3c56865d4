/*
 * Relays bytes between loopback clients and one server, all on a single background thread. The
 * constructor opens the listening socket and a wake-up pipe before it starts that thread, which
 * alone handles the accepted socket pairs. The owner reaches it through two atomic flags and the
 * pipe, and the destructor joins it before closing the descriptors it polls.
 */
#include "support/ProksiTcp.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>


ProksiTcp::ProksiTcp(int portTujuan) : portTujuan_(portTujuan)
{
    dengar_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, so the system picks a free one; getsockname() then reads back which
    // it was.
    sockaddr_in alamat{};
    alamat.sin_family = AF_INET;
    alamat.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t panjang = sizeof alamat;
    if (dengar_ < 0 || ::bind(dengar_, reinterpret_cast<sockaddr*>(&alamat), sizeof alamat) != 0 ||
        ::listen(dengar_, 16) != 0 || ::getsockname(dengar_, reinterpret_cast<sockaddr*>(&alamat), &panjang) != 0 ||
        ::pipe(bangun_) != 0) {
        if (dengar_ >= 0)
            ::close(dengar_);
        // A negative dengar_ marks the relay as not running, for jalan() and for the destructor,
        // which then has no thread to join.
        dengar_ = -1;
        return;
    }
    port_ = ntohs(alamat.sin_port);
    benang_ = std::thread([this] { layani(); });
}

ProksiTcp::~ProksiTcp()
{
    if (dengar_ < 0)
        return;
    selesai_ = true;
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(bangun_[1], &b, 1);
    benang_.join();
    ::close(dengar_);
    ::close(bangun_[0]);
    ::close(bangun_[1]);
}

void ProksiTcp::layani()
{
    // The program's socket and the server's, and which of them has ended.
    struct Pasangan {
        int sisi[2];
        bool habis[2];
    };
    std::vector<Pasangan> pasangan;
    while (!selesai_) {
        std::vector<pollfd> pfd{{bangun_[0], POLLIN, 0}, {dengar_, POLLIN, 0}};
        std::vector<std::pair<size_t, int>> milik;
        // After the cut the pairs are left out of the poll, so neither data nor an end of stream
        // is read from them, while their sockets stay open.
        if (!putus_) {
            for (size_t p = 0; p < pasangan.size(); ++p) {
                for (int s = 0; s < 2; ++s) {
                    if (!pasangan[p].habis[s]) {
                        pfd.push_back({pasangan[p].sisi[s], POLLIN, 0});
                        milik.emplace_back(p, s);
                    }
                }
            }
        }
        if (::poll(pfd.data(), pfd.size(), 100) <= 0)
            continue;
        if (pfd[1].revents & POLLIN) {
            const int klien = ::accept(dengar_, nullptr, nullptr);
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in tujuan{};
            tujuan.sin_family = AF_INET;
            tujuan.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            tujuan.sin_port = htons(static_cast<uint16_t>(portTujuan_));
            if (klien >= 0 && server >= 0 &&
                ::connect(server, reinterpret_cast<sockaddr*>(&tujuan), sizeof tujuan) == 0) {
                pasangan.push_back({{klien, server}, {false, false}});
            } else {
                if (klien >= 0)
                    ::close(klien);
                if (server >= 0)
                    ::close(server);
            }
        }
        // Entries 0 and 1 are the pipe and the listener, so pfd[i] belongs to milik[i - 2].
        for (size_t i = 2; i < pfd.size(); ++i) {
            if (!(pfd[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Pasangan& p = pasangan[milik[i - 2].first];
            const int s = milik[i - 2].second;
            char isi[16384];
            const ssize_t n = ::recv(p.sisi[s], isi, sizeof isi, 0);
            if (n > 0) {
                ::send(p.sisi[1 - s], isi, static_cast<size_t>(n), MSG_NOSIGNAL);
            } else {
                // Only this direction ends: the other side may still send, and a side marked here
                // is not polled again, as it would report its end at once every time.
                p.habis[s] = true;
                ::shutdown(p.sisi[1 - s], SHUT_WR);
            }
        }
    }
    for (const Pasangan& p : pasangan) {
        ::close(p.sisi[0]);
        ::close(p.sisi[1]);
    }
}
