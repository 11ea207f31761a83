#pragma once
// What dicelane-levels does with its parsed command line (see LevelsOptions.h): the report goes to
// `out`, warnings, refusals and progress to `err`. Returns the exit status: 0 done, 1 a file could
// not be written or a check found problems, 2 settings that cannot make a level.

#include <iosfwd>

struct LevelsOptions;

int RunLevels(const LevelsOptions& options, std::ostream& out, std::ostream& err);
