// Every test starts Qt as the program does.
#include "foundation/platform/qt_before_start.h"

namespace {
[[maybe_unused]] const bool kPrepared = (PrepareQtForThisSystem(), true);
}  // namespace
