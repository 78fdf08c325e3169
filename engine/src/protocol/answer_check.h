#pragma once

// The server's check of a connected player's answer before the engine sees it. The engine treats
// an illegal answer as a fault of the seat and ends the match; a remote player's answer is only
// outside data, so the server refuses it instead and asks again. Every test here is the engine's
// own (the auction's legality, the legal cards, the marriage and gift checks of the hand engine),
// applied to the request the player was sent, which holds the state the engine asked with.
//
// Accepted answers turn into engine decisions with the answers' own accessors: `BidAnswer::bid`,
// `BoolAnswer::value`, `RaiseAnswer::value`, `PlayAnswer::play`, `DiscardAnswer::gifts`.

#include <optional>
#include <string>

#include "../rules.h"
#include "messages.h"
#include "requests.h"

namespace ledrin {

// None when `answer` may be handed to the engine for `pending`, else a short, fixed English
// reason. The id is not compared: matching answers to requests is the caller's business. The
// rules are the match's; the auction's legality depends on them.
//
// Reasons: "expected a <type>" (e.g. "expected a bidAnswer") for an answer of another kind;
// bids: "the first bidder must open", "bid below the lowest legal amount", "bid above what the
// hand may bid", "bid above what the auction allows now" (an opening above the minimum, a jump
// where jumps are forbidden), "bid off the steps of the auction"; raises: "raise above what the
// hand may bid" (none for a raise not above the contract, which the engine ignores);
// plays: "card may not be played now", "marriage may not be declared now", "a marriage must lead
// its suit"; discards: "gift to a seat that is not an opponent", "one card must go to each
// opponent", "gift of a card not in the hand", "the same card given twice".
std::optional<std::string> answerProblem(const DecisionRequest& pending,
                                         const ClientMessage& answer, const GameRules& rules);

}  // namespace ledrin
