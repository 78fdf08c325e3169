#pragma once

// One running copy of the application per data folder. Two copies on one folder would both save
// and archive the same match, each over the other's files; a second start instead asks the first
// to bring its window forward and ends.
//
// The guard is a lock file in the data folder: the operating system's process table tells a
// live holder from a crashed one, so a copy killed with its lock still in place does not block the
// next start. Beside it the holder listens on a local socket named after the folder, which is how
// a second start reaches it. Copies on different folders (test runs with private homes) never
// meet.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace ledrin::app {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Claim {
    first,      // this copy holds the folder and listens for later starts
    another,    // a live copy holds it
    unguarded,  // no lock for another reason (a read-only folder): run as before
  };

  explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the folder's lock, creating the folder when needed, and starts listening.
  Claim claim();
  // Asks the copy holding the folder to bring its window forward; false when none answered
  // within `timeoutMs` (it may still be starting up, or be stuck).
  bool askHolderToRaise(int timeoutMs = 3000) const;
  // Takes the lock from a holder that did not answer: `first`, or `unguarded` when even that
  // fails. A lock whose holder cannot be judged (a lock file a full disk left empty names no
  // process) would otherwise keep the application from starting at all.
  Claim takeOver();

  // The local socket's name for a folder: the same for every spelling of the folder's path.
  static QString serverName(const QString& dataFolder);
  static constexpr const char* kLockFile = "ledrin.lock";

 signals:
  // A later start on the same folder asked for the window.
  void raiseRequested();

 private:
  void _listen();
  void _onConnection();

  QString _folder;
  QLockFile _lock;
  std::unique_ptr<QLocalServer> _server;
};

}  // namespace ledrin::app
