#include "QuelmUpdateCheck.h"

bool checkUpdatesAtStartup(DiduzuziDizivaZO*)
{
    // No check against the vendor's server is made yet: the program goes on.
    return false;
}
