// The two ways a run goes through its maps, each with one validator and one log.
#pragma once

#include <string>
#include <vector>

// Every entry that each pattern (or plain name) matches, in order; nothing
// is shown and nothing is counted.
void RunBatch(const std::vector<std::string>& patterns);

// The maps the user picked, less the index-map sheets ("QU.CXF"); returns the
// counts for the closing message box.
std::string RunSelection(const std::vector<std::string>& paths);
