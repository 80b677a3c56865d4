#pragma once
// Cuts the server connection of the program's next COMMIT, as a network or a
// server that goes away would: before the COMMIT leaves (the server never
// gets it), or once the server did it and answered (the answer is lost).

#include <functional>

enum class PotongCommit {
    SebelumDikirim,
    SetelahDiproses,
};

// Arms the cut for the next COMMIT only; `lalu`, when given, runs right after
// the cut (a test stops its server there). Disarmed by LepasPotongCommit().
void PotongCommitBerikut(PotongCommit cara, std::function<void()> lalu = {});
void LepasPotongCommit();

class ServerPribadi;
// The same, stopping `server` right after the cut when one is given (the
// server then never answers the program's questions about it).
void PotongCommitBerikut(PotongCommit cara, ServerPribadi* hentikan);
