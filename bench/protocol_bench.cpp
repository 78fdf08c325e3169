#include <benchmark/benchmark.h>

#include <string>

#include "protocol/messages.h"

namespace ledrin::bench {
namespace {

// A "play" request as the server sends it in the middle of a hand: a five-card hand, one card in
// the trick, trumps set.
const std::string kPlayRequestFrame =
    R"({"v":1,"type":"request","request":{"kind":"play","id":42,"seat":1,)"
    R"("hand":[3,4,10,16,21],"legalCards":[3,4],"declarableMarriages":[],"trickLeader":0,)"
    R"("trickPlays":[{"seat":0,"card":5}],"trump":3,"trickPoints":[15,0,11],)"
    R"("marriagePoints":[0,0,100],"contract":120,"declarerSeat":2,"trumpDeclarerSeat":2,)"
    R"("runningScores":[0,0,0],"onBarrel":[false,false,false],"goldenDeal":false,)"
    R"("hiddenGame":false,"bids":[100,0,120],"declaredMarriages":[0,0,100]}})";

void BM_DecodePlayRequestFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ServerMessage::decode(kPlayRequestFrame));
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * std::int64_t(kPlayRequestFrame.size()));
}
BENCHMARK(BM_DecodePlayRequestFrame);

void BM_EncodePlayAnswer(benchmark::State& state) {
  const ClientMessage answer = PlayAnswer{42, Card::fromIndex(3), std::nullopt};
  for (auto _ : state) benchmark::DoNotOptimize(answer.encode());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodePlayAnswer);

}  // namespace
}  // namespace ledrin::bench
