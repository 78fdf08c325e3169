// ledrin-sim: headless matches between computer seats.
//   play   one match, step by step, readable
//   check       many matches, checking the engine's invariants on every hand
//   tournament  many matches between seat kinds, with per-kind results and a CSV
//   bench       fixed sets of matches: behaviour signatures and speeds

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>

#include "commands.h"

// Turns the command line into one of four runs. Options are parsed into local variables first,
// then the house rules and seat kinds are built from them, and the chosen subcommand gets the
// results. Master seats are configured before a run starts, because making one fails without
// loaded networks. The exit code is the run's own, such as 1 when a check finds faults, or 2 when
// an exception reaches this function.
int main(int argc, char** argv) {
  using namespace ledrin::sim;
  CLI::App app{"Headless matches between computer seats"};
  app.require_subcommand(1);

  // The play and check subcommands both write here, which is harmless because the one that isn't
  // named leaves it alone. The tournament has its own seed in its options.
  std::uint32_t seed = 1;
  int matches = 100;
  int checkJobs = 1;
  std::string rulesFile;
  std::string presetName;
  bool randomRules = false;
  std::string seatList = "random,random,random";
  std::string modelsDirectory = "assets/models";
  // Zero means the option was not given, since the positive-number check keeps a user from passing
  // it.
  int masterWorlds = 0;
  // Captures by reference, so each subcommand given these options fills the same variables, and
  // those must outlive the parse.
  auto addSeats = [&](CLI::App* command) {
    command
        ->add_option("--seats", seatList, "three seat kinds: random, easy, normal, hard or master")
        ->capture_default_str();
    command->add_option("--models", modelsDirectory, "where master seats find their networks")
        ->capture_default_str();
    command
        ->add_option("--worlds", masterWorlds,
                     "master seats search this many worlds per card instead of a time budget")
        ->check(CLI::PositiveNumber);
  };
  auto addRules = [&](CLI::App* command) {
    auto* file = command->add_option("--rules", rulesFile, "house rules as a JSON file")
                     ->check(CLI::ExistingFile);
    auto* preset = command
                       ->add_option("--preset", presetName,
                                    "a named rule set: classic, strict, everything or gentle")
                       ->excludes(file);
    // Excluding both other sources matters because random rules win in rulesForMatch, so a file or
    // preset given as well would be ignored silently.
    command->add_flag("--random-rules", randomRules, "draw random house rules for every match")
        ->excludes(file)
        ->excludes(preset);
  };

  auto* play = app.add_subcommand("play", "play one match and print every step");
  play->add_option("--seed", seed, "match seed")->required();
  addSeats(play);
  addRules(play);

  auto* check = app.add_subcommand("check", "play many matches and check every hand");
  check->add_option("--matches", matches, "number of matches")->check(CLI::PositiveNumber);
  check->add_option("--seed", seed, "seed of the first match")->required();
  check->add_option("--jobs", checkJobs, "matches checked at once")->check(CLI::PositiveNumber);
  addSeats(check);
  addRules(check);

  TournamentOptions tournamentOptions;
  auto* tournament = app.add_subcommand("tournament", "play seat kinds against each other");
  tournament
      ->add_option("--matches", tournamentOptions.deals,
                   "deal sequences (each played three times with --duplicate)")
      ->check(CLI::PositiveNumber);
  tournament->add_option("--seed", tournamentOptions.seed, "seed of the first deal sequence")
      ->required();
  tournament->add_flag("--duplicate", tournamentOptions.duplicate,
                       "play every deal sequence three times with the seats rotated");
  tournament->add_option("--jobs", tournamentOptions.jobs, "matches played at once")
      ->check(CLI::PositiveNumber);
  tournament->add_flag("--time-decisions", tournamentOptions.timeDecisions,
                       "time every decision; prints the median, 99th percentile and slowest");
  tournament->add_option("--csv", tournamentOptions.csvPath, "where to write one row per match")
      ->capture_default_str();
  addSeats(tournament);
  addRules(tournament);

  auto* bench = app.add_subcommand("bench", "print the behaviour signature and the speed");

  // On a parse error or a help request this macro returns from main with the library's exit code,
  // so nothing below runs.
  CLI11_PARSE(app, argc, argv);
  try {
    RulesChoice rules;
    // At most one of these two assignments happens, as the options exclude each other. With
    // neither, the rules stay unset and the default record is used.
    if (!rulesFile.empty()) rules.fixed = readRulesFile(rulesFile);
    if (!presetName.empty()) rules.fixed = presetRules(presetName);
    rules.random = randomRules;
    const ledrin::PerSeat<SeatKind> kinds = parseSeatKinds(seatList);
    // Networks are loaded only when a seat needs them, so runs without master seats work without a
    // models directory.
    if (std::ranges::find(kinds, SeatKind::master) != kinds.end()) {
      MasterOptions master;
      master.modelsDirectory = modelsDirectory;
      if (masterWorlds > 0) master.worlds = masterWorlds;
      configureMaster(master);
    }
    // A subcommand converts to true when it was named on the command line.
    if (*play) return runPlay(seed, kinds, rules);
    if (*check) return runCheck(matches, seed, kinds, rules, checkJobs);
    if (*tournament) {
      tournamentOptions.kinds = kinds;
      tournamentOptions.rules = rules;
      return runTournament(tournamentOptions);
    }
    if (*bench) return runBench();
  } catch (const std::exception& error) {
    std::cerr << "ledrin-sim: " << error.what() << '\n';
    return 2;
  }
  return 0;
}
