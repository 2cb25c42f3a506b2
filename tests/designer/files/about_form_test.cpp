/*
 * Checks the About box: the URL each link tag maps to, and a link label's hover underline and
 * pressed offset. It also checks that a click counts only on release, that the box can be dragged
 * by its background, and that it is shown through runModal. The fixture swaps the global UrlOpener
 * for one that records each URL and restores the saved opener on destruction, so nothing real is
 * opened. Mouse builds one event and sends it synchronously to a widget.
 */
#include "designer/files/about_form.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

class AboutFormTest : public vl_test::DesignerFixture {
protected:
    AboutFormTest() : savedOpener_(UrlOpener()) {
        UrlOpener() = [this](const QUrl &url) {
            opened.push_back(url.toString());
            return true;
        };
    }
    ~AboutFormTest() override { UrlOpener() = savedOpener_; }

    static void Mouse(QWidget &widget, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::LeftButton) {
        // Release and move events carry no held buttons and a press holds its own button; a move
        // reports NoButton as its button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                          ? Qt::MouseButtons()
                                          : Qt::MouseButtons(button);
        QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    // Finds the label whose Tag equals tag and throws logic_error when none does, so a missing
    // link fails the test.
    static TvlLinkLabel &LinkWithTag(TvlAboutForm &form, int tag) {
        for (TvlLinkLabel *link : form.Links())
            if (link->Tag() == tag) return *link;
        throw std::logic_error("no link with that tag");
    }

    std::vector<QString> opened;

private:
    TvlUrlOpener savedOpener_;
};

// A mail tag prefixes mailto: to the text and a web tag uses the text as it is. The picture tag
// has a fixed address whatever its text, and tag 0 gives an empty URL.
TEST_F(AboutFormTest, LinksOpenTheirOwnUrls) {
    const struct {
        int tag;
        QString text;
        QString url;
    } cases[] = {
        {kMailLinkTag, "support@tessoline.example.org", "mailto:support@tessoline.example.org"},
        {kWebLinkTag, "https://tessoline.example.org", "https://tessoline.example.org"},
        {kPictureLinkTag, "", "https://tessoline.example.org/about"},
        {0, "plain", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(AboutLinkUrl(c.tag, c.text).toString(), c.url) << c.tag;
}

TEST_F(AboutFormTest, AClickOnAnEmailLabelReachesTheUrlOpener) {
    TvlAboutForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "About Vellora");
    EXPECT_EQ(form.OkButton()->text(), "OK");
    ASSERT_EQ(form.Links().size(), 5u);
    TvlLinkLabel &mail = LinkWithTag(form, kMailLinkTag);

    // Moving over the link underlines it, and a move over the form elsewhere clears the underline.
    Mouse(mail, QEvent::MouseMove, QPoint(2, 2));
    EXPECT_TRUE(mail.Underlined());
    Mouse(form, QEvent::MouseMove, QPoint(1, 1));
    EXPECT_FALSE(mail.Underlined());

    const QPoint rest = mail.pos();
    // A press shifts the label one pixel right and down and opens nothing yet; the release opens
    // the URL and moves the label back.
    Mouse(mail, QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_EQ(mail.pos(), rest + QPoint(1, 1));
    EXPECT_TRUE(opened.empty());
    Mouse(mail, QEvent::MouseButtonRelease, QPoint(2, 2));
    EXPECT_EQ(mail.pos(), rest);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "mailto:" + mail.text());

    // A release away from the label is no click; a right click opens nothing.
    Mouse(mail, QEvent::MouseButtonPress, QPoint(2, 2));
    Mouse(mail, QEvent::MouseButtonRelease, QPoint(-50, -50));
    Mouse(mail, QEvent::MouseButtonPress, QPoint(2, 2), Qt::RightButton);
    Mouse(mail, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(mail.pos(), rest);

    Mouse(LinkWithTag(form, kWebLinkTag), QEvent::MouseButtonPress, QPoint(2, 2));
    Mouse(LinkWithTag(form, kWebLinkTag), QEvent::MouseButtonRelease, QPoint(2, 2));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], LinkWithTag(form, kWebLinkTag).text());
}

// A left press at (5, 5), followed by a move of (20, 30) with the button held and a release, moves
// the window by that same offset and opens no link.
TEST_F(AboutFormTest, TheBoxIsDraggedByAnyPointOutsideItsLinks) {
    TvlAboutForm form;
    form.move(100, 100);
    form.show();
    const QPoint start = form.pos();
    const QPoint grip(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, grip, form.mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&form, &press);
    const QPoint to = grip + QPoint(20, 30);
    QMouseEvent drag(QEvent::MouseMove, to, form.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&form, &drag);
    QMouseEvent release(QEvent::MouseButtonRelease, to, form.mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&form, &release);
    EXPECT_EQ(form.pos(), start + QPoint(20, 30));
    EXPECT_TRUE(opened.empty());
}

TEST_F(AboutFormTest, TheBoxIsShownThroughTheDialogSeam) {
    int runs = 0;
    runModal = [&runs](QDialog &dialog) {
        ++runs;
        EXPECT_NE(dynamic_cast<TvlAboutForm *>(&dialog), nullptr);
        return mrOk;
    };
    // ShowAboutBox runs the box through runModal even with a null parent.
    ShowAboutBox(nullptr);
    EXPECT_EQ(runs, 1);
}

}  // namespace
