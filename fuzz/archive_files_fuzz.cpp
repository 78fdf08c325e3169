// The archive's files as the application finds them: the input is written as an archived match,
// as the summary of dropped matches (summary.json) and as the record kept of the running match
// (current.json). The archive then lists, finds and totals its matches, and match recorders take
// the kept record up, once for a resumed match of the same seed and once for a fresh match, which
// archives it as abandoned. Unreadable files are skipped; what reads must survive its writer.

#include "app_input.h"
#include "fuzz_input.h"
#include "lifetime_stats.h"
#include "match_archive.h"
#include "match_recorder.h"
#include "scratch_folder.h"

namespace {

using namespace ledrin;
using namespace ledrin::app;

constexpr const char* kId = "20270104T120000000-0001";

template <class Record>
std::optional<Record> read(std::string_view text) {
  const std::optional<Json> json = fuzz::asJson(text);
  if (!json) return std::nullopt;
  try {
    return Record::fromJson(*json);
  } catch (const FormatException&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceQt();
  const std::string_view text = fuzz::asText(data, size);
  const fuzz::ScratchFolder& folder = fuzz::freshScratchFolder();
  folder.write(std::string("match-") + kId + ".json", text);
  folder.write(MatchArchive::kSummaryFile, text);
  folder.write(MatchRecorder::kCurrentFile, text);
  MatchArchive archive(fuzz::qtPath(folder.path()));

  const std::optional<ArchivedMatch> match = read<ArchivedMatch>(text);
  if (match) fuzz::require(ArchivedMatch::fromJson(match->toJson()) == *match, "match round trip");
  if (const auto totals = read<LifetimeTotals>(text))
    fuzz::require(LifetimeTotals::fromJson(totals->toJson()) == *totals, "summary round trip");

  archive.totals();
  archive.find(QString::fromLatin1(kId));
  if (match) {
    const std::optional<MatchSnapshot> resumedAt =
        match->hands.empty() ? std::nullopt : std::optional(match->hands.back().start);
    MatchRecorder resumed(
        archive, {match->rules, match->difficulty, match->matchSeed, match->seats}, resumedAt);
    resumed.abandon();
  }
  MatchRecorder fresh(archive, {});
  archive.matches();
  return 0;
}
