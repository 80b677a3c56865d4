#pragma once
// What a test asserts about speed is the program's own work, never the wall
// clock of a machine that may be busy with other work: the processor time of
// this process (every thread, and the processes it started and waited for),
// or of the calling thread alone. An idle machine gives the same figures as
// the wall clock did, so a bound keeps its value.

#include <QtGlobal>

#include <ctime>

#include <sys/resource.h>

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
