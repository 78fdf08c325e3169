// ledrin-sim: headless matches between computer seats.
//   play   one match, step by step, readable
//   check  many matches, checking the engine's invariants on every hand
//   bench  a fixed set of matches: a behaviour signature and hands per second

#include <CLI/CLI.hpp>
#include <cstdint>
#include <exception>
#include <iostream>

#include "commands.h"

int main(int argc, char** argv) {
  using namespace ledrin::sim;
  CLI::App app{"Headless matches between computer seats"};
  app.require_subcommand(1);

  std::uint32_t seed = 1;
  int matches = 100;
  std::string rulesFile;
  bool randomRules = false;
  auto addRules = [&](CLI::App* command) {
    auto* file = command->add_option("--rules", rulesFile, "house rules as a JSON file")
                     ->check(CLI::ExistingFile);
    command->add_flag("--random-rules", randomRules, "draw random house rules for every match")
        ->excludes(file);
  };

  auto* play = app.add_subcommand("play", "play one match and print every step");
  play->add_option("--seed", seed, "match seed")->required();
  addRules(play);

  auto* check = app.add_subcommand("check", "play many matches and check every hand");
  check->add_option("--matches", matches, "number of matches")->check(CLI::PositiveNumber);
  check->add_option("--seed", seed, "seed of the first match")->required();
  addRules(check);

  auto* bench = app.add_subcommand("bench", "print the behaviour signature and the speed");

  CLI11_PARSE(app, argc, argv);
  try {
    RulesChoice rules;
    if (!rulesFile.empty()) rules.fixed = readRulesFile(rulesFile);
    rules.random = randomRules;
    if (*play) return runPlay(seed, rules);
    if (*check) return runCheck(matches, seed, rules);
    if (*bench) return runBench();
  } catch (const std::exception& error) {
    std::cerr << "ledrin-sim: " << error.what() << '\n';
    return 2;
  }
  return 0;
}
