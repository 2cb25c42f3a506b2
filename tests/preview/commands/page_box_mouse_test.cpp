/*
 * Tests how the preview's page box handles the mouse: a click on a link either jumps to a page or
 * hands an address to the link opener, pointing at a link shows its text and a hand cursor, a
 * press on free area starts a drag that scrolls, a double click makes the clicked page current,
 * and the right button shows a menu. The fixture replaces vl::OpenLinkHook with a recorder that
 * fills opened_, so no address is really opened, and restores it on destruction. Mouse sends
 * synthetic events straight to the page box, at points that BoxPoint works out from the form's
 * layout.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include "preview/window/page_links.h"
#include "tests/preview/commands/commands_test_support.h"

namespace vl_test {
namespace {

class PageBoxMouseTest : public CommandsTest {
protected:
    // The hook already installed is kept so that the destructor can put it back for whatever runs
    // next in the process.
    PageBoxMouseTest() : previousOpener_(vl::OpenLinkHook) {
        vl::OpenLinkHook = [this](const std::string &url) { opened_.push_back(url); };
    }
    ~PageBoxMouseTest() override { vl::OpenLinkHook = previousOpener_; }

    // A page whose only object is a link "URL1" with that tag, at 40,40 and 300 x 30.
    void AddLinkPage(const std::string &tag) {
        // AddObject then targets Count() - 1, the page just added, so the link is that page's only
        // object.
        AddPage({});
        AddObject(report_.EMFPages().PageRec(report_.EMFPages().Count() - 1), "URL1", 40, 40, 300, 30, "link",
                  tag);
    }

    // The point of the box (x, y) pixels from the top left corner of page index as shown.
    QPoint BoxPoint(int index, int x, int y) const {
        // The index is not checked here, so it must be below the number of pages in the layout;
        // adding the form's offsets turns a layout rectangle into page box pixels.
        const QRect page = form_->Layout().pages[static_cast<std::size_t>(index)];
        return {page.left() + form_->OffsetX() + x, page.top() + form_->OffsetY() + y};
    }

    void Mouse(QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QWidget *box = form_->PageBox();
        // A release carries no held buttons, as a real one does, while a press or move carries the
        // given button; passing Qt::NoButton with a move makes it a plain hover.
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, point, box->mapToGlobal(point), button, buttons, Qt::NoModifier);
        // sendEvent delivers at once, so each test can check the form on the very next line.
        QApplication::sendEvent(box, &event);
    }

    std::vector<std::string> opened_;

private:
    std::function<void(const std::string &)> previousOpener_;
};

TEST_F(PageBoxMouseTest, PageLinksJumpAndOnlyWebAndMailLinksOpen) {
    struct Case {
        const char *tag;
        int pageAfter;  // starting on page 2
        const char *opened;
    };
    // With three pages and page 2 current: "@3" jumps to 3, "@0" and "@-4" land on page 1, "@99"
    // and a bare "@" leave page 2, and only the http, https and mailto addresses reach the opener.
    const Case cases[] = {
        {"@3", 3, nullptr},
        {"@0", 1, nullptr},
        {"@-4", 1, nullptr},
        {"@99", 2, nullptr},
        {"@", 2, nullptr},
        {"https://example.org/a", 2, "https://example.org/a"},
        {"mailto:post@example.org", 2, "mailto:post@example.org"},
        {"https://user@example.org", 2, "https://user@example.org"},
        {"http://example.org", 2, "http://example.org"},
        {"ftp://example.org/file", 2, nullptr},
        {"file:///etc/passwd", 2, nullptr},
        {"/usr/bin/xterm", 2, nullptr},
    };
    for (const Case &c : cases) {
        // Each case rebuilds a three-page report with the link on page 2 and opens a fresh window,
        // so no case inherits another's page or scroll.
        report_.EMFPages().Clear();
        AddPage({"one"});
        AddLinkPage(c.tag);
        AddPage({"three"});
        opened_.clear();
        box_.shown.clear();
        vl::TvlPreviewForm &form = OpenWindow(1400, 700);
        form.SetCurrentPageNo(2);
        // The point 50,50 lies inside the link, which spans 40 to 340 across and 40 to 70 down.
        Mouse(QEvent::MouseButtonPress, BoxPoint(1, 50, 50));
        Mouse(QEvent::MouseButtonRelease, BoxPoint(1, 50, 50));
        EXPECT_EQ(form.CurrentPageNo(), c.pageAfter) << c.tag;
        EXPECT_EQ(opened_, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{})
            << c.tag;
        // A press on a link never drags.
        EXPECT_FALSE(form.PageBox()->PanDragActive()) << c.tag;
        EXPECT_TRUE(box_.shown.empty()) << c.tag;
    }
}

// Only the text after '@' is converted, so "two" fails; a press alone raises the error, which
// reaches box_, while the page stays 1 and no drag begins.
TEST_F(PageBoxMouseTest, APageLinkWithoutANumberGivesAConversionError) {
    AddLinkPage("page@two");
    AddPage({"two"});
    vl::TvlPreviewForm &form = OpenWindow();
    Mouse(QEvent::MouseButtonPress, BoxPoint(0, 50, 50));
    ASSERT_EQ(box_.shown.size(), 1u);
    EXPECT_EQ(box_.shown[0], "Error: 'two' is not a valid integer value");
    EXPECT_EQ(form.CurrentPageNo(), 1);
    EXPECT_FALSE(form.PageBox()->PanDragActive());
}

// Per these checks, a bare "page@" gives 0, which means no page, "@0" is raised to 1, and
// non-digits throw; a leading space and an upper-case scheme are accepted, while an http scheme
// with no host is refused.
TEST(PageLinksTest, LinkedPageNumbersAndOpenableAddresses) {
    EXPECT_EQ(vl::LinkedPageNo("@7"), 7);
    EXPECT_EQ(vl::LinkedPageNo("see@2"), 2);
    EXPECT_EQ(vl::LinkedPageNo("@0"), 1);
    EXPECT_EQ(vl::LinkedPageNo("page@"), 0);
    EXPECT_EQ(vl::LinkedPageNo("http://example.org"), 0);
    EXPECT_THROW(vl::LinkedPageNo("@x"), rtl::EConvertError);
    EXPECT_TRUE(vl::IsOpenableLink(" HTTPS://example.org"));
    EXPECT_TRUE(vl::IsOpenableLink("mailto:a@b.c"));
    EXPECT_FALSE(vl::IsOpenableLink("http://"));
    EXPECT_FALSE(vl::IsOpenableLink("ftp://example.org"));
    EXPECT_FALSE(vl::IsOpenableLink("javascript:alert(1)"));
}

TEST_F(PageBoxMouseTest, PointingShowsTheLinkAndAPressOnFreeAreaDragsThePages) {
    AddLinkPage("@2");
    AddPage({"two"});
    AddPage({"three"});
    vl::TvlPreviewForm &form = OpenWindow(900, 500);
    Mouse(QEvent::MouseMove, BoxPoint(0, 60, 50), Qt::NoButton);
    EXPECT_EQ(form.LinkLabel()->text(), "Page 2");
    EXPECT_EQ(form.PageBox()->cursor().shape(), Qt::PointingHandCursor);
    Mouse(QEvent::MouseMove, BoxPoint(0, 60, 300), Qt::NoButton);
    EXPECT_EQ(form.LinkLabel()->text(), "");

    QScrollBar &v = *form.VScrollBar();
    ASSERT_GT(v.maximum(), 100);
    const QPoint start = BoxPoint(0, 60, 300);
    Mouse(QEvent::MouseButtonPress, start);
    EXPECT_TRUE(form.PageBox()->PanDragActive());
    // Page index 0 is reported as page 1, so ClickedPage counts from one.
    EXPECT_EQ(form.PageBox()->ClickedPage(), 1);
    // Moving the pointer 80 pixels up moves the scroll bar from 0 to 80, one pixel of scroll for
    // each pixel dragged.
    Mouse(QEvent::MouseMove, start - QPoint(0, 80));
    EXPECT_EQ(v.value(), 80);
    Mouse(QEvent::MouseButtonRelease, start - QPoint(0, 80));
    EXPECT_FALSE(form.PageBox()->PanDragActive());
    // After the release, moves no longer scroll, so the value stays at 80.
    Mouse(QEvent::MouseMove, start - QPoint(0, 200), Qt::NoButton);
    EXPECT_EQ(v.value(), 80);
}

TEST_F(PageBoxMouseTest, DoubleClickEditsTheClickedPageAndTheRightButtonShowsTheMenu) {
    for (int i = 0; i < 3; ++i) AddPage({"Page"});
    vl::TvlPreviewForm &form = OpenWindow(1400, 700);
    // At 50% zoom several pages share a row, which puts page index 1 beside page index 0 in the
    // window.
    form.ZoomItem(50)->trigger();
    ASSERT_GT(form.Layout().pagesPerRow, 1);
    const QPoint onPage2 = BoxPoint(1, 150, 250);
    Mouse(QEvent::MouseButtonPress, onPage2);
    Mouse(QEvent::MouseButtonRelease, onPage2);
    // Page 3 is made current before the double click, so landing on 2 can only come from the
    // clicked page.
    form.SetCurrentPageNo(3);
    Mouse(QEvent::MouseButtonDblClick, onPage2);
    EXPECT_EQ(form.CurrentPageNo(), 2);
    EXPECT_FALSE(form.PageBox()->PanDragActive());

    Mouse(QEvent::MouseButtonPress, onPage2, Qt::RightButton);
    EXPECT_TRUE(form.ProcMenu()->isVisible());
    form.ProcMenu()->hide();

    QMenu own;
    own.addAction(QStringLiteral("Own item"));
    // A host menu takes the place of ProcMenu; it is reset to nullptr before the local menu goes
    // out of scope, so the form keeps no pointer to it.
    form.HostPopupMenu = &own;
    Mouse(QEvent::MouseButtonPress, onPage2, Qt::RightButton);
    EXPECT_TRUE(own.isVisible());
    EXPECT_FALSE(form.ProcMenu()->isVisible());
    own.hide();
    form.HostPopupMenu = nullptr;
}

}  // namespace
}  // namespace vl_test
