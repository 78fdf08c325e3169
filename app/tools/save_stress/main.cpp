// ledrin-save-stress: checks that a saved match survives a killed process and a failing disk.
//
//   ledrin-save-stress kill [--kills 1000] [--seed 1] [--max-delay-ms 100] [--dir D]
//   ledrin-save-stress fail [--dir D]

#include <CLI/CLI.hpp>
#include <QCoreApplication>

#include "saver.h"
#include "stress_drivers.h"

using namespace ledrin::app;

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  CLI::App app{"Kills and starves a process that saves matches, and checks what it saved"};
  app.require_subcommand(1);

  KillOptions kill;
  std::string killDir;
  CLI::App* killCommand = app.add_subcommand("kill", "SIGKILL a saver at random moments");
  killCommand->add_option("--kills", kill.kills, "number of kills")->check(CLI::PositiveNumber);
  killCommand->add_option("--seed", kill.seed, "seed of the kill moments and the matches");
  killCommand->add_option("--max-delay-ms", kill.maxDelayMs, "latest kill after start-up")
      ->check(CLI::PositiveNumber);
  killCommand->add_option("--dir", killDir, "directory of the preferences file");

  std::string failDir;
  CLI::App* failCommand = app.add_subcommand("fail", "make a save fail through strace");
  failCommand->add_option("--dir", failDir, "directory of the preferences files");

  SaverOptions saver;
  std::string saverFile;
  CLI::App* saverCommand = app.add_subcommand("saver", "save matches until killed (internal)");
  saverCommand->add_option("--file", saverFile, "preferences file")->required();
  saverCommand->add_option("--from", saver.firstSave, "number of the first save");
  saverCommand->add_option("--saves", saver.saves, "number of saves, 0 for no end");
  saverCommand->add_option("--seed", saver.seed, "seed of the first match");

  CLI11_PARSE(app, argc, argv);
  if (*killCommand) {
    kill.dir = QString::fromStdString(killDir);
    return runKills(kill);
  }
  if (*failCommand) return runFailures(QString::fromStdString(failDir));
  saver.file = QString::fromStdString(saverFile);
  return runSaver(saver);
}
