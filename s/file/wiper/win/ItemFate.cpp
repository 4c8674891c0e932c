// s/file/wiper/win/ItemFate.cpp
#include "s/file/wiper/win/ItemFate.h"

namespace s::file::wiper::win {

namespace {

// How much each says was done to the item.
int32_t weightOf(Survival why) {
    // Higher means more was done; kUnknown and anything unlisted weigh 0, so any later entry
    // replaces them.
    switch (why) {
    case Survival::kNotFound: return 1;
    case Survival::kLeftAsItWas: return 2;
    case Survival::kThroughLink:
    case Survival::kOtherNames: return 3;
    case Survival::kStreamsUnknown: return 4;
    case Survival::kPartlyOverwritten:
    case Survival::kPartlyWiped: return 5;
    case Survival::kNameLeft: return 6;
    case Survival::kNameLeftAs: return 7;
    default: return 0;
    }
}

}  // namespace

// Ties go to the later one: earlier kNameLeft (6) then kLeftAsItWas (2) keeps kNameLeft; earlier
// kPartlyWiped then kPartlyOverwritten (both 5) takes the later.
bool laterTellsMore(Survival earlier, Survival later) { return weightOf(later) >= weightOf(earlier); }

Survival survivalOf(const ItemFate& fate, bool folder) {
    // A folder's written and destroyed marks are not looked at: only what happened inside it, or a
    // refusal, counts.
    if (folder) {
        if (fate.inside) return Survival::kPartlyWiped;
        return fate.refused != Survival::kUnknown ? fate.refused : Survival::kLeftAsItWas;
    }
    if (fate.destroyed) return Survival::kNameLeft;
    if (fate.written) return Survival::kPartlyOverwritten;
    return fate.refused != Survival::kUnknown ? fate.refused : Survival::kLeftAsItWas;
}

}  // namespace s::file::wiper::win
