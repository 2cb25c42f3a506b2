/*
 * Checks how help topics are read from text: a bracketed number opens a topic and the rest of its
 * line is the title, the lines below are its text, and a number with no topic of its own gets
 * topic 0. It also checks the built-in help file's preview topics, and that a missing file gives
 * none.
 */
#include <gtest/gtest.h>

#include "engine/report/report.h"
#include "preview/services/help_topics.h"

namespace vl {
namespace {

TEST(HelpTopics, TopicsByNumberWithTheGeneralTopicForAnyOther) {
    // The extra space after [203] is dropped from the title, the two lines of its first paragraph
    // join with one space, the blank line keeps a paragraph break, and the comment line belongs to
    // no topic.
    const TvlHelpTopics topics =
        TvlHelpTopics::Parse(QStringLiteral("# a comment\n"
                                            "[0] General\n"
                                            "What the program does.\n"
                                            "[203]  Print\n"
                                            "Sends the pages\n"
                                            "to a printer.\n"
                                            "\n"
                                            "Second paragraph.\n"
                                            "[204] Find\n"));
    struct Case {
        int number;
        const char *title;
        const char *text;
    };
    for (const Case &c :
         {Case{203, "Print", "Sends the pages to a printer.\n\nSecond paragraph."}, Case{204, "Find", ""},
          Case{0, "General", "What the program does."}, Case{999, "General", "What the program does."}}) {
        SCOPED_TRACE(c.number);
        const TvlHelpTopic *topic = topics.Topic(c.number);
        ASSERT_NE(topic, nullptr);
        EXPECT_EQ(topic->Title.toStdString(), c.title);
        EXPECT_EQ(topic->Text.toStdString(), c.text);
    }
    // With no [0] topic there is nothing to fall back on, so an unknown number gives null.
    EXPECT_EQ(TvlHelpTopics::Parse(QStringLiteral("[5] Only\n")).Topic(6), nullptr);
}

// The program's help file is built in: every number of the preview has a topic of its own.
TEST(HelpTopics, TheBuiltInHelpFileHasThePreviewsTopics) {
    const TvlHelpTopics topics = TvlHelpTopics::Load(kDesignerHelpFile);
    const TvlHelpTopic *general = topics.Topic(kGeneralHelpTopic);
    ASSERT_NE(general, nullptr);
    for (int number = 200; number <= 207; ++number) {
        SCOPED_TRACE(number);
        const TvlHelpTopic *topic = topics.Topic(number);
        ASSERT_NE(topic, nullptr);
        EXPECT_NE(topic, general);
        EXPECT_FALSE(topic->Text.isEmpty());
    }
    // A file that is not there loads as no topics rather than failing.
    EXPECT_EQ(TvlHelpTopics::Load("no such help file.duv").Count(), 0u);
}

}  // namespace
}  // namespace vl
