// tests/s/file/wiper/win/ItemFateTest.cpp
//
// What the end-of-run list says of an item that stayed, from what became of it.
#include "s/file/wiper/win/ItemFate.h"

#include <gtest/gtest.h>

namespace {

using s::file::wiper::Survival;
using s::file::wiper::win::ItemFate;

// Each row pairs what became of an item with whether it is a folder and the Survival that
// survivalOf must give. The rows rank the outcomes: written data wins over a later refusal, so
// written plus kThroughLink gives kPartlyOverwritten, and a lost child wins over a refusal for a
// folder.
TEST(ItemFate, HowAnItemThatStayedWasLeft) {
    struct Row {
        ItemFate fate;  // written, destroyed, renamed, inside, refused
        // In these rows the folder flag alone never changes the answer: nothing done gives
        // kLeftAsItWas either way, and a refused folder stays kThroughLink.
        bool folder;
        Survival said;
        const char* why;
    } const rows[] = {
        {{}, false, Survival::kLeftAsItWas, "nothing happened to it"},
        {{}, true, Survival::kLeftAsItWas, "a folder of which nothing went"},
        {{true, false, false, false, Survival::kUnknown}, false, Survival::kPartlyOverwritten,
         "cut short while overwritten"},
        {{true, true, false, false, Survival::kUnknown}, false, Survival::kNameLeft,
         "overwritten and cut to nothing, but not renamed"},
        {{false, false, false, true, Survival::kUnknown}, true, Survival::kPartlyWiped, "a folder that lost a child"},
        {{false, false, false, true, Survival::kThroughLink}, true, Survival::kPartlyWiped,
         "what went from a folder counts more than a refusal"},
        {{false, false, false, false, Survival::kThroughLink}, false, Survival::kThroughLink,
         "refused as a link before anything was written"},
        {{false, false, false, false, Survival::kOtherNames}, false, Survival::kOtherNames,
         "refused for its other names"},
        {{false, false, false, false, Survival::kThroughLink}, true, Survival::kThroughLink,
         "a folder refused as a link"},
        {{true, false, false, false, Survival::kThroughLink}, false, Survival::kPartlyOverwritten,
         "written data counts more than a later refusal"},
        {{false, false, true, false, Survival::kUnknown}, false, Survival::kLeftAsItWas,
         "a new name alone says nothing of its data"},
    };
    for (const Row& row : rows) {
        // The trace puts the row's reason on any failure; EXPECT_EQ lets the loop go on, so one
        // run reports every row that fails.
        SCOPED_TRACE(row.why);
        EXPECT_EQ(row.said, s::file::wiper::win::survivalOf(row.fate, row.folder));
    }
}

// One line for an item met twice: the one that tells of more done to it stays.
TEST(ItemFate, WhichOfTwoLinesOnOneItemStays) {
    // Each row holds two lines met for one item in run order, and laterStays is what
    // laterTellsMore(earlier, later) must return.
    struct Row {
        Survival earlier, later;
        // A tie keeps the later line. For example, kNameLeftAs followed by kNameLeftAs gives true,
        // because the later name is the one the item has now.
        bool laterStays;
        const char* why;
    } const rows[] = {
        {Survival::kPartlyOverwritten, Survival::kLeftAsItWas, false, "a later try that did nothing"},
        {Survival::kLeftAsItWas, Survival::kNameLeftAs, true, "a later try that went further"},
        {Survival::kNameLeftAs, Survival::kNameLeftAs, true, "as much: the later name is the one now"},
        {Survival::kThroughLink, Survival::kThroughLink, true, "the same refusal"},
        {Survival::kPartlyWiped, Survival::kNotFound, false, "not found says nothing was done"},
        {Survival::kUnknown, Survival::kLeftAsItWas, true, "a caller's line says least"},
    };
    for (const Row& row : rows) {
        // The same trace as above names the row that failed.
        SCOPED_TRACE(row.why);
        EXPECT_EQ(row.laterStays, s::file::wiper::win::laterTellsMore(row.earlier, row.later));
    }
}

}  // namespace
