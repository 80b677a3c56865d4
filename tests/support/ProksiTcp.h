#pragma once
// A small TCP relay on the loopback between the program and a server, that a
// test can cut as a network goes silent: from then on nothing passes either
// way and nothing is closed, as when a cable is pulled or a computer loses
// power.

#include <atomic>
#include <thread>

class ProksiTcp {
public:
    // Listens on a free loopback port and passes everything to `portTujuan`.
    explicit ProksiTcp(int portTujuan);
    ~ProksiTcp();
    ProksiTcp(const ProksiTcp&) = delete;
    ProksiTcp& operator=(const ProksiTcp&) = delete;

    bool jalan() const { return dengar_ >= 0; }
    int port() const { return port_; }
    // Nothing passes any more, on the connections open and on new ones.
    void putuskan() { putus_ = true; }

private:
    void layani();

    int portTujuan_;
    int dengar_ = -1;
    int port_ = 0;
    int bangun_[2] = {-1, -1};
    std::atomic<bool> putus_{false};
    std::atomic<bool> selesai_{false};
    std::thread benang_;
};
