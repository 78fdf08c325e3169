// ledrin-model: LNN1 model files for the neural player.
//   write   a model of a given shape with seeded random weights
//   heads   the three head files of the neural player, sized by the feature encoders
//   dump    the header and a summary of every layer, or the reader's refusal
//   broken  a deliberately faulty file, for tests of the reader and of its callers

#include <CLI/CLI.hpp>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>

#include "commands.h"

int main(int argc, char** argv) {
  using namespace ledrin::model;
  CLI::App app{"LNN1 model files for the neural player"};
  app.require_subcommand(1);

  std::string layers;
  std::uint32_t seed = 1;
  std::string outPath;
  std::string inPath;
  std::string kind;

  auto* write = app.add_subcommand("write", "write a model with seeded random weights");
  write
      ->add_option("--layers", layers,
                   "layers as inputs:outputs[:relu|linear][:residual][:sparse], comma-separated, "
                   "e.g. 130:128:relu:sparse,128:64:relu,64:2")
      ->required();
  write->add_option("--seed", seed, "seed of the weights")->required();
  write->add_option("--out", outPath, "file to write")->required();

  HeadsOptions heads;
  auto* headsCommand =
      app.add_subcommand("heads", "write hand.bin, play.bin and world.bin with random weights");
  headsCommand->add_option("--out", heads.directory, "directory to write into")
      ->required()
      ->check(CLI::ExistingDirectory);
  headsCommand->add_option("--seed", heads.seed, "seed of the weights")->capture_default_str();
  headsCommand->add_option("--hand-hidden", heads.handHidden, "hidden layers of the hand net")
      ->delimiter(',')
      ->capture_default_str();
  headsCommand->add_option("--play-hidden", heads.playHidden, "hidden layers of the play net")
      ->delimiter(',')
      ->capture_default_str();
  headsCommand->add_option("--world-hidden", heads.worldHidden, "hidden layers of the world net")
      ->delimiter(',')
      ->capture_default_str();
  bool noWorld = false;
  headsCommand->add_flag("--no-world", noWorld, "leave the optional world net out");

  auto* dump = app.add_subcommand("dump", "print a model's header and layers");
  dump->add_option("file", inPath, "model file")->required();

  auto* broken = app.add_subcommand("broken", "write a faulty model file");
  broken->add_option("--kind", kind, "the fault")->required()->check(CLI::IsMember(brokenKinds()));
  broken->add_option("--from", inPath, "valid model to break (default: a small random net)");
  broken->add_option("--out", outPath, "file to write")->required();

  CLI11_PARSE(app, argc, argv);
  try {
    if (*write) return runWrite(layers, seed, outPath);
    if (*headsCommand) {
      heads.world = !noWorld;
      return runHeads(heads);
    }
    if (*dump) return runDump(inPath);
    if (*broken) return runBroken(kind, inPath, outPath);
  } catch (const std::exception& error) {
    std::cerr << "ledrin-model: " << error.what() << '\n';
    return 2;
  }
  return 0;
}
