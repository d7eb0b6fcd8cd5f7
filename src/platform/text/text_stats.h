// How much rendering the text cache has done, for the tests that hold it to its word.
#pragma once

namespace pfi {

// Lines of text rendered into images since the start (cache misses).
int TextRunsRendered();

}  // namespace pfi
