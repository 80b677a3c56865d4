#pragma once
// Time in tests that hold on a machine busy with other work. What a test
// asserts about speed is the program's own work, never the wall clock: the
// processor time of this process (every thread, and the processes it
// started and waited for), or of the calling thread alone (JamCpu). An idle
// machine gives the same figures as the wall clock did, so a bound keeps its
// value. The wall clock stays only where the behaviour is a promise about
// it (a server's bound, a lock given up), with kLonggarMs beyond the promise.

#include <QtGlobal>

#include <ctime>

#include <sys/resource.h>

// How much later than its promise a wall-clock promise may be kept on a
// machine busy with other work (every core taken several times over): the
// program is scheduled late, never faster.
constexpr int kLonggarMs = 3000;

class JamCpu {
public:
    enum Lingkup { Proses, Thread };

    explicit JamCpu(Lingkup lingkup = Proses) : lingkup_(lingkup), awal_(sekarangNs(lingkup)) {}
    // Counts again from now.
    void mulai() { awal_ = sekarangNs(lingkup_); }
    // The processor time since the start, in milliseconds.
    qint64 ms() const { return (sekarangNs(lingkup_) - awal_) / 1000000; }

    // The processor time used so far, in nanoseconds.
    static qint64 sekarangNs(Lingkup lingkup)
    {
        if (lingkup == Thread) {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
        }
        qint64 ns = 0;
        for (const int siapa : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
            rusage r{};
            getrusage(siapa, &r);
            ns += (qint64(r.ru_utime.tv_sec) + r.ru_stime.tv_sec) * 1000000000 +
                  (qint64(r.ru_utime.tv_usec) + r.ru_stime.tv_usec) * 1000;
        }
        return ns;
    }

private:
    Lingkup lingkup_;
    qint64 awal_;
};
