// The same foundation stand-ins for this test executable (see tests/controls/BaseStandIns.cpp).
#include "tests/controls/BaseStandIns.cpp"
