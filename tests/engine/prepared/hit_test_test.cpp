/*
 * Tests hit-testing on one prepared page that holds two overlapping memos and four objects with
 * link tags. At() asks TvlEMFPages::HitTest about one point, either clicked or hovered, and
 * returns whether the event was handled, the cursor and the link. Clicks on plain objects reach
 * the report's OnObjectClick. Followed web links go to OpenLinkHook, which the fixture replaces so
 * that it records URLs in opened_. The last test checks SafeLinkUrl on its own, one tag at a time.
 */
#include <gtest/gtest.h>

#include "engine/prepared/prepared_pages.h"
#include "engine/report/report.h"
#include "tests/engine/prepared/prepared_test_support.h"

namespace vl_test {
namespace {

using vl::PreparedPageRec;
using vl::TvlEMFPages;

class PreparedHitTest : public PreparedPagesTest {
protected:
    // report_ is declared before pages_, so it already exists when its address is given to the
    // page list.
    PreparedHitTest() : report_(nullptr), pages_(&report_) {
        vl::OpenLinkHook = [this](const std::string &url) { opened_.push_back(url); };
        pages_.Add(*TemplatePage());
        PreparedPageRec &page = pages_.PageRec(0);
        page.UseMargins = true;  // page units are paper units
        AppendText(page, "Memo1", 40, 50, 200, 30, "Below");
        // Memo2 is appended after Memo1 and overlaps it at x 100..239, y 50..79, so it lies on top
        // there.
        AppendText(page, "Memo2", 100, 60, 200, 30, "On top");
        AppendText(page, "URLMail", 40, 300, 100, 20, "Write", "office@example.com");
        AppendText(page, "URLWeb", 40, 400, 100, 20, "Visit", "www.example.com");
        AppendText(page, "URLLocal", 40, 500, 100, 20, "Run", "/usr/bin/xterm");
        AppendText(page, "MyURL", 40, 600, 100, 20, "Not a link", "www.example.com");
    }

    struct Hit {
        bool handled = false;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        // link starts as "stale" so each test can see that HitTest overwrote it, with "" when
        // there is no link.
        std::string link = "stale";
    };
    Hit At(int x, int y, bool click) {
        Hit hit;
        hit.handled = pages_.HitTest(0, QPoint(x, y), click, hit.cursor, hit.link);
        return hit;
    }

    vl::TvlReport report_;
    TvlEMFPages pages_;
    std::vector<std::string> opened_;
};

// Memo1 covers x 40..239 and y 50..79; Memo2 covers x 100..299 and y 60..89. For example, (239,79)
// lies in both and goes to Memo2, the later one, while (300,89), (39,50) and (40,80) each fall
// just outside.
TEST_F(PreparedHitTest, TheTopmostObjectUnderThePointIsHitEdgesIncludedOnTheLeftOnly) {
    std::vector<std::string> clicked;
    report_.OnObjectClick = [&](vl::TvlView *view) { clicked.push_back(view->Name); };
    struct Case {
        int x, y;
        const char *object;  // null: no object there
    };
    const Case cases[] = {
        {40, 50, "Memo1"},  {239, 79, "Memo2"}, {99, 60, "Memo1"}, {100, 60, "Memo2"},
        {299, 89, "Memo2"}, {300, 89, nullptr}, {39, 50, nullptr}, {40, 80, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        clicked.clear();
        const Hit hit = At(c.x, c.y, true);
        EXPECT_EQ(hit.handled, c.object != nullptr);
        EXPECT_EQ(hit.link, "");
        EXPECT_EQ(clicked, c.object ? std::vector<std::string>{c.object} : std::vector<std::string>{});
    }
}

// With no OnObjectClick or OnMouseOverObject set, a memo without a link tag is not handled,
// whether it is clicked or hovered.
TEST_F(PreparedHitTest, WithoutAHandlerAPlainObjectIsNotHandled) {
    EXPECT_FALSE(At(50, 55, true).handled);
    EXPECT_FALSE(At(50, 55, false).handled);
}

TEST_F(PreparedHitTest, ClickingALinkObjectFollowsItsTag) {
    const Hit mail = At(50, 305, true);
    EXPECT_TRUE(mail.handled);
    EXPECT_EQ(mail.link, "office@example.com");  // handed back, nothing opened

    const Hit web = At(50, 405, true);
    EXPECT_TRUE(web.handled);
    EXPECT_EQ(web.link, "");

    // A tag that names a local program is refused: a prepared report can come from anyone.
    const Hit local = At(50, 505, true);
    EXPECT_TRUE(local.handled);
    // Only the web link reached the hook: the mail tag was returned to the caller and the local
    // path was dropped.
    EXPECT_EQ(opened_, std::vector<std::string>{"http://www.example.com"});

    // "URL" further in the name makes no link.
    EXPECT_FALSE(At(50, 605, true).handled);
}

TEST_F(PreparedHitTest, APointerOverALinkShowsTheHandAndTheLink) {
    const Hit over = At(50, 405, false);
    EXPECT_TRUE(over.handled);
    EXPECT_EQ(over.cursor, Qt::PointingHandCursor);
    EXPECT_EQ(over.link, "www.example.com");
    EXPECT_TRUE(opened_.empty());

    std::string seen;
    report_.OnMouseOverObject = [&](vl::TvlView *view, Qt::CursorShape &cursor) {
        seen = view->Name;
        cursor = Qt::CrossCursor;
    };
    // Once OnMouseOverObject is set, a plain object counts as handled, and the cursor the handler
    // chose is the one returned.
    const Hit plain = At(50, 55, false);
    EXPECT_TRUE(plain.handled);
    EXPECT_EQ(seen, "Memo1");
    EXPECT_EQ(plain.cursor, Qt::CrossCursor);
    EXPECT_EQ(plain.link, "");
}

// Without margins the page is stretched into the printable area less the margins; on the
// virtual printer's A4 that is 28 + x * 682 / 758 across and 38 + y * 975 / 1071 down.
TEST_F(PreparedHitTest, APageWithoutMarginsMapsIntoThePrintableAreaLessItsMargins) {
    PreparedPageRec &page = pages_.PageRec(0);
    ASSERT_EQ(page.Info.paperWidth_units, 758);
    ASSERT_EQ(page.Info.printableWidth_units, 722);
    ASSERT_EQ(page.Info.offsetX_units, 18);
    ASSERT_EQ(page.Info.paperHeight_units, 1071);
    ASSERT_EQ(page.Info.printableHeight_units, 1035);
    // Here 28 is the offset of 18 plus a left margin of 10, and 682 is 722 less margins of 10 and
    // 30. Memo1's left of 40 maps to 28 + 27280 / 758 ≈ 64 and its top of 50 maps to 38 + 48750 /
    // 1071 ≈ 84.
    page.UseMargins = false;
    std::vector<std::string> clicked;
    report_.OnObjectClick = [&](vl::TvlView *view) { clicked.push_back(view->Name); };
    // Memo1 (40, 50, 200, 30) lies at 64..244 x 84..111.
    EXPECT_FALSE(At(63, 90, true).handled);
    EXPECT_TRUE(At(64, 84, true).handled);
    EXPECT_FALSE(At(64, 83, true).handled);
    EXPECT_EQ(clicked, std::vector<std::string>{"Memo1"});
}

TEST(SafeLinkUrlTest, OnlyWebAndMailLinksAreOpened) {
    const std::pair<const char *, const char *> cases[] = {
        {"http://example.com/a?b=1", "http://example.com/a?b=1"},
        {"  HTTPS://example.com  ", "HTTPS://example.com"},
        {"ftp://files.example.com", ""},
        {"mailto:", ""},
        {"http://example.com/\nrm", ""},
        {"smb://server/share", ""},
        {"mailto:office@example.com", "mailto:office@example.com"},
        {"www.example.com", "http://www.example.com"},
        {"http://", ""},
        {"www.", ""},
        {"", ""},
        {"/usr/bin/xterm", ""},
        {"C:\\Windows\\notepad.exe", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"example.com", ""},
        // Mail links keep address, subject and body only.
        {"mailto:a@example.com?subject=Hi&body=See%20you", "mailto:a@example.com?subject=Hi&body=See%20you"},
        {"mailto:a@example.com?attach=/home/u/.ssh/id_rsa", "mailto:a@example.com"},
        {"mailto:a@example.com?Attach=%2Fetc%2Fpasswd&SUBJECT=x&attachment=a&cc=b",
         "mailto:a@example.com?SUBJECT=x"},
        {"mailto:a@example.com?body=1&attach=f&subject=2&", "mailto:a@example.com?body=1&subject=2"},
        {"mailto:?attach=f", ""},
    };
    for (const auto &[tag, url] : cases) EXPECT_EQ(vl::SafeLinkUrl(tag), url) << tag;
}

}  // namespace
}  // namespace vl_test
