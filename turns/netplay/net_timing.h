#pragma once

namespace yrk {

// Milliseconds on the program's steady clock (which a test may drive) since an arbitrary start;
// every net-play time limit is measured on it.
long long NetNowMs();

}  // namespace yrk
