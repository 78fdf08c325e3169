// ledrin-save-stress: checks that a saved match survives a killed process and a failing disk.
//
//   ledrin-save-stress kill [--kills 1000] [--seed 1] [--max-delay-ms 100] [--dir D]
//   ledrin-save-stress fail [--dir D]
//   ledrin-save-stress archive-kill [--kills 200] [--seed 1] [--max-delay-ms 100] [--dir D]
//   ledrin-save-stress archive-fill --dir D [--matches 200] [--seed 1]

#include <CLI/CLI.hpp>
#include <QCoreApplication>

#include "archive_stress.h"
#include "saver.h"
#include "stress_drivers.h"

using namespace ledrin::app;

// Builds one command-line parser whose subcommands fill their own option variables, then passes
// the parsed values to the runner of the chosen one, whose result becomes the exit code. The same
// executable plays both sides of a kill run: the driver subcommands start it again as a child that
// saves until it is killed. Parsing must come before the dispatch, as the options are bound to the
// variables by reference.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  CLI::App app{"Kills and starves a process that saves matches, and checks what it saved"};
  // Exactly one subcommand must be given; the dispatch at the end relies on this.
  app.require_subcommand(1);

  KillOptions kill;
  // Parsed as std::string and converted to QString after parsing. Left empty, it makes runKills
  // work in a temporary directory.
  std::string killDir;
  CLI::App* killCommand = app.add_subcommand("kill", "SIGKILL a saver at random moments");
  killCommand->add_option("--kills", kill.kills, "number of kills")->check(CLI::PositiveNumber);
  killCommand->add_option("--seed", kill.seed, "seed of the kill moments and the matches");
  // The delay ends up in an unsigned microsecond count, where a negative value would become a huge
  // sleep, hence the check.
  killCommand->add_option("--max-delay-ms", kill.maxDelayMs, "latest kill after start-up")
      ->check(CLI::PositiveNumber);
  killCommand->add_option("--dir", killDir, "directory of the preferences file");

  std::string failDir;
  CLI::App* failCommand = app.add_subcommand("fail", "make a save fail through strace");
  failCommand->add_option("--dir", failDir, "directory of the preferences files");

  SaverOptions saver;
  std::string saverFile;
  // saverArguments() in stress_drivers.cpp spells out this subcommand and its four options, so a
  // rename here must be made there too, or the child exits before it prints "ready".
  CLI::App* saverCommand = app.add_subcommand("saver", "save matches until killed (internal)");
  saverCommand->add_option("--file", saverFile, "preferences file")->required();
  saverCommand->add_option("--from", saver.firstSave, "number of the first save");
  // With --from 2 --saves 1 the saver makes save 2, counts on to 3 and stops, since 3 - 2 reaches
  // 1.
  saverCommand->add_option("--saves", saver.saves, "number of saves, 0 for no end");
  saverCommand->add_option("--seed", saver.seed, "seed of the first match");

  KillOptions archiveKill;
  std::string archiveKillDir;
  CLI::App* archiveKillCommand =
      app.add_subcommand("archive-kill", "SIGKILL an archiver of finished matches");
  archiveKillCommand->add_option("--kills", archiveKill.kills, "number of kills")
      ->check(CLI::PositiveNumber);
  archiveKillCommand->add_option("--seed", archiveKill.seed, "seed of the kill moments");
  archiveKillCommand->add_option("--max-delay-ms", archiveKill.maxDelayMs, "latest kill")
      ->check(CLI::PositiveNumber);
  archiveKillCommand->add_option("--dir", archiveKillDir, "directory of the archive");

  std::string archiverDir;
  std::int64_t archiverSeed = 1;
  CLI::App* archiverCommand =
      app.add_subcommand("archiver", "archive matches until killed (internal)");
  archiverCommand->add_option("--dir", archiverDir, "directory of the archive")->required();
  archiverCommand->add_option("--seed", archiverSeed, "seed of the matches");

  std::string fillDir;
  int fillMatches = 200;
  std::int64_t fillSeed = 1;
  CLI::App* fillCommand =
      app.add_subcommand("archive-fill", "archive whole matches of classic players");
  fillCommand->add_option("--dir", fillDir, "directory of the archive")->required();
  fillCommand->add_option("--matches", fillMatches, "number of matches")
      ->check(CLI::PositiveNumber);
  fillCommand->add_option("--seed", fillSeed, "seed of the first match");

  // Returns from main on a parse error or --help, so nothing below runs with half-read options.
  CLI11_PARSE(app, argc, argv);
  // A subcommand converts to true when it was given on the command line.
  if (*fillCommand) return runArchiveFill(QString::fromStdString(fillDir), fillMatches, fillSeed);
  if (*archiveKillCommand) {
    archiveKill.dir = QString::fromStdString(archiveKillDir);
    return runArchiveKills(archiveKill);
  }
  if (*archiverCommand) return runArchiver(QString::fromStdString(archiverDir), archiverSeed);
  if (*killCommand) {
    kill.dir = QString::fromStdString(killDir);
    return runKills(kill);
  }
  if (*failCommand) return runFailures(QString::fromStdString(failDir));
  // Only the saver is left here; a new subcommand needs its own test above, or it would run as a
  // saver with an empty file name.
  saver.file = QString::fromStdString(saverFile);
  return runSaver(saver);
}
