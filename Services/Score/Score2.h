// The two scores of one entry of a double leaderboard.
#pragma once

namespace Vexa {

struct Score2 {
  int x = 0;
  int y = 0;
};

} // namespace Vexa
