/*
 * Checks that `cardFromIndexChecked` maps the JSON integers 0 to 23 to their cards and answers the
 * bad values tried here with a `ProtocolException`, whose text separates a wrong type from a wrong
 * range.
 */
#include "card_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "errors.h"

namespace ledrin {
namespace {

TEST(CardCodec, EveryIndexReadsAsItsCard) {
  for (int index = 0; index < kDeckSize; ++index)
    EXPECT_EQ(cardFromIndexChecked(Json(index)).index(), index);
  EXPECT_EQ(cardFromIndexChecked(Json(21u)), (Card{Suit::hearts, Rank::king}));
}

// The 64-bit extremes must appear in the message unchanged: cut down to an int first,
// 18446744073709551615 would be reported as -1.
TEST(CardCodec, RejectsWhatIsNoCardIndex) {
  struct Case {
    Json value;
    std::string message;
  };
  const Case cases[] = {
      {24, "card index out of range: 24"},
      {-1, "card index out of range: -1"},
      {Json(18446744073709551615u), "card index out of range: 18446744073709551615"},
      {Json(-9223372036854775807LL - 1), "card index out of range: -9223372036854775808"},
      {"3", "expected an int"},
      {3.0, "expected an int"},
      {nullptr, "expected an int"},
      {true, "expected an int"},
      {Json::array({3}), "expected an int"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.value.dump());
    try {
      cardFromIndexChecked(bad.value);
      ADD_FAILURE() << "accepted";
    } catch (const ProtocolException& error) {
      EXPECT_EQ(error.what(), bad.message);
    }
  }
}

}  // namespace
}  // namespace ledrin
