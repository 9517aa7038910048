// An SQLite file layer for tests that behaves like a disk running out of
// room or failing: installed as the default, it passes everything to the
// real one but fails the Nth write from then on (SQLITE_FULL or an I/O
// error), or every mapping of a WAL index (-shm), as a nearly full disk
// does when SQLite cannot grow that file.
#pragma once

namespace VexaTest {

class FaultVfs {
public:
  // Registers the layer as SQLite's default until destroyed.
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // The `n`th write from now on (1: the next) and every one after it fail
  // with `code` (SQLITE_FULL, SQLITE_IOERR_WRITE, ...); 0 turns it off.
  void FailWritesFrom(int n, int code);
  // Every -shm mapping fails with an I/O error while set.
  void FailShm(bool fail);
  // Writes seen since the layer was installed.
  int Writes() const;
};

} // namespace VexaTest
