/*
 * Tests how the promotion catalogue is read and applied, without a promotion server. Single entry
 * strings go straight to the parsers of JsonSelfAd, and the folder addresses are read back after a
 * base address is set. Whole documents go through JsonSelfAd::Read and then ApplyCatalogue on the
 * shared SelfAd instance, whose lists and log lines are compared with the expected ones. The base
 * address is static state as well, so the tests that set it clear it again.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "CaseNames.h"
#include "PromoFixture.h"
#include "promo/JsonSelfAd.h"
#include "promo/SelfAd.h"

namespace noughts {
namespace {

// --- Entries --------------------------------------------------------------------------------

struct IconEntryCase {
    const char* name;
    const char* entry;
    const char* icon;
    int priority;
    const char* id;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as a dump of bytes instead of its name.
void PrintTo(const IconEntryCase& c, std::ostream* os) {
    *os << c.name;
}

class IconEntryTest : public ::testing::TestWithParam<IconEntryCase> {};

TEST_P(IconEntryTest, SplitsNameWeightAndPackage) {
    const JsonField<SelfAdIconEntry> parsed = JsonSelfAd::ParseIconEntry(GetParam().entry);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value.name, GetParam().icon);
    EXPECT_EQ(parsed.value.priority, GetParam().priority);
    EXPECT_EQ(parsed.value.id, GetParam().id);
}

// "a.png, 7 ,com.x" splits at the commas into "a.png", " 7 " and "com.x", and the blanks around 7
// do not matter. An entry without a weight gets 1, not 0. One leading plus is accepted, 0 is a
// valid weight, and a fourth part is dropped without an error.
INSTANTIATE_TEST_SUITE_P(
    Formats, IconEntryTest,
    ::testing::Values(
        IconEntryCase{"name_only", "a.png", "a.png", 1, ""},
        IconEntryCase{"weight_and_package", "a.png,5,com.x", "a.png", 5, "com.x"},
        IconEntryCase{"fourth_part_ignored", "a.png,5,com.x,extra", "a.png", 5, "com.x"},
        IconEntryCase{"weight_only", "a.png,0", "a.png", 0, ""},
        IconEntryCase{"blanks_around_the_weight", "a.png, 7 ,com.x", "a.png", 7, "com.x"},
        IconEntryCase{"signed_weight", "a.png,+2", "a.png", 2, ""},
        IconEntryCase{"empty_package", "a.png,3,", "a.png", 3, ""}),
    testing::ByName{});

struct PictureEntryCase {
    const char* name;
    const char* entry;
    const char* picture;
    int priority;
};

void PrintTo(const PictureEntryCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureEntryTest : public ::testing::TestWithParam<PictureEntryCase> {};

TEST_P(PictureEntryTest, SplitsNameAndWeight) {
    const JsonField<SelfAdPictureEntry> parsed = JsonSelfAd::ParsePictureEntry(GetParam().entry);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value.name, GetParam().picture);
    EXPECT_EQ(parsed.value.priority, GetParam().priority);
}

// A picture entry has no package part: in "p1.png,4,com.x" the third part is ignored, where the
// icon parser would take it as the id.
INSTANTIATE_TEST_SUITE_P(Formats, PictureEntryTest,
                         ::testing::Values(PictureEntryCase{"name_only", "p1.png", "p1.png", 1},
                                           PictureEntryCase{"weight", "p1.png,4", "p1.png", 4},
                                           PictureEntryCase{"third_part_ignored", "p1.png,4,com.x",
                                                            "p1.png", 4}),
                         testing::ByName{});

struct BadWeightCase {
    const char* name;
    const char* entry;
};

void PrintTo(const BadWeightCase& c, std::ostream* os) {
    *os << c.name;
}

class BadWeightTest : public ::testing::TestWithParam<BadWeightCase> {};

TEST_P(BadWeightTest, IsAnErrorForIconsAndPictures) {
    EXPECT_FALSE(JsonSelfAd::ParseIconEntry(GetParam().entry).ok());
    EXPECT_FALSE(JsonSelfAd::ParsePictureEntry(GetParam().entry).ok());
}

// A comma commits the entry to a weight: "a.png" alone means 1, but "a.png," is an error. The
// whole part has to be the number, so "1.5" and "3x" are not cut to 1 and 3. 2147483648 is one
// more than the largest signed 32-bit integer and has to fail rather than wrap.
INSTANTIATE_TEST_SUITE_P(Weights, BadWeightTest,
                         ::testing::Values(BadWeightCase{"letters", "a.png,x"},
                                           BadWeightCase{"empty", "a.png,"},
                                           BadWeightCase{"fraction", "a.png,1.5"},
                                           BadWeightCase{"trailing_letters", "a.png,3x"},
                                           BadWeightCase{"over_32_bits", "a.png,2147483648"},
                                           BadWeightCase{"two_signs", "a.png,+-1"}),
                         testing::ByName{});

// --- Addresses ------------------------------------------------------------------------------

struct DefineCase {
    const char* name;
    const char* base;
    const char* conf;
};

void PrintTo(const DefineCase& c, std::ostream* os) {
    *os << c.name;
}

class SelfAdDefineTest : public ::testing::TestWithParam<DefineCase> {
protected:
    // SetBaseUrl changes static state that outlives the test. ApplyTest expects addresses with no
    // host, such as remote_config/icon/i1.png, so a base left over from here would show up there.
    void TearDown() override { SelfAdDefine::SetBaseUrl(""); }
};

TEST_P(SelfAdDefineTest, PutsTheThreeFoldersUnderTheBaseUrl) {
    SelfAdDefine::SetBaseUrl(GetParam().base);
    const std::string conf = GetParam().conf;
    EXPECT_EQ(SelfAdDefine::conf_url(), conf);
    // Cuts the five characters of "conf/" off the end, leaving the folder that all three share:
    // "remote_config/conf/" becomes "remote_config/", to which "icon/" and "pic/" are added.
    const std::string root = conf.substr(0, conf.size() - std::string("conf/").size());
    EXPECT_EQ(SelfAdDefine::icon_url(), root + "icon/");
    EXPECT_EQ(SelfAdDefine::pic_url(), root + "pic/");
}

// A missing final slash is added to a base that has text, but an empty base stays empty: the
// result is "remote_config/conf/", not "/remote_config/conf/".
INSTANTIATE_TEST_SUITE_P(
    Bases, SelfAdDefineTest,
    ::testing::Values(DefineCase{"host", "http://127.0.0.1:8080/",
                                 "http://127.0.0.1:8080/remote_config/conf/"},
                      DefineCase{"leading_path", "https://h.example/games/",
                                 "https://h.example/games/remote_config/conf/"},
                      DefineCase{"final_slash_added", "https://h.example/games",
                                 "https://h.example/games/remote_config/conf/"},
                      DefineCase{"none", "", "remote_config/conf/"}),
    testing::ByName{});

// --- Reading the document -------------------------------------------------------------------

struct ReadFailureCase {
    const char* name;
    const char* text;
    const char* error;
};

void PrintTo(const ReadFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadFailureTest : public ::testing::TestWithParam<ReadFailureCase> {};

TEST_P(ReadFailureTest, GivesNoDocument) {
    const JsonField<JsonSelfAd> doc = JsonSelfAd::Read(GetParam().text);
    EXPECT_EQ(doc.error, GetParam().error);
}

// Text that does not parse is told apart from JSON of the wrong kind. The last case keeps its
// quotes, so it is a valid JSON text and fails as a string, not as bad JSON.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFailureTest,
    ::testing::Values(
        ReadFailureCase{"cut_short", R"({"show":"true","icon":[)", "the catalogue is not JSON"},
        ReadFailureCase{"html_page", "<html>sorry</html>", "the catalogue is not JSON"},
        ReadFailureCase{"json_null", "null", "the catalogue is null"},
        ReadFailureCase{"a_list", "[]", "the catalogue is not an object but array"},
        ReadFailureCase{"a_text", R"("true")", "the catalogue is not an object but string"}),
    testing::ByName{});

// --- Applying it, strictly and in order ---------------------------------------------------

class ApplyTest : public testing::PromoTest {
protected:
    // Read has to succeed for every text passed here, even one with a wrong member: such faults
    // come out later as an error line from applying, not in doc.error. The check is an EXPECT
    // because an ASSERT can only be used in a function that returns void.
    SelfAd* Apply(const std::string& text) {
        const JsonField<JsonSelfAd> doc = JsonSelfAd::Read(text);
        EXPECT_TRUE(doc.ok()) << doc.error;
        SelfAd* ad = SelfAd::Instance();
        ad->ApplyCatalogue(doc.value);
        return ad;
    }
    // Error lines of the catalogue.
    size_t Errors() const { return log_.Count("SelfAd FetchConfig error: "); }
};

struct StrictCase {
    const char* name;
    // Owns its text because Doc() builds it at run time; a pointer into that temporary would
    // dangle once the case has been made.
    std::string text;
    size_t icons;
    size_t portrait;
    size_t landscape;
    const char* error;  // the error line's reason; empty: none
};

void PrintTo(const StrictCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes its parameter through WithParamInterface because ApplyTest already brings in
// ::testing::Test; TestWithParam would derive from it a second time.
class StrictReadingTest : public ApplyTest, public ::testing::WithParamInterface<StrictCase> {};

TEST_P(StrictReadingTest, StopsAtTheFirstMemberItCannotUseAndKeepsWhatCameBefore) {
    const StrictCase& c = GetParam();
    SelfAd* ad = Apply(c.text);
    EXPECT_EQ(ad->selfAdIconList.size(), c.icons);
    EXPECT_EQ(ad->portraitSelfAdUnitList.size(), c.portrait);
    EXPECT_EQ(ad->landscapeSelfAdUnitList.size(), c.landscape);
    if (std::string(c.error).empty()) {
        EXPECT_EQ(Errors(), 0u);
    } else {
        EXPECT_EQ(Errors(), 1u);
        EXPECT_TRUE(log_.Contains(std::string("SelfAd FetchConfig error: ") + c.error));
    }
}

// A catalogue that shows, with these icon entries and applications.
std::string Doc(const std::string& icons, const std::string& apps) {
    // icons is pasted in as a whole JSON value, so a case can put something other than a list
    // there. apps goes between the brackets, so an empty string gives an empty list, and kApp +
    // "," + kApp gives a list of two.
    return R"({"show":"true","icon":)" + icons + R"(,"app":[)" + apps + "]}";
}
// A complete application. Each copy adds one portrait and one landscape record, since the lists
// count applications and not pictures.
const std::string kApp =
    R"({"portrait_pic":["p1.png"],"lanscape_pic":["l1.png"],"url":"U","priority":1,"id":"com.x"})";
const std::string kIcon = R"(["i1.png"])";

// The counts show the order of the work. All icons are checked to be texts before one is added, so
// ["i1.png",3] leaves 0, but weights are parsed one by one, so a bad second weight leaves 1. In an
// application, priority is checked before the portrait record is added, and that record is added
// before the landscape list is needed: a second application without "lanscape_pic" leaves 2
// portrait and 1 landscape records, one with a bad priority 1 and 1. null counts as absent, which
// is an error for a list but not for "show".
INSTANTIATE_TEST_SUITE_P(
    Documents, StrictReadingTest,
    ::testing::Values(
        StrictCase{"whole", Doc(R"(["i1.png","i2.png,5,com.x"])", kApp + "," + kApp), 2, 2, 2, ""},
        StrictCase{"unknown_members_are_ignored",
                   R"({"show":"true","extra":1,"icon":[],"app":[)"
                   R"({"portrait_pic":[],"lanscape_pic":[],"more":[1]}]})",
                   0, 1, 1, ""},
        StrictCase{"show_is_a_boolean", R"({"show":true,"icon":["i1.png"],"app":[]})", 0, 0, 0,
                   "\"show\" is not a text but boolean"},
        StrictCase{"no_icon_list", R"({"show":"true","app":[]})", 0, 0, 0, "no \"icon\" list"},
        StrictCase{"icon_list_is_a_text", Doc(R"("i1.png")", ""), 0, 0, 0,
                   "\"icon\" is not a list but string"},
        StrictCase{"an_icon_is_a_number", Doc(R"(["i1.png",3])", ""), 0, 0, 0,
                   "\"icon\"[1] is not a text but number"},
        StrictCase{"second_icon_weight_is_not_a_number", Doc(R"(["i1.png","i2.png,x"])", ""), 1, 0,
                   0, "the weight \"x\" of the entry \"i2.png,x\" is not an integer"},
        StrictCase{"no_app_list", R"({"show":"true","icon":["i1.png"]})", 1, 0, 0,
                   "no \"app\" list"},
        StrictCase{"an_app_is_a_text", Doc(kIcon, R"("x")"), 1, 0, 0,
                   "\"app\"[0] is not an object but string"},
        StrictCase{"second_app_has_no_landscape_list",
                   Doc(kIcon, kApp + R"(,{"portrait_pic":["p2.png"],"url":"U"})"), 1, 2, 1,
                   "app[1]: no \"lanscape_pic\" list"},
        StrictCase{"second_app_has_no_portrait_list",
                   Doc(kIcon, kApp + R"(,{"lanscape_pic":["l2.png"],"url":"U"})"), 1, 1, 1,
                   "app[1]: no \"portrait_pic\" list"},
        StrictCase{"second_app_priority_is_a_text",
                   Doc(kIcon, kApp + R"(,{"portrait_pic":[],"lanscape_pic":[],"priority":"3"})"), 1,
                   1, 1, "app[1]: \"priority\" is not a 32-bit integer but string"},
        StrictCase{"priority_is_a_fraction",
                   Doc(kIcon, R"({"portrait_pic":[],"lanscape_pic":[],"priority":1.5})"), 1, 0, 0,
                   "app[0]: \"priority\" is not a 32-bit integer"},
        StrictCase{"priority_over_32_bits",
                   Doc(kIcon, R"({"portrait_pic":[],"lanscape_pic":[],"priority":2147483648})"), 1,
                   0, 0, "app[0]: \"priority\" is not a 32-bit integer"},
        StrictCase{"id_is_a_number", Doc(kIcon, R"({"portrait_pic":[],"lanscape_pic":[],"id":7})"),
                   1, 0, 0, "app[0]: \"id\" is not a text but number"},
        StrictCase{"a_portrait_weight_is_not_a_number",
                   Doc(kIcon, R"({"portrait_pic":["p1.png,x"],"lanscape_pic":["l1.png"]})"), 1, 0,
                   0, "the weight \"x\" of the entry \"p1.png,x\" is not an integer"},
        StrictCase{"a_landscape_weight_is_not_a_number",
                   Doc(kIcon, R"({"portrait_pic":["p1.png"],"lanscape_pic":["l1.png,"]})"), 1, 1, 0,
                   "the weight \"\" of the entry \"l1.png,\" is not an integer"},
        StrictCase{"null_counts_as_missing",
                   R"({"show":null,"icon":[],"app":[{"portrait_pic":[],"lanscape_pic":null}]})", 0,
                   1, 0, "app[0]: no \"lanscape_pic\" list"}),
    testing::ByName{});

TEST_F(ApplyTest, AnApplicationRecordCarriesTheEntryOfItsApp) {
    // No base address is set, so the expected addresses start at remote_config/ and the pictures
    // cannot be fetched.
    SelfAd* ad = Apply(
        R"({"show":"true","icon":["i1.png,5,com.x"],"app":[{"portrait_pic":["p1.png","p2.png,2"],)"
        R"("lanscape_pic":["l1.png,4"],"url":"U?a=1","priority":3,"id":"com.x"}]})");
    ASSERT_EQ(ad->selfAdIconList.size(), 1u);
    const SelfAdIconData& icon = *ad->selfAdIconList[0];
    EXPECT_EQ(icon.icon, "i1.png");
    EXPECT_EQ(icon.iconUrl, "remote_config/icon/i1.png");
    EXPECT_EQ(icon.priority, 5);
    EXPECT_EQ(icon.id, "com.x");
    EXPECT_TRUE(icon.isLoaded);  // an icon counts from the moment it is listed
    ASSERT_EQ(ad->portraitSelfAdUnitList.size(), 1u);
    const SelfAdUnitData& portrait = ad->portraitSelfAdUnitList[0];
    EXPECT_EQ(portrait.url, "U?a=1");
    EXPECT_EQ(portrait.priority, 3);
    EXPECT_EQ(portrait.id, "com.x");
    ASSERT_EQ(portrait.assets.size(), 2u);
    EXPECT_EQ(portrait.assets[1]->assetName, "p2.png");
    EXPECT_EQ(portrait.assets[1]->priority, 2);
    EXPECT_EQ(portrait.assets[1]->assetUrl, "remote_config/pic/p2.png");
    EXPECT_FALSE(portrait.assets[1]->isLoaded);  // no promotion server: the download failed
    EXPECT_EQ(ad->landscapeSelfAdUnitList.at(0).assets.at(0)->priority, 4);
    EXPECT_TRUE(log_.Contains("FetchConfig jsonObject dataIcon = i1.png, dataPriority = 5"));
    EXPECT_TRUE(
        log_.Contains("FetchConfig JsonSelfAdJsonApp japp.portrait_pic.Count = 2, japp.url = "
                      "U?a=1, japp.priority = 3, japp.id = com.x"));
}

TEST_F(ApplyTest, ApplicationsWithoutPicturesNeverBecomeReady) {
    SelfAd* ad = Apply(R"({"show":"true","icon":["i1.png"],"app":[)"
                       R"({"portrait_pic":[],"lanscape_pic":[],"url":"U","priority":1}]})");
    ASSERT_EQ(ad->portraitSelfAdUnitList.size(), 1u);
    // The record exists but has nothing to show: an empty picture list has to count as not loaded.
    // Otherwise IsShowAd could offer a promotion without a picture.
    EXPECT_FALSE(ad->portraitSelfAdUnitList[0].IsLoaded());
    EXPECT_FALSE(ad->IsShowAd());
    EXPECT_FALSE(ad->GetAvaiableAd("quit", true));
}

struct ShowCase {
    const char* name;
    const char* member;  // the "show" member as written, or empty for none
    bool shown;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowTest : public ApplyTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTest, OnlyExactlyTrueTurnsPromotionsOn) {
    std::string text = "{";
    // An empty member leaves the key out altogether. That differs from the case "empty", whose
    // member is a pair of quotes and so gives a "show" that is there but holds no text.
    if (const std::string member = GetParam().member; !member.empty()) {
        text += "\"show\":" + member + ",";
    }
    text += R"("icon":[],"app":[]})";
    SelfAd* ad = Apply(text);
    EXPECT_EQ(ad->showAd, GetParam().shown);
    // A text other than "true" just means off and is no error, whereas the boolean true in
    // StrictReadingTest stops the reading with an error line.
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShowTest,
    ::testing::Values(ShowCase{"true", R"("true")", true}, ShowCase{"capital", R"("True")", false},
                      ShowCase{"upper_case", R"("TRUE")", false},
                      ShowCase{"yes", R"("yes")", false}, ShowCase{"padded", R"(" true")", false},
                      ShowCase{"one", R"("1")", false}, ShowCase{"empty", R"("")", false},
                      ShowCase{"missing", "", false}),
    testing::ByName{});

}  // namespace
}  // namespace noughts
