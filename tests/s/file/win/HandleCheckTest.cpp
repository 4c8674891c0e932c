// tests/s/file/win/HandleCheckTest.cpp
//
// Whether an open handle is the item itself: the place comparison and the decision as
// tables, then handles on real items of a sandbox, a link to a file (made by the session:
// Wine shows it as a plain file) and another name of a file among them, with the system's
// final path and without it (as on XP).
#include "s/file/win/HandleCheck.h"

#include "PathFixture.h"
#include "s/str/strbuffer/StrBuffer.h"

namespace {

using s::file::win::HandleFacts;
using s::file::win::HandleVerdict;
using tests::PathFixture;

TEST(HandleCheck, PlacesAreComparedAsTheSystemComparesNames) {
    struct Row {
        const wchar_t* a;
        const wchar_t* b;
        bool same;
        const char* why;
    } const rows[] = {
        {L"C:\\docs\\a.txt", L"C:\\docs\\a.txt", true, "the same text"},
        {L"C:\\Docs\\A.TXT", L"c:\\docs\\a.txt", true, "letters ignoring case"},
        {L"\\\\?\\C:\\docs\\a.txt", L"C:\\docs\\a.txt", true, "the long form as the plain one"},
        {L"\\\\?\\UNC\\server\\share\\a", L"\\\\server\\share\\a", true, "the long share form"},
        {L"\\\\?\\unc\\Server\\share\\a", L"\\\\server\\SHARE\\a", true, "its prefix ignoring case"},
        {L"C:\\docs\\", L"\\\\?\\C:\\docs", true, "trailing separators aside"},
        {L"\\\\?\\T:\\", L"T:", true, "a drive root"},
        {L"C:\\docs\\a.txt", L"C:\\docs\\b.txt", false, "another name"},
        {L"C:\\docs\\a", L"C:\\docs\\ab", false, "a longer name"},
        {L"C:\\drop\\link.bin", L"C:\\target\\t.bin", false, "a link's target"},
        {L"C:\\x\\a", L"D:\\x\\a", false, "another drive"},
        {L"\\\\server\\share\\a", L"\\server\\share\\a", false, "a share and a rooted path"},
        {L"\\\\?\\C:\\a", L"\\\\?\\UNC\\C:\\a", false, "a drive and a share"},
        {L"C:\\a b", L"C:\\a\\b", false, "a separator is no letter"},
        {L"", L"", false, "nothing names no place"},
        {L"C:\\\u00C4rger", L"c:\\\u00E4RGER", true, "letters beyond A to Z too"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // Lengths are passed as UTF-16 unit counts from wcslen, cast to the uint32_t that
        // isSamePlace takes. For example, L"C:\\docs\\a.txt" gives 13.
        EXPECT_EQ(row.same, s::file::win::isSamePlace(row.a, static_cast<uint32_t>(wcslen(row.a)), row.b,
                                                      static_cast<uint32_t>(wcslen(row.b))));
        // The swapped call catches a rule applied on one side only. For example, a long-form
        // prefix stripped from the first argument but not from the second would make the "long
        // form" rows fail here.
        EXPECT_EQ(row.same, s::file::win::isSamePlace(row.b, static_cast<uint32_t>(wcslen(row.b)), row.a,
                                                      static_cast<uint32_t>(wcslen(row.a))));
    }
}

// A handle's final path against the item's own place: the case of a name tells where the
// file system tells case (the folder's listing then decides, see checkHandle).
TEST(HandleCheck, AFinalPathMatchesTheOwnPlaceExactlyOrInTheCaseOfTheNameAlone) {
    using s::file::win::PlaceMatch;
    // final is the path the system reports for the open handle and own is where the item was
    // named. The expected result is one of three outcomes: kExact, kNameCaseOnly or kElsewhere.
    struct Row {
        const wchar_t* final;
        const wchar_t* own;
        PlaceMatch match;
        const char* why;
    } const rows[] = {
        {L"\\\\?\\T:\\box\\secret.txt", L"\\\\?\\T:\\box\\secret.txt", PlaceMatch::kExact, "the same units"},
        {L"\\\\?\\T:\\box\\a.txt", L"T:\\box\\a.txt\\", PlaceMatch::kExact, "the prefix and a trailing separator aside"},
        {L"\\\\?\\T:\\box\\Secret.txt", L"\\\\?\\T:\\box\\secret.txt", PlaceMatch::kNameCaseOnly,
         "a case twin beside it, or the name given in another case"},
        {L"\\\\?\\T:\\box\\Drop\\a.txt", L"\\\\?\\T:\\box\\drop\\a.txt", PlaceMatch::kElsewhere,
         "its folder's case twin"},
        {L"\\\\?\\T:\\box\\x\\a.txt", L"\\\\?\\T:\\box\\a.txt", PlaceMatch::kElsewhere, "another folder"},
        {L"\\\\?\\T:\\box\\b.txt", L"\\\\?\\T:\\box\\a.txt", PlaceMatch::kElsewhere, "another name"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // Only this order is asked, because the two arguments have different roles. A case
        // difference counts as kNameCaseOnly only in the last name; the row with "Drop" against
        // "drop" shows that a folder differing in case is kElsewhere.
        EXPECT_EQ(row.match, s::file::win::matchPlace(row.final, static_cast<uint32_t>(wcslen(row.final)), row.own,
                                                      static_cast<uint32_t>(wcslen(row.own))));
    }
}

// The rows fix the order of the rules. The reparse attribute gives kThroughLink even at the own
// place, and a known place elsewhere gives kThroughLink before names are counted. More than one
// name gives kOtherNames only for a file. A handle that was not informed gives kUnknown.
TEST(HandleCheck, TheDecisionOnWhatAHandleTells) {
    // Short alias for the reparse-point attribute so the rows fit on a line.
    constexpr DWORD kLink = FILE_ATTRIBUTE_REPARSE_POINT;
    struct Row {
        // Brace-initialised positionally, so each row depends on HandleFacts keeping the field
        // order listed in this comment.
        HandleFacts facts;  // informed, attributes, names, placeKnown, atOwnPlace
        // Whether the item was opened as a folder is passed beside the facts. The row with five
        // names and this flag set shows that a folder's count is ignored.
        bool folder;
        HandleVerdict verdict;
        const char* why;
    } const rows[] = {
        {{true, FILE_ATTRIBUTE_ARCHIVE, 1, true, true}, false, HandleVerdict::kItself, "a file at its own place"},
        {{true, FILE_ATTRIBUTE_DIRECTORY, 1, true, true}, true, HandleVerdict::kItself, "a folder at its own place"},
        {{true, FILE_ATTRIBUTE_ARCHIVE, 1, true, false}, false, HandleVerdict::kThroughLink,
         "a plain file elsewhere: a link to a file under Wine"},
        {{true, FILE_ATTRIBUTE_DIRECTORY, 1, true, false}, true, HandleVerdict::kThroughLink, "a folder elsewhere"},
        {{true, FILE_ATTRIBUTE_ARCHIVE | kLink, 1, false, false}, false, HandleVerdict::kThroughLink,
         "a link by its attribute, where no final path is known (XP)"},
        {{true, FILE_ATTRIBUTE_DIRECTORY | kLink, 1, true, true}, true, HandleVerdict::kThroughLink,
         "the attribute wins over the place"},
        {{true, FILE_ATTRIBUTE_ARCHIVE, 1, false, false}, false, HandleVerdict::kItself,
         "no final path and no attribute: the attribute rule lets it pass"},
        {{true, FILE_ATTRIBUTE_ARCHIVE, 2, true, true}, false, HandleVerdict::kOtherNames, "a file with two names"},
        {{true, FILE_ATTRIBUTE_ARCHIVE, 2, false, false}, false, HandleVerdict::kOtherNames,
         "names counted without a final path too"},
        {{true, FILE_ATTRIBUTE_DIRECTORY, 5, true, true}, true, HandleVerdict::kItself,
         "a folder's count is no count of names"},
        {{true, FILE_ATTRIBUTE_ARCHIVE, 2, true, false}, false, HandleVerdict::kThroughLink,
         "a link to a file with two names is a link"},
        {{false, 0, 0, false, false}, false, HandleVerdict::kUnknown, "a handle that told nothing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(row.verdict, s::file::win::judgeHandle(row.facts, row.folder));
    }
}

class HandleCheckOnDisk : public PathFixture {
protected:
    // Builds drop and target folders beside each other. The links in drop point into target, so a
    // handle opened through a link ends elsewhere.
    void SetUp() override {
        PathFixture::SetUp();
        // A skipped base fixture leaves no sandbox, so nothing is made.
        if (IsSkipped()) return;
        ASSERT_TRUE(box.makeFolder(L"drop"));
        ASSERT_TRUE(box.makeFolder(L"target"));
        ASSERT_TRUE(box.writeFile(L"target\\t.bin", std::string(5000, 't')));
        ASSERT_TRUE(box.writeFile(L"drop\\plain.txt", "plain"));
        ASSERT_TRUE(box.writeFile(L"drop\\a long name here.txt", "long"));
        // The link's target is relative to the link's own folder: from drop, ../target/t.bin
        // reaches target\t.bin.
        ASSERT_TRUE(box.makeLink(L"drop\\filelink.bin", L"../target/t.bin")) << "the session made no link";
        ASSERT_TRUE(box.makeLink(L"drop\\dirlink", L"../target"));
        ASSERT_TRUE(box.writeFile(L"target\\orig.txt", "orig"));
        // After this hard link, orig.txt and alias.txt are two names of one file. For that reason
        // both rows in the table below expect kOtherNames.
        ASSERT_TRUE(box.makeHardLink(L"drop\\alias.txt", L"../target/orig.txt")) << "the session made no hard link";
    }
    // The verdict on a handle opened as the wiper opens one for its check.
    HandleVerdict verdictOn(const std::wstring& path, bool folder) {
        // The Pooled wrapper holds the PathWin for the scope of this helper, and the check runs on
        // *item.
        tests::Pooled<s::file::win::PathWin> item(s::file::win::pathFromString(path.c_str()));
        s::str::strbuffer::StrBuffer place;
        // A failed read is not fatal: checkHandle then gets nullptr for the folder place instead
        // of a place.
        const bool placeRead = s::file::win::readFolderPlace(*item, &place);
        // Read-attributes access with every share mode disturbs other openers least. The
        // backup-semantics flag lets the same call open folders.
        HANDLE h = item->openItem(FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  FILE_FLAG_BACKUP_SEMANTICS);
        // A failed open is reported as kUnknown, the same verdict as a handle that told nothing.
        if (h == INVALID_HANDLE_VALUE) return HandleVerdict::kUnknown;
        // The last argument is nullptr because the caller does not want the final path back.
        const HandleVerdict verdict =
            s::file::win::checkHandle(h, *item, placeRead ? place.cString() : nullptr, folder, nullptr);
        CloseHandle(h);
        return verdict;
    }
};

TEST_F(HandleCheckOnDisk, ALinkToAFileIsToldFromTheFileItselfAndSoIsAnotherName) {
    // What Wine shows of them (measured): a file link reads as a plain file everywhere, a
    // folder link 0x410 by its path but 0x10 on its handle, and both names of a file 0x20.
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE), attributesOf(L"drop\\filelink.bin"));
    // By its path, the folder link shows the directory and reparse bits together. The file link
    // checked just above shows only the archive bit.
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT), attributesOf(L"drop\\dirlink"));
    // The disk rows depend on the system's final-path call, so the test stops here if it is
    // absent.
    ASSERT_NE(nullptr, s::file::win::finalPathFunction()) << "Wine 8.0 has GetFinalPathNameByHandleW";
    wchar_t shortName[MAX_PATH] = {};
    // The long name has spaces, which gives it an 8.3 short name. The next check makes sure the
    // short spelling differs, so the short-name row tests another spelling.
    ASSERT_NE(0u, GetShortPathNameW(box.at(L"drop\\a long name here.txt").c_str(), shortName, MAX_PATH));
    ASSERT_NE(box.at(L"drop\\a long name here.txt"), std::wstring(shortName));
    struct Row {
        std::wstring path;
        bool folder;
        HandleVerdict verdict;
        const char* why;
    } const rows[] = {
        {box.at(L"drop\\plain.txt"), false, HandleVerdict::kItself, "a plain file"},
        {box.at(L"DROP\\PLAIN.TXT"), false, HandleVerdict::kItself, "named in other letters"},
        {L"\\\\?\\" + box.at(L"drop\\plain.txt"), false, HandleVerdict::kItself, "named in the long form"},
        {shortName, false, HandleVerdict::kItself, "named by its short name"},
        {box.at(L"drop"), true, HandleVerdict::kItself, "a folder"},
        {box.at(L"drop\\filelink.bin"), false, HandleVerdict::kThroughLink, "a link to a file"},
        {box.at(L"drop\\dirlink"), true, HandleVerdict::kThroughLink, "a link to a folder"},
        {box.at(L"drop\\alias.txt"), false, HandleVerdict::kOtherNames, "another name of a file"},
        {box.at(L"target\\orig.txt"), false, HandleVerdict::kOtherNames, "the first name of that file"},
        {box.at(L"target\\t.bin"), false, HandleVerdict::kItself, "the link's target by its own name"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // verdictOn opens and closes its own handle, so the rows are independent of each other.
        EXPECT_EQ(row.verdict, verdictOn(row.path, row.folder));
    }
}

// Without the final path (XP) the attributes are the rule: under Wine a link to a file then
// passes, which is why the system's call is asked wherever it exists.
TEST_F(HandleCheckOnDisk, WithoutTheSystemsFinalPathTheAttributesAreTheRule) {
    // Removing the function simulates a system without the final-path call. The previous function
    // is kept in before.
    const s::file::win::FinalPathFunction before = s::file::win::installFinalPathFunction(nullptr);
    const HandleVerdict plain = verdictOn(box.at(L"drop\\plain.txt"), false);
    const HandleVerdict fileLink = verdictOn(box.at(L"drop\\filelink.bin"), false);
    const HandleVerdict alias = verdictOn(box.at(L"drop\\alias.txt"), false);
    s::str::strbuffer::StrBuffer final;
    // A plain handle is used here to show that readFinalPath fails and leaves the buffer empty
    // (checked on the last two lines) when no function is installed.
    HANDLE h = CreateFileW(box.at(L"drop\\plain.txt").c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    const bool read = s::file::win::readFinalPath(h, &final);
    CloseHandle(h);
    // The function is restored before any expectation. No ASSERT lies between removal and restore,
    // so later tests always get it back.
    s::file::win::installFinalPathFunction(before);
    EXPECT_EQ(HandleVerdict::kItself, plain);
    // Without a final path and without the reparse attribute, the attribute rule lets Wine's file
    // link pass as the item itself.
    EXPECT_EQ(HandleVerdict::kItself, fileLink) << "Wine shows no attribute on a link to a file";
    EXPECT_EQ(HandleVerdict::kOtherNames, alias) << "names are counted on XP too";
    EXPECT_FALSE(read);
    EXPECT_EQ(0u, final.length());
}

TEST_F(HandleCheckOnDisk, TheFinalPathIsReadWholeAndAFolderPlaceIsItsFoldersOwn) {
    tests::Pooled<s::file::win::PathWin> item(s::file::win::pathFromString(box.at(L"drop\\filelink.bin").c_str()));
    s::str::strbuffer::StrBuffer place, own, final;
    // For drop\filelink.bin, the folder place read is drop's own place, not the folder of the
    // link's target.
    ASSERT_TRUE(s::file::win::readFolderPlace(*item, &place));
    EXPECT_TRUE(s::file::win::isSamePlace(place.chars(), place.length(), box.at(L"drop").c_str(),
                                          static_cast<uint32_t>(box.at(L"drop").size())))
        << testing::PrintToString(std::wstring(place.cString()));
    // ownPlace joins the folder place with the item's name. The result must equal the long form of
    // the link's own path.
    s::file::win::ownPlace(*item, place.cString(), &own);
    const std::wstring expected = L"\\\\?\\" + box.at(L"drop\\filelink.bin");
    EXPECT_TRUE(s::file::win::isSamePlace(own.chars(), own.length(), expected.c_str(),
                                          static_cast<uint32_t>(expected.size())));
    // This handle shares only reading. That is enough here, because nothing else holds the file
    // open.
    HANDLE h = item->openItem(FILE_READ_ATTRIBUTES, FILE_SHARE_READ, FILE_FLAG_BACKUP_SEMANTICS);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // final receives the path the handle ends at. Because that path lies in target, the verdict is
    // kThroughLink.
    EXPECT_EQ(HandleVerdict::kThroughLink, s::file::win::checkHandle(h, *item, place.cString(), false, &final));
    CloseHandle(h);
    const std::wstring target = L"\\\\?\\" + box.at(L"target\\t.bin");
    EXPECT_TRUE(s::file::win::isSamePlace(final.chars(), final.length(), target.c_str(),
                                          static_cast<uint32_t>(target.size())))
        << "Wine 8.0 answers the target's path for a link's handle: "
        << testing::PrintToString(std::wstring(final.cString()));
    // A file in a drive's root folder: its folder is the root, opened with its separator.
    tests::Pooled<s::file::win::PathWin> top(s::file::win::pathFromString(box.path().c_str()));
    ASSERT_TRUE(s::file::win::readFolderPlace(*top, &place));
    // The first three units of the box path are the root with its separator. For a box at T:\box
    // that is T:\, and the place read must match those 3 units.
    const std::wstring root = box.path().substr(0, 3);
    EXPECT_TRUE(s::file::win::isSamePlace(place.chars(), place.length(), root.c_str(), 3))
        << testing::PrintToString(std::wstring(place.cString()));
}

}  // namespace
