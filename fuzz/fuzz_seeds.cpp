// Writes valid inputs for the fuzz targets over files and frames, each made by the code that
// writes that kind of input for real: a saved match by SavedGame, the archive's files by the
// match recorder and the archive, a shared match by exportMatch, the preferences by the settings,
// frames by the protocol's encoder, requests by the HTTP serializer. Played matches are seeded,
// so the files are the same on every run.
//
//   fuzz_seeds <corpus folder>     writes <folder>/<target>/<name> for each target below

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "game_settings.h"
#include "match_engine.h"
#include "match_exchange.h"
#include "match_recorder.h"
#include "protocol/deal_proof.h"
#include "protocol/messages.h"
#include "random_seat.h"
#include "replay.h"
#include "saved_game.h"
#include "server_config.h"
#include "storage.h"

namespace {

using namespace ledrin;
using namespace ledrin::app;

std::filesystem::path corpus;

void put(const char* target, const std::string& name, const std::string& bytes) {
  const std::filesystem::path folder = corpus / target;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

std::string fileText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "fuzz_seeds: %s was not written\n", qPrintable(path));
    std::exit(1);
  }
  return file.readAll().toStdString();
}

struct Stop {};

// Plays match `seed` with random seats, calling `atHandStart(snapshot)` at each hand's start and
// `afterDecision(snapshot, decisions)` after each decision, until one of them throws Stop.
template <class AtHandStart, class AfterDecision>
void play(std::int64_t seed, const GameRules& rules, AtHandStart atHandStart,
          AfterDecision afterDecision) {
  auto log = std::make_shared<DecisionLog>();
  MatchSnapshot current;
  log->onChanged = [&](const DecisionLog& changed) { afterDecision(current, changed.entries()); };
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat)
    seats[seat] = std::make_shared<RecordingSeat>(
        std::make_shared<RandomSeat>(GameRandom(seed * 3 + seat)), log);
  auto onHandStart = [&](const MatchSnapshot& snapshot) {
    // Before the log is cleared, which reports an empty log for the new hand.
    current = snapshot;
    atHandStart(snapshot);
    log->clear();
  };
  MatchEngine engine(seats, std::make_shared<GameObserver>(), onHandStart, std::nullopt,
                     GameRandom(seed), rules);
  try {
    runSync(engine.run());
  } catch (const Stop&) {
  }
}

GameRules houseRules() {
  GameRules rules;
  rules.allowHiddenGame = true;
  rules.bidIncrement = 10;
  rules.mustExceedWinningScore = true;
  return rules;
}

// Saved matches stopped at a hand's start, in its auction and in its play.
void savedGames() {
  struct Stopping {
    const char* name;
    int hand;
    std::size_t decisions;
    GameRules rules;
  };
  for (const Stopping& at : {Stopping{"fresh.json", 0, 0, {}}, Stopping{"auction.json", 0, 2, {}},
                             Stopping{"play.json", 1, 12, houseRules()}}) {
    const std::int64_t seed = 7 + at.hand;
    SavedGame saved{seed, at.rules, AiDifficulty::hard, {}, {}};
    int hands = 0;
    auto keep = [&](const MatchSnapshot& snapshot, std::vector<Decision> decisions) {
      if (hands - 1 != at.hand || decisions.size() < at.decisions) return;
      saved.match = snapshot;
      saved.decisions = std::move(decisions);
      put("saved_game", at.name, saved.toJson().dump());
      throw Stop{};
    };
    play(
        seed, at.rules,
        [&](const MatchSnapshot& snapshot) {
          ++hands;
          keep(snapshot, {});
        },
        keep);
    if (!std::filesystem::exists(corpus / "saved_game" / at.name))
      std::fprintf(stderr, "fuzz_seeds: the match ended before %s\n", at.name);
  }
}

// A match recorded over three hands: the record kept between hands, the archived match, a shared
// copy of it, and the summary the archive writes once it holds more matches than its limit.
void archiveFiles() {
  QTemporaryDir folder;
  MatchArchive archive(folder.path(), 1);
  for (std::int64_t seed : {11, 12}) {
    MatchRecorder recorder(archive,
                           {houseRules(),
                            AiDifficulty::normal,
                            seed,
                            {{"Me", "person"}, {"Left", "classic-1"}, {"Right", "neural"}}});
    int hands = 0;
    play(
        seed, houseRules(),
        [&](const MatchSnapshot& snapshot) {
          // Abandoned as the third hand starts, as a person might in the application.
          recorder.handStarted(snapshot, false);
          if (++hands == 3) throw Stop{};
        },
        [&](const MatchSnapshot&, std::vector<Decision> decisions) {
          recorder.decisionsChanged(std::move(decisions));
        });
    if (seed == 11)
      put("archive_files", "current.json",
          fileText(QDir(folder.path()).filePath(MatchRecorder::kCurrentFile)));
    recorder.abandon();
  }
  put("archive_files", "summary.json",
      fileText(QDir(folder.path()).filePath(MatchArchive::kSummaryFile)));
  const std::vector<ArchivedMatch> kept = archive.matches();
  if (kept.empty()) {
    std::fprintf(stderr, "fuzz_seeds: the archive kept no match\n");
    std::exit(1);
  }
  put("archive_files", "abandoned.json", kept.front().toJson().dump());
  const QByteArray shared = exportMatch(kept.front());
  // A seed the reader refuses would only ever reach the refusal.
  const auto imported = importMatch(shared);
  if (const auto* refused = std::get_if<ImportRefusal>(&imported)) {
    std::fprintf(stderr, "fuzz_seeds: the shared match is refused: %s\n",
                 qPrintable(refused->detail));
    std::exit(1);
  }
  put("match_import", "three_hands.json", shared.toStdString());
}

void settingsFiles() {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("preferences.ini");
  Storage storage(path);
  GameSettings settings(storage);
  settings.setRules(houseRules());
  settings.setAnimationSpeed(AnimationSpeed::slow);
  settings.setLanguage(AppLanguage::russian);
  settings.setSoundOn(false);
  settings.setAiDifficulty(AiDifficulty::master);
  settings.setTutorialMode(false);
  put("settings_file", "changed.ini", fileText(path));
  settings.resetToDefaults();
  put("settings_file", "defaults.ini", fileText(path));
}

// Every key the configuration reads, with the defaults' values, and one with a certificate.
void serverConfigs() {
  const server::ServerConfig config;
  const server::ServerLimits& l = config.limits;
  Json limits = {{"maxFrameBytes", l.maxFrameBytes},
                 {"messagesPerSecond", l.messagesPerSecond},
                 {"messageBurst", l.messageBurst},
                 {"connectionsPerAddress", l.connectionsPerAddress},
                 {"handshakesPerAddress", l.handshakesPerAddress},
                 {"failedJoinsPerAddress", l.failedJoinsPerAddress},
                 {"failedJoinWindow", l.failedJoinWindow.count()},
                 {"outgoingQueueFrames", l.outgoingQueueFrames},
                 {"outgoingQueueBytes", l.outgoingQueueBytes},
                 {"socketSendBufferBytes", l.socketSendBufferBytes},
                 {"handshakeTimeout", l.handshakeTimeout.count()},
                 {"idleTimeout", l.idleTimeout.count()},
                 {"reconnectWindow", l.reconnectWindow.count()},
                 {"turnTimeout", l.turnTimeout.count()},
                 {"quickStartWait", l.quickStartWait.count()},
                 {"finishedRoomLinger", l.finishedRoomLinger.count()},
                 {"maxRooms", l.maxRooms}};
  Json all = {{"address", config.address},
              {"port", config.port},
              {"threads", config.threads},
              {"modelsDirectory", config.modelsDirectory.string()},
              {"logLevel", config.logLevel},
              {"roomCodePrefix", "AB"},
              {"trustedProxies", {"127.0.0.1", "::1"}},
              {"limits", limits}};
  put("server_config", "every_key.json", all.dump(2));
  put("server_config", "tls.json",
      Json{{"address", "0.0.0.0"},
           {"certificateFile", "/etc/ssl/server.pem"},
           {"privateKeyFile", "/etc/ssl/server.key"}}
          .dump());
}

void httpRequests() {
  namespace http = boost::beast::http;
  auto request = [](http::verb verb, const char* target) {
    http::request<http::string_body> r{verb, target, 11};
    r.set(http::field::host, "play.ledrin.app");
    return r;
  };
  auto written = [](const http::request<http::string_body>& r) {
    std::ostringstream out;
    out << r;
    return out.str();
  };
  put("http_request", "health", written(request(http::verb::get, "/health")));
  put("http_request", "metrics", written(request(http::verb::get, "/metrics")));
  put("http_request", "head", written(request(http::verb::head, "/health")));
  auto upgrade = request(http::verb::get, "/play/r/AB12?v=1");
  upgrade.set(http::field::upgrade, "websocket");
  upgrade.set(http::field::connection, "Upgrade");
  upgrade.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
  upgrade.set(http::field::sec_websocket_version, "13");
  upgrade.insert("X-Forwarded-For", "203.0.113.7, 198.51.100.2");
  upgrade.insert("X-Forwarded-For", "2001:db8::1");
  put("http_request", "upgrade_to_room", written(upgrade));
  upgrade.target("/r/%41%2");
  put("http_request", "upgrade_malformed", written(upgrade));
}

// A match's frames as seat 0 receives them: the commitment, a deal per hand the house rules let
// be played (a resync repeats the last one), and the reveal; once more with one hand changed.
void serverFrames() {
  const DealSeed seed{123456789, "00112233445566778899aabbccddeeff"};
  const GameRules rules = houseRules();
  std::vector<ServerMessage> frames{GameStartedMsg{rules, seed.commitment()}};
  int hands = 0;
  for (int k = 0; hands < 3; ++k) {
    const Deal deal = Deal::fromDeck(dealDeck(seed, k));
    if (!dealAcceptable(deal, rules)) continue;
    frames.push_back(GameEventMsg{DealEvent{deal.hands[0], hands % kSeatCount}});
    if (++hands == 2) {
      frames.push_back(ResyncStartMsg{});
      frames.push_back(GameEventMsg{DealEvent{deal.hands[0], 1}});
      frames.push_back(ResyncEndMsg{});
    }
  }
  frames.push_back(SeedRevealMsg{seed.seed, seed.salt});
  auto text = [](const std::vector<ServerMessage>& messages) {
    std::string lines;
    for (const ServerMessage& message : messages) lines += message.encode() + "\n";
    return lines;
  };
  put("server_frames", "verified", text(frames));
  std::swap(frames[1], frames[2]);
  put("server_frames", "hands_swapped", text(frames));
}

// Typed by a person, so written as a person would type them.
void serverAddresses() {
  put("server_address", "plain", "wss://play.ledrin.app/\nab12");
  put("server_address", "path", "wss://play.ledrin.app:8443/play/\n  Xy-9 ");
  put("server_address", "loopback", "ws://[::1]:8080/r/\nQQ%2F");
  put("server_address", "refused", "ws://example.org/\nABCD");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
    return 2;
  }
  corpus = argv[1];
  savedGames();
  archiveFiles();
  settingsFiles();
  serverConfigs();
  httpRequests();
  serverFrames();
  serverAddresses();
  return 0;
}
