#pragma once

// The score of the match as the QML views draw it: the hand-history table (score log and final
// standings), the round-over dialog and the game-over overlay. Each function turns the match data
// into plain maps and lists with every text already in the current language, so the views only
// lay them out. Seat 0 is the human: texts about seat 0 address the player ("You made 100").

#include <QStringList>
#include <QVariantMap>
#include <span>

#include "match_stats.h"
#include "outcome.h"
#include "rules.h"

namespace ledrin::app {

// {"empty", "emptyText", "handTitle", "names", "rows", "boltsRow"}. A row is {"number" (from 1),
// "outcome", "made", "golden", "cells"}, a cell {"score", "declarer", "tag"}; "boltsRow" is null
// unless some seat took a bolt, else {"label", "bolts"}.
QVariantMap handHistoryView(std::span<const HandRecord> history, const QStringList& names,
                            const GameRules& rules);

// {"title", "headline", "icon" ("complete", "failed" or "distr"), "contractLine", "rows"}; a row
// is {"name", "declarer", "breakdown", "note", "bolt", "change", "negative", "total"}. "bolt" is
// empty unless the seat took a bolt in the hand; it then counts the seat's bolts of the match,
// this one included (`boltsThisMatch`, per seat; at least this one where it falls short).
QVariantMap roundOverView(const RoundSummary& summary, const QStringList& names,
                          std::span<const int> boltsThisMatch = {});

// {"headline", "winner" (seat or -1), "standingsTitle", "standings", "history"}; a standing is
// {"place" (from 1), "name", "score", "winner"} in ranking order, "history" the hand-history view.
QVariantMap gameOverView(const MatchSummary& summary, const QStringList& names,
                         const GameRules& rules);

// The text of a tag in the current language; empty for no tag.
QString handTagText(const HandTag& tag);
// A change of score as the round-over dialog writes it: "+20", "0", "-120".
QString scoreChangeText(Points change);

}  // namespace ledrin::app
