/*
 * Arms a commit hook that shuts down the connection's socket on the chosen side of one COMMIT,
 * then runs the caller's follow-up.
 */
#include "support/PotongCommit.h"

#include "platform/Db.h"
#include "support/ServerPribadi.h"

#include <gtest/gtest.h>

#include <memory>

#include <poll.h>
#include <sys/socket.h>

void PotongCommitBerikut(PotongCommit cara, std::function<void()> lalu)
{
    // The hook captures by value; the shared flag lets it disarm itself while staying installed.
    auto aktif = std::make_shared<bool>(true);
    db::Connection::setCommitHook([=](int soket, bool terkirim) {
        // SebelumDikirim passes when terkirim is false, SetelahDiproses when it is true; the other
        // call leaves the cut armed.
        if (!*aktif || terkirim != (cara == PotongCommit::SetelahDiproses))
            return;
        *aktif = false;
        if (terkirim) {
            // The server's answer arriving means it did the COMMIT; it is
            // read away, so the program never sees it.
            pollfd p{soket, POLLIN, 0};
            ::poll(&p, 1, 10000);
            char buang[4096];
            while (::recv(soket, buang, sizeof buang, MSG_DONTWAIT) > 0) {
            }
        }
        ::shutdown(soket, SHUT_RDWR);
        if (lalu)
            lalu();
    });
}

void PotongCommitBerikut(PotongCommit cara, ServerPribadi* hentikan)
{
    PotongCommitBerikut(cara, [hentikan] {
        if (hentikan) {
            EXPECT_TRUE(hentikan->berhenti()) << hentikan->galat().toStdString();
        }
    });
}

void LepasPotongCommit() { db::Connection::setCommitHook({}); }
